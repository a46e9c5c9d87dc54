// The Thousand table view and its dialogs in a scene: the bid stepping, the periods and the
// time-outs, the round end that closes a dialog unanswered, and the taps and swipes on cards.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/thousand/views/BVVTysacha.h"
#include "games/thousand/views/BVVTysachaModals.h"
#include "games/thousand/views/BVVTysachaPlace.h"
#include "games/thousand/BVMTysacha.h"

#include "game/framework/BVMGameRoundResult.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Tysacha;
using Game::Tysacha::Modal::BVVTysachaBet;
using Game::Tysacha::Modal::BVVTysachaPass;
using Game::Tysacha::Modal::BVVTysachaRedeal;
namespace Card = Game::Cards::Card;

// A Thousand table of three: I (user 100) sit at seat 1 with the Thousand table view.
struct TysachaViews : BVGameViewFixture {
    std::shared_ptr<BVMTysacha> tys = std::make_shared<BVMTysacha>();
    std::shared_ptr<BVVTysacha> table;

    TysachaViews()
    {
        seatTable<Place::BVMTysachaPlaceMy, Place::BVMTysachaPlace>(*this, *tys);
        // Between the clocks' starts the seats count their full budgets (300 + 20 s).
        table = mountTable<BVVTysacha>(*this, tys);
    }
    ~TysachaViews() override
    {
        leaveTable(*this, *tys);
    }
    Place::BVMTysachaPlaceMy* my() const { return tys->seatMy(); }
    template <class T>
    std::shared_ptr<T> open() const
    {
        return std::dynamic_pointer_cast<T>(mgr->modalGet(T::ClassName));
    }
    // Shown and taking presses (a stepping button at its limit stays, drawn disabled).
    static bool shown(const std::shared_ptr<Platform::BVButton>& b)
    {
        return b && b->node()->activeSelf() && b->interactable();
    }
    // Shows the bid dialog for my seat in `stage`, and lets it come up.
    std::shared_ptr<BVVTysachaBet> bid(int32_t stage, int32_t lo, int32_t hi, int32_t step)
    {
        tys->m_stage = stage;
        if (stage == BVMTysacha::stageStavka)
            table->showBetChange(my(), lo, hi, step);
        else
            table->showBetMake(my(), lo, hi, step);
        run(100);
        return open<BVVTysachaBet>();
    }
};

TEST_F(TysachaViews, TwentyPlusPressesStepTheBidFromLowestToHighest)
{
    auto d = bid(BVMTysacha::stageTorg, 100, 300, 10);
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->isShowModal());
    EXPECT_FALSE(d->isBetChange());
    EXPECT_EQ(d->m_bet->text(), "100");
    EXPECT_EQ(d->m_betMinusStep->text(), "-10");
    EXPECT_EQ(d->m_betPlusStep->text(), "+10");
    EXPECT_FALSE(shown(d->m_buttonMinus));
    EXPECT_TRUE(shown(d->m_buttonPlus));
    for (int i = 0; i < 20; ++i)
        d->onButtonPlusTouch();
    EXPECT_EQ(d->m_bet->text(), "300");
    EXPECT_TRUE(shown(d->m_buttonMinus));
    EXPECT_FALSE(shown(d->m_buttonPlus));
    d->onButtonPlusTouch();
    EXPECT_EQ(d->m_bet->text(), "300");
    d->onButtonMinusTouch();
    EXPECT_EQ(d->m_bet->text(), "290");
    EXPECT_TRUE(shown(d->m_buttonPlus));
}

// The limits beside the bid read their caption and number only ("Lowest" over "100"); the step
// reads on the button that takes it ("-10", "+10").
TEST_F(TysachaViews, TheStepReadsOnItsButtonNotBesideTheLimits)
{
    auto d = bid(BVMTysacha::stageTorg, 100, 300, 10);
    ASSERT_TRUE(d);
    const std::pair<std::shared_ptr<Platform::BVLabel>, std::shared_ptr<Platform::BVButton>> steps[] = {
        {d->m_betMinusStep, d->m_buttonMinus}, {d->m_betPlusStep, d->m_buttonPlus}};
    for (const auto& [label, button] : steps) {
        bool onButton = false;
        for (auto n = label->node(); n && !onButton; n = n->parent())
            onButton = n == button->node();
        EXPECT_TRUE(onButton) << label->text() << " reads beside the limits";
    }
    for (const auto& value : {d->m_betMin, d->m_betMax}) {
        std::string column;
        for (auto& l : value->node()->parent()->componentsInChildren<Platform::BVLabel>(false))
            column += "[" + l->text() + "]";
        EXPECT_EQ(column.find_first_of("+-"), std::string::npos) << column;
    }
}

TEST_F(TysachaViews, SteppingButtonsShowOnlyWhileTheirStepStaysInside)
{
    struct Case {
        int32_t lo, hi, step;
        bool minus, plus;
    };
    for (auto k : std::initializer_list<Case>{{120, 120, 10, false, false}, // lowest equals highest
                                              {100, 300, 0, false, false},  // a step below 1
                                              {100, 300, -10, false, false},
                                              {100, 105, 10, false, false},
                                              {100, 110, 10, false, true}}) {
        auto d = bid(BVMTysacha::stageTorg, k.lo, k.hi, k.step);
        ASSERT_TRUE(d);
        EXPECT_EQ(shown(d->m_buttonMinus), k.minus) << k.lo << " " << k.hi << " " << k.step;
        EXPECT_EQ(shown(d->m_buttonPlus), k.plus) << k.lo << " " << k.hi << " " << k.step;
        d->onButtonPlusTouch();
        d->onButtonMinusTouch();
        if (!k.plus) {
            EXPECT_EQ(d->m_bet->text(), std::to_string(k.lo));
        }
        d->hideModal();
        run(100);
    }
}

// The period is the seat's total time, 60 s at most; the time-out answers by itself.
TEST_F(TysachaViews, TheBidDialogTimesOutWithAPassWithinItsPeriod)
{
    auto d = bid(BVMTysacha::stageTorg, 100, 300, 10);
    ASSERT_TRUE(d);
    d->onButtonPlusTouch();
    run(58000);
    EXPECT_TRUE(d->isShowModal());
    EXPECT_FALSE(my()->m_bidPasser);
    run(2500);
    EXPECT_FALSE(open<BVVTysachaBet>());
    EXPECT_TRUE(my()->m_bidPasser);
    EXPECT_EQ(my()->m_scoreOrder, 0);
}

TEST_F(TysachaViews, AShortTotalTimeGivesAShortDialog)
{
    auto place = my()->m_place;
    place->m_turnTime = 4;
    place->m_gameTime = 6;
    auto d = bid(BVMTysacha::stageTorg, 100, 300, 10);
    ASSERT_TRUE(d);
    run(9500);
    EXPECT_TRUE(open<BVVTysachaBet>());
    run(1000);
    EXPECT_FALSE(open<BVVTysachaBet>());
}

// The bet change times out with the bid stepped to, not the lowest; its pass keeps the lowest.
TEST_F(TysachaViews, TheBetChangeSendsTheSteppedBidOnItsTimeOut)
{
    my()->m_mayRaspisat = false;
    auto d = bid(BVMTysacha::stageStavka, 120, 300, 10);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isBetChange());
    EXPECT_FALSE(shown(d->m_buttonRaspisat));
    d->onButtonPlusTouch();
    d->onButtonPlusTouch();
    run(61000);
    EXPECT_FALSE(open<BVVTysachaBet>());
    EXPECT_EQ(my()->m_scoreOrder, 140);
    EXPECT_TRUE(my()->m_bidWinner);
    EXPECT_FALSE(my()->m_raspisal);
}

TEST_F(TysachaViews, TheBetChangePassKeepsTheLowestAndTheWriteOffNeedsTheRight)
{
    my()->m_mayRaspisat = true;
    auto d = bid(BVMTysacha::stageStavka, 120, 300, 10);
    ASSERT_TRUE(d);
    EXPECT_TRUE(shown(d->m_buttonRaspisat));
    d->onButtonPlusTouch();
    d->onButtonPassTouch();
    run(100);
    EXPECT_FALSE(open<BVVTysachaBet>());
    EXPECT_EQ(my()->m_scoreOrder, 120);
    EXPECT_FALSE(my()->m_bidPasser);
    auto again = bid(BVMTysacha::stageStavka, 120, 300, 10);
    ASSERT_TRUE(again);
    again->onButtonRaspisatTouch();
    EXPECT_TRUE(my()->m_raspisal);
}

TEST_F(TysachaViews, PassAndRedealDialogsAnswerOnTheirTimeOut)
{
    tys->m_stage = BVMTysacha::stageTorg;
    table->showPass(my());
    run(100);
    ASSERT_TRUE(open<BVVTysachaPass>());
    run(61000);
    EXPECT_FALSE(open<BVVTysachaPass>());
    EXPECT_TRUE(my()->m_bidPasser);

    tys->m_stage = BVMTysacha::stagePrikup;
    my()->m_mayPeresdat = true;
    table->showRedeal(my());
    run(200);
    auto r = open<BVVTysachaRedeal>();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->isShowModal());
    run(61000);
    EXPECT_FALSE(open<BVVTysachaRedeal>());
    EXPECT_TRUE(my()->m_peresdal);
}

TEST_F(TysachaViews, ARoundEndClosesTheOpenDialogWithoutAnAnswer)
{
    auto d = bid(BVMTysacha::stageTorg, 100, 300, 10);
    ASSERT_TRUE(d);
    table->modalRoundEnd(Game::BVMGameRoundResult::result());
    run(61000);
    EXPECT_FALSE(open<BVVTysachaBet>());
    EXPECT_FALSE(my()->m_bidPasser);
    EXPECT_EQ(my()->m_scoreOrder, 0);
}

// In the talon stage a tap lays a card and gives both away once two lie there, a swipe down
// takes one back; taps in the bidding do nothing.
TEST_F(TysachaViews, TapsAndSwipesOnCardsChooseTheSeatsAction)
{
    auto hand = my()->m_hand;
    Card::BVMCardSet::set("22,23,24,25")->move(nullptr, hand);
    tys->m_stage = BVMTysacha::stageTorg;
    table->onCardClick(hand->cardFind(22));
    EXPECT_EQ(tys->m_field->cardCountNoGap(), 0);

    tys->m_stage = BVMTysacha::stagePrikup;
    table->onCardClick(hand->cardFind(22));
    EXPECT_EQ(tys->m_field->cardCountNoGap(), 1);
    // A tap on the one field card alone does nothing; a swipe down takes it back.
    table->onCardClick(tys->m_field->cardFind(22));
    EXPECT_EQ(tys->m_field->cardCountNoGap(), 1);
    table->onCardSwipe(tys->m_field->cardFind(22), Game::BVVGame::BVVSwipeDown);
    EXPECT_EQ(tys->m_field->cardCountNoGap(), 0);
    EXPECT_TRUE(hand->cardFind(22));
    // Left and right swipes do nothing; up is a tap.
    table->onCardSwipe(hand->cardFind(23), Game::BVVGame::BVVSwipeLeft);
    EXPECT_EQ(tys->m_field->cardCountNoGap(), 0);
    table->onCardSwipe(hand->cardFind(23), Game::BVVGame::BVVSwipeUp);
    table->onCardClick(hand->cardFind(24));
    // Both went: the first laid to the next seat, the second to the previous one.
    EXPECT_EQ(tys->m_field->cardCountNoGap(), 0);
    EXPECT_EQ(tys->seatById(2)->m_hand->cardCountNoGap(), 1);
    EXPECT_EQ(tys->seatById(3)->m_hand->cardCountNoGap(), 1);
    EXPECT_EQ(hand->toString().find("23"), std::string::npos);
}

TEST_F(TysachaViews, TheGoldenPanelShowsOnlyInAGoldenRound)
{
    controller->m_joinType = Game::BVAGame::playerType;
    controller->m_myPlace = 1;
    table->enterAsPlayer();
    probe.step();
    ASSERT_TRUE(table->m_gameLayer);
    ASSERT_TRUE(table->m_gameLayer->find("ZolotoyPanel")) << "layer " << table->m_gameLayer->name();
    ASSERT_TRUE(table->m_zolotoyPanel);
    EXPECT_FALSE(table->m_zolotoyPanel->activeSelf());
    // The seats are the Thousand seat views, mine the own one.
    ASSERT_EQ(table->m_places.size(), 3u);
    for (const auto& [id, seat] : table->m_places) {
        EXPECT_TRUE(std::dynamic_pointer_cast<IBVVTysachaPlace>(seat)) << id;
        EXPECT_EQ(std::dynamic_pointer_cast<Place::BVVTysachaPlaceMy>(seat) != nullptr, id == 1) << id;
    }
    tys->m_goldenKon = true;
    table->onRoundBegin(true);
    EXPECT_TRUE(table->m_zolotoyPanel->activeSelf());
    table->onRoundEnd(nullptr);
    EXPECT_FALSE(table->m_zolotoyPanel->activeSelf());
}

// The seat labels by the table's rule: game, round, stage and the seat's marks.
TEST_F(TysachaViews, SeatLabelsFollowTheGameTheRoundAndTheMarks)
{
    auto seatNode = node("Seat", gamePlace, 200.0f, 150.0f);
    auto v = seatNode->addComponent<Place::BVVTysachaPlace>();
    auto label = [&](const char* name) { return node(name, seatNode, 60.0f, 20.0f)->addComponent<Platform::BVLabel>(); };
    v->m_scoreGameLabel = label("Game");
    v->m_scoreRoundLabel = label("Round");
    v->m_scoreOrderLabel = label("Order");
    v->m_gamePalka = label("Palka");
    v->m_gameBochka = label("Bochka");
    v->m_roundBochka = label("RoundBochka");
    v->m_roundVzatka = label("Vzatka");
    v->m_roundBochkaPanel = node("RoundBochkaPanel", seatNode, 60.0f, 20.0f);
    auto* seat = tys->seatById(2);
    v->setModel(tys->m_places[1]);
    v->create();
    const std::string pass = v->localizable("tysacha.game.place_pass");
    auto on = [](const std::shared_ptr<Platform::BVLabel>& l) { return l->node()->activeSelf(); };
    struct Case {
        const char* name;
        bool game, round;
        int32_t stage;
        bool winner, passer;
        int32_t roundBochka;
        bool orderShown;
        std::string order;
        bool vzatka, attempt;
    };
    const Case cases[] = {
        {"no game", false, false, BVMTysacha::stageNone, false, false, 1, false, "", false, false},
        {"bidding, no mark", true, true, BVMTysacha::stageTorg, false, false, 0, true, "", true, false},
        {"holds the bid", true, true, BVMTysacha::stageTorg, true, false, 0, true, "120", true, false},
        {"talon, not the holder", true, true, BVMTysacha::stagePrikup, false, false, 0, true, pass, true, false},
        {"passed", true, true, BVMTysacha::stageStavka, false, true, 0, true, pass, true, false},
        {"passed, in play", true, true, BVMTysacha::stageKon, false, true, 2, false, pass, true, true},
        {"between rounds on the barrel", true, false, BVMTysacha::stageNone, false, false, 1, false, "", false, true},
    };
    for (const auto& k : cases) {
        adapter->gameRun = k.game;
        adapter->roundRun = k.round;
        tys->m_stage = k.stage;
        seat->m_scoreOrder = 120;
        seat->m_bidWinner = k.winner;
        seat->m_bidPasser = k.passer;
        seat->m_roundBochka = k.roundBochka;
        seat->m_scoreGame = 340;
        v->updateTysacha();
        EXPECT_EQ(on(v->m_scoreGameLabel), k.game) << k.name;
        EXPECT_FALSE(on(v->m_scoreRoundLabel)) << k.name; // the game option is off
        EXPECT_EQ(on(v->m_scoreOrderLabel), k.orderShown) << k.name;
        if (k.orderShown) {
            EXPECT_EQ(v->m_scoreOrderLabel->text(), k.order) << k.name;
        }
        EXPECT_EQ(on(v->m_gamePalka), k.game) << k.name;
        EXPECT_EQ(on(v->m_gameBochka), k.game) << k.name;
        EXPECT_EQ(on(v->m_roundBochka), k.attempt) << k.name;
        EXPECT_EQ(v->m_roundBochkaPanel->activeSelf(), k.attempt) << k.name;
        EXPECT_EQ(on(v->m_roundVzatka), k.vzatka) << k.name;
        if (k.game) {
            EXPECT_EQ(v->m_scoreGameLabel->text(), "340") << k.name;
        }
    }
}

} // namespace
} // namespace BV::Test
