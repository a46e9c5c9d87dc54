// Two clients at one checkers table in one process: the several-seats harness with the local
// service's table script in place of the relay. Each seat answers its own offers with a random
// offered path; after every move both seats hold the service's board, and both read the same
// result from their own side.

#include "tests/support/BVGameCourse.h"
#include "tests/seats/BVSeatsHarness.h"
#include "tests/service/BVServiceShashki.h"
#include "tests/games/checkers/service/BVCheckersClient.h"

#include <gtest/gtest.h>

#include <random>

namespace BV::Test {
namespace {

struct SeatsCase {
    const char* name;
    const char* handle;
    uint32_t seed;
};

class ShashkiSeats : public ::testing::TestWithParam<SeatsCase> {};

TEST_P(ShashkiSeats, BothSeatsHoldTheServiceBoard)
{
    const auto& c = GetParam();
    const bool corners = std::string(c.handle) == "ugolki";
    std::shared_ptr<BVServiceShashki> script;
    int32_t next = 100;
    BVSeatsHarness h(
        2, c.handle,
        [&] {
            auto client = std::make_shared<CheckersClient>(next++);
            client->corners = corners;
            return client;
        },
        [&](const std::string& path, const std::vector<int32_t>& users) {
            script = std::make_shared<BVServiceShashki>(c.handle, path, users);
            script->configure(c.seed, BVServiceShashki::defaultConvention(c.handle));
            return script;
        },
        BVServiceShashki::defaultConvention(c.handle));
    ASSERT_TRUE(script);
    ASSERT_TRUE(h.allSeated());
    auto client = [&](size_t k) { return h.seats[k]->as<CheckersClient>(); };
    auto ended = [&] { return !client(0)->result.empty() && !client(1)->result.empty(); };
    std::mt19937 random(c.seed);
    int32_t moves = 0;
    BVGameCourse course("both seats' results", 1000);
    while (!ended()) {
        ASSERT_TRUE(course.next());
        ASSERT_TRUE(h.pumpAll("an offer to a seat or both results",
                              [&] { return client(0)->offered || client(1)->offered || ended(); })) << moves;
        if (ended())
            break;
        ASSERT_TRUE(h.quiet());
        const auto s = script->state();
        const size_t mover = client(0)->offered ? 0 : 1;
        EXPECT_FALSE(client(1 - mover)->offered) << "one seat is offered a move at a time";
        ASSERT_EQ(client(0)->board, s.board) << moves;
        ASSERT_EQ(client(1)->board, s.board) << moves;
        EXPECT_EQ(client(mover)->color, s.toMove);
        EXPECT_EQ(client(1 - mover)->color, 3 - s.toMove);
        std::vector<std::string> paths(client(mover)->offer.begin(), client(mover)->offer.end());
        ASSERT_FALSE(paths.empty());
        const auto path = paths[std::uniform_int_distribution<size_t>(0, paths.size() - 1)(random)];
        h.seats[mover]->with([&] { client(mover)->answer(path); });
        ++moves;
    }
    ASSERT_TRUE(h.quiet());
    const auto s = script->state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.refused, 0);
    EXPECT_EQ(client(0)->board, s.board);
    EXPECT_EQ(client(1)->board, s.board);
    EXPECT_EQ(client(0)->relays, s.plies);
    EXPECT_EQ(client(1)->relays, s.plies);
    // Seat 2 is the service's "client" side: its result is the state's; seat 1 reads the other.
    EXPECT_EQ(client(1)->result, s.result);
    const std::string other = s.result == "draw" ? "draw" : s.result == "win" ? "lose" : "win";
    EXPECT_EQ(client(0)->result, other);
    EXPECT_EQ(moves, s.plies);
}

const SeatsCase kSeats[] = {
    {"Russian", "shashki", 21},
    {"Giveaway", "poddavki", 22},
    {"Corners", "ugolki", 23},
};
INSTANTIATE_TEST_SUITE_P(Service, ShashkiSeats, ::testing::ValuesIn(kSeats),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
