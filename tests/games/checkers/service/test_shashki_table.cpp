// The local service's checkers tables against one real client over loopback (BVCheckersClient).
// At every offer the client's board must be the service's and the offer exactly the service's
// legal moves, until the game has its result.

#include "tests/support/BVGameCourse.h"
#include "tests/service/BVServiceShashki.h"
#include "tests/games/checkers/service/BVCheckersClient.h"
#include "tests/support/BVServiceTableFixture.h"

#include <atomic>
#include <memory>
#include <random>

namespace BV::Test {
namespace {

using namespace Shashki;

struct Case {
    const char* name;
    const char* handle;
    uint32_t seed;
    const char* convention; // empty: the table's own
};

struct CaseTable : BVServiceShashki {
    CaseTable(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceShashki(peer, joins, ::testing::WithParamInterface<Case>::GetParam().handle)
    {
    }
};

std::set<std::string> recordsOf(const std::vector<Move>& moves, bool corners)
{
    std::set<std::string> out;
    for (const auto& m : moves)
        out.insert(corners ? std::to_string(m.cells.front()) + "-" + std::to_string(m.cells.back()) : joined(m.cells));
    return out;
}

struct ShashkiTable : BVServiceTableFixture<CaseTable, CheckersClient, CheckersWindow>,
                      ::testing::WithParamInterface<Case> {
    ShashkiTable() : BVServiceTableFixture(GetParam().handle)
    {
        game->corners = std::string(GetParam().handle) == "ugolki";
        const std::string convention = GetParam().convention;
        service.configure(GetParam().seed,
                          convention.empty() ? BVServiceShashki::defaultConvention(GetParam().handle) : convention);
    }
    bool start()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        return pump([&] { return game->offered || !game->result.empty(); });
    }
    // Until the client is offered a move again, or the game has its result.
    bool nextOffer()
    {
        return pump([&] { return game->offered || !game->result.empty(); });
    }
};

// Two players moving at random, to the game's result: the client's board and offer agree with
// the service's at every move.
TEST_P(ShashkiTable, BotsPlayToTheResult)
{
    ASSERT_TRUE(start());
    const bool corners = game->corners;
    std::mt19937 random(GetParam().seed + 1);
    int32_t offers = 0;
    BVGameCourse course("the game's result", 1000);
    while (game->result.empty()) {
        ASSERT_TRUE(course.next());
        const auto s = service.state();
        ASSERT_TRUE(s.offered) << "the client is offered a move while the game runs";
        EXPECT_EQ(game->color, s.clientColor);
        ASSERT_EQ(game->board, s.board) << "move " << s.plies;
        ASSERT_EQ(game->offer, recordsOf(s.offer, corners)) << "move " << s.plies;
        std::vector<std::string> paths(game->offer.begin(), game->offer.end());
        game->answer(paths[std::uniform_int_distribution<size_t>(0, paths.size() - 1)(random)]);
        ++offers;
        ASSERT_TRUE(nextOffer()) << "move " << s.plies;
    }
    const auto s = service.state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(game->result, s.result);
    EXPECT_EQ(game->board, s.board);
    EXPECT_EQ(game->relays, s.plies);
    EXPECT_EQ(s.refused, 0);
    EXPECT_EQ(game->malformed, 0);
    EXPECT_GT(offers, 3);
    if (!corners) {
        EXPECT_GT(game->captures, 0);
    }
}

// Records the offer does not hold are refused and the offer stands; a sound one is played.
TEST_P(ShashkiTable, UnsoundRecordsAreRefused)
{
    ASSERT_TRUE(start());
    const bool corners = game->corners;
    const auto before = service.state();
    ASSERT_TRUE(before.offered);
    auto send = [&](std::map<std::string, std::string> attrs) {
        auto turn = Common::BVData::bvData("turn");
        for (const auto& [k, v] : attrs)
            turn->attrAddStr(k, v);
        game->gameTurnMake(turn);
    };
    int32_t sent = 0;
    const std::map<std::string, std::string> unsound[] = {
        {},
        {{"set", "99,100"}},
        {{"set", "1,,2"}},
        {{"set", corners ? "56,48" : "40,31"}},           // a piece stepping where it may not
        {{"begin", "56"}, {"end", corners ? "0" : "33"}}, // a path no offer holds
        {{"set", joined(before.offer.front().cells) + ",0"}},
    };
    for (const auto& attrs : unsound) {
        send(attrs);
        ++sent;
        ASSERT_TRUE(pump([&] { return service.state().refused == sent; })) << sent;
    }
    const auto after = service.state();
    EXPECT_TRUE(after.offered);
    EXPECT_EQ(after.board, before.board);
    EXPECT_EQ(after.plies, before.plies);
    game->answer(*game->offer.begin());
    ASSERT_TRUE(pump([&] { return service.state().plies >= before.plies + 2 || service.state().gameEnded; }));
    EXPECT_EQ(service.state().refused, sent);
}

// A client that drops mid-game and comes back is handed the board and its offer again, and
// plays on to the result.
TEST_P(ShashkiTable, AClientThatComesBackPlaysOn)
{
    ASSERT_TRUE(start());
    std::mt19937 random(GetParam().seed + 2);
    auto playOne = [&] {
        std::vector<std::string> paths(game->offer.begin(), game->offer.end());
        game->answer(paths[std::uniform_int_distribution<size_t>(0, paths.size() - 1)(random)]);
        return nextOffer();
    };
    for (int i = 0; i < 3 && game->result.empty(); ++i)
        ASSERT_TRUE(playOne());
    ASSERT_TRUE(game->result.empty()) << "the game still runs";
    const auto before = service.state();
    const int32_t place = game->m_myPlace;
    EXPECT_EQ(place, 2);
    adapter->sleepGame();
    game->board = {};
    game->offer.clear();
    game->offered = false;
    ASSERT_TRUE(adapter->wakeGame());
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return game->offered; }));
    EXPECT_EQ(game->contexts, 1);
    EXPECT_EQ(game->m_myPlace, place) << "the client keeps its seat";
    EXPECT_EQ(game->board, before.board);
    EXPECT_EQ(game->offer, recordsOf(before.offer, game->corners));
    EXPECT_EQ(service.state().plies, before.plies);
    BVGameCourse course("the game's result", 1000);
    while (game->result.empty()) {
        ASSERT_TRUE(course.next());
        ASSERT_TRUE(playOne());
    }
    EXPECT_EQ(game->board, service.state().board);
    EXPECT_EQ(service.state().refused, 0);
}

const Case kCases[] = {
    {"Russian", "shashki", 11, ""},
    {"RussianAsBlack", "shashki", 12,
     R"(<convention bet="100" places="2" turntime="5" roundtime="600" color="1" swapsides="0"/>)"},
    {"Giveaway", "poddavki", 13, ""},
    {"Corners", "ugolki", 14, ""},
    {"CornersTwelve", "ugolki", 15,
     R"(<convention bet="100" places="2" turntime="20" roundtime="60" color="2" swapsides="0" config="2" house="0"/>)"},
};
INSTANTIATE_TEST_SUITE_P(Service, ShashkiTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ends of a game from a set position: the client (white) must take black's last piece.
// Russian checkers: black cannot move and loses; giveaway: black is out of pieces and wins.
// Corners: white's last step fills black's corner; with the limitation of one move a side, the
// side still in its home after both have moved loses (black's piece on 7 has only home cells to
// step to), both still there draw; with a bound of two moves a side the game goes on.
struct EndCase {
    const char* name;
    const char* handle;
    std::map<int32_t, int32_t> pieces;
    const char* path; // the client's answer
    const char* result;
    const char* convention = ""; // empty: the table's own
};

constexpr const char* kCornersHouseOne =
    R"(<convention bet="100" places="2" turntime="20" roundtime="60" color="2" swapsides="0" config="1" house="1"/>)";
constexpr const char* kCornersHouseTwo =
    R"(<convention bet="100" places="2" turntime="20" roundtime="60" color="2" swapsides="0" config="1" house="2"/>)";

class EndService : public BVServiceShashki {
public:
    EndService(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceShashki(peer, joins, ::testing::WithParamInterface<EndCase>::GetParam().handle)
    {
        Board b{};
        for (const auto& [cell, color] : ::testing::WithParamInterface<EndCase>::GetParam().pieces)
            b[static_cast<size_t>(cell)] = color;
        startFrom(b);
    }
};

struct GameEnds : BVServiceTableFixture<EndService, CheckersClient, CheckersWindow>,
                  ::testing::WithParamInterface<EndCase> {
    GameEnds() : BVServiceTableFixture(GetParam().handle)
    {
        game->corners = std::string(GetParam().handle) == "ugolki";
        if (*GetParam().convention)
            service.configure(7, GetParam().convention);
    }
};

std::map<int32_t, int32_t> cornersAlmostFilled()
{
    std::map<int32_t, int32_t> out;
    for (int32_t cell : homeOf(kBlack, 1))
        out[cell] = kWhite;
    out.erase(23);
    out[31] = kWhite; // one step below its place
    out[56] = kBlack;
    return out;
}

TEST_P(GameEnds, TheResultFollowsTheRules)
{
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return game->offered; }));
    ASSERT_TRUE(game->offer.count(GetParam().path)) << GetParam().path;
    game->answer(GetParam().path);
    if (!*GetParam().result) {
        // The game goes on: my next offer comes.
        game->offered = false;
        ASSERT_TRUE(pump([&] { return game->offered || !game->result.empty(); }));
        EXPECT_EQ(game->result, "");
        EXPECT_FALSE(service.state().gameEnded);
        return;
    }
    ASSERT_TRUE(pump([&] { return !game->result.empty(); }));
    EXPECT_EQ(game->result, GetParam().result);
    EXPECT_EQ(service.state().result, GetParam().result);
    EXPECT_EQ(game->board, service.state().board);
}

const EndCase kEnds[] = {
    {"RussianTakesTheLastPiece", "shashki", {{42, kWhite}, {33, kBlack}}, "42,24", "win"},
    {"GiveawayLosesByTakingIt", "poddavki", {{42, kWhite}, {33, kBlack}}, "42,24", "lose"},
    {"RussianCrownsMidJump", "shashki", {{21, kWhite}, {12, kBlack}, {10, kBlack}}, "21,3,24", "win"},
    {"CornersFilled", "ugolki", cornersAlmostFilled(), "31-23", "win"},
    {"CornersLimitationBlackStayedHome", "ugolki", {{40, kWhite}, {7, kBlack}}, "40-32", "win", kCornersHouseOne},
    {"CornersLimitationWhiteStayedHome", "ugolki", {{56, kWhite}, {36, kWhite}, {27, kBlack}}, "36-35", "lose",
     kCornersHouseOne},
    {"CornersLimitationBothStayedHome", "ugolki", {{56, kWhite}, {7, kBlack}}, "56-57", "draw", kCornersHouseOne},
    {"CornersLimitationNotYetDue", "ugolki", {{56, kWhite}, {7, kBlack}}, "56-57", "", kCornersHouseTwo},
};
INSTANTIATE_TEST_SUITE_P(Service, GameEnds, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// The clocks on a time the test moves by hand (5 s a move, 60 s a game): the turn time runs
// first, then the game time; an offer left past both loses the game on time.
class ClockService : public BVServiceShashki {
public:
    ClockService(BVPackPeer& peer, BVPackPeerTableJoin& joins) : BVServiceShashki(peer, joins, "shashki")
    {
        configure(21, R"(<convention bet="100" places="2" turntime="5" roundtime="60" color="2" swapsides="0"/>)");
        setClock([t = time] { return t->load(); });
    }
    std::shared_ptr<std::atomic<int64_t>> time = std::make_shared<std::atomic<int64_t>>(1000000);
};

struct ShashkiClock : BVServiceTableFixture<ClockService, CheckersClient, CheckersWindow> {
    ShashkiClock() : BVServiceTableFixture("shashki") {}
    bool start()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        return pump([&] { return game->offered; });
    }
    void after(int64_t ms) { *service.time += ms; }
    bool answerAny()
    {
        game->answer(*game->offer.begin());
        return pump([&] { return game->offered || !game->result.empty(); });
    }
};

TEST_F(ShashkiClock, TheTurnTimeRunsFirstThenTheGameTime)
{
    ASSERT_TRUE(start());
    struct Step {
        int64_t thinks;
        int64_t left; // my game time after the move
    };
    for (const auto& step : std::initializer_list<Step>{{4000, 60000}, {5000, 60000}, {15000, 50000}, {7500, 47500}}) {
        after(step.thinks);
        ASSERT_TRUE(answerAny()) << step.thinks;
        ASSERT_TRUE(game->result.empty()) << "the game ended after " << service.state().plies << " moves";
        EXPECT_EQ(service.state().clientGameMs, step.left) << step.thinks;
    }
    EXPECT_FALSE(service.state().timedOut);
}

TEST_F(ShashkiClock, AnOfferLeftPastBothTimesLosesTheGame)
{
    ASSERT_TRUE(start());
    after(20000);
    ASSERT_TRUE(answerAny());
    ASSERT_TRUE(game->result.empty());
    // 5 s of the move and the 45 s left of the game.
    after(50000);
    EXPECT_FALSE(service.expire());
    EXPECT_FALSE(service.state().gameEnded) << "both times are used up, not yet past";
    after(1);
    EXPECT_TRUE(service.expire());
    ASSERT_TRUE(pump([&] { return !game->result.empty(); }));
    EXPECT_EQ(game->result, "lose");
    const auto s = service.state();
    EXPECT_TRUE(s.timedOut);
    EXPECT_EQ(s.result, "lose");
    EXPECT_FALSE(s.offered);
}

} // namespace
} // namespace BV::Test
