// The Joker windows and table laid out on each device profile the editions use: what a person
// meets passes the geometry checks.
#include "tests/joker_views/BVJokerViewFixture.h"

#include "tests/support/BVClientScale.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVTempDir.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <functional>

namespace BV::Test {
namespace {

using namespace Game::Joker;

struct JokerGeometry : ::testing::WithParamInterface<const char*>, BVJokerViewFixture {
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"), profile);
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);

    JokerGeometry()
    {
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        probe.step();
    }
    std::string check(const Platform::BVNodePtr& at)
    {
        probe.step(2);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(at));
    }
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
    for (const auto& o : opens) {
        joker->m_state = o.state;
        o.open();
        run(300);
        EXPECT_GT(mgr->modalCount(), 0) << o.name;
        EXPECT_EQ(check(modalPlace), "") << o.name;
        view->modalHideAll();
        mgr->modalHideAll();
        probe.step();
    }
}

TEST_P(JokerGeometry, TheTableInTrickPlay)
{
    seated();
    table->showJokerTip(15);
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, JokerGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"));

} // namespace
} // namespace BV::Test
