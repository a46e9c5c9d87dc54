// The Preference table view and its windows in a scene: the bid grid's usable buttons and its
// time-outs, votes that close unanswered, the whist-or-pass window by its answers, the discard
// with and without the automatic switch, the routing of taps and swipes, and the score sheet.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/preference/views/BVVPref.h"
#include "games/preference/views/BVVPrefModals.h"
#include "games/preference/views/BVVPrefPlace.h"
#include "games/preference/BVMPref.h"
#include "games/preference/BVMPrefConvention.h"

#include "game/cards/BVMCardSet.h"
#include "game/framework/BVMGameRoundResult.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Pref;
using Modal::BVVPrefBid;
using Modal::BVVPrefPulya;
using Modal::BVVPrefVote;
namespace Card = Game::Cards::Card;

// A Preference table of three: I (user 100) sit at seat 1 with the Preference table view.
struct PrefViews : BVGameViewFixture {
    std::shared_ptr<BVMPref> pref = std::make_shared<BVMPref>();
    std::shared_ptr<BVVPref> table;
    std::shared_ptr<Convention::BVMPrefConvention> convention = std::make_shared<Convention::BVMPrefConvention>("preference");

    PrefViews()
    {
        pref->m_convention = convention;
        seatTable<BVMPrefPlaceMy, BVMPrefPlace>(*this, *pref);
        table = mountTable<BVVPref>(*this, pref);
    }
    ~PrefViews() override
    {
        leaveTable(*this, *pref);
    }
    BVMPrefPlaceMy* my() const { return pref->seatMy(); }
    template <class T>
    std::shared_ptr<T> open() const
    {
        return std::dynamic_pointer_cast<T>(mgr->modalGet(T::ClassName));
    }
    static bool usable(const std::shared_ptr<Platform::BVButton>& b) { return b && b->interactable(); }
    std::shared_ptr<BVVPrefBid> bid(int32_t minBid, int32_t misere)
    {
        pref->m_state = BVPrefStateTorgovlya;
        table->showBidWindowForPlaceFromMinBidWithMisere(my(), minBid, misere);
        run(100);
        return open<BVVPrefBid>();
    }
    std::shared_ptr<BVVPrefBid> order(int32_t minOrder)
    {
        pref->m_state = BVPrefStateZakaz;
        my()->m_declarer = true;
        table->showOrderWindowForPlaceFromMinOrder(my(), minOrder);
        run(100);
        return open<BVVPrefBid>();
    }
    void enter()
    {
        controller->m_joinType = Game::BVAGame::playerType;
        controller->m_myPlace = 1;
        table->enterAsPlayer();
        probe.step();
    }
};

TEST_F(PrefViews, TheBidGridOpensByTheOffer)
{
    struct Case {
        int32_t minBid, misere;
        int32_t shown;
        bool misereOn, misereNoPrikupOn, arrows, bidOn;
    };
    for (auto k : std::initializer_list<Case>{
             {BVPrefOrderMisere, 0, BVPrefOrder9Pik, true, true, true, true},
             {BVPrefOrderMisereNoPrikup, 0, BVPrefOrder9NoPrikup, false, true, true, true},
             {BVPrefOrder7Pik, 2, BVPrefOrder7Pik, false, true, false, false},
             {BVPrefOrder7Pik, 1, BVPrefOrder7Pik, false, false, true, true},
         }) {
        auto d = bid(k.minBid, k.misere);
        ASSERT_TRUE(d) << k.minBid;
        EXPECT_EQ(d->m_bidValue, k.shown) << k.minBid;
        EXPECT_EQ(d->m_minBid, k.shown) << k.minBid;
        EXPECT_EQ(usable(d->m_buttonMisere), k.misereOn) << k.minBid << "/" << k.misere;
        EXPECT_EQ(usable(d->m_buttonMisereNoPrikup), k.misereNoPrikupOn) << k.minBid << "/" << k.misere;
        EXPECT_EQ(usable(d->m_buttonRangUp), k.arrows) << k.minBid << "/" << k.misere;
        EXPECT_EQ(usable(d->m_buttonBid), k.bidOn) << k.minBid << "/" << k.misere;
        EXPECT_TRUE(usable(d->m_buttonPass));
        EXPECT_FALSE(d->m_buttonExitWithout3);
        d->hideModal();
        run(100);
    }
}

// Pressing the arrows walks the grid and never below the minimum: 23 up to 29, suit down to 28,
// where rank down would give nine no trump (21).
TEST_F(PrefViews, TheArrowsStepTheShownBidWithinTheOffer)
{
    auto d = bid(BVPrefOrderMisereNoPrikup, 0);
    ASSERT_TRUE(d);
    d->onRangUpTouch();
    EXPECT_EQ(d->m_bidValue, BVPrefOrder10NoPrikup);
    d->onSuitDownTouch();
    EXPECT_EQ(d->m_bidValue, BVPrefOrder10);
    EXPECT_FALSE(usable(d->m_buttonRangDown));
    d->onRangDownTouch();
    EXPECT_EQ(d->m_bidValue, BVPrefOrder10);
    d->onSuitDownTouch();
    EXPECT_EQ(d->m_bidValue, BVPrefOrder10Cherv);
    EXPECT_EQ(d->m_bidRang->text(), "10");
    d->onSuitUpTouch();
    d->onSuitUpTouch();
    EXPECT_EQ(d->m_bidValue, BVPrefOrder10NoPrikup);
    d->onRangDownTouch();
    EXPECT_EQ(d->m_bidValue, BVPrefOrder9NoPrikup);
    EXPECT_GE(d->m_bidValue, d->m_minBid);
    EXPECT_TRUE(usable(d->m_buttonBid));
}

TEST_F(PrefViews, TheBidWindowPassesOnItsTimeOut)
{
    auto d = bid(BVPrefOrder6Pik, 0);
    ASSERT_TRUE(d);
    run(58000);
    EXPECT_TRUE(open<BVVPrefBid>());
    EXPECT_EQ(my()->m_order, BVPrefOrderNone);
    run(2500);
    EXPECT_FALSE(open<BVVPrefBid>());
    EXPECT_EQ(my()->m_order, 0); // a pass
}

TEST_F(PrefViews, TheContractWindowSendsTheShownContractOnItsTimeOut)
{
    auto d = order(BVPrefOrder7Pik);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->m_buttonExitWithout3);
    EXPECT_FALSE(usable(d->m_buttonExitWithout3)); // the table option is off
    d->onSuitUpTouch();
    run(61000);
    EXPECT_FALSE(open<BVVPrefBid>());
    EXPECT_EQ(my()->m_order, BVPrefOrder7Tref);
}

// At a misere contract no arrow is usable; the contract and the exit stay.
TEST_F(PrefViews, TheContractWindowAtAMisereKeepsItsBidAndExitOnly)
{
    convention->m_exitWithout3 = true;
    auto d = order(BVPrefOrderMisereNoPrikup);
    ASSERT_TRUE(d);
    for (const auto& b : {d->m_buttonRangUp, d->m_buttonRangDown, d->m_buttonSuitUp, d->m_buttonSuitDown})
        EXPECT_FALSE(usable(b));
    EXPECT_TRUE(usable(d->m_buttonBid));
    EXPECT_TRUE(usable(d->m_buttonExitWithout3));
}

TEST_F(PrefViews, AVoteClosesUnansweredOnItsTimeOut)
{
    pref->m_state = BVPrefStateWhist;
    table->showWhistOrPassWindowForPlaceWithVariants(my(), {"101", "100"});
    run(100);
    auto v = open<BVVPrefVote>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->m_voteType, BVVPrefVote::BVPrefVoteTypeWhistOrPass);
    run(61000);
    EXPECT_FALSE(open<BVVPrefVote>());
    EXPECT_FALSE(my()->m_whist);
    EXPECT_FALSE(my()->m_pass);
    EXPECT_FALSE(my()->m_halfWhist);
}

TEST_F(PrefViews, WhistOrPassOpensTheWindowOfItsAnswers)
{
    struct Case {
        std::vector<std::string> answers;
        bool stalingrad;
        int32_t buttons; // 0: nothing opens
    };
    pref->m_state = BVPrefStateWhist;
    for (const auto& k : std::vector<Case>{{{}, true, 0},
                                           {{"100"}, false, 0},
                                           {{"100"}, true, 1},
                                           {{"101", "100"}, false, 2},
                                           {{"101", "100", "102"}, false, 3},
                                           {{"101", "100", "102", "103"}, true, 0}}) {
        convention->m_stalingrad = k.stalingrad;
        table->showWhistOrPassWindowForPlaceWithVariants(my(), k.answers);
        run(100);
        auto v = open<BVVPrefVote>();
        EXPECT_EQ(v != nullptr, k.buttons > 0) << k.answers.size();
        if (!v)
            continue;
        EXPECT_EQ(v->m_button2 != nullptr, k.buttons >= 2);
        EXPECT_EQ(v->m_button3 != nullptr, k.buttons >= 3);
        v->hideModal();
        run(100);
    }
    // An answer goes through the seat: whist marks it.
    convention->m_stalingrad = false;
    table->showWhistOrPassWindowForPlaceWithVariants(my(), {"101", "100"});
    run(100);
    auto v = open<BVVPrefVote>();
    ASSERT_TRUE(v);
    v->onButton1Touch();
    run(100);
    EXPECT_FALSE(open<BVVPrefVote>());
    EXPECT_TRUE(my()->m_whist);
}

// A round's end closes the windows still open without an answer.
TEST_F(PrefViews, TheRoundEndClosesTheWindowsUnanswered)
{
    ASSERT_TRUE(bid(BVPrefOrder6Pik, 0));
    table->modalRoundEnd(Game::BVMGameRoundResult::result());
    run(61000);
    EXPECT_FALSE(open<BVVPrefBid>());
    EXPECT_EQ(my()->m_order, BVPrefOrderNone);
}


// The server moved for me: the open window closes unanswered and its time-out sends nothing.
TEST_F(PrefViews, AMoveMadeForMeClosesTheOpenWindowUnanswered)
{
    ASSERT_TRUE(bid(BVPrefOrder6Pik, 0));
    table->closeWindowsForPlace(my());
    run(61000);
    EXPECT_FALSE(open<BVVPrefBid>());
    EXPECT_EQ(my()->m_order, BVPrefOrderNone) << "no pass was made by the window's time-out";
}

TEST_F(PrefViews, TheDiscardGoesByItselfOnlyWithTheSwitchOn)
{
    for (bool autoOn : {true, false}) {
        enter();
        pref->onClear();
        auto hand = my()->m_hand;
        Card::BVMCardSet::set("1,2,3,4")->move(nullptr, hand);
        pref->m_state = BVPrefStateSnos;
        my()->m_declarer = true;
        ASSERT_TRUE(table->m_auto);
        table->m_auto->setIsOn(autoOn);
        table->onCardClick(hand->cardFind(1));
        EXPECT_EQ(pref->m_lineField->cardCountNoGap(), 1);
        // A tap on a laid card takes it back.
        table->onCardClick(pref->m_lineField->cardFind(1));
        EXPECT_EQ(pref->m_lineField->cardCountNoGap(), 0);
        table->onCardClick(hand->cardFind(1));
        table->onCardSwipe(hand->cardFind(2), Game::BVVGame::BVVSwipeUp);
        run(100);
        if (autoOn) {
            run(1200);
            EXPECT_EQ(pref->m_trash->cardCountNoGap(), 2) << autoOn;
            EXPECT_EQ(pref->m_lineField->cardCountNoGap(), 0);
            EXPECT_FALSE(open<BVVPrefVote>());
        } else {
            EXPECT_EQ(pref->m_trash->cardCountNoGap(), 0);
            EXPECT_EQ(pref->m_lineField->cardCountNoGap(), 2);
            auto v = open<BVVPrefVote>();
            ASSERT_TRUE(v);
            EXPECT_EQ(v->m_voteType, BVVPrefVote::BVPrefVoteTypeReturnSnos);
            // A third card never enters the line field.
            table->onCardClick(hand->cardFind(3));
            EXPECT_EQ(pref->m_lineField->cardCountNoGap(), 2);
            // Take both back.
            v->onButton2Touch();
            run(1000);
            EXPECT_EQ(pref->m_lineField->cardCountNoGap(), 0);
            EXPECT_EQ(hand->cardCountNoGap(), 4);
        }
        pref->m_state = BVPrefStateNone;
        pref->m_trash->cleanImmediate();
        hand->cleanImmediate();
    }
}

// The switch's panel shows only while my seat discards.
TEST_F(PrefViews, TheAutoPanelShowsOnlyInTheDiscard)
{
    enter();
    ASSERT_TRUE(table->m_autoGO);
    EXPECT_FALSE(table->m_autoGO->activeSelf());
    pref->m_state = BVPrefStateSnos;
    probe.step();
    EXPECT_TRUE(table->m_autoGO->activeSelf());
    pref->m_state = BVPrefStateGame;
    probe.step();
    EXPECT_FALSE(table->m_autoGO->activeSelf());
}

// In trick play a tap on the passer's open card plays it through the pass seat; a swipe plays
// it only sideways in portrait (the fixture's orientation), not downwards.
TEST_F(PrefViews, ThePassersOpenHandPlaysThroughThePassSeat)
{
    auto* passer = pref->seatById(2);
    passer->m_hand->m_nullify = false; // the open hand shows its ids
    Card::BVMCardSet::set("9,10")->move(nullptr, passer->m_hand);
    ASSERT_TRUE(passer->m_hand->cardFind(9));
    passer->m_pass = true;
    my()->m_whist = true;
    pref->m_gameType = BVPrefGameTypeOpen;
    pref->m_state = BVPrefStateGame;
    ASSERT_EQ(pref->getPassPlace(), passer);
    table->onCardSwipe(passer->m_hand->cardFind(9), Game::BVVGame::BVVSwipeDown);
    EXPECT_EQ(pref->m_roundField->cardCountNoGap(), 0);
    table->onCardSwipe(passer->m_hand->cardFind(9), Game::BVVGame::BVVSwipeLeft);
    EXPECT_EQ(pref->m_roundField->cardCountNoGap(), 1);
    pref->m_roundField->cleanImmediate();
    table->onCardClick(passer->m_hand->cardFind(10));
    EXPECT_EQ(pref->m_roundField->cardCountNoGap(), 1);
}

TEST_F(PrefViews, TheScoreSheetHasOneButtonAndIsBuiltAgainAfterClosing)
{
    enter();
    table->onEnterAsWatcher(); // a later entry keeps the one button
    auto place = table->m_gameLayer->find("PulyaButtonPlace");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->childCount(), 1u);
    auto* seat = my();
    seat->m_mountain = 12;
    seat->m_whistLeft = 4;
    table->pulyaCreate();
    run(100);
    auto sheet = open<BVVPrefPulya>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->m_pulyaDlina->text(), "10");
    const auto& d = sheet->m_cells[0][0];
    EXPECT_EQ(d[0]->text(), "");
    EXPECT_EQ(d[1]->text(), "12");
    EXPECT_EQ(d[2]->text(), "4");
    EXPECT_EQ(d[3]->text(), "");
    EXPECT_EQ(d[1]->color(), (Platform::BVColor{0.17f, 0.70f, 0.80f, 1.0f}));
    // It does not follow the seat between refreshes.
    seat->m_mountain = 20;
    run(100);
    EXPECT_EQ(d[1]->text(), "12");
    table->onRoundEnd(nullptr);
    EXPECT_EQ(d[1]->text(), "20");
    // Pressing again redraws the same sheet; closing and pressing builds a new one.
    table->pulyaCreate();
    run(100);
    EXPECT_EQ(open<BVVPrefPulya>(), sheet);
    sheet->onButtonCloseTouch();
    run(100);
    EXPECT_FALSE(table->m_pulya);
    convention->m_pulyaDlina = 20;
    table->pulyaCreate();
    run(100);
    auto again = open<BVVPrefPulya>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, sheet);
    EXPECT_EQ(again->m_pulyaDlina->text(), "20");
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// The seat view writes the rules' label: a pass as text, a suit contract as rank and suit on the
// contract widget instead of the order label.
TEST_F(PrefViews, TheSeatViewShowsPassTextOrTheContract)
{
    auto seatNode = node("Seat", gamePlace, 200.0f, 150.0f);
    auto v = seatNode->addComponent<Place::BVVPrefPlace>();
    auto label = [&](const char* name) { return node(name, seatNode, 60.0f, 20.0f)->addComponent<Platform::BVLabel>(); };
    v->m_scoreGameLabel = label("Game");
    v->m_scoreRoundLabel = label("Round");
    v->m_scoreOrderLabel = label("Order");
    auto* seat = pref->seatById(2);
    v->setModel(pref->m_places[1]);
    v->create();
    adapter->roundRun = true;
    pref->m_state = BVPrefStateTorgovlya;
    seat->m_order = BVPrefOrder7Buben;
    v->updatePref();
    ASSERT_TRUE(v->m_roundZakaz);
    EXPECT_FALSE(v->m_scoreOrderLabel->node()->activeSelf());
    EXPECT_TRUE(v->m_roundZakaz->node()->activeSelf());
    EXPECT_EQ(v->m_roundZakaz->text(), "7\u2666");
    seat->m_order = 0;
    v->updatePref();
    EXPECT_TRUE(v->m_scoreOrderLabel->node()->activeSelf());
    EXPECT_FALSE(v->m_roundZakaz->node()->activeSelf());
    EXPECT_EQ(v->m_scoreOrderLabel->text(), v->localizable("pref.game.place_pass", ""));
    adapter->roundRun = false;
    v->updatePref();
    EXPECT_FALSE(v->m_scoreOrderLabel->node()->activeSelf());
}

} // namespace
} // namespace BV::Test
