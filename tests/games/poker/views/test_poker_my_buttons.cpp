// My seat's offered bet and raise: the button's label, the slider's range and step, the amount
// the slider chooses, and the slider's events while no range is offered.
#include "tests/games/poker/views/BVPokerViewsFixture.h"

#include "games/poker/BVMPokerAutoturner.h"
#include "games/poker/views/BVVPokerRoll.h"

#include "platform/scene/BVLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using namespace Game::Poker;
using Place::BVVPokerPlaceMy;

// Fixture for a table entered as a player on seat 1. Its helpers read the button label and the
// slider, so the tests compare what is displayed with the amounts stored in the view.
struct MyButtons : PokerViews {
    MyButtons() { enterAs(Game::BVAGame::playerType, 1); }
    // Null when seat 1 isn't mine or its view is of another class, which is why the tests assert
    // me() before dereferencing it.
    BVVPokerPlaceMy* me() const
    {
        auto* my = dynamic_cast<Place::BVMPokerPlaceMy*>(seat(1));
        return my ? dynamic_cast<BVVPokerPlaceMy*>(my->placePokerMy()) : nullptr;
    }
    // The slider belongs to the table rather than to my seat's view. Bet and raise share it, and a
    // test can drive it directly, even when no range is offered.
    BVVPokerRoll& roll() const { return *table->m_roll; }
    bool rollShown() const { return roll().node()->activeSelf(); }
    // A missing view or label reads as an empty string, so a comparison fails with a message
    // instead of crashing.
    std::string green() const
    {
        auto* v = me();
        return v && v->m_buttonGreenLabel ? v->m_buttonGreenLabel->text() : "";
    }
    void ante(int32_t a) { poker->convention()->m_ante = a; }
};

// The step is ante * chipPrice / 2 in integers. Ante 3 at 100 gives 150. When the half comes to 0
// the step is one chip, and with a chip price of 0 it is 1, so it stays positive.
TEST(PokerRollStep, HalfTheBigBlindAndOneChipWhereThatIsNothing)
{
    struct Case {
        int64_t ante, chipPrice, step;
    };
    // The last case multiplies to 6,000,000,000 before halving, which a 32-bit product couldn't
    // hold.
    for (auto c : {Case{2, 100, 100}, Case{3, 100, 150}, Case{0, 100, 100}, Case{1, 1, 1}, Case{0, 0, 1},
                   Case{2, 3000000000, 3000000000}})
        EXPECT_EQ(BVVPokerPlaceMy::rollStep(c.ante, c.chipPrice), c.step) << c.ante << " x " << c.chipPrice;
}

// In 64-bit integers (single precision lost coins above 2^24 units) and without dividing by 0.
TEST(PokerWinCalc, MyWinBeforeTheFee)
{
    struct Case {
        int64_t win, betAll;
        int32_t fee;
        int64_t units;
    };
    // The fee is added back to the profit alone: 1900 won on 1000 bet at 10% is 900 / 0.9 + 1000 =
    // 2000, or 20 units. A win at or below the bet has no profit to scale, so 900 stays 9. Fees of
    // 0, 100, 150 and -5 leave the amount as it is; 100 would divide by zero. The last win is 2^24
    // + 1 units, the first whole number single precision can't hold.
    for (auto c : {Case{1900, 1000, 10, 20}, Case{900, 1000, 10, 9}, Case{1000, 1000, 10, 10}, Case{1900, 1000, 0, 19},
                   Case{1900, 1000, 100, 19}, Case{1900, 1000, 150, 19}, Case{1900, 1000, -5, 19},
                   Case{3'000'000'001'00, 1'00, 0, 3'000'000'001}, Case{1'677'721'700, 0, 10, 18'641'352}})
        EXPECT_EQ(BVVPokerPlaceMy::winCalc(c.win, c.betAll, c.fee), c.units) << c.win << " " << c.betAll << " " << c.fee;
}

// With nothing to choose the slider stays hidden and m_isBet and m_isRaise stay false: these flags
// mark an open slider range, not an offered button. The amount is still stored, and the label
// shows it in units of 100.
TEST_F(MyButtons, ARangeOfOneAmountIsAFixedBet)
{
    ASSERT_TRUE(me());
    me()->enableBetButtonWithMinBetWithMaxBet(500, 500);
    EXPECT_EQ(green(), "BET (5)");
    EXPECT_FALSE(rollShown());
    EXPECT_FALSE(me()->m_isBet);
    EXPECT_EQ(me()->m_curBet, 500);
    me()->enableRaiseButtonWithMinRaiseWithMaxRaise(900, 700);
    EXPECT_EQ(green(), "RAISE (7)") << "an upside-down range raises its top";
    EXPECT_FALSE(me()->m_isRaise);
}

// A convention without an ante reads 0, which made a step of 0: the slider never left its
// minimum. Now each increase is one chip, and the button says and bets what the slider shows.
TEST_F(MyButtons, TheSliderChoosesTheBetAlsoWithoutAnAnte)
{
    ASSERT_TRUE(me());
    // Both antes must give the same step of 100: ante 2 as half of 200, ante 0 as one chip. Two
    // increases then take 200 to 400 in each pass.
    for (int32_t a : {2, 0}) {
        ante(a);
        me()->enableBetButtonWithMinBetWithMaxBet(200, 1000);
        ASSERT_TRUE(rollShown()) << a;
        EXPECT_TRUE(me()->m_isBet);
        EXPECT_EQ(green(), "BET (2)");
        roll().onInc();
        roll().onInc();
        EXPECT_EQ(roll().position(), 400) << a;
        EXPECT_EQ(me()->m_curBet, 400) << a;
        EXPECT_EQ(green(), "BET (4)") << a;
        // Closes the offer, so the next pass has to show the slider again by itself.
        me()->disableAllButtons();
        EXPECT_FALSE(rollShown());
    }
}

TEST_F(MyButtons, ARaiseRangeBeyondThirtyTwoBits)
{
    ASSERT_TRUE(me());
    // Above 2^32 (4,294,967,296), so a 32-bit variable anywhere between the slider and m_curRaise
    // would change the value.
    const int64_t top = 5'000'000'000;
    me()->enableRaiseButtonWithMinRaiseWithMaxRaise(400, top);
    roll().onMax();
    EXPECT_EQ(roll().position(), top);
    EXPECT_EQ(me()->m_curRaise, top);
    EXPECT_EQ(me()->m_maxRaise, top);
}

TEST_F(MyButtons, ASliderEventWithoutAnOfferedRangeChangesNothing)
{
    ASSERT_TRUE(me());
    // A fixed bet opens no slider range, so the 900 announced below must not replace the 600.
    me()->enableBetButtonWithBet(600);
    const auto label = green();
    roll().adjust(100, 900, 100);
    roll().onMax(); // announces 900
    EXPECT_EQ(me()->m_curBet, 600);
    EXPECT_EQ(green(), label);
    // The second half repeats the check with no button offered at all; the last amount, 600, is
    // kept.
    me()->disableAllButtons();
    roll().onMin();
    EXPECT_EQ(me()->m_curBet, 600);
    EXPECT_FALSE(me()->m_isBet || me()->m_isRaise);
}

// The keys were laid out twice the slider's width, the first of them off a phone's screen.
TEST_F(MyButtons, TheSlidersKeysStandWithinIt)
{
    ASSERT_TRUE(me());
    me()->enableBetButtonWithMinBetWithMaxBet(200, 1000);
    probe.step();
    const auto r = Platform::boundsOf(roll().node()->worldCorners());
    for (auto& key : {roll().m_min, roll().m_dec, roll().m_middle, roll().m_inc, roll().m_max}) {
        const auto k = Platform::boundsOf(key->node()->worldCorners());
        // Compares horizontal edges only, with half a unit of tolerance for rounding in the
        // layout.
        EXPECT_TRUE(k.x >= r.x - 0.5f && k.x + k.width <= r.x + r.width + 0.5f)
            << key->node()->name() << " at " << k.x << " wide " << k.width << " in " << r.x << " wide " << r.width;
    }
}

// The toggle row while the other seat acts: my bet, the highest and the betting round choose the
// row; the toggles carry a choice over or drop it as the bets change.
struct MyToggles : MyButtons {
    using Auto = Place::BVMPokerAutoturner;
    MyToggles()
    {
        poker->m_state = BVPokerStateShop;
        for (int32_t pid : {1, 2, 3})
            seat(pid)->m_placeState = BVPokerPlaceStateGame;
    }
    // Sets the bets first and then shows the toggles again, since togglesShow derives the row from
    // them. Calling it twice in one test plays a change of bets, with the earlier choice still in
    // place.
    void bets(int32_t round, int64_t mine, int64_t other)
    {
        poker->m_round = round;
        seat(1)->m_bet = mine;
        seat(2)->m_bet = other;
        me()->togglesShow(false);
    }
    // Lists the visible toggles by number, each followed by a space, with "+" after one that is
    // on: "1 2 3+ 5 " means toggle 4 is hidden and 3 is chosen.
    std::string row() const
    {
        std::string out;
        if (!table->m_toggles->activeSelf())
            return "hidden";
        for (int32_t i = 1; i <= 5; ++i)
            if (auto t = table->toggle(i); t && t->node()->activeSelf())
                out += std::to_string(i) + (t->isOn() ? "+" : "") + " ";
        return out;
    }
    std::string label(int32_t i) const { return table->toggleText(i)->text(); }
    float spacing() const { return table->togglesSpacing(); }
    Auto& autoturner() const { return *me()->m_autoturner; }
    // Flips the toggle through setIsOn; the tests then read the resulting choice from the
    // autoturner.
    void click(int32_t i) { table->toggle(i)->setIsOn(!table->toggle(i)->isOn()); }
    std::string text(const char* key) const { return me()->localizable(key); }
};

TEST_F(MyToggles, TheRowFollowsTheBets)
{
    ASSERT_TRUE(me() && me()->m_autoturner);
    struct Case {
        const char* what;
        int32_t round;
        int64_t mine, other;
        const char* row;
        const char* label2; // empty: toggle 2 hidden
        float spacing;
    };
    // The cases run on one table, each over the row left by the previous one. The fewer toggles
    // are shown, the wider the spacing: five at 15, four at 50, three at 180.
    for (auto c : {Case{"the small blind", 1, 100, 200, "1 2 3 5 ", "poker.poker_tgl_call_bb", 50.0f},
                   Case{"the big blind's owner", 1, 200, 200, "1 3 5 ", "", 180.0f},
                   Case{"nobody bet", 2, 0, 0, "1 2 3 4 5 ", "poker.poker_tgl_check_fold", 15.0f},
                   Case{"a bet to call", 2, 0, 500, "1 2 3 5 ", "", 50.0f}}) {
        bets(c.round, c.mine, c.other);
        EXPECT_EQ(row(), c.row) << c.what;
        // The last case shows toggle 2 too, but its text is composed with an amount, so it is
        // checked after the loop while that row is still displayed.
        if (*c.label2) {
            EXPECT_EQ(label(2), text(c.label2)) << c.what;
        }
        EXPECT_EQ(spacing(), c.spacing) << c.what;
    }
    EXPECT_EQ(label(2), text("poker.poker_tgl_call") + " 5 / " + text("poker.poker_tgl_fold"));
    EXPECT_EQ(label(3), text("poker.poker_tgl_call"));
}

TEST_F(MyToggles, ACheckOrCallBecomesACallWhenSomebodyBets)
{
    ASSERT_TRUE(me() && me()->m_autoturner);
    bets(2, 0, 0);
    click(4);
    EXPECT_EQ(autoturner().m_autoTurn, Auto::AUTO_CHECK_CALL);
    // Toggle 4 leaves the row once there is a bet to call, so the choice moves to toggle 3. The
    // stored value remains AUTO_CHECK_CALL.
    bets(2, 0, 500);
    EXPECT_EQ(row(), "1 2 3+ 5 ");
    EXPECT_EQ(autoturner().m_autoTurn, Auto::AUTO_CHECK_CALL);
    EXPECT_TRUE(autoturner().m_autoTurnSelected);
}

TEST_F(MyToggles, AChangedCallRelabelsCallOrFoldAndSwitchesItOff)
{
    ASSERT_TRUE(me() && me()->m_autoturner);
    bets(2, 0, 500);
    click(2);
    EXPECT_EQ(autoturner().m_autoTurn, Auto::AUTO_CALL_FOLD);
    // The choice holds for the amount seen when clicked. At 900 the call no longer matches the
    // limit of 500, so the choice is dropped rather than paying more than was agreed to.
    EXPECT_EQ(autoturner().m_callLimit, 500);
    bets(2, 0, 900);
    EXPECT_EQ(row(), "1 2 3 5 ");
    EXPECT_EQ(label(2), text("poker.poker_tgl_call") + " 9 / " + text("poker.poker_tgl_fold"));
    EXPECT_EQ(autoturner().m_autoTurn, Auto::AUTO_NONE);
    EXPECT_FALSE(autoturner().m_autoTurnSelected);
}

// Calling the big blind was chosen and somebody raised above it before my turn: a fold sent now
// would be dropped (no offer is open), so the fold toggle is switched on and folds at my offer.
TEST_F(MyToggles, ARaiseOverTheBigBlindIChoseToCallFoldsAtMyOffer)
{
    ASSERT_TRUE(me() && me()->m_autoturner);
    bets(1, 100, 200);
    click(2);
    EXPECT_EQ(autoturner().m_autoTurn, Auto::AUTO_CALLBB_FOLD);
    bets(1, 100, 600);
    EXPECT_EQ(row(), "1+ 2 3 5 ");
    EXPECT_EQ(autoturner().m_autoTurn, Auto::AUTO_FOLD);
    EXPECT_TRUE(autoturner().m_autoTurnSelected);
    EXPECT_EQ(seat(1)->m_placeState, BVPokerPlaceStateGame) << "nothing folded out of turn";
    // Hiding the row also clears the pending choice, so it can't carry over to a later turn.
    me()->togglesHide();
    EXPECT_EQ(row(), "hidden");
    EXPECT_EQ(autoturner().m_autoTurn, Auto::AUTO_NONE);
}

} // namespace
} // namespace BV::Test

#include "games/poker/views/BVVPokerRebuy.h"

namespace BV::Test {
namespace {

struct Rebuy : MyButtons {
    std::shared_ptr<Game::Poker::Modal::BVVPokerRebuy> modal() const
    {
        return scene.root()->componentInChildren<Game::Poker::Modal::BVVPokerRebuy>(true);
    }
    // Searches the calls recorded by the fixture for an exact name.
    bool traced(const std::string& what) const { return std::find(trace.begin(), trace.end(), what) != trace.end(); }
};

TEST_F(Rebuy, UnansweredForSevenSecondsTheTableIsLeft)
{
    table->showModalRebuy();
    run(200);
    auto m = modal();
    ASSERT_TRUE(m && m->isShowModal());
    // 6700 in total, just short of the seven seconds; the next run brings it to 7300, past them.
    run(6500);
    EXPECT_TRUE(m->isShowModal());
    EXPECT_FALSE(traced("adapter.gameDrop"));
    run(600);
    EXPECT_FALSE(m->isShowModal());
    EXPECT_TRUE(traced("adapter.gameDrop"));
}

TEST_F(Rebuy, WithoutMoneyForOneChipTheBankOpens)
{
    // Both the seat's balance and the host's money are below one chip, so neither can pay for a
    // rebuy.
    seat(1)->m_gameBalance = 50;
    gameHost->money = 50; // less than a chip of 1.00
    table->showModalRebuy();
    run(200);
    auto m = modal();
    ASSERT_TRUE(m && m->m_buttonRebuy);
    m->onRebuy();
    run(100);
    EXPECT_TRUE(traced("window.goToBank"));
    EXPECT_FALSE(m->isShowModal());
    // Going to the bank closes the window but keeps the seat, unlike the timeout.
    EXPECT_FALSE(traced("adapter.gameDrop"));
}

} // namespace
} // namespace BV::Test
