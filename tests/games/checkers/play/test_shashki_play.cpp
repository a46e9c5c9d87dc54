// Two checkers clients at one table of the local service, in one process: the several-seats
// harness with the service's table script in place of the relay, each seat the real controller
// and model. Each seat builds a path the board offers it, touch by touch, as the views do; after
// every move, once the steps have played, both seats' boards hold the service's board.

#include "tests/support/BVGameCourse.h"
#include "tests/seats/BVSeatsHarness.h"
#include "tests/service/BVServiceShashki.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "games/checkers/BVAShashki.h"
#include "games/checkers/BVMShashki.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace BV::Test {
namespace {

struct PlayCase {
    const char* name;
    const char* handle;
    uint32_t seed;
};

class ShashkiPlay : public ::testing::TestWithParam<PlayCase> {};

std::array<int32_t, 64> boardOf(Game::Shashki::BVMShashkiBoard& b)
{
    std::array<int32_t, 64> out{};
    for (int32_t i = 0; i < 64; ++i)
        if (auto p = b.shashka(i))
            out[static_cast<size_t>(i)] = p->color();
    return out;
}

TEST_P(ShashkiPlay, BothSeatsHoldTheServiceBoardToTheEnd)
{
    const auto& c = GetParam();
    std::shared_ptr<BVServiceShashki> script;
    BVSeatsHarness h(
        2, c.handle, [] { return std::make_shared<Game::Shashki::BVAShashki>(); },
        [&](const std::string& path, const std::vector<int32_t>& users) {
            script = std::make_shared<BVServiceShashki>(c.handle, path, users);
            script->configure(c.seed, BVServiceShashki::defaultConvention(c.handle));
            return script;
        },
        BVServiceShashki::defaultConvention(c.handle));
    ASSERT_TRUE(script);
    ASSERT_TRUE(h.allSeated());
    auto model = [&](size_t k) { return h.seats[k]->as<Game::Shashki::BVAShashki>()->shashki(); };
    auto offered = [&](size_t k) {
        auto m = model(k);
        return m && m->m_board && !m->m_board->m_pathesLibrary.empty();
    };
    auto settled = [&] {
        for (size_t k = 0; k < 2; ++k)
            if (auto m = model(k); !m || !m->m_board || !m->m_board->steps().empty())
                return false;
        return true;
    };
    std::mt19937 random(c.seed);
    int32_t moves = 0;
    BVGameCourse course("the game's end", 400);
    while (!script->state().gameEnded && moves < 400) {
        ASSERT_TRUE(course.next());
        ASSERT_TRUE(h.pumpAll("an offer to a seat or the game's end",
                              [&] { return offered(0) || offered(1) || script->state().gameEnded; })) << moves;
        if (script->state().gameEnded)
            break;
        ASSERT_TRUE(h.quiet());
        ASSERT_TRUE(h.pumpAll(settled)) << moves;
        if (script->state().gameEnded)
            break; // the last move's offer was still held when the end came
        const auto s = script->state();
        auto diff = [&](size_t k) {
            std::string out;
            auto b = boardOf(*model(k)->m_board);
            for (size_t i = 0; i < 64; ++i)
                if (b[i] != s.board[i])
                    out += std::to_string(i) + ":" + std::to_string(b[i]) + "/" + std::to_string(s.board[i]) + " ";
            return out;
        };
        ASSERT_EQ(diff(0), "") << "move " << moves << " seat 0";
        ASSERT_EQ(diff(1), "") << "move " << moves << " seat 1";
        ASSERT_EQ(boardOf(*model(1)->m_board), s.board) << "move " << moves;
        const size_t mover = offered(0) ? 0 : 1;
        EXPECT_FALSE(offered(1 - mover)) << "one seat is offered a move at a time";
        // The user's touches: a piece that may start, then each offered next cell.
        h.seats[mover]->with([&] {
            auto& b = *model(mover)->m_board;
            std::vector<int32_t> starts;
            for (const auto& [key, ends] : b.m_pathesLibrary)
                if (key.find(',') == std::string::npos)
                    starts.push_back(std::stoi(key));
            std::string lib;
            for (const auto& [key, ends] : b.m_pathesLibrary)
                lib += key + " ";
            ASSERT_FALSE(starts.empty()) << "offered: " << lib;
            b.stepNextShashka(starts[std::uniform_int_distribution<size_t>(0, starts.size() - 1)(random)]);

            while (!b.m_path.empty()) {
                auto it = b.m_pathesLibrary.find(Game::Board::BVMBoard::pathKey(b.m_path));
                if (it == b.m_pathesLibrary.end() || it->second.empty())
                    break;
                const auto before = b.m_path.size();
                b.stepNextCell(it->second[std::uniform_int_distribution<size_t>(0, it->second.size() - 1)(random)]);
                if (b.m_path.size() == before)
                    break;
                if (!b.m_pathesLibrary.count(Game::Board::BVMBoard::pathKey(b.m_path)))
                    break; // the path is complete: the turn went out
            }
        });
        ++moves;
    }
    ASSERT_TRUE(h.quiet());
    ASSERT_TRUE(h.pumpAll(settled));
    const auto s = script->state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.refused, 0) << "every record the seats sent was legal";
    EXPECT_EQ(moves, s.plies);
}

const PlayCase kPlays[] = {
    {"Russian", "shashki", 31},
    {"Giveaway", "poddavki", 32},
    {"Corners", "ugolki", 33},
};
INSTANTIATE_TEST_SUITE_P(Service, ShashkiPlay, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
