// The cannon bonus inside a machine, the server played on the bus: the cannon's direction from
// the pointer, the shot sent, the ball's flight to the ship or the water, the board rebuilt from
// the history, the last shot and the end 5 s after the machine's next offer.

#include "tests/game/slots/server/games/BVSlotBoardFixture.h"

#include "game/slots/server/games/BVVSlotBonusTreasury.h"
#include "platform/engine/BVAnimator.h"
#include "ui/view/BVVObject.h"

#include <cmath>

namespace BV::Test::SlotGames {
namespace {

using Slot::Bonus::BVVSlotBonusTreasuryQuest;

// A pointer at `deg` degrees and 200 px from the bottom centre of a screen 1000 wide.
void polar(double deg, float& x, float& y)
{
    // With y counted up from the bottom edge, 90 degrees gives (500, 200), straight above the
    // centre; angles under 90 lie to its right.
    x = 500.0f + static_cast<float>(200.0 * std::cos(deg / 57.29578));
    y = static_cast<float>(200.0 * std::sin(deg / 57.29578));
}

TEST(SlotCannonDirection, FollowsThePointersAngleAboveTheBottomCentre)
{
    // The 13 directions cover 60 to 120 degrees in steps of 5, so 65 gives 1, 90 gives 6 and 115
    // gives 11. Angles outside that span are held at the ends: 0 and 30 give 0, 170 gives 12. The
    // halves 67.5 (1.5 steps) and 72.5 (2.5 steps) are both expected as 2, as rounding half to
    // even does.
    struct Case {
        double deg;
        int32_t dir;
    };
    for (const Case c : {Case{90.0, 6}, Case{60.0, 0}, Case{30.0, 0}, Case{0.0, 0}, Case{120.0, 12}, Case{170.0, 12},
                         Case{65.0, 1}, Case{67.5, 2}, Case{72.5, 2}, Case{115.0, 11}}) {
        float x = 0.0f, y = 0.0f;
        polar(c.deg, x, y);
        EXPECT_EQ(BVVSlotBonusTreasuryQuest::gunDirection(x, y, 1000.0f), c.dir) << c.deg << " degrees";
        // Below the bottom edge: the mirror image above it.
        EXPECT_EQ(BVVSlotBonusTreasuryQuest::gunDirection(x, -y, 1000.0f), c.dir) << c.deg << " degrees, mirrored";
    }
    // The centre is the whole half of an odd width, rounded down.
    EXPECT_EQ(BVVSlotBonusTreasuryQuest::gunDirection(500.0f, 10.0f, 1001.0f), 6);
}

// A cannon bonus of four ships opened under id 13. The pointer is replaced by px and py, so a test
// aims by changing them and running a frame.
struct SlotCannon : SlotBoardFixture {
    std::shared_ptr<BVVSlotBonusTreasuryQuest> g;
    float px = 500.0f, py = 300.0f;
    void SetUp() override
    {
        openWith("slots_piracyattack", [this](BVWSlot& s) {
            g = BVVSlotBonusTreasuryQuest::build(s.node(), 4);
            // The lambda reads px and py at each call, so a later aim() takes effect without
            // setting the pointer again.
            g->m_pointer = [this](float& x, float& y, float& w) {
                x = px;
                y = py;
                w = 1000.0f;
                return true;
            };
            for (size_t i = 0; i < 4; ++i) {
                // Ships stand at y 400 and their water spots at y 300, with x 100 to 400 by index.
                // The height at which the ball lands therefore tells a hit from a miss.
                g->m_placersShip[i]->moveTo(100.0f * static_cast<float>(i + 1), 400.0f);
                g->m_placersWater[i]->moveTo(100.0f * static_cast<float>(i + 1), 300.0f);
            }
        });
        ASSERT_TRUE(g && g->isCreate());
        init(13);
        ASSERT_TRUE(g->isOpen());
        oneShots();
    }
    bool gunShown(int d) const { return g->m_guns[static_cast<size_t>(d)]->activeSelf(); }
    void aim(double deg) { polar(deg, px, py); }
    // The history lists the shots as position:win. Positions count from 1 and a win of 0 is a
    // miss.
    void shotOffer(const std::string& history) { bonusOffer("", 13, "game=\"continue\" history=\"" + history + "\""); }
};

TEST_F(SlotCannon, TheCannonFollowsThePointerUntilAShotAndTheShotIsSent)
{
    EXPECT_EQ(g->m_id, 13);
    EXPECT_EQ(loopClip(), "bonus_loop");
    EXPECT_TRUE(gunShown(6));
    bonusOffer("", 13, "game=\"start\"");
    EXPECT_EQ(text(g->m_infoText), "Attempt 1 of 4");
    aim(65.0);
    run(0.02);
    EXPECT_EQ(g->m_mousePos, 1);
    // Exactly one of the 13 cannon pictures may show at a time.
    for (int d = 0; d < 13; ++d)
        EXPECT_EQ(gunShown(d), d == 1) << d;
    // Button index 2 is sent as pos 3, since the server counts ships from 1.
    g->m_buttons[2]->m_btn->press();
    EXPECT_EQ(turnText(lastTurn()), "<turn place=\"1\" action=\"select\" pos=\"3\"/>");
    // The wick that lights belongs to the cannon's direction, 1, not to the ship aimed at.
    EXPECT_TRUE(g->m_wicks[1]->activeSelf());
    for (const auto& b : g->m_buttons)
        EXPECT_FALSE(b->isEnable());
    // Fired: the cannon stays where it was.
    aim(120.0);
    run(0.1);
    EXPECT_EQ(g->m_mousePos, 1);
}

TEST_F(SlotCannon, AMissFliesIntoTheWaterSplashesAndOpensTheShipsAgain)
{
    bonusOffer("", 13, "game=\"start\"");
    // onBtnPress takes the position counted from 1, so 2 means the ship, water and button at index
    // 1.
    g->onBtnPress(2);
    // The shot's outcome arrives as the newest entry of the next offer's history, and that starts
    // the flight.
    shotOffer("2:0");
    EXPECT_TRUE(has(oneShots(), "bonus_shoot"));
    EXPECT_TRUE(g->m_ball->node()->activeSelf());
    run(1.1);
    EXPECT_FALSE(g->m_ball->node()->activeSelf());
    EXPECT_NEAR(g->m_ball->x(), 200.0f, 0.5f);
    EXPECT_NEAR(g->m_ball->y(), 300.0f, 0.5f);
    EXPECT_TRUE(g->m_watersAnim[1]->node()->activeSelf());
    EXPECT_TRUE(has(oneShots(), "bonus_shoot_miss"));
    // A missed ship stays in view, but no new shot is allowed until the splash is over.
    EXPECT_TRUE(shown(g->m_buttons[1]));
    EXPECT_FALSE(g->m_buttons[1]->isEnable());
    run(2.0);
    EXPECT_FALSE(g->m_watersAnim[1]->node()->activeSelf());
    EXPECT_TRUE(g->m_buttons[1]->isEnable());
    EXPECT_EQ(text(g->m_infoText), "Attempt 2 of 4");
}

TEST_F(SlotCannon, AHitLandsOnTheShipHidesItAndShowsItsWinTwoSecondsLater)
{
    bonusOffer("", 13, "game=\"start\"");
    g->onBtnPress(4);
    shotOffer("4:250");
    run(1.1);
    EXPECT_NEAR(g->m_ball->y(), 400.0f, 0.5f);
    EXPECT_FALSE(shown(g->m_buttons[3]));
    EXPECT_EQ(g->m_buttonsAnim[3]->node()->component<Platform::BVAnimator>()->currentState(), "anim4");
    EXPECT_TRUE(has(oneShots(), "bonus_shoot_target"));
    EXPECT_FALSE(shownLabel(g->m_wins[3]));
    run(2.0);
    EXPECT_TRUE(shownLabel(g->m_wins[3]));
    EXPECT_EQ(text(g->m_wins[3]), "250");
}

TEST_F(SlotCannon, AResumedBonusShowsItsHitsStillAndGoesOnAtTheNextAttempt)
{
    // No shot was pressed here, so the history is drawn in its final state, with no ball and no
    // splash.
    shotOffer("2:300,4:0,7:100");
    // Target 7 is off the board of four: skipped.
    EXPECT_FALSE(shown(g->m_buttons[1]));
    EXPECT_EQ(text(g->m_wins[1]), "300");
    EXPECT_TRUE(shown(g->m_buttons[3]));
    EXPECT_FALSE(g->m_watersAnim[3]->node()->activeSelf());
    EXPECT_TRUE(g->m_buttons[3]->isEnable());
    EXPECT_FALSE(g->m_ball->node()->activeSelf());
    // Two entries count, 2:300 and 4:0, so the next attempt is 3; the skipped target adds nothing.
    EXPECT_EQ(text(g->m_infoText), "Attempt 3 of 4");
}

TEST_F(SlotCannon, TheLastShotKeepsTheShipsClosedSendsEndAndEndsFiveSecondsAfterTheMachinesOffer)
{
    shotOffer("1:100,2:0,3:0");
    g->onBtnPress(4);
    // The last shot's win comes in the result itself, not in a history, and the end turn goes out
    // without waiting for the flight.
    bonusResult(13, "action=\"select\" game=\"end\" pos=\"4\" content=\"500\"");
    EXPECT_EQ(turnText(lastTurn()), "<turn place=\"1\" action=\"end\"/>");
    EXPECT_TRUE(g->m_isLastHit);
    run(3.2);
    EXPECT_EQ(text(g->m_wins[3]), "500");
    EXPECT_EQ(text(g->m_infoText), "Attempt 4 of 4");
    for (const auto& b : g->m_buttons)
        EXPECT_FALSE(b->isEnable());
    // However long it takes, the bonus stays open until the machine's offer comes; only that
    // starts the 5 s.
    run(10.0);
    EXPECT_EQ(ends(), 0);
    offer("bet");
    run(4.9);
    EXPECT_EQ(ends(), 0);
    run(0.2);
    ASSERT_EQ(ends(), 1);
    auto res = lastResult(BVES::eBonusEnd);
    EXPECT_EQ(res->id(), 13);
    // The end event reports 0 although shots paid 100 and 500, so the bonus itself adds no win.
    EXPECT_EQ(res->win(), 0);
    EXPECT_FALSE(g->isShow());
}

} // namespace
} // namespace BV::Test::SlotGames
