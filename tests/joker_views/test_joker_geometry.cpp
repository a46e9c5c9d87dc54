// The Joker windows and table laid out on each device profile the editions use: what a person
// meets passes the geometry checks.
#include "tests/joker_views/BVJokerViewFixture.h"

#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <functional>

namespace BV::Test {
namespace {

using namespace Game::Joker;

// The profile name is the test parameter. The constructor already steps the probe once, so a test
// body starts on a scene that has had a frame.
struct JokerGeometry : BVOnDevice<BVJokerViewFixture>, ::testing::WithParamInterface<const char*> {
    JokerGeometry() : BVOnDevice(GetParam(), false) { probe.step(); }
};

TEST_P(JokerGeometry, EveryWindow)
{
    struct Open {
        const char* name;
        int32_t state;
        std::function<void()> open;
    };
    const std::vector<Open> opens{
        {"bid", BVMJoker::stateAuction, [&] { table->showBetMake(my(), 0, 9, 4); }},
        {"trump", BVMJoker::stateDeal, [&] { table->showTrump(my()); }},
        {"joker", BVMJoker::stateGame, [&] { table->showJoker(my()); }},
        {"joker later", BVMJoker::stateGame, [&] { table->showJokerAdd(my()); }},
    };
    // The state is written before the window opens, so each window is laid out in the phase listed
    // with it.
    for (const auto& o : opens) {
        joker->m_state = o.state;
        o.open();
        run(300);
        // Counting comes first: had no window opened, the place check could find nothing to fault
        // and pass.
        EXPECT_GT(mgr->modalCount(), 0) << o.name;
        EXPECT_EQ(check(modalPlace), "") << o.name;
        // Both the view and the manager drop their windows, and a frame runs, so the next entry is
        // measured without this one.
        view->modalHideAll();
        mgr->modalHideAll();
        probe.step();
    }
}

TEST_P(JokerGeometry, TheTableInTrickPlay)
{
    seated();
    table->showJokerTip(15);
    // An empty string means no complaint; otherwise the text itself shows in the failure.
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, JokerGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"));

} // namespace
} // namespace BV::Test
