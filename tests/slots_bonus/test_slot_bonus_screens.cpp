// The wheel's screen over the machine on each device profile: the checks of what a person meets
// (targets, texts, contrast) while it waits for a spin and after it came to rest; and, with a
// display, drawn to be looked at.
#include "tests/slots_bonus/BVSlotBonusFixture.h"
#include "tests/support/BVOnDevice.h"

#include "game/slots/bonus/BVVSlotBonusWheel.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVVSlotBonusWheel;

struct WheelScreen : BVOnDevice<SlotBonusClient>, ::testing::TestWithParam<const char*> {
    std::shared_ptr<BVVSlotBonusWheel> wheel;
    WheelScreen() : BVOnDevice(GetParam(), true)
    {
        prepare();
        open();
        wheel = n->componentInChildren<BVVSlotBonusWheel>(true);
        wheel->m_frameMs = [] { return 20.0f; };
    }
    ~WheelScreen() override { close(); }
    void playTo(int32_t index)
    {
        announce(23);
        answer(0, "<data><info state=\"bonus\"/></data>");
        wheel->spin();
        answer(1, "<data><info index=\"" + std::to_string(index) +
                      "\" step=\"1\" steps=\"2\" win=\"120000\" state=\"bonus\"/></data>");
        for (int i = 0; i < 2000 && wheel->m_stateWheel == BVVSlotBonusWheel::StateWheel::Spin; ++i)
            tick(1);
    }
};

TEST_P(WheelScreen, PassesTheChecksWaitingAndAtRest)
{
    announce(23);
    answer(0, "<data><info state=\"bonus\"/></data>");
    ASSERT_TRUE(wheel->isShow());
    EXPECT_EQ(check(n), "") << "waiting for a spin";
    wheel->spin();
    answer(1, "<data><info index=\"2\" step=\"1\" steps=\"2\" win=\"120000\" state=\"bonus\"/></data>");
    for (int i = 0; i < 2000 && wheel->m_stateWheel == BVVSlotBonusWheel::StateWheel::Spin; ++i)
        tick(1);
    EXPECT_EQ(check(n), "") << "at rest";
}

INSTANTIATE_TEST_SUITE_P(Profiles, WheelScreen,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test::SlotBonus

#ifdef BV_SLOTS_BONUS_WINDOW
#include "tests/window/BVWindowFixture.h"

#include <filesystem>

namespace BV::Test::SlotBonus {
namespace {

struct SlotBonusShots : WheelScreen {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(SlotBonusShots, TheWheelAtRestDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    const auto dir = shotsDir(BVShotDevice::tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("slots", error))
        GTEST_SKIP() << "no window: " << error;
    playTo(2);
    probe.step(3);
    auto file = dir / (std::string("slot_wheel-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlotBonusShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test::SlotBonus
#endif
