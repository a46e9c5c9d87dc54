// The wheel's screen over the machine on each device profile: the checks of what a person meets
// (targets, texts, contrast) while it waits for a spin and after it came to rest; and, with a
// display, drawn to be looked at.
#include "tests/game/slots/bonus/BVSlotBonusScreen.h"
#ifdef BV_SLOTS_BONUS_WINDOW
#include "tests/window/BVDeviceShots.h"
#endif

#include "game/slots/bonus/BVVSlotBonusBoxes.h"
#include "game/slots/bonus/BVVSlotBonusBoxesMine.h"
#include "game/slots/bonus/BVVSlotBonusWheel.h"
#include "game/slots/bonus/BVVSlotGambleDice.h"

#include "game/slots/kit/BVMSlotUtil.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVVSlotBonusWheel;

// The wheel on a device profile. The script's replies are written by hand, so the sector is chosen
// by the test and each run draws the same picture.
struct WheelScreen : BonusOnDevice {
    std::shared_ptr<BVVSlotBonusWheel> wheel;
    WheelScreen()
    {
        wheel = n->componentInChildren<BVVSlotBonusWheel>(true);
        // A fixed frame of 20 ms replaces the wheel's own measure, so the number of ticks it needs
        // to come to rest does not depend on how fast the test runs. It has to be set before
        // spin().
        wheel->m_frameMs = [] { return 20.0f; };
    }
    // Brings the wheel to rest on the given sector. The number passed to answer() is the request's
    // place in the order sent: 0 is the start, 1 the spin, so the calls cannot be swapped.
    void playTo(int32_t index)
    {
        announce(23);
        answer(0, "<data><info state=\"bonus\"/></data>");
        wheel->spin();
        answer(1, "<data><info index=\"" + std::to_string(index) +
                      "\" step=\"1\" steps=\"2\" win=\"120000\" state=\"bonus\"/></data>");
        // The limit of 2000 ticks keeps a wheel that does not stop from hanging the run.
        for (int i = 0; i < 2000 && wheel->m_stateWheel == BVVSlotBonusWheel::StateWheel::Spin; ++i)
            tick(1);
    }
};

// Repeats the steps of playTo() by hand because it has to stop between the start's reply and the
// spin to check the waiting screen.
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

// A parameterised suite needs its own instantiation to run; the type named here must be the one
// its TEST_P uses.
INSTANTIATE_TEST_SUITE_P(Profiles, WheelScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

using Game::Slots::BVVSlotBonusBoxes;

struct BoxesScreen : BonusOnDevice {
    std::shared_ptr<BVVSlotBonusBoxes> boxes;
    BoxesScreen() : BonusOnDevice("slots_m3xmas")
    {
        boxes = n->componentInChildren<BVVSlotBonusBoxes>(true);
    }
    // Started with two boxes open, a third opened and landed.
    void playSome()
    {
        announce(25);
        // Boxes 3 and 7 come open with 150000 and 2500000, so the counter starts from 2650000.
        answer(0, R"(<data><info step="2" steps="4" history="3:150000:0,7:2500000:0"/></data>)");
        // Box 5 is not in the history and so is still closed. Its 990000 brings the total to
        // 3640000, and step 3 of 4 keeps the bonus open for the check.
        boxes->selectCell(5);
        answer(1, R"(<data><info step="3" steps="4" win_step="990000" win="3640000" state="bonus"/></data>)");
        // Sixty ticks carry the win to the counter; checked sooner, the text would still show the
        // earlier sum.
        tick(60);
    }
};

TEST_P(BoxesScreen, PassesTheChecksWithBoxesOpenAndClosed)
{
    playSome();
    ASSERT_TRUE(boxes->isShow());
    // The reply's 3640000 hundredths are shown as 36400, so this also proves that the third win
    // has landed.
    EXPECT_EQ(boxes->m_textWin->text(), Game::Slots::BVMSlotUtil::points(int64_t(36400), false));
    EXPECT_EQ(check(n), "");
}

using Game::Slots::BVVSlotGambleDice;

struct DiceScreen : BonusOnDevice {
    std::shared_ptr<BVVSlotGambleDice> dice;
    DiceScreen()
    {
        dice = n->componentInChildren<BVVSlotGambleDice>(true);
    }
    // A stake doubled twice, the dice at rest, take and both heroes open.
    void playSome()
    {
        // The gamble is opened by an event and not by announcing a bonus number; its start request
        // is then answered like the others.
        send(BVES::eGambleStart);
        answer(0, R"(<data><info gamble_bet="250000" variants="1,2" step="0" dice_1="0" dice_2="0"/></data>)");
        dice->onHero1();
        // One throw is made, but the reply jumps to step 3 with a history of four throws, which
        // fills the screen more than a first throw would. The last pair, 6,2, agrees with dice_1
        // and dice_2.
        answer(1, R"(<data><info gamble_bet="1000000" variants="take,1,2" step="3" dice_1="6" dice_2="2" history="4,1;3,3;5,2;6,2;"/></data>)");
        tick(60);
    }
};

TEST_P(DiceScreen, PassesTheChecksAfterAThrow)
{
    playSome();
    ASSERT_TRUE(dice->isShow());
    EXPECT_EQ(check(n), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, DiceScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

using Game::Slots::BVVSlotBonusBoxesMine;

// Adds nothing to the base, but gives the suite a type and a name of its own; the test finds its
// component itself.
struct MinesScreen : BonusOnDevice {
};

TEST_P(MinesScreen, PassesTheChecksWithAPrizeAndAMine)
{
    auto mines = n->componentInChildren<BVVSlotBonusBoxesMine>(true);
    ASSERT_TRUE(mines);
    announce(28);
    answer(0, R"(<data><info step="1" history="3:2:150000"/></data>)");
    mines->selectCell(5);
    // The second box adds nothing: win_step is 0 and the total stays at the 150000 of box 3, so a
    // prize and a mine are on the screen together.
    answer(1, R"(<data><info cell="5" symbol_step="0" win_step="0" win="150000" step="2" state="bonus"/></data>)");
    tick(60);
    ASSERT_TRUE(mines->isShow());
    EXPECT_EQ(check(n), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, MinesScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

INSTANTIATE_TEST_SUITE_P(Profiles, BoxesScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_BONUS_WINDOW
// Inherits playTo() through the template, so the picture shows the same states that the checks run
// on.
struct SlotBonusShots : BVDeviceShots<WheelScreen> {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(SlotBonusShots, TheWheelAtRestDrawn)
{
    playTo(2);
    shoot("slot_wheel");
}

// Two profiles are drawn, one upright and one wide, while the checks above run on every profile.
INSTANTIATE_TEST_SUITE_P(Profiles, SlotBonusShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

struct SlotBoxesShots : BVDeviceShots<BoxesScreen> {};

TEST_P(SlotBoxesShots, TheBoxesDrawn)
{
    playSome();
    shoot("slot_boxes");
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlotBoxesShots, ::testing::Values("phone-portrait", "phone-landscape"),
                         profileTestName);

struct SlotDiceShots : BVDeviceShots<DiceScreen> {};

TEST_P(SlotDiceShots, TheDiceDrawn)
{
    playSome();
    shoot("slot_dice");
}

INSTANTIATE_TEST_SUITE_P(Profiles, SlotDiceShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

#endif

} // namespace
} // namespace BV::Test::SlotBonus
