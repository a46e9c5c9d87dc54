// A person at the script machine in the window, with the mouse only, playing the blackjack
// bonus: the local service grants it on the first paid spin; the hand is dealt over the
// machine, Deal and then Stand are clicked, the table settles the hand and the machine spins
// again; then Leave goes back to the lobby.

#include "game/slots/BVMSlotModel.h"
#include "game/slots/BVWSlot.h"
#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "tests/window/BVWindowMouse.h"
#include "tests/window/BVWindowLeave.h"
#include "tests/window/BVWindowSlotBonus.h"

#include <string>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

using Game::Slots::BVVSlotBonusBlackjack;

TEST(SlotBlackjackWindow, AHandIsWonOrLostByMouseAndSettled)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    using Play = SlotBonusByMouse<BVVSlotBonusBlackjack>;
    Play play("blackjack", {"--slot-bonus-id", "30"}, 15000);
    play.steps = {
        {[](Play::Turn& t) { // the hand is dealt: Deal
             auto& b = t.bonus;
             if (!b.isShow() || !b.isButtonOn(b.m_btnGame) || b.m_handPlayer.size() != 2)
                 return false;
             shootWindow(t.window, "slot-blackjack-dealt");
             t.click(b.m_btnGame->node(), "Deal takes no click");
             return true;
         },
         6000, "no blackjack opened"},
        {[](Play::Turn& t) { // the player's turn: Stand
             auto& b = t.bonus;
             if (!b.isButtonOn(b.m_btnStop))
                 return false;
             shootWindow(t.window, "slot-blackjack-turn");
             t.click(b.m_btnStop->node(), "Stand takes no click");
             return true;
         },
         9000, "no player's turn"},
    };
    auto& r = play.r;
    ASSERT_TRUE(play.run()) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure << "\n" << r.service.text;
    EXPECT_EQ(play.backTo, "BVSLobby");
    // "service: PATH settled LOG 0 WIN bonus30": the table settled the hand.
    ASSERT_TRUE(r.service.waitFor(" bonus30", 5)) << r.service.text;
    EXPECT_EQ(r.service.text.find("slot violation"), std::string::npos) << r.service.text;
}

} // namespace
} // namespace BV::Test

#endif
