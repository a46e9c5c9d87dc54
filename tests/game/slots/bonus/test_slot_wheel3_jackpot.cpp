// The level jackpot's three wheels inside the accumulator machine, their steps answered by the
// test: the wheels filled from the start reply, the spin's staggered starts and stops onto the
// script's sectors, the plain, inner-jackpot and mega results with their fountains and ends,
// the level events at the end, sectors off the wheels and a reply outside the spin state.
#include "tests/game/slots/script/accum/BVSlotAccumFixture.h"

#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/bonus/BVVSlotBonusWheel3Jackpot.h"
#include "platform/scene/BVGraphics.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVMSlotLevelResult;
using Game::Slots::BVMSlotUtil;
using Game::Slots::BVVSlotBonusWheel3Jackpot;
using State = BVVSlotBonusWheel3Jackpot::StateWheel;

// Inner: coin values, sectors 2 and 6 jackpot; middle and outer multipliers.
constexpr const char* kStart =
    "<data><info wheel1=\"5,50,j,20,5,50,j,20\" wheel2=\"1,2,3,j,1,2,3,j\" wheel3=\"1,2,j,5\" bet=\"2000\"/></data>";

// Fixture that plays the game as its server: announce opens it, each step it sends lands in
// posted, and answer hands back the reply by index. Time moves through tick and seconds alone, so
// a test reads as request, reply, wait, check. Amounts in the replies are hundredths, while the
// game's win and bet are whole points.
struct Wheel3 : ::testing::Test, SlotAccum::AccumClient {
    std::shared_ptr<BVVSlotBonusWheel3Jackpot> g;
    void SetUp() override
    {
        prepare();
        // The listener has to know these events before the game runs, because count, levelSet and
        // levelResult read back only what it collected.
        for (const char* ev : {BVES::eJackpotChangeStop, BVES::eJackpotChangeContinue, BVES::eLevelSet,
                               BVES::eLevelResult})
            listener->hear(ev);
        openElixir();
        g = n->componentInChildren<BVVSlotBonusWheel3Jackpot>(true);
        ASSERT_TRUE(g);
        // A fixed 20 ms frame makes the wheels' motion repeatable; the waits in the tests rely on
        // it.
        g->m_frameMs = [] { return 20.0f; };
    }
    void TearDown() override { close(); }
    // Opens the game and answers its start step. It works on the last request, not the first, so
    // it can be called again in a loop once the previous game has ended.
    void started()
    {
        announce(27);
        // Guards posted.back() and the size() - 1 below, which would wrap around on an empty list.
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back().attr("bonus_id"), "27");
        EXPECT_EQ(posted.back().attr("step"), "start");
        answer(posted.size() - 1, kStart);
    }
    // A wheel that still waits for its staggered start is not in the Spin state, so the two
    // pending start timers count as spinning too.
    bool spinning() const
    {
        for (auto s : g->m_stateWheel)
            if (s == State::Spin)
                return true;
        return g->pending("spinMiddle") || g->pending("spinOuter");
    }
    // The index list goes in as raw text so that short or malformed lists can be sent as well. An
    // lvl of "" leaves the level element out of the reply.
    void spinTo(const std::string& index, const std::string& win, const std::string& state = "spin",
                const std::string& lvl = "<lvl num=\"5\"/>")
    {
        g->spin();
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back().attr("step"), "spin");
        answer(posted.size() - 1, "<data><info index=\"" + index + "\" win=\"" + win + "\" state=\"" + state +
                                      "\"/>" + lvl + "</data>");
    }
    // The cap of 5000 ticks, 100 s of game time, keeps a wheel that does not stop from hanging the
    // run. Reaching it raises no failure here; the checks after the call have to notice.
    void untilRest()
    {
        for (int i = 0; i < 5000 && spinning(); ++i)
            tick(1);
    }
    // The level the game's end set and its level result.
    int32_t levelSet() const
    {
        // Searches backwards so that the latest event wins when several games ran. The "@" ends
        // the event's name, so a longer name with the same beginning does not match. The fallback
        // -1 stays distinct from level 0, which one test expects.
        for (size_t i = listener->heard.size(); i-- > 0;)
            if (listener->heard[i].rfind(std::string(BVES::eLevelSet) + "@", 0) == 0)
                return Game::Slots::slotUnbox<int32_t>(listener->data[i], -1);
        return -1;
    }
    std::shared_ptr<BVMSlotLevelResult> levelResult() const
    {
        // Finds the record by its type instead of its event name, again from the newest back; null
        // means that no level result was sent.
        for (size_t i = listener->data.size(); i-- > 0;)
            if (auto r = std::dynamic_pointer_cast<BVMSlotLevelResult>(listener->data[i]))
                return r;
        return nullptr;
    }
    std::string text(int32_t w, int32_t k) const { return g->m_texts[w][static_cast<size_t>(k)]->text(); }
};

// The reply's bet of 2000 hundredths becomes 20, and the inner values are multiplied by it: 5 x 20
// reads as 100. The sector counts are the lengths of the three lists, 8, 8 and 4.
TEST_F(Wheel3, TheStartReplyFillsTheWheelsAndSetsThemAtTheirRest)
{
    started();
    EXPECT_TRUE(g->isShow());
    EXPECT_EQ(g->m_bet, 20);
    EXPECT_EQ(g->m_sectorCount, (std::array<int32_t, 3>{8, 8, 4}));
    EXPECT_EQ(text(0, 0), BVMSlotUtil::moneyShort(int64_t(100)));
    EXPECT_EQ(text(0, 2), "") << "a jackpot sector has no text";
    EXPECT_EQ(text(1, 1), "2x");
    EXPECT_EQ(text(2, 3), "5x");
    EXPECT_EQ(text(2, 4), "") << "beyond the wheel's values";
    // Keys are wheel and sector: the j entries stand at 2 and 6 inside, 3 and 7 in the middle and
    // 2 outside, five in total.
    EXPECT_EQ(g->m_animatorsJackpot.size(), 5u);
    EXPECT_TRUE(g->m_animatorsJackpot.count({0, 6}));
    EXPECT_TRUE(g->m_animatorsJackpot.count({2, 2}));
    // Wheel w rests at sector w + 3.
    EXPECT_FLOAT_EQ(g->angle(0), 3.0f / 8.0f * 360.0f);
    EXPECT_FLOAT_EQ(g->angle(1), 4.0f / 8.0f * 360.0f);
    // Sector 5 on a wheel of four is past a full turn, and the start position is not brought below
    // 360: the angle is 450.
    EXPECT_FLOAT_EQ(g->angle(2), 5.0f / 4.0f * 360.0f);
    EXPECT_TRUE(g->m_btnSpin->interactable());
}

// The shown win and the paid win have different sources, so the numbers differ on purpose. The
// screen multiplies the sectors' values by the bet and shows 6000, while the end record and the
// level result carry the reply's 200000 hundredths as 2000. For the fountain, 3 x 5 over 10 x 10
// has the root 0.387, and 120 times that is cut to 46.
TEST_F(Wheel3, APlainStopPaysInnerTimesBothMultipliersAndEndsAfterSixSeconds)
{
    started();
    // Taken before the spin, so that the comparison counts just the confirmation this reply
    // causes.
    const size_t finishes0 = finishes();
    spinTo("3,2,3", "200000");
    EXPECT_FALSE(g->m_btnSpin->interactable());
    EXPECT_EQ(count(BVES::eJackpotChangeStop), 1u);
    EXPECT_EQ(finishes(), finishes0 + 1) << "the spin state confirms the game";
    // The wheels start one after another.
    EXPECT_EQ(g->m_stateWheel[0], State::Spin);
    EXPECT_EQ(g->m_stateWheel[1], State::Wait);
    // The middle wheel has started after 0.32 s and the outer one by 0.62 s, so both intermediate
    // states can be seen between the two waits.
    seconds(0.32);
    EXPECT_EQ(g->m_stateWheel[1], State::Spin);
    EXPECT_EQ(g->m_stateWheel[2], State::Wait);
    seconds(0.3);
    EXPECT_EQ(g->m_stateWheel[2], State::Spin);
    untilRest();
    EXPECT_EQ(count(BVES::eJackpotChangeContinue), 1u);
    // A sector takes 45 degrees on the wheels of eight and 90 on the wheel of four, so sectors 3,
    // 2 and 3 rest at 135, 90 and 270, without the spin's full turns.
    EXPECT_FLOAT_EQ(g->angle(0), 3.0f * 45.0f);
    EXPECT_FLOAT_EQ(g->angle(1), 2.0f * 45.0f);
    EXPECT_FLOAT_EQ(g->angle(2), 3.0f * 90.0f);
    EXPECT_EQ(g->m_lastIndex, (std::array<int32_t, 3>{3, 2, 3}));
    // 20 x 3 x 5 x 20.
    EXPECT_TRUE(g->m_winObject->activeSelf());
    EXPECT_EQ(g->m_winAnimator->currentState(), "win");
    EXPECT_EQ(g->m_txtWin->text(), BVMSlotUtil::points(int64_t(6000), true));
    // The sectors that won are highlighted in white and enlarged, the inner text more than the
    // middle one.
    EXPECT_EQ(g->m_texts[0][3]->color(), (Platform::BVColor{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(g->m_texts[0][3]->node()->transform().localScale().x, 1.15f);
    EXPECT_FLOAT_EQ(g->m_texts[1][2]->node()->transform().localScale().x, 1.1f);
    // Against the largest values (a jackpot sector reads 10 on both): sqrt(15 / 100) of 120.
    EXPECT_EQ(g->m_lastCoins, 46);
    // The two waits bracket the end: still open 5.9 s after the stop, closed at 6.1 s.
    seconds(5.9);
    EXPECT_TRUE(g->isShow());
    seconds(0.2);
    EXPECT_FALSE(g->isShow());
    auto end = lastEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->id(), 27);
    EXPECT_EQ(end->win(), 2000);
    ASSERT_EQ(count(BVES::eLevelResult), 1u);
    EXPECT_EQ(levelSet(), 5);
    auto result = levelResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->reward(), 2000);
    EXPECT_EQ(result->nextLevel(), 5);
    // The wheels go back to 0 and the highlighted texts to their look.
    EXPECT_FLOAT_EQ(g->angle(2), 0.0f);
    EXPECT_FLOAT_EQ(g->m_texts[0][3]->node()->transform().localScale().x, 1.0f);
    // The map is emptied with the game, as the next start reply may put its jackpot sectors
    // elsewhere.
    EXPECT_TRUE(g->m_animatorsJackpot.empty());
}

// A jackpot sector inside without the other two has no coin value, so it counts as 1 and the bet
// is replaced by 1000 for this result. The sector's empty text is filled with that amount as well.
TEST_F(Wheel3, AnInnerJackpotAloneCountsOneOnABetOfAThousand)
{
    started();
    spinTo("2,0,0", "100000");
    untilRest();
    // 1 x 1 x 1 x 1000.
    EXPECT_EQ(g->m_txtWin->text(), BVMSlotUtil::points(int64_t(1000), true));
    EXPECT_EQ(text(0, 2), "1K");
    EXPECT_EQ(g->m_bet, 1000);
    EXPECT_EQ(g->m_animatorsJackpot.at({0, 2})->currentState(), "win");
    // The ratio alone would give 0.1 x 120 = 12 coins, which is raised to 20.
    EXPECT_EQ(g->m_lastCoins, 20) << "sqrt(1 / 100) of 120 is below the least fountain";
    EXPECT_EQ(g->m_winAnimator->currentState(), "win");
    seconds(6.1);
    EXPECT_FALSE(g->isShow());
}

// Sectors 6, 3 and 2 are j on their wheels. The amount then comes from the machine's mega jackpot
// and not from a product of sectors, so it is set on the model before the spin.
TEST_F(Wheel3, ThreeJackpotSectorsWinTheMegaJackpotAndEndAfterElevenSeconds)
{
    started();
    e->m_modelSlot->jackpotMegaSet(12345600);
    spinTo("6,3,2", "12345600");
    untilRest();
    EXPECT_TRUE(g->isJackpot());
    EXPECT_EQ(g->m_winAnimator->currentState(), "win_jackpot");
    EXPECT_EQ(g->m_txtWin->text(), BVMSlotUtil::points(e->m_modelSlot->jackpotMega(), true));
    // A fixed count, above the 120 that the ratio can reach at most.
    EXPECT_EQ(g->m_lastCoins, 140);
    for (auto key : {std::pair{0, 6}, std::pair{1, 3}, std::pair{2, 2}})
        EXPECT_EQ(g->m_animatorsJackpot.at(key)->currentState(), "win");
    // This result stays longer than the others: open at 10.9 s, closed at 11.1 s.
    seconds(10.9);
    EXPECT_TRUE(g->isShow());
    seconds(0.2);
    EXPECT_FALSE(g->isShow());
    EXPECT_EQ(lastEnd()->win(), 123456);
}

// One unusable index holds back the whole spin: in "3,9,1" the inner 3 is valid, yet the inner
// wheel stays where the start put it. The win still comes from the reply, 500 hundredths as 5.
TEST_F(Wheel3, SectorsOffTheWheelsMoveNothingAndTheGameStillEnds)
{
    struct Case {
        const char* index;
    };
    for (const auto& c : {Case{"3,9,1"}, Case{"1,2"}, Case{"a,1,1"}, Case{""}}) {
        SCOPED_TRACE(c.index);
        // The cases share one machine, so a run has to reach its end before the next one is
        // announced.
        started();
        const float a0 = g->angle(0);
        spinTo(c.index, "500");
        // Checked straight after the reply, with no tick between: neither a wheel nor a start
        // timer may be running.
        EXPECT_FALSE(spinning());
        tick(5);
        EXPECT_FLOAT_EQ(g->angle(0), a0);
        seconds(6.1);
        EXPECT_FALSE(g->isShow());
        ASSERT_TRUE(lastEnd());
        EXPECT_EQ(lastEnd()->win(), 5);
    }
}

// The state "bonus" in the reply withholds the confirmation that "spin" gives. Without a level
// element the events are still sent and carry 0; levelSet would return -1 had none been heard.
TEST_F(Wheel3, AReplyOutsideTheSpinStateConfirmsNothingAndWithoutLevelReadsZero)
{
    started();
    const size_t finishes0 = finishes();
    spinTo("0,0,0", "4000", "bonus", "");
    EXPECT_EQ(finishes(), finishes0);
    untilRest();
    seconds(6.1);
    EXPECT_EQ(levelSet(), 0);
    auto result = levelResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->nextLevel(), 0);
}

} // namespace
} // namespace BV::Test::SlotBonus

#if defined(BV_DEV_TOOLS)
namespace BV::Test::SlotBonus {
namespace {

// These fields exist only in builds with the developer tools. The start step writes -1 into them,
// and with -1 in all three the spin request has no index attributes.
TEST_F(Wheel3, TheDeveloperIndexFieldsAskForSectorsOnlyWhenAllThreeAreWholeNumbers)
{
    // The fields must be in place before the game starts, since the start is what fills them.
    for (int i = 0; i < 3; ++i)
        g->m_inputIndex.push_back(node("Index" + std::to_string(i))->addComponent<Platform::BVInputField>());
    started();
    for (const auto& f : g->m_inputIndex)
        EXPECT_EQ(f->text(), "-1");
    g->spin();
    EXPECT_EQ(posted.back().names(), "user_id,act,bonus_id,step,key,handle,log_id") << "-1 asks for nothing";
    answer(posted.size() - 1, "<data><info index=\"1,1,1\" win=\"100\" state=\"spin\"/></data>");
    untilRest();
    seconds(6.1);

    started();
    // Set after started, because the start step would overwrite the numbers with -1.
    g->m_inputIndex[0]->setText("2");
    g->m_inputIndex[1]->setText("3");
    g->m_inputIndex[2]->setText("1");
    g->spin();
    EXPECT_EQ(posted.back().attr("index1"), "2");
    EXPECT_EQ(posted.back().attr("index2"), "3");
    EXPECT_EQ(posted.back().attr("index3"), "1");
}

} // namespace
} // namespace BV::Test::SlotBonus
#endif
