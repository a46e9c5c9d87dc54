// The local service's backgammon tables against the real backgammon client over loopback: the
// client's own model answers its windows and makes offered steps at random, the service's player
// answers by its seed. Whenever the client may step, its board is the service's and its offer
// the service's legal steps; the game is played to its result.

#include "tests/support/BVGameCourse.h"
#include "tests/games/backgammon/service/BVNardiPlayer.h"
#include "tests/service/BVServiceNardi.h"
#include "tests/support/BVServiceTableFixture.h"

#include <random>

namespace BV::Test {
namespace {

using namespace NardiRules;

struct Case {
    const char* name;
    const char* handle;
    uint32_t seed;
    const char* convention; // empty: the table's own
    int32_t doubleOneIn, dropOneIn, rollbackOneIn;
    bool confirmWindow; // the automatic answers' toggle off: every move is confirmed in its window
};

struct CaseTable : BVServiceNardi {
    CaseTable(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceNardi(peer, joins, ::testing::WithParamInterface<Case>::GetParam().handle)
    {
    }
};

struct NardiTable : BVServiceTableFixture<CaseTable, Game::Nardi::BVANardi, NardiPlayerWindow>,
                    ::testing::WithParamInterface<Case> {
    std::mt19937 random{GetParam().seed + 1};
    bool isLong = isLongHandle(GetParam().handle);

    NardiTable() : BVServiceTableFixture(GetParam().handle)
    {
        const std::string convention = GetParam().convention;
        service.configure(GetParam().seed,
                          convention.empty() ? BVServiceNardi::defaultConvention(GetParam().handle) : convention);
        auto& v = *window->view;
        v.random.seed(GetParam().seed + 2);
        v.doubleOneIn = GetParam().doubleOneIn;
        v.dropOneIn = GetParam().dropOneIn;
        v.rollbackOneIn = GetParam().rollbackOneIn;
        if (GetParam().confirmWindow)
            v.toggle = false;
    }
    std::shared_ptr<Game::Nardi::BVMNardi> model() const { return game->nardi(); }
    NardiPlayerView& view() { return *window->view; }
    // The client neither doubles nor drops, so that the game lasts into its moves.
    void calm()
    {
        view().doubleOneIn = 0;
        view().dropOneIn = 0;
    }
    bool over() { return service.state().gameEnded; }
    bool ready()
    {
        auto m = model();
        return m && m->m_board && NardiBoardRead::stepReady(*m);
    }
    bool start()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        return pump([&] { return ready() || over(); });
    }
    // The client's board and offer are the service's; then one offered step.
    void checkAndStep(const char* when)
    {
        const auto s = service.state();
        auto m = model();
        ASSERT_EQ(NardiBoardRead::cells(*m->m_board), cellsOf(s.board)) << when << ", move " << s.moves;
        ASSERT_EQ(NardiBoardRead::offer(*m->m_board),
                  NardiBoardRead::expected(s.plays, s.played, s.clientColor, isLong))
            << when << ", move " << s.moves;
        auto* my = m->seatMy();
        ASSERT_TRUE(my);
        EXPECT_EQ(my->m_color, s.clientColor);
        if (!isLong) {
            EXPECT_EQ(m->m_stake, s.stake);
        }
        NardiBoardRead::step(*m->m_board, random);
    }
    std::string describe()
    {
        const auto s = service.state();
        std::string out = ", move " + std::to_string(s.moves) + ", refused " + std::to_string(s.refused) + ", offers";
        for (const auto& [uid, kind] : s.offers)
            out += " " + std::to_string(uid) + ":" + kind;
        auto m = model();
        out += ", animate " + std::to_string(m->animate()) + " offers " + std::to_string(m->offersWaiting()) +
               " results " + std::to_string(m->turnsWaiting()) + " paths " +
               std::to_string(m->m_board->m_pathesLibrary.size()) + " moves " +
               std::to_string(m->m_board->steps().size()) + (m->isGameRun() ? " running" : " idle") + " confirms " +
               std::to_string(view().confirms);
        return out;
    }
    // Until the client may step again or the game is over.
    bool next() { return pump([&] { return ready() || over(); }); }
    // The client has the game's end and the last move has played on its board.
    bool settled()
    {
        return pump([&] { return model() && !model()->isGameRun() && model()->m_board->steps().empty(); });
    }
};

TEST_P(NardiTable, TheClientPlaysToTheResult)
{
    ASSERT_TRUE(start());
    int32_t steps = 0;
    BVGameCourse course("the game's end", 2000);
    while (!over()) {
        ASSERT_TRUE(course.next());
        checkAndStep("playing");
        ++steps;
        ASSERT_TRUE(next()) << "step " << steps << describe();
    }
    const auto s = service.state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.refused, 0);
    if (s.drops == 0) {
        EXPECT_GT(steps, 10);
    }
    EXPECT_GE(view().firstOffers, s.rounds);
    EXPECT_EQ(view().retries, s.retries);
    ASSERT_TRUE(settled());
    // The last move played on the client's board before the table clears it.
    EXPECT_EQ(NardiBoardRead::cells(*model()->m_board), cellsOf(s.board)) << describe();
    const auto& c = GetParam();
    if (!isLong && s.drops == 0) {
        EXPECT_GT(s.hits, 0);
    }
    if (c.confirmWindow) {
        EXPECT_GT(view().confirms, 0);
    }
    if (c.rollbackOneIn > 0) {
        EXPECT_GT(s.rollbacks, 0);
        EXPECT_EQ(view().rolledBack, s.rollbacks);
    }
    if (std::string(c.name).find("Match") != std::string::npos) {
        EXPECT_GT(s.rounds, 1) << "a match of 3 takes more than one round";
        EXPECT_GE(std::max(s.scores.at(BVServiceNardi::kOther), s.scores.at(BVPackPeer::kUser)), 3);
    }
    if (c.doubleOneIn > 0) {
        EXPECT_GT(s.doubles, 0);
        EXPECT_GT(view().cubes + s.drops, 0);
    }
}

// Records the offer does not allow are refused and the offer stands; a sound one is played.
TEST_P(NardiTable, UnsoundRecordsAreRefused)
{
    calm();
    ASSERT_TRUE(start());
    ASSERT_FALSE(over());
    const auto before = service.state();
    auto send = [&](std::map<std::string, std::string> attrs) {
        auto turn = Common::BVData::bvData("turn");
        for (const auto& [k, v] : attrs)
            turn->attrAddStr(k, v);
        game->gameTurnMake(turn);
    };
    const std::map<std::string, std::string> unsound[] = {
        {},
        {{"begin", "30"}, {"end", "2"}},
        {{"begin", "x"}, {"end", "2"}},
        {{"begin", "24"}, {"end", "24"}},
        {{"begin", "1"}, {"end", "7"}}, // white never runs upward
        {{"commit", "1"}},              // the move is not over
        {{"brick", "1"}},               // no roll is offered
        {{"firstbrick", "1"}},
        {{"upstake", "1"}},
    };
    int32_t sent = 0;
    for (const auto& attrs : unsound) {
        send(attrs);
        ++sent;
        ASSERT_TRUE(pump([&] { return service.state().refused == sent; })) << sent;
    }
    const auto after = service.state();
    EXPECT_EQ(after.board, before.board);
    EXPECT_EQ(after.played.size(), before.played.size());
    EXPECT_EQ(after.offers, before.offers);
    ASSERT_TRUE(ready());
    checkAndStep("after the refusals");
    ASSERT_TRUE(pump([&] { return service.state().played.size() > before.played.size() || over() ||
                                  service.state().moves > before.moves; }));
    EXPECT_EQ(service.state().refused, sent);
}

// A client that drops mid-move and comes back is handed the board with the steps it made and its
// offer again, and plays on to the result.
TEST_P(NardiTable, AClientThatComesBackPlaysOn)
{
    calm();
    ASSERT_TRUE(start());
    // Into a move: a step made, more to come.
    int32_t steps = 0;
    BVGameCourse course("the service's moves or the game's end", 2000);
    while (!over() && (service.state().played.empty() || steps < 4)) {
        ASSERT_TRUE(course.next());
        checkAndStep("before leaving");
        ++steps;
        ASSERT_TRUE(next());
    }
    ASSERT_FALSE(over());
    const auto before = service.state();
    adapter->sleepGame();
    ASSERT_TRUE(adapter->wakeGame());
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return ready(); }));
    EXPECT_EQ(service.state().results, before.results) << "nothing was played meanwhile";
    checkAndStep("back");
    ASSERT_TRUE(next());
    BVGameCourse rest("the game's end", 2000);
    while (!over()) {
        ASSERT_TRUE(rest.next());
        checkAndStep("after coming back");
        ASSERT_TRUE(next());
    }
    EXPECT_EQ(service.state().refused, 0);
}

// The default tables: white against the service's black; long game with mars, black; short game
// with the cube, a match of 3 with swapped sides, the confirm window with take-backs.
// A give-up in the first round ends the whole match, lost, whatever the score or the cube.
TEST_P(NardiTable, GivingUpLosesTheMatch)
{
    calm();
    ASSERT_TRUE(start());
    ASSERT_FALSE(over());
    game->gameSurrender();
    ASSERT_TRUE(pump([&] { return over(); }));
    const auto s = service.state();
    EXPECT_EQ(s.result, "lose");
    EXPECT_EQ(s.rounds, 1);
    EXPECT_TRUE(s.offers.empty()) << "no offer stays open";
}

const Case kCases[] = {
    {"Long", "nardid", 31, "", 0, 0, 0, false},
    {"LongBlackWithMars", "nardid", 32,
     R"(<convention bet="100" places="2" turntime="20" roundtime="600" color="1" swapsides="0" mars="1"/>)", 0, 0, 0,
     false},
    {"LongConfirmAndTakeBack", "nardid", 33, "", 0, 0, 4, true},
    {"ShortWithTheCube", "nardik", 47, "", 3, 3, 0, false},
    {"ShortMatchOfThreeSwapped", "nardik", 45,
     R"(<convention bet="100" places="2" turntime="20" roundtime="600" color="2" swapsides="1" maxscore="3" upstake="0" type="1"/>)",
     0, 0, 0, false},
    {"ShortConfirmAndTakeBack", "nardik", 36, "", 0, 0, 3, true},
};
INSTANTIATE_TEST_SUITE_P(Service, NardiTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// The end of a round from a set position: the client (white) has one checker left on point 1,
// black has borne off none, far from white's home. Its first step wins the round with mars
// (long game) or a gammon (short game): two points, and the game.
struct EndCase {
    const char* name;
    const char* handle;
    const char* convention;
    int32_t points;
};

class EndService : public BVServiceNardi {
public:
    EndService(BVPackPeer& peer, BVPackPeerTableJoin& joins)
        : BVServiceNardi(peer, joins, ::testing::WithParamInterface<EndCase>::GetParam().handle)
    {
        Board b;
        b.white[1] = 1;
        b.whiteOff = kCheckers - 1;
        b.black[12] = kCheckers;
        startFrom(b);
        configure(41, ::testing::WithParamInterface<EndCase>::GetParam().convention);
    }
};

struct NardiEnds : BVServiceTableFixture<EndService, Game::Nardi::BVANardi, NardiPlayerWindow>,
                   ::testing::WithParamInterface<EndCase> {
    NardiEnds() : BVServiceTableFixture(GetParam().handle) {}
};

TEST_P(NardiEnds, TheLastCheckerOffWinsThePoints)
{
    ASSERT_TRUE(signedIn);
    ASSERT_TRUE(adapter && adapter->createGame(tableModel, window));
    adapter->gameLoaded();
    auto m = [&] { return game->nardi(); };
    ASSERT_TRUE(pump([&] { return m() && NardiBoardRead::stepReady(*m()); }));
    EXPECT_EQ(NardiBoardRead::offer(*m()->m_board), std::set<std::string>{"1>0"});
    std::mt19937 random(1);
    NardiBoardRead::step(*m()->m_board, random);
    ASSERT_TRUE(pump([&] { return !m()->isGameRun() && m()->m_board->steps().empty(); }));
    const auto s = service.state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.result, "win");
    EXPECT_EQ(s.scores.at(BVPackPeer::kUser), GetParam().points);
    EXPECT_EQ(s.refused, 0);
    EXPECT_EQ(NardiBoardRead::cells(*m()->m_board), cellsOf(s.board));
    EXPECT_EQ(cellsOf(s.board).at(0).first, kCheckers);
}

const EndCase kEnds[] = {
    {"LongMars", "nardid",
     R"(<convention bet="100" places="2" turntime="20" roundtime="600" color="2" swapsides="0" mars="1"/>)", 2},
    {"LongWithoutMars", "nardid",
     R"(<convention bet="100" places="2" turntime="20" roundtime="600" color="2" swapsides="0" mars="0"/>)", 1},
    {"ShortGammon", "nardik",
     R"(<convention bet="100" places="2" turntime="20" roundtime="600" color="2" swapsides="0" maxscore="1" upstake="0" type="1"/>)",
     2},
};
INSTANTIATE_TEST_SUITE_P(Service, NardiEnds, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
