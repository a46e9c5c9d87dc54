// The local service's chess table against the real chess client over loopback: at every offer
// the client's board is the service's and its offered moves exactly the legal ones, and after
// every report the board it shows is the service's position after that move, to the result.

#include "tests/chess_service/BVChessServiceClient.h"
#include "tests/service/BVServiceShahmati.h"
#include "tests/support/BVServiceTableFixture.h"

#include <algorithm>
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
    bool nextOffer()
    {
        return pump([&] {
            const auto s = service.state();
            return !game->result.empty() ||
                   (s.offered && !game->offered().empty() && game->reports == s.plies && game->board()->steps().empty());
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
        for (size_t i = 0; i < s.boards.size(); ++i)
            ASSERT_EQ(positionText(game->boards[i]), positionText(s.boards[i])) << what << ", move " << i + 1;
    }
};

// ---- Whole games of two random players

struct GameCase {
    const char* name;
    uint32_t seed;
    const char* convention; // empty: the table's own (the client plays white)
};

struct ChessGames : ChessTable, ::testing::WithParamInterface<GameCase> {
    ChessGames() { setUp(GetParam().seed, GetParam().convention); }
};

TEST_P(ChessGames, PlayToTheResultOnTheServiceBoard)
{
    ASSERT_TRUE(start());
    std::mt19937 random(GetParam().seed + 1);
    int32_t promotions = 0;
    while (game->result.empty()) {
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
        ASSERT_TRUE(nextOffer()) << "move " << s.plies;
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

} // namespace
} // namespace BV::Test
