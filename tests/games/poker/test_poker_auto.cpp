// My pre-selected automatic actions, answered when the offer for my seat arrives, with the
// betting round as the other seats' views report it (their bets and the big blind).
#include "tests/games/poker/BVPokerFixture.h"

#include <functional>

namespace BV::Test::Poker {
namespace {

// One row of the table that runAuto plays. The bets and balance go into the seat nodes first, then
// round makes the selection and reports what the seat views showed, and turn is the exact record
// expected. An empty turn means the offer has to stay open with its buttons.
struct AutoCase {
    const char* name;
    int64_t myBet, myBalance, otherBet;             // seat nodes before the selection
    std::function<void(BVMPokerAutoturner&)> round; // what the seat views showed, and the choice
    std::string turn;                               // the record sent, "" none
};

// Plays each row as one offer at the same table. Every row is offered the same six actions, so the
// answer can depend only on the selection, the bets and the balance, not on what was offered.
void runAuto(PokerTable& t, int32_t round, const std::vector<AutoCase>& cases)
{
    for (const auto& k : cases) {
        // The bets must be in the model before the selection is made, because a selection can take
        // its limit from them, as the call up to the limit does.
        ASSERT_TRUE(t.changeState("state=\"shop\" round=\"" + std::to_string(round) + "\"",
                                  t.user(1, "stat=\"game\" bet=\"" + std::to_string(k.myBet) + "\" balance=\"" +
                                                std::to_string(k.myBalance) + "\"") +
                                      t.user(2, "stat=\"game\" bet=\"" + std::to_string(k.otherBet) + "\"")))
            << k.name;
        auto& a = t.autoturner();
        // The autoturner lives on from row to row. Without these two calls a selection, or a bet
        // of 600 seen in one row, would still count in the next.
        a.autoDeselect();
        a.turnNewRound();
        k.round(a);
        // The turns pile up over the rows, so each row checks for one record more than this count
        // instead of a fixed number.
        const size_t before = t.turns().size();
        t.seatView(1).take();
        ASSERT_TRUE(t.offer("fold,check,call,raise,bet,all_in",
                            "bet=\"" + std::to_string(k.myBet) + "\" balance=\"" + std::to_string(k.myBalance) + "\"",
                            "stat=\"game\" bet=\"" + std::to_string(k.myBet) + "\" balance=\"" +
                                std::to_string(k.myBalance) + "\""))
            << k.name;
        // Without a selection no record may go out, and the fold button must have reached the seat
        // view. The count is compared only after the client has settled.
        if (k.turn.empty()) {
            ASSERT_TRUE(t.client.settle());
            EXPECT_EQ(t.turns().size(), before) << k.name;
            auto shown = t.seatView(1).take();
            EXPECT_NE(std::find(shown.begin(), shown.end(), "fold"), shown.end()) << k.name; // the buttons
            continue;
        }
        ASSERT_TRUE(t.sent(before + 1)) << k.name;
        EXPECT_EQ(t.lastTurn(), k.turn) << k.name;
        EXPECT_FALSE(a.m_autoTurnSelected) << k.name;
        auto shown = t.seatView(1).take();
        // One call comes from the offer and one from the answer, so a single call would mean the
        // buttons stayed usable after the automatic move.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "disableAllButtons"), 2) << k.name;
    }
}

// Builds the record for seat 1. A negative amount leaves coins out, so turn("call") has no coins
// attribute, while turn("bet", 200) ends in coins="200"; a zero would still be written.
std::string turn(const char* action, int64_t coins = -1)
{
    return std::string("<turn action=\"") + action + "\" place=\"1\"" +
           (coins < 0 ? "" : " coins=\"" + std::to_string(coins) + "\"") + "/>";
}

TEST_F(PokerTable, AutomaticActions)
{
    ASSERT_TRUE(sit());
    using A = BVMPokerAutoturner;
    runAuto(*this, 2,
            {
                {"nothing selected", 0, 5000, 0, [](A&) {}, ""},
                {"fold", 0, 5000, 0, [](A& a) { a.autoFoldSelect(); }, turn("fold")},
                {"all-in", 0, 5000, 0, [](A& a) { a.autoAllinSelect(); }, turn("all_in")},
                {"call bb: a call of the blind", 0, 5000, 200,
                 [](A& a) {
                     // A bet equal to the blind is no raise: 200 against a blind of 200 is still
                     // called.
                     a.autoCallBBFoldSelect();
                     a.turnWithBigBlind(200);
                     a.turnWithBet(200);
                 },
                 turn("call")},
                {"call bb: a raise", 0, 5000, 600,
                 [](A& a) {
                     a.autoCallBBFoldSelect();
                     a.turnWithBigBlind(200);
                     // 600 is above the blind of 200, so the permission to call the blind no
                     // longer holds and the answer is a fold.
                     a.turnWithBet(600);
                 },
                 turn("fold")},
                // The blind is shown from the queue after a raise was already seen: the raise stays.
                {"call bb: the blind shown after a raise", 0, 5000, 600,
                 [](A& a) {
                     a.autoCallBBFoldSelect();
                     a.turnWithBet(600);
                     a.turnWithBigBlind(200);
                 },
                 turn("fold")},
                {"call up to the limit: nobody raised", 100, 5000, 200,
                 [](A& a) {
                     a.autoCallFoldSelect(); // limit 200 - 100
                     a.turnWithBigBlind(200);
                 },
                 turn("call")},
                {"call up to the limit: a raise", 100, 5000, 200,
                 [](A& a) {
                     a.autoCallFoldSelect();
                     a.turnWithBigBlind(200);
                     // Going from 100 to 600 costs 500, more than the limit of 100 fixed at the
                     // selection, so the answer is a fold. In the row before, the 100 still due
                     // fits the limit exactly and is called.
                     a.turnWithBet(600);
                 },
                 turn("fold")},
                {"check/fold: nobody bet", 0, 5000, 0, [](A& a) { a.autoCheckFoldSelect(); }, turn("check")},
                {"check/fold: a bet", 0, 5000, 200,
                 [](A& a) {
                     a.autoCheckFoldSelect();
                     a.turnWithBet(200);
                 },
                 turn("fold")},
                {"check/call: short of the call", 200, 500, 1000,
                 [](A& a) {
                     a.autoCheckCallSelect();
                     // Matching 1000 from a bet of 200 takes 800, and the balance is only 500, so
                     // the call becomes an all-in. The next row has 2000 and calls.
                     a.turnWithBet(1000);
                 },
                 turn("all_in")},
                {"check/call: calls", 200, 2000, 1000,
                 [](A& a) {
                     a.autoCheckCallSelect();
                     a.turnWithBet(1000);
                 },
                 turn("call")},
                {"check/call: nobody bet more", 0, 2000, 0, [](A& a) { a.autoCheckCallSelect(); }, turn("check")},
                {"raise any: nobody bet", 0, 5000, 0, [](A& a) { a.autoRaiseAnySelect(); }, turn("bet", 200)},
                {"raise any: over a bet", 200, 5000, 400,
                 [](A& a) {
                     a.autoRaiseAnySelect();
                     // Matching 400 from a bet of 200 takes 200 more, and the step of 200 on top
                     // makes the raise 400. The amount sent is what is added, not the new total.
                     a.turnWithBet(400);
                 },
                 turn("raise", 400)},
                {"raise any: cannot cover", 200, 300, 400,
                 [](A& a) {
                     a.autoRaiseAnySelect();
                     // The same raise needs 400 and the balance is 300. It would cover a plain
                     // call of 200, but the selection goes all-in instead.
                     a.turnWithBet(400);
                 },
                 turn("all_in")},
            });
}

// TEST_F builds the fixture with no arguments, so another bet type needs its own type. The 1 makes
// a limit table.
struct PokerLimitAuto : PokerTable {
    PokerLimitAuto() : PokerTable(1) {}
};

TEST_F(PokerLimitAuto, RaiseAnyAtALimitTableDoublesItsStepFromRoundThree)
{
    ASSERT_TRUE(sit());
    runAuto(*this, 2, {{"round 2", 0, 5000, 0, [](BVMPokerAutoturner& a) { a.autoRaiseAnySelect(); }, turn("bet", 200)}});
    // Only the round differs from the line above, so the change from 200 to 400 comes from the
    // round alone.
    runAuto(*this, 3, {{"round 3", 0, 5000, 0, [](BVMPokerAutoturner& a) { a.autoRaiseAnySelect(); }, turn("bet", 400)}});
}

TEST(PokerAutoturner, TheRoundAsTheSeatViewsShowIt)
{
    // The null seat model leaves just the bookkeeping of the highest bet and the blind, checked
    // here without a table.
    BVMPokerAutoturner a(nullptr);
    a.turnWithBigBlind(200);
    // The blind counts as a bet, so it also becomes the highest bet seen.
    EXPECT_EQ(a.m_lastBet, 200);
    EXPECT_EQ(a.m_bb, 200);
    // A bet below the highest one changes neither value.
    a.turnWithBet(100);
    EXPECT_EQ(a.m_lastBet, 200);
    EXPECT_EQ(a.m_bb, 200);
    a.turnWithBet(600);
    EXPECT_EQ(a.m_lastBet, 600);
    // A zero blind here means somebody has raised over it.
    EXPECT_EQ(a.m_bb, 0);
    a.turnWithBigBlind(200); // late: never lowers the raise
    EXPECT_EQ(a.m_lastBet, 600);
    EXPECT_EQ(a.m_bb, 0);
    a.turnNewRound();
    EXPECT_EQ(a.m_lastBet, 0);
    EXPECT_EQ(a.m_bb, 0);
    // Without a seat model nothing is sent and nothing breaks.
    a.autoFoldSelect();
    // The selection is used up even when there is no seat to send the turn for.
    a.autoTurnMake();
    EXPECT_FALSE(a.m_autoTurnSelected);
}

} // namespace
} // namespace BV::Test::Poker
