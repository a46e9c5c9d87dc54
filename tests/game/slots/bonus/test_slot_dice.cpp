// The dice gamble inside the script machine, its steps answered by the test: the start and its
// bet record, the die that starts second showing the outcome, the faces each die rolls from,
// equal dice, a take and a loss ending after their pauses, faces the dice do not have, the
// history of throws and a resumed gamble.
#include "tests/game/slots/bonus/BVSlotBonusFixture.h"

#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/bonus/BVVSlotGambleDice.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVVSlotGambleDice;

// The text after the last semicolon is dropped, so a closed history keeps all its throws and an
// unclosed one loses its last. Unequal dice double the multiplier and show it; equal dice leave it
// as it was and hide it. In the first case 3,5 gives x2, 2,2 stays at a hidden x2, and 6,1 gives
// x4.
TEST(SlotDiceHistory, ThrowsShowWithTheirMultiplierUpToSixSlots)
{
    struct Case {
        std::string history;
        std::vector<std::string> texts; // "x2+" shown, "x2-" hidden
    };
    const Case cases[] = {
        {"3,5;2,2;6,1;", {"x2+", "x2-", "x4+"}},
        {"3,5;2,2;6,1", {"x2+", "x2-"}},
        {"", {}},
        {"4,1", {}},
        // Eight parts: the six before the last.
        {"1,2;1,1;2,1;3,3;4,1;5,2;6,6;", {"x1-", "x2+", "x2-", "x4+", "x8+", "x8-"}},
        {"1,2;2,1;3,1;4,1;5,1;6,1;1,6;2,6;3,6", {"x2+", "x4+", "x8+", "x16+", "x32+", "x64+"}},
    };
    // Doubling counts from the first slot shown, not from the first throw. With eight parts the
    // opening 1,2 falls outside the six slots, so the equal pair 1,1 after it starts at a hidden
    // x1.
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& s : BVVSlotGambleDice::historySlots(c.history))
            got.push_back(s.text + (s.textShown ? "+" : "-"));
        EXPECT_EQ(got, c.texts) << c.history;
    }
    auto slots = BVVSlotGambleDice::historySlots("3,5;2,2;6,1;");
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[2].d1, 6);
    EXPECT_EQ(slots[2].d2, 1);
}

// Plays the gamble with the test as server and with a fixed delay between the two dice in place of
// the view's own. Amounts in replies are hundredths of the points shown, so a bet of 5000 reads
// 50.
struct SlotDiceGame : SlotBonusFixture {
    std::shared_ptr<BVVSlotGambleDice> dice;
    int32_t stagger = 150;
    void openDice()
    {
        open();
        dice = n->componentInChildren<BVVSlotGambleDice>(true);
        ASSERT_TRUE(dice);
        // The hook reads the member each time it is called, so a test changes the delay by
        // assigning stagger, without installing the hook again.
        dice->m_stagger = [this] { return stagger; };
        listener->hear(BVES::eShowTextInfo);
    }
    // Builds a reply. variants lists the choices open to the player: "1" and "2" are the heroes
    // and "take" is the take button. An empty list leaves nothing to choose and, in these tests,
    // ends the gamble. Dice of 0 and 0 mean that no throw has been made.
    static std::string info(const std::string& variants, int64_t bet, int32_t step, int32_t d1, int32_t d2,
                            const std::string& history = "", const std::string& state = "gamble")
    {
        return "<data><info gamble_bet=\"" + std::to_string(bet) + "\" variants=\"" + variants + "\" step=\"" +
               std::to_string(step) + "\" dice_1=\"" + std::to_string(d1) + "\" dice_2=\"" + std::to_string(d2) +
               "\" history=\"" + history + "\" state=\"" + state + "\"/></data>";
    }
    // Needs an empty posted list, as it expects exactly one request and answers index 0. Rounds
    // after the first must clear the list before calling it.
    void started()
    {
        send(BVES::eGambleStart);
        ASSERT_EQ(posted.size(), 1u);
        answer(0, info("1,2", 5000, 0, 0, 0));
    }
    bool live(const std::shared_ptr<Platform::BVButton>& b) const { return b->interactable(); }
    // Counts the recorded payloads whose action is "bet". The cast gives null for events with
    // other payloads or none, so those are skipped.
    size_t bets() const
    {
        size_t k = 0;
        for (size_t i = 0; i < listener->heard.size(); ++i)
            if (auto d = std::dynamic_pointer_cast<Common::BVData>(listener->data[i]))
                k += d->attr("action").value_or("") == "bet";
        return k;
    }
};

TEST_F(SlotDiceGame, TheStartCarriesItsAttributesSendsTheBetAndOpensTheChoice)
{
    openDice();
    announce(22);
    EXPECT_TRUE(posted.empty()) << "the bonus init opens no gamble";
    send(BVES::eGambleStart);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].names(), "user_id,act,gamble_id,variant,key,handle,log_id");
    EXPECT_EQ(posted[0].attr("act"), "gamble");
    EXPECT_EQ(posted[0].attr("gamble_id"), "22");
    EXPECT_EQ(posted[0].attr("variant"), "start");
    answer(0, info("1,2", 5000, 0, 0, 0));
    EXPECT_TRUE(dice->isShow());
    EXPECT_EQ(bets(), 1u);
    EXPECT_TRUE(w->m_modelSlot->isStateScriptGamble());
    EXPECT_TRUE(live(dice->m_btnHero1));
    EXPECT_TRUE(live(dice->m_btnHero2));
    EXPECT_FALSE(live(dice->m_btnTake));
    EXPECT_EQ(dice->m_txtBet->text(), Game::Slots::BVMSlotUtil::points(int64_t(50), false));
    EXPECT_EQ(dice->m_txtDouble->text(), Game::Slots::BVMSlotUtil::points(int64_t(100), false));
    // Choosing a hero sends its number as the variant and disables the other hero at once, before
    // any reply, so a second choice cannot go out for the same throw.
    probe.press(dice->m_btnHero2->node());
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].attr("variant"), "2");
    EXPECT_TRUE(dice->m_heroBig2->activeSelf());
    EXPECT_FALSE(live(dice->m_btnHero1));
}

TEST_F(SlotDiceGame, AStartWithoutInformationSaysSoAndStaysClosed)
{
    openDice();
    send(BVES::eGambleStart);
    answer(0, "<data/>");
    EXPECT_FALSE(dice->isShow());
    EXPECT_FALSE(dice->isOpen());
    EXPECT_EQ(bets(), 0u);
    EXPECT_EQ(count(BVES::eShowTextInfo), 1u);
}

TEST_F(SlotDiceGame, TheDieThatStartsSecondShowsTheOutcomeAndEachRollsFromItsLastFace)
{
    struct Case {
        int32_t stagger;
        int32_t firstHero;
    };
    // The cases sit on both sides of the switch: up to 150 the first die starts at once, from 151
    // the second die does. The other one follows after the whole delay.
    for (const auto c : {Case{150, 1}, Case{151, 2}, Case{100, 1}, Case{299, 2}}) {
        SCOPED_TRACE(c.stagger);
        posted.clear();
        if (dice)
            dice->gambleExit();
        else
            openDice();
        stagger = c.stagger;
        // The faces are read before the throw because its result replaces them; each die must
        // begin its roll from the face it showed last.
        const std::string prev1 = std::to_string(dice->m_digit1Prev), prev2 = std::to_string(dice->m_digit2Prev);
        dice->m_diceStates = {};
        dice->m_heroStates = {};
        started();
        dice->onHero1();
        answer(1, info("take,1,2", 10000, 2, 5, 3, "5,3;"));
        // Indexes into the state lists, where 0 is the first die; with two dice the other index is
        // one minus this one.
        const size_t first = static_cast<size_t>(c.firstHero - 1), second = 1 - first;
        EXPECT_EQ(dice->m_diceStates[first].size(), 1u) << "rolling now";
        EXPECT_TRUE(dice->m_diceStates[second].empty()) << "starts later";
        ASSERT_FALSE(dice->m_diceStates[first].empty());
        EXPECT_EQ(dice->m_diceStates[first][0], (first == 0 ? prev1 : prev2) + "_start");
        // Roll 0.6 s and settle 0.2 s after its own start: the first die is done before the second.
        tick((c.stagger + 600 + 200) / 20 - 1);
        // A tick is 20 ms. With a delay of 150 the second die is done at 950 ms: the 46 ticks so
        // far make 920 ms, and the two below bring it to 960. For 299 the end at 1099 ms lies
        // between 1060 and 1100.
        EXPECT_TRUE(dice->m_heroStates[0].empty()) << "the second die is still settling";
        tick(2);
        EXPECT_EQ(dice->m_heroStates[0], (std::vector<std::string>{"win"}));
        EXPECT_EQ(dice->m_heroStates[1], (std::vector<std::string>{"lose"}));
        EXPECT_EQ(dice->m_diceStates[0].back(), "5_end");
        EXPECT_EQ(dice->m_diceStates[1].back(), "3_end");
        EXPECT_TRUE(live(dice->m_btnTake));
        EXPECT_EQ(dice->m_digit1Prev, 5);
    }
    // The next throw rolls from 5 and 3.
    dice->m_diceStates = {};
    dice->onHero2();
    answer(posted.size() - 1, info("take,1,2", 20000, 3, 2, 6, "5,3;2,6;"));
    // The delay is still 299 from the last case, so both dice are done by 1099 ms, within these
    // 1200.
    tick(60);
    EXPECT_EQ(dice->m_diceStates[0].front(), "5_start");
    EXPECT_EQ(dice->m_diceStates[1].front(), "3_start");
}

TEST_F(SlotDiceGame, EqualDiceLeaveTheChoiceOpen)
{
    openDice();
    started();
    dice->onHero1();
    // The throw is even and the bet stays at 5000. The hero states are still "win" for the first
    // and "lose" for the second, so they do not tell a draw from a win; what keeps the gamble
    // going is that the reply still offers both heroes.
    answer(1, info("1,2", 5000, 1, 4, 4));
    tick(60);
    EXPECT_EQ(dice->m_heroStates[0], (std::vector<std::string>{"win"}));
    EXPECT_EQ(dice->m_heroStates[1], (std::vector<std::string>{"lose"}));
    EXPECT_TRUE(live(dice->m_btnHero1));
    EXPECT_TRUE(live(dice->m_btnHero2));
    EXPECT_EQ(finishes(), 0u);
    EXPECT_EQ(count(BVES::eShowTextInfo), 0u);
}

TEST_F(SlotDiceGame, ATakeEndsAfterTwoPointFourSecondsAndALossAfterOnePointFour)
{
    struct Case {
        bool take;
        double seconds;
        int64_t win;
    };
    for (const auto c : {Case{true, 2.4, 100}, Case{false, 1.4, 0}}) {
        SCOPED_TRACE(c.take);
        posted.clear();
        if (dice)
            ASSERT_FALSE(dice->isOpen());
        else
            openDice();
        // The counters run on through both rounds, so each round compares with its own starting
        // values.
        const size_t ends = count(BVES::eGambleEnd), finished = finishes();
        started();
        dice->onHero1();
        if (c.take) {
            // With "take" as the sole variant there is nothing left to double: the double text is
            // blank and the heroes are disabled, but the gamble stays open until the player takes.
            answer(1, info("take", 10000, 2, 6, 2));
            tick(60);
            EXPECT_EQ(dice->m_txtDouble->text(), "") << "no further doubling";
            EXPECT_FALSE(live(dice->m_btnHero1));
            EXPECT_TRUE(live(dice->m_btnTake));
            dice->onTake();
            ASSERT_EQ(posted.size(), 3u);
            EXPECT_EQ(posted[2].attr("variant"), "take");
            answer(2, info("", 10000, 1, 0, 0, "", "spin"));
        } else {
            answer(1, info("", 0, 1, 1, 6));
            tick(60);
            EXPECT_EQ(dice->m_heroStates[1].back(), "win");
        }
        EXPECT_EQ(finishes(), finished + 1);
        // The table's finished turn, as the model tells it.
        w->m_modelSlot->eventSend(BVES::eTurnMakeAfterBonusOrGamble);
        // The pause runs from the turn event just sent, not from the dice stopping. The end must
        // come between 119 and 121 ticks for 2.4 seconds, and between 69 and 71 for 1.4.
        tick(static_cast<int32_t>(c.seconds * 50) - 1);
        EXPECT_EQ(count(BVES::eGambleEnd), ends);
        tick(2);
        ASSERT_EQ(count(BVES::eGambleEnd), ends + 1);
        EXPECT_EQ(lastEnd()->id(), 22);
        EXPECT_EQ(lastEnd()->win(), c.win);
        EXPECT_FALSE(dice->isShow());
    }
}

TEST_F(SlotDiceGame, FacesTheDiceDoNotHaveAreLoggedAndNotRolled)
{
    openDice();
    started();
    dice->onHero1();
    const size_t before = logged("are not both 1 to 6").size();
    // A 9 has no face to roll to, so neither die moves, although the 2 is valid. The turn must
    // still finish, or a bad reply would leave the player stuck in the gamble.
    answer(1, info("", 0, 1, 9, 2));
    EXPECT_EQ(logged("are not both 1 to 6").size(), before + 1);
    EXPECT_TRUE(dice->m_diceStates[0].empty());
    EXPECT_TRUE(dice->m_diceStates[1].empty());
    EXPECT_EQ(finishes(), 1u) << "the script's loss still ends the gamble";
}

TEST_F(SlotDiceGame, AResumedGambleShowsItsDiceAndChoicesWithoutABet)
{
    openDice();
    auto node = Common::BVData::bvDataFromString(
        R"(<info gamble_bet="8000" variants="take,1,2" step="2" dice_1="6" dice_2="1" history="3,5;6,1;"/>)");
    // A resumed gamble arrives as a record from the model, without a request. The dice stand on
    // plain faces, "6" and "1", with no roll or settle state, and no bet is reported. m_lastWin
    // keeps the raw 8000, not the 80 that would be shown.
    w->m_modelSlot->eventSend(BVES::eGambleReplace, node);
    EXPECT_TRUE(dice->isShow());
    EXPECT_EQ(dice->m_diceStates[0], (std::vector<std::string>{"6"}));
    EXPECT_EQ(dice->m_diceStates[1], (std::vector<std::string>{"1"}));
    EXPECT_TRUE(live(dice->m_btnTake));
    EXPECT_EQ(dice->m_lastWin, 8000);
    EXPECT_EQ(bets(), 0u);
    EXPECT_TRUE(posted.empty());
}

} // namespace
} // namespace BV::Test::SlotBonus
