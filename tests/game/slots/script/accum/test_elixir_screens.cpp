// The accumulator machine's screen and its level jackpot on each device profile: the checks of
// what a person meets (targets, texts, contrast) with the level strip filled, with the
// level-complete panel up, and the wheels waiting and at rest; and, with a display, drawn.
#include "tests/game/slots/script/accum/BVSlotAccumFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVShippedTexts.h"

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/bonus/BVVSlotBonusColorSelect.h"
#include "game/slots/bonus/BVVSlotBonusWheel3Jackpot.h"

#include <gtest/gtest.h>

#ifdef BV_SLOTS_ACCUM_WINDOW
#include "tests/window/BVDeviceShots.h"
#include <filesystem>
#endif

namespace BV::Test::SlotAccum {
namespace {

using Game::Slots::BVMSlotLevelResult;
using Game::Slots::BVVSlotBonusWheel3Jackpot;

// Opens the machine once per device profile and holds the steps that both the checks and the drawn
// shots use to reach a state.
struct ElixirScreen : BVOnDevice<AccumClient>, ::testing::TestWithParam<const char*> {
    std::shared_ptr<BVVSlotBonusWheel3Jackpot> wheels;
    // GetParam can be called before the TestWithParam base is constructed, because googletest
    // keeps the parameter in a static member.
    ElixirScreen() : BVOnDevice(GetParam(), true)
    {
        prepare();
        runtime.setLocalize(shippedEnglishLocalize());
        openElixir();
        wheels = n->componentInChildren<BVVSlotBonusWheel3Jackpot>(true);
        // A fixed frame time takes the clock out of the wheels, so a run needs the same number of
        // ticks each time.
        wheels->m_frameMs = [] { return 20.0f; };
    }
    ~ElixirScreen() override { close(); }
    void level()
    {
        send(BVES::eLevelSet, Game::Slots::slotBox<int32_t>(12));
        send(BVES::eBonusAccumShow, record(26, 7, 3, 2, 65));
        tick(3);
    }
    void wheelsAtRest()
    {
        announce(27);
        // Answers go to the newest request, so the bonus has to be announced first and the sector
        // lists answered before the spin.
        answer(posted.size() - 1, "<data><info wheel1=\"5,50,j,20,5,50,j,20,100,5,50,20\" "
                                  "wheel2=\"1,2,3,j,1,2,3,j,1,2,5,2\" wheel3=\"1,2,j,5,1,2,j,5,1,2,3,10\" "
                                  "bet=\"2000\"/></data>");
        wheels->spin();
        answer(posted.size() - 1, "<data><info index=\"8,2,3\" win=\"1000000\" state=\"spin\"/><lvl num=\"13\"/></data>");
        // The win object turning active marks the end of the run; the 3000 ticks only bound the
        // wait.
        for (int i = 0; i < 3000 && !wheels->m_winObject->activeSelf(); ++i)
            tick(1);
        tick(3);
    }
};

TEST_P(ElixirScreen, PassesTheChecksWithTheLevelStripAndTheLevelCompletePanel)
{
    level();
    // The record carries 7 colours with 3 solved and a counter of 2, so 7 - 3 = 4 are open.
    EXPECT_EQ(e->m_txtGreenSteps->text(), "2 / 4");
    // The check returns its findings as text, so a failure prints them; an empty string is a pass.
    EXPECT_EQ(check(n), "") << "the level strip";
    send(BVES::eLevelResult, std::make_shared<BVMSlotLevelResult>(250000, 13, 4));
    tick(2);
    ASSERT_TRUE(e->m_levelComplete->isShow());
    // The title is looked up by its path, so renaming or moving a node on the way breaks this
    // test.
    auto title = n->find("SafeArea/LevelComplete/Panel/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->component<Platform::BVLabel>()->text(), "Level complete!");
    EXPECT_EQ(check(n), "") << "the level-complete panel";
}

TEST_P(ElixirScreen, TheLevelJackpotPassesTheChecksWaitingAndAtRest)
{
    announce(27);
    answer(posted.size() - 1,
           "<data><info wheel1=\"5,50,j,20,5,50,j,20\" wheel2=\"1,2,3,j,1,2,3,j\" wheel3=\"1,2,j,5\" bet=\"2000\"/></data>");
    tick(2);
    ASSERT_TRUE(wheels->isShow());
    EXPECT_EQ(check(n), "") << "waiting for the spin";
    wheels->spin();
    // Indexes count from 0: sector 3 of the first wheel is 20, sector 2 of the second is 3 and
    // sector 3 of the third is 5, and 20 * 3 * 5 * 2000 = 600000, the win sent along.
    answer(posted.size() - 1, "<data><info index=\"3,2,3\" win=\"600000\" state=\"spin\"/><lvl num=\"13\"/></data>");
    for (int i = 0; i < 3000 && !wheels->m_winObject->activeSelf(); ++i)
        tick(1);
    tick(3);
    // The loop above can also end at its bound, so the state is asserted before the screen is
    // judged.
    ASSERT_TRUE(wheels->m_winObject->activeSelf());
    EXPECT_EQ(check(n), "") << "at rest with the win";
}

TEST_P(ElixirScreen, TheColourSelectPassesTheChecksArrangingAndAfterTheResult)
{
    auto colours = n->componentInChildren<Game::Slots::BVVSlotBonusColorSelect>(true);
    ASSERT_TRUE(colours);
    announce(26);
    // The one solved colour is the 2 in the second cell, which leaves five cells to arrange.
    answer(posted.size() - 1, "<data><info colors=\"6\" done=\"1\" cells=\"0,2,0,0,0,0\" "
                              "history=\"1,2,3,4,5,6;6,2,1,3,4,5\"/></data>");
    tick(2);
    ASSERT_TRUE(colours->isShow());
    colours->selectColor(0);
    colours->selectColor(2);
    tick(2);
    EXPECT_EQ(check(n), "") << "arranging";
    // With the two picks above these three make five, the full arrangement. No further call comes
    // between the last pick and the answer to it.
    for (int32_t i : {1, 3, 4})
        colours->selectColor(i);
    // The two added cells, 1 and 4, pay 12000 and 30000, which add up to the win of 42000.
    answer(posted.size() - 1, "<data><info colors=\"6\" done=\"3\" cells=\"1,2,0,4,0,0\" add=\"1,4\" "
                              "add_win=\"12000,30000\" win=\"42000\" state=\"bonus\"/><lvl num=\"3\"/></data>");
    seconds(4.0);
    EXPECT_EQ(check(n), "") << "after the result";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ElixirScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_ACCUM_WINDOW
// Deriving from the checks' fixture reuses its steps, so the pictures show the states that are
// checked.
struct ElixirShots : BVDeviceShots<ElixirScreen> {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(ElixirShots, TheMachineAndTheLevelJackpotDrawn)
{
    level();
    // A fatal failure inside a helper only returns from that helper; the macro ends the whole
    // test, so no later picture is taken from a broken state.
    ASSERT_NO_FATAL_FAILURE(shoot("slot_elixir"));
    send(BVES::eLevelResult, std::make_shared<BVMSlotLevelResult>(250000, 13, 4));
    ASSERT_NO_FATAL_FAILURE(shoot("slot_elixir_level"));
    auto colours = n->componentInChildren<Game::Slots::BVVSlotBonusColorSelect>(true);
    announce(26);
    answer(posted.size() - 1, "<data><info colors=\"6\" done=\"1\" cells=\"0,2,0,0,0,0\" "
                              "history=\"1,2,3,4,5,6;6,2,1,3,4,5\"/></data>");
    colours->selectColor(0);
    colours->selectColor(2);
    ASSERT_NO_FATAL_FAILURE(shoot("slot_colors"));
    // The colour select is left before the wheels are announced, so it is not up in the last
    // picture.
    colours->bonusExit();
    wheelsAtRest();
    shoot("slot_wheel3");
}

INSTANTIATE_TEST_SUITE_P(Profiles, ElixirShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

#endif

} // namespace
} // namespace BV::Test::SlotAccum
