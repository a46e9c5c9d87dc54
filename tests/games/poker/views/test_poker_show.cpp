// The show of a hand on the manual clock: entering the table, the blinds, the table cards of the
// flop and of the finish, the winners' pauses, my "continue", the pot and the dealer button.
#include "tests/games/poker/views/BVPokerViewsFixture.h"
#include "tests/support/BVShippedTexts.h"

#include "game/cards/BVMCard.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Poker;
using namespace Game::Poker::Place;

struct PokerShow : PokerViews {
    explicit PokerShow(int32_t seats = 3) : PokerViews(100, seats) {}
    void occupy(std::initializer_list<int32_t> pids, int32_t button)
    {
        for (auto& p : poker->m_places) {
            auto* s = dynamic_cast<BVMPokerPlaceBase*>(p.get());
            s->m_placeState = BVPokerPlaceStateOutGame;
            s->m_button = s->id() == button;
        }
        for (int32_t pid : pids)
            seat(pid)->m_placeState = BVPokerPlaceStateGame;
    }
    void enter()
    {
        enterAs(Game::BVAGame::playerType, 1);
        probe.step(2);
    }
};

TEST_F(PokerShow, BlindsFollowTheButtonByTheCountOfPlayers)
{
    enter();
    struct Case {
        std::vector<int32_t> playing;
        int32_t button;
        int32_t small, big;
    };
    for (const auto& k : {Case{{1, 2}, 2, 2, 1}, Case{{1, 2, 3}, 1, 2, 3}, Case{{1, 2, 3}, 3, 1, 2}, Case{{2}, 2, 0, 0}}) {
        occupy({}, k.button);
        for (int32_t pid : k.playing)
            seat(pid)->m_placeState = BVPokerPlaceStateGame;
        for (int32_t pid : {1, 2, 3})
            seat(pid)->m_action = BVPokerActionNone;
        poker->m_state = BVPokerStateShop;
        poker->m_round = 1;
        show->onChangeStateShopView(nullptr, state("state=\"shop\" round=\"1\""));
        for (int32_t pid : {1, 2, 3}) {
            const int32_t want = pid == k.small ? BVPokerActionSmallBlind : pid == k.big ? BVPokerActionBigBlind : BVPokerActionNone;
            EXPECT_EQ(seat(pid)->m_action, want) << "button " << k.button << " seat " << pid;
        }
        // The button and the blinds first, in one frame; then the deal.
        const std::vector<std::string> deal{"p500", "s", "p500", "s", "p500"};
        std::vector<std::string> want{"s"};
        if (k.small)
            want.insert(want.end(), {"s", "s"});
        want.insert(want.end(), deal.begin(), deal.end());
        EXPECT_EQ(steps(), want) << "button " << k.button;
    }
}

// The blinds' chips and words stand on their seats in the frame after the state that posts
// them, with the first offer, not after the deal; the hole cards follow.
TEST_F(PokerShow, TheBlindsShowAtOnceAndTheDealFollows)
{
    runtime.setLocalize(shippedEnglishLocalize());
    enter();
    occupy({1, 2, 3}, 1);
    seat(2)->m_bet = 100;
    seat(3)->m_bet = 200;
    poker->m_state = BVPokerStateShop;
    poker->m_round = 1;
    show->onChangeStateShopView(nullptr, state("state=\"shop\" round=\"1\""));
    probe.step(1);
    for (auto [pid, word] : {std::pair{2, "SB"}, std::pair{3, "BB"}}) {
        auto* v = dynamic_cast<BVVPokerPlaceOther*>(seat(pid)->placePoker());
        ASSERT_TRUE(v) << pid;
        EXPECT_EQ(v->lastAction(), word) << "seat " << pid << " at the first frame";
    }
    EXPECT_EQ(steps(), (std::vector<std::string>{"s", "p500", "s", "p500"})) << "the deal still to come";
}

TEST_F(PokerShow, ARepeatedFlopQueuesNothingButAsksAgain)
{
    enter();
    poker->m_state = BVPokerStateShop;
    poker->m_round = 2;
    poker->tableCardsToField("5,6,7");
    queue()->clear();
    const int32_t asked = show->m_probRequests;
    show->onChangeStateShopView(nullptr, state("state=\"shop\" round=\"2\" table_cards=\"5,6,7\""));
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(show->m_probRequests, asked + 1);
    show->onChangeStateShopView(nullptr, state("state=\"shop\" round=\"2\" table_cards=\"5,6,7,9\""));
    EXPECT_EQ(pauses(), (std::vector<int32_t>{600, 200, 200}));
}

TEST_F(PokerShow, TheFinishCompletesTheTableCards)
{
    enter();
    struct Case {
        const char* onField;
        const char* sent;
        std::vector<int32_t> cards;
    };
    // Everybody all-in before the flop: the face-down flop turns 400 ms apart, then turn and
    // river 1500 ms apart; after the flop 1600 ms each; after the turn the river after 800 ms.
    for (const auto& k : {Case{"0,0,0", "1,2,3,4,5", {400, 400, 400, 1500, 1500, 1500}},
                          Case{"1,2,3", "1,2,3,4,5", {1600, 1600}}, Case{"1,2,3,4", "1,2,3,4,5", {800}}}) {
        poker->m_field->clean();
        for (auto& c : Game::Cards::Card::BVMCard::cards(k.onField))
            poker->m_field->pieceAdd(c);
        poker->m_state = BVPokerStateFinish;
        poker->m_round = 2;
        queue()->clear();
        show->onChangeStateFinishView(nullptr, state(std::string("state=\"finish\" table_cards=\"") + k.sent + "\""));
        auto p = pauses();
        ASSERT_GE(p.size(), 3u) << k.onField;
        EXPECT_EQ(std::vector<int32_t>(p.begin(), p.begin() + 3), (std::vector<int32_t>{600, 400, 400})) << k.onField;
        const std::vector<int32_t> table(p.begin() + 3, p.begin() + 3 + static_cast<std::ptrdiff_t>(k.cards.size()));
        EXPECT_EQ(table, k.cards) << k.onField;
    }
}

struct SixSeats : PokerShow {
    SixSeats() : PokerShow(6) {}
};

TEST_F(SixSeats, EachPaidWinnersPauseFollowsHowManyWin)
{
    enter();
    struct Case {
        std::vector<int32_t> winners;
        int32_t pause;
    };
    for (const auto& k : {Case{{2, 3, 4}, 2200}, Case{{2, 3, 4, 5, 6}, 1700}}) {
        for (int32_t pid = 1; pid <= 6; ++pid) {
            auto* s = seat(pid);
            const bool wins = std::find(k.winners.begin(), k.winners.end(), pid) != k.winners.end();
            s->m_win = wins ? 500 : 0;
            s->m_betAll = 100;
            s->m_priority = wins ? 1 : 0;
            s->m_cards = "3,4";
            s->m_placeState = wins ? BVPokerPlaceStateWin : BVPokerPlaceStateGame;
        }
        seat(1)->m_gameBalance = 0;
        poker->m_state = BVPokerStateFinish;
        poker->m_round = 4;
        queue()->clear();
        show->onChangeStateFinishView(nullptr, state("state=\"finish\""));
        auto p = pauses();
        // moveChips 600, open 400, tips 400, then one pause per paid winner, then 700.
        ASSERT_EQ(p.size(), 3 + k.winners.size() + 1);
        for (size_t i = 0; i < k.winners.size(); ++i)
            EXPECT_EQ(p[3 + i], k.pause);
        EXPECT_EQ(p.back(), 700);
    }
}

TEST_F(PokerShow, NoContinueBelowTheMinimumStack)
{
    enter();
    for (int64_t balance : {0LL, 1000000LL}) {
        seat(1)->m_gameBalance = balance;
        poker->m_state = BVPokerStateFinish;
        queue()->clear();
        show->onChangeStateFinishView(nullptr, state("state=\"finish\""));
        const auto s = steps();
        EXPECT_EQ(s.back() == "s", balance > 0) << balance;
    }
}

TEST_F(PokerShow, EnteringShowsThePotOnlyWhenThereIsOne)
{
    poker->m_state = BVPokerStateNoGame;
    poker->m_bank = 0;
    enter();
    EXPECT_FALSE(table->m_stackBank->node()->activeSelf());
    EXPECT_EQ(table->m_pot->text(), "");
    table->potSet(true);
    EXPECT_EQ(table->m_pot->text(), "0");
    table->placeChipsOnField();
    EXPECT_EQ(table->m_pot->text(), "");
}

TEST_F(PokerShow, TwoDelayedPotsWithinTheDelayShowTheSecondOnce)
{
    enter();
    poker->m_state = BVPokerStateShop;
    table->placeChipsOnFieldWithDelay(30000, 0.6f);
    run(200);
    table->placeChipsOnFieldWithDelay(50000, 0.6f);
    run(400);
    EXPECT_FALSE(table->m_stackBank->node()->activeSelf()) << "the first never arrives";
    run(400);
    EXPECT_EQ(table->m_stackBank->m_sum, 500);
    const auto made = table->m_stackBank->m_made;
    run(1000);
    EXPECT_EQ(table->m_stackBank->m_made, made);
}

TEST_F(PokerShow, TheDealerButtonMoves)
{
    occupy({1, 2, 3}, 2);
    enter();
    auto buttonOf = [&](int32_t pid) {
        auto* show = dynamic_cast<IBVVPokerSeatShow*>(seat(pid)->placePoker());
        return show ? show->buttonView() : nullptr;
    };
    ASSERT_TRUE(buttonOf(2));
    EXPECT_TRUE(buttonOf(2)->activeSelf());
    // To the next seat: the copy flies 0.4 s and the new dealer's button shows.
    occupy({1, 2, 3}, 3);
    table->buttonMove();
    EXPECT_FALSE(buttonOf(2)->activeSelf());
    run(600);
    EXPECT_TRUE(buttonOf(3)->activeSelf());
    EXPECT_FALSE(buttonOf(2)->activeSelf());
    // It stays: it flies no distance and ends on the same seat.
    table->buttonMove();
    run(600);
    EXPECT_TRUE(buttonOf(3)->activeSelf());
    // None shows: the dealer's shows at once.
    buttonOf(3)->setActive(false);
    occupy({1, 2, 3}, 1);
    table->buttonMove();
    EXPECT_TRUE(buttonOf(1)->activeSelf());
}

// The table's own count of free seats, as the adapter reports it.
struct SeatsAdapter : ViewTestAdapter {
    using ViewTestAdapter::ViewTestAdapter;
    int32_t free = 1;
    int32_t placeFreeCount() const override { return free; }
};

TEST_F(PokerShow, AWatcherSeesTheJoinButtonOnlyWhileASeatIsFree)
{
    auto seats = std::make_shared<SeatsAdapter>(trace);
    controller->m_root = std::static_pointer_cast<Game::IBVAdapterCommon>(seats);
    enterAs(Game::BVAGame::watcherType, 0);
    auto join = table->m_button22->node();
    EXPECT_TRUE(join->activeSelf());
    seats->free = 0;
    run(500);
    EXPECT_TRUE(join->activeSelf()) << "until the next tick";
    run(700);
    EXPECT_FALSE(join->activeSelf());
    controller->m_root = std::static_pointer_cast<Game::IBVAdapterCommon>(adapter);
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

using namespace Game::Poker;

// Before the table is entered there is no field, deck, pot or model link: every operation the
// models and the show call does nothing and nothing breaks.
TEST_F(PokerViews, EveryTableOperationBeforeEnteringDoesNothing)
{
    IBVVPoker& t = *table;
    t.buttonMove();
    t.getCardsFromDeckToPlaces();
    t.getCardsFromDeckToField();
    t.openCardsOnPlaces();
    t.cardsPropertyShadowedOnFinish();
    t.tipsHide();
    t.moveChipsToField();
    t.placeChipsOnField();
    t.placeChipsOnFieldWithDelay(500, 0.1f);
    t.drawWinPlace(nullptr);
    t.drawWinEnd({nullptr, seat(2)});
    t.setCardsProperties();
    t.drawPlacesBeforeWin();
    t.potSet(true);
    run(500);
    EXPECT_FALSE(table->m_stackBank);
    EXPECT_FALSE(table->toggleAutoRebuy());
}

} // namespace
} // namespace BV::Test
