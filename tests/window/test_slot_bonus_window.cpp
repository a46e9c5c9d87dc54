// A person at the script machine in the window, with the mouse only, playing the wheel bonus:
// the local service grants the wheel on the first paid spin; the bonus opens over the machine,
// its Spin is clicked, the wheel rests on the script's sector, the table settles the bonus and
// the machine spins again; then Leave goes back to the lobby.

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/script/BVWSlot.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowSlotBonus.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Game::Slots::BVVSlotBonusWheel;

TEST(SlotBonusWindow, TheWheelIsWonSpunByMouseAndSettled)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    using Play = SlotBonusByMouse<BVVSlotBonusWheel>;
    Play play("wheel", {}, 15000);
    int32_t rested = -1;
    play.steps = {
        {[](Play::Turn& t) { // the presentation hands over: the wheel over the machine, its Spin live
             if (!t.bonus.isShow() || !t.bonus.m_btnSpin->isInteractable())
                 return false;
             shootWindow(t.window, "slot-wheel-open");
             t.click(t.bonus.m_btnSpin->node(), "the wheel's Spin takes no click");
             return true;
         },
         6000, "no bonus opened"},
        {[](Play::Turn& t) { return t.bonus.m_stateWheel == BVVSlotBonusWheel::StateWheel::Spin; }, 9000,
         "the wheel never spun"},
        {[&](Play::Turn& t) { // then at rest
             if (t.bonus.m_stateWheel != BVVSlotBonusWheel::StateWheel::Wait)
                 return false;
             rested = t.bonus.m_reelIndex;
             shootWindow(t.window, "slot-wheel-rest");
             return true;
         }},
        // 4 s later the bonus is over and the machine can spin again.
    };
    auto& r = play.r;
    ASSERT_TRUE(play.run()) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(play.backTo, "BVSLobby");
    EXPECT_GE(rested, 0);
    // "service: PATH settled LOG 0 WIN bonus23": the table settled the wheel.
    ASSERT_TRUE(r.service.waitFor(" bonus23", 5)) << r.service.text;
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
