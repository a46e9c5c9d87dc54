// The local service's chess table against the real chess client over loopback: at every offer
// the client's board is the service's and its offered moves exactly the legal ones, and after
// every report the board it shows is the service's position after that move, to the result.

#include "tests/support/BVGameCourse.h"
#include "tests/games/chess/service/BVChessServiceClient.h"
#include "tests/service/BVServiceShahmati.h"
#include "tests/support/BVServiceTableFixture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <set>

namespace BV::Test {
namespace {

using namespace Chess;
using Moves = std::set<std::pair<int32_t, int32_t>>;

Moves movesOf(const std::vector<Move>& moves)
{
    Moves out;
    for (const auto& m : moves)
        out.emplace(m.from, m.to);
    return out;
}

struct ChessTable : BVServiceTableFixture<BVServiceShahmati, ChessServiceClient, ChessServiceWindow> {
    ChessTable() : BVServiceTableFixture("shahmati") {}
    void setUp(uint32_t seed, const std::string& convention, const char* fen = nullptr)
    {
        service.configure(seed, convention.empty() ? BVServiceShahmati::defaultConvention() : convention);
        if (fen)
            service.startFrom(*positionOf(fen));
    }
    bool start()
    {
        if (!signedIn || !adapter || !adapter->createGame(tableModel, window))
            return false;
        adapter->gameLoaded();
        return nextOffer();
    }
    // Until the client holds its next offer with every report read, or the game has its result.
    // After a move of the client's, `after` is the service's count of moves before it: until the
    // service has taken that move, the offer the client still holds is the old one.
    bool nextOffer(int32_t after = -1)
    {
        return pump([&] {
            const auto s = service.state();
            return !game->result.empty() ||
                   (s.offered && s.plies > after && !game->offered().empty() && game->reports == s.plies &&
                    game->board()->steps().empty());
        });
    }
    std::vector<std::shared_ptr<Game::Shahmati::Modal::BVMShahmatiChangeFigure>>& prompts()
    {
        return window->view->prompts;
    }
    // The user's touches: the piece, then its destination.
    void play(int32_t from, int32_t to)
    {
        game->board()->stepNextShashka(from);
        game->board()->stepNextCell(to);
    }
    // Every board the client showed after a report is the service's after that move.
    void expectSameBoards(const char* what)
    {
        const auto s = service.state();
        ASSERT_EQ(game->boards.size(), s.boards.size()) << what;
        for (size_t i = 0; i < s.boards.size(); ++i) {
            ASSERT_EQ(positionText(game->boards[i]), positionText(s.boards[i])) << what << ", move " << i + 1;
        }
    }
};

// ---- Whole games of two random players

struct GameCase {
    const char* name;
    uint32_t seed;
    const char* convention; // empty: the table's own (the client plays white)
};

void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

struct ChessGames : ChessTable, ::testing::WithParamInterface<GameCase> {
    ChessGames() { setUp(GetParam().seed, GetParam().convention); }
};

TEST_P(ChessGames, PlayToTheResultOnTheServiceBoard)
{
    ASSERT_TRUE(start());
    std::mt19937 random(GetParam().seed + 1);
    int32_t promotions = 0;
    BVGameCourse course("the game's result", 1000);
    while (game->result.empty()) {
        ASSERT_TRUE(course.next());
        const auto s = service.state();
        ASSERT_TRUE(s.offered) << "the client is offered a move while the game runs";
        EXPECT_EQ(game->myColor(), s.clientColor);
        ASSERT_EQ(positionText(game->shown()), positionText(s.position.board)) << "move " << s.plies;
        const auto offered = game->offered();
        ASSERT_EQ(Moves(offered.begin(), offered.end()), movesOf(s.offer)) << "move " << s.plies;
        const auto [from, to] = offered[std::uniform_int_distribution<size_t>(0, offered.size() - 1)(random)];
        const size_t before = prompts().size();
        play(from, to);
        if (prompts().size() > before) {
            // Every other promotion waits for its time to run out: the queen.
            auto prompt = prompts().back();
            ASSERT_TRUE(++promotions % 2 ? prompt->choose(std::uniform_int_distribution<int32_t>(2, 5)(random))
                                         : prompt->onTimer());
        }
        ASSERT_TRUE(nextOffer(s.plies)) << "move " << s.plies;
    }
    const auto s = service.state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(game->result, s.result) << s.ending;
    EXPECT_EQ(s.result == "draw", s.ending != "mate") << s.ending;
    EXPECT_EQ(s.refused, 0);
    expectSameBoards(s.ending.c_str());
    EXPECT_GT(s.plies, 10);
}

const GameCase kGames[] = {
    {"White", 31, ""},
    {"Black", 32, R"(<convention bet="100" places="2" turntime="5" roundtime="600" color="1" swapsides="0"/>)"},
    {"WhiteAgain", 33, ""},
    {"BlackAgain", 34, R"(<convention bet="100" places="2" turntime="5" roundtime="600" color="1" swapsides="0"/>)"},
};
INSTANTIATE_TEST_SUITE_P(Service, ChessGames, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- Set positions: castling, passing, promotion and the ends of a game

struct Step {
    int32_t from, to;
    int32_t answer = 0; // the prompt's: a piece type 2 to 5, -1 to let its time run out, 0 none
};

struct PlayCase {
    const char* name;
    const char* fen; // the client plays white
    std::vector<Step> steps;
    // After move `ply` (0: the client's first), these cells hold these codes (0 empty, -2 a black
    // knight, bishop, rook or queen).
    size_t ply;
    std::map<int32_t, int32_t> cells;
    const char* result; // empty: the game runs on
    const char* ending;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

struct ChessPositions : ChessTable, ::testing::WithParamInterface<PlayCase> {
    ChessPositions() { setUp(41, "", GetParam().fen); }
};

TEST_P(ChessPositions, TheClientShowsWhatTheServicePlayed)
{
    const auto& c = GetParam();
    ASSERT_TRUE(start());
    for (const auto& step : c.steps) {
        ASSERT_TRUE(game->result.empty()) << step.from << "-" << step.to;
        const auto offered = game->offered();
        ASSERT_NE(std::find(offered.begin(), offered.end(), std::pair{step.from, step.to}), offered.end())
            << step.from << "-" << step.to << " is offered";
        const size_t before = prompts().size();
        const int32_t plies = service.state().plies;
        play(step.from, step.to);
        ASSERT_EQ(prompts().size(), before + (step.answer ? 1 : 0)) << step.from << "-" << step.to;
        if (step.answer) {
            ASSERT_TRUE(step.answer > 0 ? prompts().back()->choose(step.answer) : prompts().back()->onTimer());
        }
        ASSERT_TRUE(nextOffer(plies)) << step.from << "-" << step.to;
    }
    const auto s = service.state();
    expectSameBoards(c.name);
    ASSERT_GT(s.boards.size(), c.ply);
    for (const auto& [cell, code] : c.cells) {
        const int32_t shown = s.boards[c.ply][static_cast<size_t>(cell)];
        if (code == -2) {
            EXPECT_TRUE(shown >= 22 && shown <= 25) << "cell " << cell << ": " << shown;
        }
        else {
            EXPECT_EQ(shown, code) << "cell " << cell;
        }
    }
    EXPECT_EQ(game->result, c.result);
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(s.ending, c.ending);
    EXPECT_EQ(s.refused, 0);
}

const PlayCase kPositions[] = {
    {"CastlesShort", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", {{60, 62}}, 0,
     {{60, 0}, {61, 14}, {62, 16}, {63, 0}}, "", ""},
    {"CastlesLong", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", {{60, 58}}, 0,
     {{56, 0}, {58, 16}, {59, 14}, {60, 0}}, "", ""},
    {"TakesInPassing", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {{28, 19}}, 0, {{19, 11}, {27, 0}, {28, 0}}, "", ""},
    {"PromotesToAKnight", "4k3/P6p/8/8/8/8/8/4K3 w - - 0 1", {{8, 0, kKnight}}, 0, {{0, 12}, {8, 0}}, "", ""},
    {"PromotesToARook", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {{8, 0, kRook}}, 0, {{0, 14}}, "", ""},
    {"APromptLeftAloneGivesAQueen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", {{8, 0, -1}}, 0, {{0, 15}}, "", ""},
    // Black's only moves are the pawn's promotions.
    {"TheOtherSidePromotes", "7k/5K2/8/8/8/3B4/P1p5/8 w - - 0 1", {{48, 40}}, 1, {{50, 0}, {58, -2}}, "", ""},
    // Black's only move takes the double-stepped pawn in passing.
    {"TheOtherSideTakesInPassing", "7k/5K2/5N2/8/3p4/3P4/4P3/8 w - - 0 1", {{52, 36}}, 1,
     {{35, 0}, {36, 0}, {44, 21}}, "", ""},
    {"MateWins", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {{56, 0}}, 0, {{0, 14}}, "win", "mate"},
    {"StalemateDraws", "7k/8/8/6Q1/8/8/8/6K1 w - - 0 1", {{30, 22}}, 0, {{22, 15}}, "draw", "stalemate"},
    {"BareKingsDraw", "4k3/8/8/8/8/8/3q4/4K3 w - - 0 1", {{60, 51}}, 0, {{51, 16}}, "draw", "dead"},
    // Black's king has one move each time: the start comes back a third time.
    {"ThreefoldRepetitionDraws", "7k/7p/7P/8/8/8/8/K4R2 w - - 0 1", {{56, 48}, {48, 56}, {56, 48}, {48, 56}}, 7,
     {{7, 26}, {56, 16}}, "draw", "repetition"},
};
INSTANTIATE_TEST_SUITE_P(Service, ChessPositions, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Giving up and offering a draw: the service's player takes a draw unless it is ahead

struct OfferCase {
    const char* name;
    const char* fen; // none: the start; the client plays white
    bool giveUp;     // else a draw offer
    std::vector<std::string> votes; // what the client hears back, in order
    const char* result;             // empty: the game runs on
    const char* reason;             // of the client's result
    const char* ending;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

struct ChessOffers : ChessTable, ::testing::WithParamInterface<OfferCase> {
    ChessOffers() { setUp(71, "", GetParam().fen); }
};

TEST_P(ChessOffers, TheServiceAnswersAsTheServerDoes)
{
    const auto& c = GetParam();
    ASSERT_TRUE(start());
    if (c.giveUp)
        game->gameSurrender();
    else
        game->gameDraw();
    ASSERT_TRUE(pump([&] { return game->votes.size() >= c.votes.size() && (!*c.result || !game->result.empty()); }))
        << "the answers " << ::testing::PrintToString(game->votes) << " and the result '" << game->result << "'";
    EXPECT_EQ(game->votes, c.votes);
    EXPECT_EQ(game->result, c.result);
    EXPECT_EQ(game->reason, c.reason);
    const auto s = service.state();
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(s.ending, c.ending);
    if (*c.result)
        return;
    // A draw turned down leaves the game as it was: my offer stands and I play on.
    EXPECT_TRUE(s.offered);
    const auto offered = game->offered();
    ASSERT_FALSE(offered.empty());
    play(offered.front().first, offered.front().second);
    EXPECT_TRUE(nextOffer(s.plies));
    EXPECT_GT(service.state().plies, s.plies);
}

const OfferCase kOffers[] = {
    {"GivingUpLoses", nullptr, true, {"surrender"}, "lose", "surrender_offer", "surrender"},
    {"ADrawAtEvenMaterialIsTaken", nullptr, false, {"offer", "accept 1"}, "draw", "", "agreed"},
    // Black, the service's player, has a rook more.
    {"ADrawFromBehindIsTurnedDown", "r3k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1", false, {"offer", "decline 1"}, "",
     "", ""},
    {"GivingUpFromAheadStillLoses", "4k3/pppppppp/8/8/8/8/PPPPPPPP/R3K3 w - - 0 1", true, {"surrender"}, "lose",
     "surrender_offer", "surrender"},
};
INSTANTIATE_TEST_SUITE_P(Service, ChessOffers, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Records the service refuses, a client that comes back, the clocks

struct ChessRecords : ChessTable {
    // The client plays white from a position where its pawn on 8 may promote and its knight on
    // 62 may move.
    ChessRecords() { setUp(51, "", "4k3/P6p/8/8/8/8/8/4K1N1 w - - 0 1"); }
    void send(const std::map<std::string, std::string>& attrs)
    {
        auto turn = Common::BVData::bvData("turn");
        for (const auto& [k, v] : attrs)
            turn->attrAddStr(k, v);
        game->gameTurnMake(turn);
    }
    // The move id the offer gave the piece on the cell.
    std::string idOf(int32_t cell)
    {
        auto* b = game->board();
        for (const auto& [key, id] : b->m_pathIds)
            if (key.rfind(std::to_string(cell) + ",", 0) == 0)
                return std::to_string(id);
        return "?";
    }
};

TEST_F(ChessRecords, UnsoundRecordsAreRefusedAndTheOfferStands)
{
    ASSERT_TRUE(start());
    const auto before = service.state();
    const std::string pawn = idOf(8), knight = idOf(62);
    ASSERT_NE(pawn, knight);
    const std::map<std::string, std::string> unsound[] = {
        {},
        {{"id", knight}, {"begin", "62"}},                                  // no destination
        {{"id", knight}, {"begin", "62"}, {"end", "99"}},                   // off the board
        {{"id", knight}, {"begin", "62"}, {"end", "46x"}},                  // not a number
        {{"id", knight}, {"begin", "62"}, {"end", "54"}},                   // a knight moving as no knight does
        {{"id", pawn}, {"begin", "62"}, {"end", "45"}},                     // another piece's id
        {{"id", knight}, {"begin", "62"}, {"end", "45"}, {"change", "15"}}, // a choice on a plain move
        {{"id", pawn}, {"begin", "8"}, {"end", "0"}, {"change", "25"}},    // the other colour's queen
        {{"id", pawn}, {"begin", "8"}, {"end", "0"}, {"change", "16"}},    // a king
        {{"id", pawn}, {"begin", "8"}, {"end", "0"}, {"change", "11"}},    // a pawn
        {{"id", pawn}, {"begin", "8"}, {"end", "0"}, {"change", "queen"}},
        {{"id", pawn}, {"begin", "4"}, {"end", "12"}},                      // the other side's king
    };
    int32_t sent = 0;
    for (const auto& attrs : unsound) {
        send(attrs);
        ++sent;
        ASSERT_TRUE(pump([&] { return service.state().refused == sent; })) << sent;
    }
    const auto after = service.state();
    EXPECT_TRUE(after.offered);
    EXPECT_EQ(after.position, before.position);
    EXPECT_EQ(after.plies, 0);
    // A promotion without a choice is a queen.
    send({{"id", pawn}, {"begin", "8"}, {"end", "0"}});
    ASSERT_TRUE(pump([&] { return service.state().plies >= 2 || service.state().gameEnded; }));
    EXPECT_EQ(service.state().boards.front()[0], 15);
    EXPECT_EQ(service.state().refused, sent);
}

// A record that reaches the peer once the service is stopped (as the last one of a test may,
// after the test) gets no answer and leaves the game as it stood.
TEST_F(ChessRecords, AStoppedServiceAnswersNoRecord)
{
    ASSERT_TRUE(start());
    const std::string path = "/shahmati/1/1/turn_make";
    const size_t sent = peer.commands(path).size();
    service.stop();
    send({{"id", idOf(62)}, {"begin", "62"}, {"end", "45"}});
    ASSERT_TRUE(pump([&] { return peer.commands(path).size() > sent; }));
    // The peer answers a record as soon as it is kept: an answer would be in by now.
    const int32_t reports = game->reports;
    EXPECT_FALSE(client.pump([&] { return service.state().plies > 0 || game->reports > reports; }, 100));
    const auto s = service.state();
    EXPECT_EQ(s.plies, 0);
    EXPECT_EQ(s.refused, 0);
    EXPECT_TRUE(s.offered);
}

// A client that drops mid-game and comes back is handed the board and its offer again, and
// plays on to the result.
TEST_F(ChessTable, AClientThatComesBackPlaysOn)
{
    setUp(61, "");
    ASSERT_TRUE(start());
    std::mt19937 random(62);
    auto playOne = [&] {
        const auto offered = game->offered();
        const auto [from, to] = offered[std::uniform_int_distribution<size_t>(0, offered.size() - 1)(random)];
        const size_t before = prompts().size();
        const int32_t plies = service.state().plies;
        play(from, to);
        if (prompts().size() > before)
            prompts().back()->onTimer();
        return nextOffer(plies);
    };
    for (int i = 0; i < 6 && game->result.empty(); ++i) {
        ASSERT_TRUE(playOne());
    }
    ASSERT_TRUE(game->result.empty()) << "the game still runs";
    const auto before = service.state();
    const int32_t place = game->m_myPlace;
    EXPECT_EQ(place, 2);
    adapter->sleepGame();
    ASSERT_TRUE(adapter->wakeGame());
    adapter->gameLoaded();
    ASSERT_TRUE(pump([&] { return !game->offered().empty() && game->board()->steps().empty(); }));
    EXPECT_EQ(game->m_myPlace, place) << "the client keeps its seat";
    EXPECT_EQ(game->myColor(), before.clientColor);
    EXPECT_EQ(positionText(game->shown()), positionText(before.position.board));
    const auto offered = game->offered();
    EXPECT_EQ(Moves(offered.begin(), offered.end()), movesOf(before.offer));
    EXPECT_EQ(service.state().plies, before.plies);
    // From here the reports go on from the board the context gave.
    const size_t seen = game->boards.size();
    BVGameCourse course("the game's result", 1000);
    while (game->result.empty()) {
        ASSERT_TRUE(course.next());
        ASSERT_TRUE(playOne());
    }
    const auto s = service.state();
    ASSERT_EQ(game->boards.size(), seen + static_cast<size_t>(s.plies - before.plies));
    for (size_t i = seen; i < game->boards.size(); ++i) {
        ASSERT_EQ(positionText(game->boards[i]), positionText(s.boards[i - seen + before.plies])) << i;
    }
    EXPECT_EQ(game->result, s.result);
    EXPECT_EQ(s.refused, 0);
}

// The banks: the turn's time is free, what runs over comes off the game time; a client that
// runs out loses, told at once or on the late move.
struct ChessClock : ChessTable {
    std::shared_ptr<std::atomic<int64_t>> now = std::make_shared<std::atomic<int64_t>>(1000000);
    ChessClock()
    {
        setUp(71, R"(<convention bet="100" places="2" turntime="5" roundtime="20" color="2" swapsides="0"/>)");
        service.setClock([t = now] { return t->load(); });
    }
    void playAny()
    {
        const auto offered = game->offered();
        play(offered.front().first, offered.front().second);
        if (!prompts().empty() && !prompts().back()->answered())
            prompts().back()->onTimer();
    }
};

TEST_F(ChessClock, TheBankRunsOutOnTime)
{
    ASSERT_TRUE(start());
    // 5 s free and 15 s off the bank: 5 s of game time left.
    *now += 20000;
    EXPECT_FALSE(service.expire());
    const int32_t plies = service.state().plies;
    playAny();
    ASSERT_TRUE(nextOffer(plies));
    ASSERT_TRUE(game->result.empty());
    *now += 10000;
    EXPECT_FALSE(service.expire()) << "10 s of 5 + 5";
    *now += 1;
    EXPECT_TRUE(service.expire());
    ASSERT_TRUE(pump([&] { return !game->result.empty(); }));
    EXPECT_EQ(game->result, "lose");
    EXPECT_EQ(service.state().ending, "time");
    EXPECT_FALSE(service.expire()) << "once";
}

TEST_F(ChessClock, AMoveOverTimeLoses)
{
    ASSERT_TRUE(start());
    *now += 25001;
    playAny();
    ASSERT_TRUE(pump([&] { return !game->result.empty(); }));
    EXPECT_EQ(game->result, "lose");
    const auto s = service.state();
    EXPECT_EQ(s.ending, "time");
    EXPECT_EQ(s.plies, 0) << "the late move is not played";
}

} // namespace
} // namespace BV::Test
