// The seats' views at a table of three (I sit at seat 1): another player's hidden and shown
// hands at the finish, its fold to the discard pile and its sit-out to its own pile, the move
// labels and the bets my automatic action learns from them, its net win; an empty seat hidden;
// my own moves recorded on my seat and the table's two other buttons.
#include "tests/games/poker/views/BVPokerViewsFixture.h"
#include "tests/support/BVShippedTexts.h"

#include "games/poker/BVMPokerAutoturner.h"

#include "core/BVCommon.h"
#include "game/cards/BVMCardTrash.h"
#include "game/cards/views/BVVCardCollection.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Poker;
using namespace Game::Poker::Place;
using Common::BVCommon;

struct PokerSeats : PokerViews {
    PokerSeats()
    {
        runtime.setLocalize(shippedEnglishLocalize());
        enterAs(Game::BVAGame::playerType, 1);
        probe.step(2);
    }
    BVVPokerPlaceOther* other(int32_t pid) const { return dynamic_cast<BVVPokerPlaceOther*>(seat(pid)->placePoker()); }
    BVVPokerPlaceMy* me() const
    {
        auto* my = dynamic_cast<BVMPokerPlaceMy*>(seat(1));
        return my ? dynamic_cast<BVVPokerPlaceMy*>(my->placePokerMy()) : nullptr;
    }
    // A hand in its betting: every seat in, the others with two backs.
    void dealt()
    {
        poker->m_state = BVPokerStateShop;
        poker->m_round = 1;
        for (int32_t pid : {1, 2, 3}) {
            seat(pid)->m_placeState = BVPokerPlaceStateGame;
            seat(pid)->m_cards = pid == 1 ? "12,25" : "0,0";
            seat(pid)->placePoker()->getCardsFromDeck();
        }
        run(1500);
    }
    static bool shown(const std::shared_ptr<Game::Cards::Card::BVVCardCollection>& v)
    {
        return v && v->node() && v->node()->activeSelf();
    }
    bool played(const std::string& name) const
    {
        for (const auto& p : gameHost->recorded->played)
            if (p.name == name)
                return true;
        return false;
    }
    static int32_t count(const std::shared_ptr<Game::Cards::Card::BVMCardHand>& h) { return h ? h->pieceCount() : -1; }
};

TEST_F(PokerSeats, AtTheFinishBacksStayHiddenCardsOpenAndNoCardsEmptyBothHands)
{
    dealt();
    auto* v = other(2);
    auto* s = dynamic_cast<BVMPokerPlaceOther*>(seat(2));
    ASSERT_TRUE(v && s);
    ASSERT_EQ(count(s->m_hand), 2) << "two backs dealt";
    struct Case {
        const char* cards;
        bool hidden, open;
        int32_t inHidden, inOpen;
    };
    for (auto k : {Case{"0,0", true, false, 2, 0}, Case{"3,4", false, true, 0, 2}, Case{"", false, false, 0, 0}}) {
        poker->m_state = BVPokerStateFinish;
        s->m_cards = k.cards;
        v->openCards();
        v->updateState();
        run(600);
        EXPECT_EQ(shown(v->handView()), k.hidden) << k.cards;
        EXPECT_EQ(shown(v->m_handOpenView), k.open) << k.cards;
        EXPECT_EQ(count(s->m_hand), k.inHidden) << k.cards;
        EXPECT_EQ(count(s->m_handOpen), k.inOpen) << k.cards;
    }
}

TEST_F(PokerSeats, AFoldGoesToTheDiscardPileASitOutToTheSeatsOwnPile)
{
    dealt();
    auto* folder = other(2);
    auto* leaver = other(3);
    ASSERT_TRUE(folder && leaver);
    const int32_t trash = poker->m_trash->pieceCount();
    folder->fold();
    run(1000);
    EXPECT_EQ(count(seat(2)->m_hand), 0);
    EXPECT_EQ(poker->m_trash->pieceCount(), trash + 2);
    EXPECT_EQ(folder->lastAction(), "Fold");
    EXPECT_TRUE(played("playPokerFold"));

    seat(3)->m_placeState = BVPokerPlaceStateOutGame; // the server's place comes before its move
    leaver->inWait();
    run(1000);
    EXPECT_EQ(count(seat(3)->m_hand), 0);
    EXPECT_EQ(seat(3)->m_trick->pieceCount(), 2);
    EXPECT_EQ(poker->m_trash->pieceCount(), trash + 2) << "nothing of it on the discard pile";
    EXPECT_EQ(seat(3)->m_state, Game::BVMGamePlaceStateMiss);
    EXPECT_TRUE(leaver->waitTimerView()->activeSelf());
    leaver->outWait();
    EXPECT_EQ(seat(3)->m_state, Game::BVMGamePlaceStateLight);
    EXPECT_FALSE(leaver->waitTimerView()->activeSelf());
}

TEST_F(PokerSeats, MoveLabelsByTheTablesTexts)
{
    dealt();
    auto* v = other(2);
    ASSERT_TRUE(v);
    seat(2)->m_bet = 1500;
    seat(2)->m_betPrev = 1000;
    struct Case {
        void (*move)(BVVPokerPlaceOther&);
        const char* label;
    };
    for (auto k : {Case{[](BVVPokerPlaceOther& p) { p.call(0); }, "Call 5"},
                   Case{[](BVVPokerPlaceOther& p) { p.call(1250); }, "Call 12"},
                   Case{[](BVVPokerPlaceOther& p) { p.raise(0); }, "Raise 0"},
                   Case{[](BVVPokerPlaceOther& p) { p.bet(40000); }, "Bet 400"},
                   Case{[](BVVPokerPlaceOther& p) { p.allin(90000); }, "All in"},
                   Case{[](BVVPokerPlaceOther& p) { p.check(); }, "Check"},
                   Case{[](BVVPokerPlaceOther& p) { p.smallBlind(); }, "SB"},
                   Case{[](BVVPokerPlaceOther& p) { p.bigBlind(); }, "BB"}}) {
        k.move(*v);
        EXPECT_EQ(v->lastAction(), k.label);
    }
    // The move has its own line; while the seat is offered a move it is empty.
    EXPECT_EQ(v->m_balance->text(), BVCommon::moneyFormatted3(seat(2)->m_gameBalance));
    EXPECT_EQ(v->m_action->text(), "BB");
    v->turnOfferShow(true);
    EXPECT_EQ(v->m_action->text(), "");
    v->turnOfferShow(false);
    EXPECT_EQ(v->m_action->text(), "BB");
    EXPECT_EQ(v->m_balance->text(), BVCommon::moneyFormatted3(seat(2)->m_gameBalance));
}

// My big blind labels its move on its own line and leaves my balance line as it read: the
// blind does not refresh the balance, and the label never rewrites it.
TEST_F(PokerSeats, MyBigBlindKeepsMyBalanceLine)
{
    dealt();
    auto* v = me();
    ASSERT_TRUE(v);
    seat(1)->m_gameBalance = 4800;
    v->balanceSet();
    seat(1)->m_gameBalance = 4600;
    seat(1)->m_bet = 200;
    v->bigBlind();
    EXPECT_EQ(v->m_balance->text(), BVCommon::moneyFormatted3(4800));
    EXPECT_EQ(v->m_action->text(), "BB");
    v->balanceSet();
    EXPECT_EQ(v->m_balance->text(), BVCommon::moneyFormatted3(4600));
    EXPECT_EQ(v->m_action->text(), "BB");
}

TEST_F(PokerSeats, OthersBetsReachMyAutomaticActionAndABigBlindNeverLowersThem)
{
    dealt();
    auto* at = poker->autoturner();
    ASSERT_TRUE(at && other(2) && other(3));
    seat(2)->m_bet = 800;
    other(2)->raise(800);
    EXPECT_EQ(at->m_lastBet, 800);
    seat(3)->m_bet = 200;
    other(3)->bigBlind();
    EXPECT_EQ(at->m_lastBet, 800) << "the blind came after a raise already seen";
    EXPECT_EQ(at->m_bb, 0);
}

TEST_F(PokerSeats, TheWinShowsItsNetAmountThenTheBalanceComesBack)
{
    dealt();
    auto* v = other(2);
    ASSERT_TRUE(v);
    poker->m_state = BVPokerStateFinish;
    seat(2)->m_placeState = BVPokerPlaceStateWin;
    seat(2)->m_win = 190000;
    seat(2)->m_betAll = 100000;
    seat(2)->m_gameBalance = 500000;
    v->drawWin();
    EXPECT_EQ(v->m_balance->text(), "+" + BVCommon::moneyFormatted3(90000)) << "the net win";
    EXPECT_TRUE(played("playPokerWinOther"));
    v->drawWinEnd(0, 1);
    run(500);
    EXPECT_EQ(v->plus().substr(0, 1), "+") << "still drawn before 0.75 s";
    run(400);
    EXPECT_EQ(v->m_balance->text().substr(0, BVCommon::moneyFormatted3(500000).size()),
              BVCommon::moneyFormatted3(500000));
}

// My own win: its sound by the amount (the big one from the table's full stack of 50 chips at
// 1.00 up), never the other seats' sound; the image after it (the still ring when several seats
// won, the chasing one for a lone winner, none for a win below my bets); my line keeps the win
// until the chips that fly to it have arrived, then shows my balance.
TEST_F(PokerSeats, MyWinSoundsByItsAmountAndMyBalanceComesBackAfterTheChips)
{
    struct Case {
        int64_t win, betAll;
        int32_t winners;
        const char* sound; // nullptr: no win sound
        bool image, after;
    };
    const Case cases[] = {
        {1900, 1000, 1, "playPokerWinSmall", true, false},
        {5000, 1000, 1, "playPokerWinBig", true, false},
        {8000, 3000, 2, "playPokerWinBig", false, true},
        {1500, 1000, 2, "playPokerWinSmall", false, true},
        {500, 1000, 1, nullptr, false, false},
    };
    poker->convention()->m_chipCount = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.win) + " of " + std::to_string(c.betAll) + ", winners " + std::to_string(c.winners));
        dealt();
        auto* v = me();
        ASSERT_TRUE(v);
        poker->m_state = BVPokerStateFinish;
        seat(1)->m_placeState = BVPokerPlaceStateWin;
        seat(1)->m_win = c.win;
        seat(1)->m_betAll = c.betAll;
        seat(1)->m_gameBalance = 480000;
        gameHost->recorded->played.clear();
        v->drawWin();
        EXPECT_FALSE(played("playPokerWinOther"));
        for (const char* s : {"playPokerWinSmall", "playPokerWinBig"})
            EXPECT_EQ(played(s), c.sound && std::string(c.sound) == s) << s;
        EXPECT_EQ(v->m_balance->text().substr(0, 1), "+");
        auto line = v->m_balance->node();
        const auto before = line->componentsInChildren<BVVPokerChipStack>(true).size();
        v->drawWinEnd(0, c.winners);
        EXPECT_EQ(v->m_win->activeSelf(), c.image);
        EXPECT_EQ(v->m_winAfter->activeSelf(), c.after);
        EXPECT_EQ(line->componentsInChildren<BVVPokerChipStack>(true).size() > before, c.win >= 100)
            << "what comes back to me flies to my line from the pot";
        run(500);
        EXPECT_EQ(v->m_balance->text().substr(0, 1), "+") << "the win stays until the chips arrive";
        run(400);
        EXPECT_EQ(v->m_balance->text().substr(0, BVCommon::moneyFormatted3(480000).size()),
                  BVCommon::moneyFormatted3(480000));
        poker->m_state = BVPokerStateShop;
        v->updateState();
        EXPECT_FALSE(v->m_win->activeSelf() || v->m_winAfter->activeSelf()) << "the next hand takes the images off";
    }
}

// Every seat's bet flies to its own spot beside the pot, ten apart from the next seat's.
TEST_F(PokerSeats, EachSeatsBetLandsBesideThePotAtItsOwnSpot)
{
    const Platform::BVVector2 pot{100.0f, 40.0f};
    // Three seats: x = pot + (3 - id) * 10 - 25.
    const std::pair<int32_t, float> cases[] = {{1, 95.0f}, {2, 85.0f}, {3, 75.0f}};
    for (auto [pid, x] : cases) {
        auto* v = dynamic_cast<BVVPokerSeat<Game::BVVGamePlace, IBVVPokerPlace>*>(seat(pid)->placePoker());
        auto* mine = dynamic_cast<BVVPokerSeat<Game::BVVGamePlaceMy, IBVVPokerPlaceMy>*>(seat(pid)->placePoker());
        const auto at = v ? v->betSpot(pot) : (mine ? mine->betSpot(pot) : Platform::BVVector2{});
        EXPECT_FLOAT_EQ(at.x, x) << "seat " << pid;
        EXPECT_FLOAT_EQ(at.y, pot.y) << "seat " << pid;
    }
}

TEST_F(PokerSeats, AnEmptySeatStandsHidden)
{
    auto* v = other(3);
    ASSERT_TRUE(v && v->node());
    EXPECT_TRUE(v->node()->activeSelf());
    auto user = seat(3)->m_user;
    seat(3)->m_user = nullptr;
    v->updateState();
    EXPECT_FALSE(v->node()->activeSelf());
    seat(3)->m_user = user;
    v->onPlayerEnter();
    EXPECT_TRUE(v->node()->activeSelf());
}

// Another seat's offer that comes between the seat view's making and its start: the start shows
// the turn clock as that first offer asked, and later starts of the seat leave the clock alone.
struct PokerSeatsBeforeTheirStart : PokerViews {
    PokerSeatsBeforeTheirStart()
    {
        runtime.setLocalize(shippedEnglishLocalize());
        controller->m_joinType = Game::BVAGame::playerType;
        controller->m_myPlace = 1;
        view->enterAsPlayer();
    }
    BVVPokerPlaceOther* other(int32_t pid) const { return dynamic_cast<BVVPokerPlaceOther*>(seat(pid)->placePoker()); }
    static bool clockShown(BVVPokerPlaceOther* v)
    {
        auto parent = v && v->m_timerTurn && v->m_timerTurn->node() ? v->m_timerTurn->node()->parent() : nullptr;
        return parent && parent->activeSelf();
    }
};

TEST_F(PokerSeatsBeforeTheirStart, TheFirstOfferSetsTheTurnClockAtTheStart)
{
    auto *offered = other(2), *withdrawn = other(3);
    ASSERT_TRUE(offered && withdrawn) << "the seat views exist before they start";
    ASSERT_TRUE(offered->m_timerTurn && withdrawn->m_timerTurn);
    offered->turnOfferShow(true);
    withdrawn->turnOfferShow(false);
    probe.step(2);
    EXPECT_TRUE(clockShown(offered)) << "the first offer came before the start";
    EXPECT_FALSE(clockShown(withdrawn));
    EXPECT_FALSE(offered->m_firstOffer) << "the first offer is used once";
    // A player who sits down again lays the seat out again; the running clock stays.
    offered->onPlayerEnter();
    EXPECT_TRUE(clockShown(offered));
    offered->turnOfferShow(false);
    EXPECT_FALSE(clockShown(offered));
}

TEST_F(PokerSeats, MyMovesAreRecordedOnMySeatARebuyDuringTheBettingIsNot)
{
    dealt();
    auto* v = me();
    auto* s = seat(1);
    ASSERT_TRUE(v);
    struct Case {
        void (*move)(BVVPokerPlaceMy&);
        int32_t bit;
    };
    for (auto k : {Case{[](BVVPokerPlaceMy& p) { p.check(); }, BVPokerActionCheck},
                   Case{[](BVVPokerPlaceMy& p) { p.bet(200); }, BVPokerActionBet},
                   Case{[](BVVPokerPlaceMy& p) { p.call(200); }, BVPokerActionCall},
                   Case{[](BVVPokerPlaceMy& p) { p.raise(400); }, BVPokerActionRaise},
                   Case{[](BVVPokerPlaceMy& p) { p.allin(900); }, BVPokerActionAllIn},
                   Case{[](BVVPokerPlaceMy& p) { p.fold(); }, BVPokerActionFold}}) {
        s->m_action = BVPokerActionNone;
        k.move(*v);
        EXPECT_EQ(s->m_action, k.bit);
    }
    // My folded cards stay before me.
    EXPECT_EQ(count(s->m_hand), 2);
    for (auto state : {BVPokerStateShop, BVPokerStateFinish}) {
        poker->m_state = state;
        for (auto op : {&BVVPokerPlaceMy::setCoins, &BVVPokerPlaceMy::resetCoins}) {
            s->m_action = BVPokerActionCall;
            (v->*op)();
            if (state == BVPokerStateShop)
                EXPECT_EQ(s->m_action, BVPokerActionCall);
            else
                EXPECT_NE(s->m_action, BVPokerActionCall);
        }
    }
}

TEST_F(PokerSeats, TheTablesOtherButtonsCarryRebuySitOutAndComeBack)
{
    auto* v = me();
    ASSERT_TRUE(v);
    auto label = [](const std::shared_ptr<Platform::BVButton>& b) {
        auto t = b->node()->componentInChildren<Platform::BVLabel>(true);
        return t ? t->text() : std::string();
    };
    auto b21 = table->m_button21, b22 = table->m_button22;
    v->enableSetCoinsButton();
    v->enableInWaitButton();
    EXPECT_TRUE(b21->node()->activeInHierarchy());
    EXPECT_EQ(label(b21), "Buy chips");
    EXPECT_EQ(label(b22), "Sit out");
    v->enableOutWaitButton();
    EXPECT_EQ(label(b22), "Play");
    v->enableFoldButton2();
    EXPECT_EQ(label(b21), "FOLD");
    v->disableAllButtons();
    EXPECT_FALSE(b21->node()->activeSelf());
    EXPECT_FALSE(b22->node()->activeSelf());
    EXPECT_EQ(v->m_b21, BVVPokerPlaceMy::Offer::None);
    // The auto-rebuy toggle stands in my badge; switched on while a rebuy is offered it buys.
    auto rebuy = table->m_toggleAutoRebuy;
    ASSERT_TRUE(rebuy && rebuy->node()->activeInHierarchy());
    v->enableSetCoinsButton();
    seat(1)->m_action = BVPokerActionNone;
    rebuy->setIsOn(true);
    EXPECT_TRUE(b21->node()->activeSelf()) << "no rebuy was offered";
    rebuy->setIsOn(false);
    seat(1)->m_action = BVPokerActionSetCoins;
    rebuy->setIsOn(true);
    EXPECT_FALSE(b21->node()->activeSelf()) << "bought at once";
}

// My offer may come before the queued deal: my cards lie before me at once, and the deal that
// follows adds none.
TEST_F(PokerSeats, AnOfferBeforeTheDealLaysMyCardsOnce)
{
    auto* v = me();
    ASSERT_TRUE(v);
    poker->m_state = BVPokerStateShop;
    poker->m_round = 1;
    seat(1)->m_placeState = BVPokerPlaceStateGame;
    seat(1)->m_cards = "12,25";
    ASSERT_EQ(count(seat(1)->m_hand), 0);
    v->turnOfferShow(true);
    run(100);
    EXPECT_EQ(count(seat(1)->m_hand), 2);
    EXPECT_TRUE(shown(v->handView()));
    v->getCardsFromDeck();
    run(1000);
    EXPECT_EQ(count(seat(1)->m_hand), 2);
}

// Entering mid-hand lays every seat's cards as the server lists them; a seat listed without
// cards gets none (an empty list is no card back).
TEST_F(PokerSeats, EnteringMidHandLaysNoCardForAnEmptyList)
{
    poker->m_state = BVPokerStateShop;
    poker->m_round = 2;
    for (int32_t pid : {1, 2, 3})
        seat(pid)->m_placeState = BVPokerPlaceStateGame;
    seat(1)->m_cards = "12,25";
    seat(2)->m_cards = "0,0";
    seat(3)->m_cards = "";
    enterAs(Game::BVAGame::playerType, 1);
    probe.step(2);
    EXPECT_EQ(count(seat(1)->m_hand), 2);
    EXPECT_EQ(count(seat(2)->m_hand), 2);
    EXPECT_EQ(count(seat(3)->m_hand), 0);
}

} // namespace
} // namespace BV::Test
