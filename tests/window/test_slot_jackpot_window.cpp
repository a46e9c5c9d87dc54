// A person at the script machine in the window, with the mouse only, spinning the jackpot wheel
// the local service grants on the first paid spin. When the service refuses the wheel's spin,
// nothing on the screen looks like a win (no jackpot, mega or lite plate, no multiplier, no
// jackpot window), the failure is said in words and Spin is offered again; the next spin is
// answered, its result shows and the wheel ends. Without a refusal the failure words never
// show. Either way the machine spins again afterwards; then Leave.

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowSlotBonus.h"

#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Game::Slots::BVVSlotBonusWheelJackpot;

bool on(const Platform::BVNodePtr& n) { return n && n->activeInHierarchy(); }

TEST(SlotJackpotWindow, ARefusedSpinShowsNoWinSaysSoAndTheNextSpinPlays)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    struct Case {
        const char* name;
        bool refused;
    };
    for (const auto k : {Case{"jackpot-refused", true}, Case{"jackpot-answered", false}}) {
        SCOPED_TRACE(k.name);
        using Play = SlotBonusByMouse<BVVSlotBonusWheelJackpot>;
        std::vector<std::string> options{"--slot-bonus-id", "24"};
        if (k.refused)
            options.insert(options.end(), {"--slot-refuse-jackpot-spins", "1"});
        Play play(k.name, options, 20000);
        int winFramesRefused = 0, failureFrames = 0;
        play.steps = {
            {[&](Play::Turn& t) { // the wheel is up: Spin
                 auto& b = t.bonus;
                 if (!b.isShow() || !b.m_btnSpin || !b.m_btnSpin->interactable() || !on(b.m_btnSpin->node()))
                     return false;
                 shootWindow(t.window, std::string("slot-") + k.name + "-open");
                 t.click(b.m_btnSpin->node(), "the wheel's Spin takes no click");
                 return true;
             },
             6000, "no jackpot wheel opened"},
            {[&](Play::Turn& t) { // the answer: a refusal offers Spin again, a result ends the wheel
                 auto& b = t.bonus;
                 const bool win = on(b.m_mega) || on(b.m_lite) || on(b.m_jackpotAnim) || on(b.m_multi3) ||
                                  on(b.m_multi5) || (b.m_jackpotWindow && on(b.m_jackpotWindow->node()));
                 if (on(b.m_failure)) {
                     winFramesRefused += win;
                     if (failureFrames++ == 0)
                         shootWindow(t.window, std::string("slot-") + k.name + "-failed");
                     // Seen for a second: then Spin again.
                     if (failureFrames == 60 && b.m_btnSpin->interactable())
                         t.click(b.m_btnSpin->node(), "Spin after the failure takes no click");
                 }
                 return !b.isShow();
             },
             18000, "the jackpot wheel never ended"},
        };
        auto& r = play.r;
        ASSERT_TRUE(play.run()) << r.service.text;
        ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
        EXPECT_EQ(play.backTo, "BVSLobby");
        if (k.refused) {
            EXPECT_EQ(winFramesRefused, 0) << "a refused spin showed a win";
            EXPECT_GT(failureFrames, 0) << "the failure was not said";
        } else {
            EXPECT_EQ(failureFrames, 0) << "an answered spin said it failed";
        }
    }
}

} // namespace
} // namespace BV::Test

#endif
