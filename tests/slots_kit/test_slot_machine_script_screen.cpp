// The script machine's screen on each device profile the editions use: the checks of what a
// person meets (targets, texts, contrast) with a long name and a large balance, idle and with
// its reels at rest on a result.
#include "tests/slots_kit/BVSlotKitFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVEventManager.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/BVES.h"
#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVVSlotReel.h"
#include "game/slots/BVWSlot.h"
#include "platform/files/BVResourceDir.h"

#include <filesystem>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVWSlot;

// A fixed balance in hundredths, large enough to strain the width of the balance text.
struct Host : Game::IBVGameHost {
    int64_t balance() const override { return 98765432100000; }
};

// Builds the whole machine in the constructor, so each test and profile starts with a fresh one,
// already in its spin state.
struct ScriptMachineScreen : BVOnDevice<SlotKitClient>, ::testing::TestWithParam<const char*> {
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<BVWSlot> machine;
    Platform::BVNodePtr root;

    ScriptMachineScreen() : BVOnDevice(GetParam(), false)
    {
        runtime.setResources(
            std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        // The host and the resources must be in place before the template is built and
        // initialised.
        Game::IBVGameHost::install(host);
        root = BVWSlot::registerTemplate()->build();
        scene.root()->addChild(root);
        machine = root->component<BVWSlot>();
        machine->m_handle = "slots_paradise";
        machine->initTemplate(nullptr);
        machine->m_title->setText("Paradise Island Deluxe");
        machine->m_modelSlot->stateScriptSet("spin");
        tick(2);
    }
    ~ScriptMachineScreen() override
    {
        // The machine goes while its host is still installed; then the global host is cleared, so
        // that the next test does not inherit it.
        root->destroy();
        Game::IBVGameHost::install(nullptr);
    }
    // Steps the clock by 20 ms, then the event bus, then the scene, so a frame shows what the
    // events due by that time have changed.
    void tick(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            probe.advance(20);
            bus->update();
            scene.frame();
        }
    }
};

TEST_P(ScriptMachineScreen, PassesTheChecksIdleAndAfterASpin)
{
    // 98765432100000 hundredths are 987654321000 whole units; only the last two groups of three
    // are split off, which leaves six digits in front.
    EXPECT_EQ(machine->m_txtBalance->text(), "987654 321 000");
    EXPECT_EQ(check(root), "") << "idle";
    machine->spin();
    // Fifteen symbols, three for each of the five reels, chosen by the test so that the spin wins.
    auto r = machine->m_modelSlot->spinResult(
        {"3", "3", "3", "4", "5", "4", "5", "6", "7", "8", "5", "6", "7", "8", "4"});
    ASSERT_TRUE(r);
    // The win is set before the event goes out, so a listener that reads it from the model finds
    // this spin's value.
    machine->m_modelSlot->winSet(r->win());
    machine->m_modelSlot->eventSend(Game::Slots::BVES::eSpinResult, r);
    int32_t took = 0;
    // The cap of 600 ticks is 12 s on the manual clock: reels that never stop end in a failed
    // expectation, not an endless loop. The limit checked below, 200 ticks, is 4 s.
    while (machine->m_reelStopCount < 5 && took < 600) {
        tick(1);
        ++took;
    }
    // The 2 s timer, the stop stagger and the braking: well under a second after the timer.
    EXPECT_LT(took, 200);
    std::string states;
    for (const auto& reel : machine->m_reels)
        states += std::to_string(static_cast<int>(reel->motion()->state())) + "/" +
                  std::to_string(reel->motion()->reelStop().size()) + " ";
    ASSERT_EQ(machine->m_reelStopCount, 5) << states;
    EXPECT_NE(machine->m_txtWin->text(), "");
    EXPECT_EQ(check(root), "") << "after a winning spin";
}

TEST_P(ScriptMachineScreen, PassesTheChecksWithThePayTableOpen)
{
    // The constructor initialised the machine without these texts, so it is initialised again once
    // they are set.
    runtime.setLocalize(shippedEnglishLocalize());
    machine->initTemplate(nullptr);
    tick(1);
    machine->info();
    tick(2);
    ASSERT_TRUE(machine->m_payTable && machine->m_payTable->node()->activeInHierarchy());
    EXPECT_EQ(check(root), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScriptMachineScreen,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);

} // namespace
} // namespace BV::Test::SlotKit
