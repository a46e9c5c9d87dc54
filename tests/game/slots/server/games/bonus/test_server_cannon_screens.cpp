// The kit machine's cannon bonus on each device profile: the checks of what a person meets
// (targets, safe area, texts, contrast) aiming, with a ball in flight, resumed and over; the
// cannon turns towards the mouse wherever the ship stands on the screen; with a display, drawn
// to be looked at.
#include "tests/game/slots/server/games/bonus/BVSlotServerBonusFixture.h"

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/games/BVVSlotBonusTreasury.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/engine/BVTouchInput.h"
#include "platform/scene/BVControls.h"
#include "ui/view/BVVObject.h"

#include <cmath>

#ifdef BV_SLOTS_SERVER_BONUS_WINDOW
#include "tests/window/BVDeviceShots.h"
#endif

namespace BV::Test::SlotKit {
namespace {

using Slot::Bonus::BVVSlotBonusTreasuryQuest;
using Slot::Slots::BVWSlot;

struct CannonScreen : KitBonusScreen {
    std::shared_ptr<BVVSlotBonusTreasuryQuest> g = game<BVVSlotBonusTreasuryQuest>();

    void bonusOffer(const std::string& turn) { KitBonusScreen::bonusOffer(13, turn); }
    void bonusResult(const std::string& turn) { KitBonusScreen::bonusResult(13, turn); }
    void start(const std::string& turn)
    {
        open(13);
        bonusOffer(turn);
        tick(5);
    }
    static Platform::BVVector2 centre(const Platform::BVNodePtr& n)
    {
        const auto r = n->worldRect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }
    void pressable() const { KitBonusScreen::pressable(g->m_buttons); }
};

TEST_P(CannonScreen, AimingInFlightResumedAndOverPassTheChecks)
{
    ASSERT_TRUE(g);
    start("game=\"start\"");
    ASSERT_TRUE(g->isShow());
    EXPECT_EQ(g->m_infoText->text(), "Attempt 1 of 4");
    for (const auto& b : g->m_buttons)
        EXPECT_TRUE(b->isEnable());
    pressable();
    EXPECT_EQ(check(root), "") << "aiming";

    // A miss on ship 3: the ball is on its way to the water in front of it.
    g->m_buttons[2]->m_btn->press();
    bonusOffer("game=\"continue\" history=\"3:0\"");
    tick(25);
    ASSERT_TRUE(g->m_ball->node()->activeSelf());
    EXPECT_EQ(check(root), "") << "in flight";
    tick(60);
    EXPECT_TRUE(g->m_watersAnim[2]->node()->activeSelf());
    EXPECT_EQ(check(root), "") << "splash";

    // The last shot hits ship 1 for 450: the panel sums the hits.
    tick(100);
    bonusResult("game=\"end\" pos=\"1\" content=\"450\"");
    tick(200);
    ASSERT_TRUE(g->m_gameover->activeSelf());
    EXPECT_EQ(Slot::Bonus::Board::textIn(g->m_gameover)->text(), "All shots fired\nWon: 450");
    EXPECT_EQ(g->m_wins[0]->text(), "450");
    EXPECT_EQ(check(root), "") << "over";
}

TEST_P(CannonScreen, AResumedBonusShowsItsHitStillAndPassesTheChecks)
{
    ASSERT_TRUE(g);
    start("game=\"continue\" history=\"2:300,4:0\"");
    EXPECT_FALSE(g->m_buttons[1]->node()->activeSelf());
    EXPECT_TRUE(g->m_wins[1]->node()->parent()->activeInHierarchy());
    EXPECT_EQ(g->m_wins[1]->text(), "300");
    EXPECT_TRUE(g->m_buttons[3]->isEnable());
    EXPECT_EQ(g->m_infoText->text(), "Attempt 3 of 4");
    EXPECT_EQ(check(root), "") << "resumed";
}

// The mouse over each ship turns the cannon to the drawing nearest the ship's bearing from the
// cannon's pivot (clamped to the drawings' 60..120 degrees).
TEST_P(CannonScreen, TheCannonTurnsTowardsTheMouseOverEachShip)
{
    ASSERT_TRUE(g);
    start("game=\"start\"");
    const auto pivot = centre(g->m_gunBlock->node());
    for (size_t i = 0; i < g->m_buttons.size(); ++i) {
        const auto at = centre(g->m_buttons[i]->node());
        Platform::BVTouchInput::current()->pointerAt(at);
        tick(1);
        const double bearing = std::clamp(std::atan2(at.y - pivot.y, at.x - pivot.x) * 57.29578, 60.0, 120.0);
        const int32_t d = g->m_mousePos;
        EXPECT_LE(std::abs(60.0 + 5.0 * d - bearing), 2.6) << "ship " << i + 1 << " bearing " << bearing;
        for (int32_t k = 0; k < BVVSlotBonusTreasuryQuest::kDirections; ++k)
            EXPECT_EQ(g->m_guns[static_cast<size_t>(k)]->activeSelf(), k == d) << k;
        // The drawing points that way: its muzzle lies on the bearing.
        const auto muzzle = centre(g->m_placersGun[static_cast<size_t>(d)]->node());
        const double drawn = std::atan2(muzzle.y - pivot.y, muzzle.x - pivot.x) * 57.29578;
        EXPECT_NEAR(drawn, 60.0 + 5.0 * d, 0.5) << "ship " << i + 1;
    }
    // Straight above the cannon: direction 6.
    Platform::BVTouchInput::current()->pointerAt({pivot.x, pivot.y + 200.0f});
    tick(1);
    EXPECT_EQ(g->m_mousePos, 6);
}

INSTANTIATE_TEST_SUITE_P(Profiles, CannonScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_SERVER_BONUS_WINDOW
struct CannonServerBonusShots : BVDeviceShots<CannonScreen> {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(CannonServerBonusShots, TheCannonBonusDrawn)
{
    ASSERT_TRUE(g);
    start("game=\"continue\" history=\"2:300\"");
    Platform::BVTouchInput::current()->pointerAt(centre(g->m_buttons[0]->node()));
    tick(1);
    g->m_buttons[0]->m_btn->press();
    bonusOffer("game=\"continue\" history=\"2:300,1:0\"");
    tick(6);
    shoot("slot_server_cannon_flight");
    tick(80);
    shoot("slot_server_cannon_splash");
    tick(100);
    bonusResult("game=\"end\" pos=\"3\" content=\"150\"");
    tick(70);
    shoot("slot_server_cannon_hit");
    tick(150);
    shoot("slot_server_cannon_over");
}

INSTANTIATE_TEST_SUITE_P(Profiles, CannonServerBonusShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

#endif

} // namespace
} // namespace BV::Test::SlotKit
