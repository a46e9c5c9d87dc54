// Two backgammon clients at one table in one process: the several-seats harness with the local
// service's table script in place of the relay. Each seat's own model answers its windows and
// makes offered steps at random; whenever a seat may step, both seats' boards are the service's.

#include "tests/support/BVGameCourse.h"
#include "tests/games/backgammon/service/BVNardiPlayer.h"
#include "tests/seats/BVSeatsHarness.h"
#include "tests/service/BVServiceNardi.h"
#include "tests/support/BVPeerPinger.h"

#include <gtest/gtest.h>

#include <random>

namespace BV::Test {
namespace {

using namespace NardiRules;

// The controller with its view made here: the harness's seats have no game window.
class SeatNardi : public Game::Nardi::BVANardi {
public:
    std::shared_ptr<NardiPlayerView> view = std::make_shared<NardiPlayerView>();
    bool onCreate() override
    {
        buildModelAndView(std::make_shared<Game::Nardi::BVMNardi>());
        m_view = view;
        return BVGameCentralizedBase::onCreate();
    }
};

struct SeatsCase {
    const char* name;
    const char* handle;
    uint32_t seed;
    const char* convention;
};

class NardiSeats : public ::testing::TestWithParam<SeatsCase> {};

TEST_P(NardiSeats, BothSeatsHoldTheServiceBoard)
{
    const auto& c = GetParam();
    const bool isLong = isLongHandle(c.handle);
    const std::string convention = *c.convention ? c.convention : BVServiceNardi::defaultConvention(c.handle);
    std::shared_ptr<BVServiceNardi> script;
    BVSeatsHarness h(
        2, c.handle,
        [&] {
            auto g = std::make_shared<SeatNardi>();
            g->view->random.seed(c.seed + 10);
            g->view->doubleOneIn = isLong ? 0 : 6;
            return g;
        },
        [&](const std::string& path, const std::vector<int32_t>& users) {
            script = std::make_shared<BVServiceNardi>(c.handle, path, users);
            script->configure(c.seed, convention);
            return script;
        },
        convention);
    ASSERT_TRUE(script);
    // The server's pings: a whole game outlasts the sessions' two minutes without one.
    std::vector<std::unique_ptr<BVPeerPinger>> pingers;
    for (auto& seat : h.seats)
        pingers.push_back(std::make_unique<BVPeerPinger>(seat->peer));
    ASSERT_TRUE(h.allSeated());
    auto model = [&](size_t k) { return h.seats[k]->as<SeatNardi>()->nardi(); };
    auto ready = [&](size_t k) {
        auto m = model(k);
        return m && m->m_board && NardiBoardRead::stepReady(*m);
    };
    auto over = [&] { return script->state().gameEnded; };
    std::mt19937 random(c.seed);
    int32_t steps = 0;
    auto describe = [&] {
        const auto s = script->state();
        std::string out = ": round " + std::to_string(s.rounds) + ", move " + std::to_string(s.moves) + ", offers";
        for (const auto& [uid, kind] : s.offers)
            out += " " + std::to_string(uid) + ":" + kind;
        for (size_t k = 0; k < 2; ++k)
            out += ", seat " + std::to_string(k) + " animate " + std::to_string(model(k)->animate()) + " offers " +
                   std::to_string(model(k)->offersWaiting()) + " results " + std::to_string(model(k)->turnsWaiting()) +
                   " paths " + std::to_string(model(k)->m_board->m_pathesLibrary.size()) + " moves " +
                   std::to_string(model(k)->m_board->steps().size()) + (model(k)->isGameRun() ? " running" : " idle");
        return out;
    };
    BVGameCourse course("the game's end", 2000);
    while (!over()) {
        ASSERT_TRUE(course.next());
        ASSERT_TRUE(h.pumpAll("a seat ready to move or the game's end",
                              [&] { return ready(0) || ready(1) || over(); })) << steps << describe();
        if (over())
            break;
        ASSERT_TRUE(h.quiet()) << "step " << steps << ", round " << script->state().rounds << ", results "
                               << script->state().results << ", moves " << script->state().moves;
        // The other seat's replay of the last move has played too.
        ASSERT_TRUE(h.pumpAll([&] { return model(0)->m_board->steps().empty() && model(1)->m_board->steps().empty(); }));
        const auto s = script->state();
        const size_t mover = ready(0) ? 0 : 1;
        EXPECT_FALSE(ready(1 - mover)) << "one seat steps at a time";
        const auto expected = cellsOf(s.board);
        // The mover's own steps of this move are on its board already; the other seat sees the
        // move once it is committed.
        ASSERT_EQ(NardiBoardRead::cells(*model(mover)->m_board), expected) << "step " << steps;
        if (s.played.empty()) {
            ASSERT_EQ(NardiBoardRead::cells(*model(1 - mover)->m_board), expected) << "step " << steps;
        }
        const int32_t color = h.seats[mover]->with([&] { return model(mover)->seatMy()->m_color; });
        EXPECT_EQ(color, s.toMove);
        ASSERT_EQ(NardiBoardRead::offer(*model(mover)->m_board), NardiBoardRead::expected(s.plays, s.played, color, isLong));
        h.seats[mover]->with([&] { NardiBoardRead::step(*model(mover)->m_board, random); });
        ++steps;
    }
    ASSERT_TRUE(h.quiet());
    const auto s = script->state();
    EXPECT_TRUE(s.gameEnded);
    EXPECT_EQ(s.refused, 0);
    auto settled = [&](size_t k) { return !model(k)->isGameRun() && model(k)->m_board->steps().empty(); };
    ASSERT_TRUE(h.pumpAll([&] { return settled(0) && settled(1); }));
    EXPECT_EQ(NardiBoardRead::cells(*model(0)->m_board), cellsOf(s.board));
    EXPECT_EQ(NardiBoardRead::cells(*model(1)->m_board), cellsOf(s.board));
    if (s.drops == 0) {
        EXPECT_GT(steps, 10);
    }
}

const SeatsCase kSeats[] = {
    {"Long", "nardid", 51, ""},
    {"Short", "nardik", 52, ""},
    {"ShortMatchOfThree", "nardik", 45,
     R"(<convention bet="100" places="2" turntime="20" roundtime="600" color="2" swapsides="1" maxscore="3" upstake="1" type="1"/>)"},
};
INSTANTIATE_TEST_SUITE_P(Service, NardiSeats, ::testing::ValuesIn(kSeats),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace BV::Test
