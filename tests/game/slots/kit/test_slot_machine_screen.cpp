// The kit's machine view on each device profile the editions use: the checks of what a person
// meets (targets, texts, contrast), and, in the desktop window, its picture to be looked at
// (to BV_SHOTS_DIR when it is set).
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVOnDevice.h"

#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVWSlotKitMachine.h"

#ifdef BV_SLOTS_WINDOW
#include "tests/support/BVWindowShot.h"
#include "tests/window/BVWindowFixture.h"
#include "platform/window/BVWindow.h"
#endif

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVWSlotKitMachine;

// Stands in for the game's host so the machine view has a balance to show. The amount is in
// hundredths: 98765432100000 becomes 987654321000 on the label, long enough to strain the balance
// field.
struct Host : Game::IBVGameHost {
    int64_t balance() const override { return 98765432100000; }
};

struct MachineScreen : BVOnDevice<SlotKitClient>, ::testing::TestWithParam<const char*> {
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<BVWSlotKitMachine> machine;
    Platform::BVNodePtr root;

    // GetParam() is static in googletest, so it can be read here although the TestWithParam base
    // is constructed after BVOnDevice.
    MachineScreen() : BVOnDevice(GetParam(), false)
    {
        // The host goes in before the view is built and initialised, so any balance read on the
        // way finds this one.
        Game::IBVGameHost::install(host);
        root = BVWSlotKitMachine::registerTemplate()->build();
        scene.root()->addChild(root);
        machine = root->component<BVWSlotKitMachine>();
        machine->initTemplate(nullptr);
        machine->m_title->setText("Paradise Island Deluxe");
        frames(2);
    }
    // The installed host is global to the process. This body runs before the members are
    // destroyed, so the host is withdrawn while the view still exists, and the next profile starts
    // without it.
    ~MachineScreen() override { Game::IBVGameHost::install(nullptr); }
};

TEST_P(MachineScreen, PassesTheChecksWithALongNameAndALargeBalance)
{
    // The hundredths are dropped and only the last two groups of three are set apart, so the
    // leading 987654 stays in one piece.
    EXPECT_EQ(machine->m_txtBalance->text(), "987654 321 000");
    auto leave = machine->m_leave->node()->componentInChildren<Platform::BVLabel>(true);
    // Fatal, because the next line dereferences the label.
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->text(), "Leave");
    // The check returns its findings as text, so a failure prints them and an empty string means
    // none.
    EXPECT_EQ(check(root), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, MachineScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_WINDOW
TEST(SlotKitWindow, TheMachineViewIsDrawn)
{
    // Asked before the host is installed, so a skip here leaves the global host untouched.
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    SlotKitClient k;
    BVShotDevice device("phone-portrait", true);
    device.fit(k.scene);
    auto host = std::make_shared<Host>();
    Game::IBVGameHost::install(host);
    auto root = BVWSlotKitMachine::registerTemplate()->build();
    k.scene.root()->addChild(root);
    auto machine = root->component<BVWSlotKitMachine>();
    machine->initTemplate(nullptr);
    machine->m_title->setText("Paradise");
    k.frames(2);
    // Takes the same profile the scene was fitted to, so the window and the layout agree.
    Platform::BVWindow window(k.scene, device.profile);
    std::string error;
    if (!window.open("slot kit machine", error))
        GTEST_SKIP() << "no window: " << error;
    ASSERT_NO_FATAL_FAILURE(drawnNotBlank(window, shotsDir(k.tmp) / "slot-kit-machine.png"));
    Game::IBVGameHost::install(nullptr);
}
#endif

} // namespace
} // namespace BV::Test::SlotKit
