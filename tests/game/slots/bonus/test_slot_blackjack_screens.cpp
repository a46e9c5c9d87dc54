// The blackjack bonus's screen over the machine on each device profile: the checks of what a
// person meets (targets, texts, contrast) with a hand dealt and its buttons offered, and with the
// surrender question; and, with a display, drawn to be looked at.
#include "tests/game/slots/bonus/BVSlotBonusScreen.h"
#ifdef BV_SLOTS_BONUS_WINDOW
#include "tests/window/BVDeviceShots.h"
#endif

#include "game/slots/bonus/BVVSlotBonusBlackjack.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVVSlotBonusBlackjack;

struct BlackjackScreen : BonusOnDevice {
    std::shared_ptr<BVVSlotBonusBlackjack> b;
    BlackjackScreen()
    {
        b = n->componentInChildren<BVVSlotBonusBlackjack>(true);
    }
    // A hand in play: the dealer's ten and a face-down card, the player's three cards.
    void playSome()
    {
        announce(30);
        answer(0, R"(<data><info actions="plus_card,stop,pass" bet="25000" hand_dealer="9,0" hand_player="13,18,41" value_dealer="10" value_player="19"/></data>)");
        for (int i = 0; i < 40; ++i)
            tick(1);
    }
};

TEST_P(BlackjackScreen, PassesTheChecksInAHandAndAtTheQuestion)
{
    playSome();
    ASSERT_TRUE(b->isShow());
    EXPECT_EQ(b->m_handPlayer.size(), 3u);
    EXPECT_EQ(check(n), "") << "a hand in play";
    b->m_btnPass->press();
    EXPECT_TRUE(b->m_panelPass->activeSelf());
    EXPECT_EQ(check(n), "") << "the surrender question";
}

INSTANTIATE_TEST_SUITE_P(Profiles, BlackjackScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_BONUS_WINDOW
// Named to join the suite's display group with the wheel's shots.
struct BlackjackSlotBonusShots : BVDeviceShots<BlackjackScreen> {};

TEST_P(BlackjackSlotBonusShots, AHandDrawn)
{
    playSome();
    shoot("slot_blackjack");
}

INSTANTIATE_TEST_SUITE_P(Profiles, BlackjackSlotBonusShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

#endif

} // namespace
} // namespace BV::Test::SlotBonus
