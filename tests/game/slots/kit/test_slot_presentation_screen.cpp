// The script machine's presentation on each device profile the editions use: its pay lines and
// caps after a win, the big-win show, the pop-up with its bet offers and the free-game panel,
// each held by the checks of what a person meets; in the desktop window, their pictures (to
// BV_SHOTS_DIR when it is set).
#include "tests/game/slots/kit/BVSlotKitFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "core/BVEventManager.h"
#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotBigWin.h"
#include "game/slots/kit/views/BVVSlotFreeGames.h"
#include "game/slots/kit/views/BVVSlotPayLines.h"
#include "game/slots/kit/views/BVVSlotPopup.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/files/BVResourceDir.h"

#ifdef BV_SLOTS_WINDOW
#include "tests/support/BVWindowShot.h"
#include "tests/window/BVWindowFixture.h"
#include "platform/window/BVWindow.h"
#endif

#include <filesystem>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVWSlot;

// The balance is the same at every call, so spins and wins in these tests never lower or raise it.
struct Host : Game::IBVGameHost {
    int64_t balance() const override { return 98765432100000; }
};

// Three bells on the top row (line 2).
const std::vector<std::string> kTopBells = {"3", "3", "3", "4", "5", "4", "5", "6", "7", "8", "5", "6", "7", "8", "4"};

// Sets up one machine for as long as the object lives. It keeps a reference to the client, so the
// client has to outlive it; the destructor destroys the machine's node in that client's scene.
struct Presented {
    SlotKitClient& k;
    std::shared_ptr<BVWSlot> machine;
    Platform::BVNodePtr root;

    explicit Presented(SlotKitClient& client) : k(client)
    {
        k.useShipped();
        // The flag is static and shared by all machines, so a value left by an earlier test would
        // carry over into this one.
        BVWSlot::autoplayFlag() = false;
        root = BVWSlot::registerTemplate()->build();
        k.scene.root()->addChild(root);
        machine = root->component<BVWSlot>();
        machine->m_handle = "slots_paradise";
        machine->initTemplate(nullptr);
        machine->m_modelSlot->stateScriptSet("spin");
        tick(2);
    }
    ~Presented() { root->destroy(); }
    void tick(int32_t n) { k.tick(n); }
    // A winning spin, its reels at rest and its passive display reached.
    void win()
    {
        machine->spin();
        // The test takes the part of the result's sender: it builds the result from a fixed
        // window, stores the win in the model and then sends the event that lets the reels stop.
        auto r = machine->m_modelSlot->spinResult(kTopBells);
        machine->m_modelSlot->winSet(r->win());
        machine->m_modelSlot->eventSend(BVES::eSpinResult, r);
        // Gives up after 400 ticks without failing. The caller has to check that something was
        // presented, as the test below does with the passive lines.
        for (int32_t f = 0; f < 400 && !(machine->m_state && machine->m_state->isAnimPassive()); ++f)
            tick(1);
        tick(2);
    }
    void bigwin()
    {
        auto r = machine->m_modelSlot->spinResult(kTopBells);
        // The amount is written straight into the result, so the show does not depend on what
        // three bells pay or on whether that counts as a big win.
        r->m_win = 1234567;
        k.send(BVES::eAnimBigwin, r);
        tick(2);
    }
    void notEnoughMoney()
    {
        k.send(BVES::eBalanceLessBet, Game::Slots::slotBox<int64_t>(3));
        tick(2);
    }
    void betOffers()
    {
        k.send(BVES::eNotEnoughForBankRoridu);
        tick(2);
    }
    void freeGames()
    {
        machine->m_modelSlot->freeroundSet(10, 10, 1234500, 3);
        machine->m_modelSlot->stateScriptSet("freespin");
        // The first event opens the panel and the passive event fills in its win, so both are
        // needed before the panel is complete.
        k.send(BVES::eFreespinFirst);
        k.send(BVES::eAnimPassive);
        tick(2);
    }
};

struct PresentationScreen : BVOnDevice<SlotKitClient>, ::testing::TestWithParam<const char*> {
    // The host is installed in the constructor, before the test body builds a machine, and removed
    // in the destructor, after the body's machine has gone.
    std::shared_ptr<Host> host = std::make_shared<Host>();
    PresentationScreen() : BVOnDevice(GetParam(), false) { Game::IBVGameHost::install(host); }
    ~PresentationScreen() override { Game::IBVGameHost::install(nullptr); }
};

TEST_P(PresentationScreen, LinesBigWinPopupAndFreeGamesPassTheChecks)
{
    Presented p(*this);
    p.win();
    // Makes sure that a line was really drawn; the check that follows would otherwise pass on a
    // machine with nothing to find fault with.
    ASSERT_FALSE(p.machine->m_lines->m_parentPassive->children().empty());
    EXPECT_EQ(check(p.root), "") << "a win's line and the caps";
    p.bigwin();
    ASSERT_TRUE(p.machine->m_bigwin->node()->activeInHierarchy());
    EXPECT_EQ(check(p.root), "") << "the big win";
    // Ends the show at once and does not wait for its clock, so the pop-up is checked without the
    // big win over it.
    p.machine->m_bigwin->onAnimEnd();
    p.notEnoughMoney();
    ASSERT_TRUE(p.machine->m_popup->node()->activeInHierarchy());
    EXPECT_EQ(check(p.root), "") << "not enough money";
    p.betOffers();
    EXPECT_EQ(check(p.root), "") << "the bank machine's bet offers";
    // The pop-up has to go before the free games start, or the last check would look at both
    // together.
    p.machine->m_popup->hidePopup();
    p.freeGames();
    ASSERT_TRUE(p.machine->m_freegames->node()->activeInHierarchy());
    EXPECT_EQ(check(p.root), "") << "the free-game panel";
}

INSTANTIATE_TEST_SUITE_P(Profiles, PresentationScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_WINDOW
TEST(SlotScriptWindowShots, TheLinesTheBigWinThePopupAndTheFreeGamePanelAreDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    SlotKitClient k;
    BVShotDevice device("phone-portrait", true);
    device.fit(k.scene);
    auto host = std::make_shared<Host>();
    Game::IBVGameHost::install(host);
    {
        // The inner block ends the machine and the window before the host is taken away below.
        Presented p(k);
        Platform::BVWindow window(k.scene, device.profile);
        std::string error;
        if (!window.open("slot script machine", error))
            GTEST_SKIP() << "no window: " << error;
        auto shoot = [&](const std::string& name) { drawnNotBlank(window, shotsDir(k.tmp) / (name + ".png"), 8, name); };
        p.win();
        shoot("slot-script-lines");
        p.bigwin();
        shoot("slot-script-bigwin");
        p.machine->m_bigwin->onAnimEnd();
        p.notEnoughMoney();
        shoot("slot-script-popup");
        p.betOffers();
        shoot("slot-script-popup-offers");
        p.machine->m_popup->hidePopup();
        p.freeGames();
        shoot("slot-script-freegames");
        // Sets the toggle without calling its change handler. The glow follows the toggle's state,
        // so it lights up with no autoplay spin started.
        p.machine->m_toggleAutospin->setIsOnWithoutNotify(true);
        p.tick(3);
        shoot("slot-script-autoplay-glow");
    }
    Game::IBVGameHost::install(nullptr);
}
#endif

} // namespace
} // namespace BV::Test::SlotKit
