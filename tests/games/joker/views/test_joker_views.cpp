// The Joker table view in a scene: its windows' periods and answers, the tip of a declared
// joker, the round end that closes an open window, a played card from a tap, the seat labels.
#include "tests/games/joker/views/BVJokerViewFixture.h"

#include "game/cards/views/BVVCard.h"
#include "game/cards/hands/BVVCardHand.h"
#include "game/framework/BVMGameRoundResult.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Joker;
using Modal::BVVJokerBet;
using Modal::BVVJokerJoker;
using Modal::BVVJokerTrump;

using JokerViews = BVJokerViewFixture;

// The window's life is the place's game time plus turn time in seconds, capped at 60. With 25 and
// 10 it is still up at 34.5 s and gone by 36 s; with 300 and 20 the sum is 320, yet it is up at
// 59.5 s and gone by 61 s.
TEST_F(JokerViews, TheBidWindowStaysUpForTheSeatsTimeAtMostAMinute)
{
    struct Case {
        int32_t game, turn;
        int64_t up, gone;
    };
    for (auto k : std::initializer_list<Case>{{25, 10, 34500, 1500}, {300, 20, 59500, 1500}}) {
        my()->m_place->m_gameTime = k.game;
        my()->m_place->m_turnTime = k.turn;
        joker->m_state = BVMJoker::stateAuction;
        table->showBetMake(my(), 0, 3, -1);
        run(k.up);
        ASSERT_TRUE(open<BVVJokerBet>()) << k.game;
        run(k.gone);
        EXPECT_FALSE(open<BVVJokerBet>()) << k.game;
    }
}

// A null seat opens nothing. The two closers are tried on different windows: the round end on the
// trump window, the game end on the one for a joker played later.
TEST_F(JokerViews, WindowsOpenOnlyForTheOwnSeatAndCloseUnansweredAtTheRoundEnd)
{
    joker->m_state = BVMJoker::stateDeal;
    table->showTrump(nullptr);
    run(100);
    EXPECT_FALSE(open<BVVJokerTrump>());
    table->showTrump(my());
    run(100);
    ASSERT_TRUE(open<BVVJokerTrump>());
    table->modalRoundEnd(Game::BVMGameRoundResult::result());
    run(100);
    EXPECT_FALSE(open<BVVJokerTrump>());

    joker->m_state = BVMJoker::stateGame;
    table->showJokerAdd(my());
    run(100);
    // This window is looked up under the BVVJokerAdd name but read as a BVVJokerJoker, so the name
    // has to be passed both here and when checking that it closed.
    auto add = open<BVVJokerJoker>(Modal::BVVJokerAdd::ClassName);
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->m_titleHigh) << "a joker played later only takes or gives";
    table->modalGameEnd(nullptr);
    run(100);
    EXPECT_FALSE(open<BVVJokerJoker>(Modal::BVVJokerAdd::ClassName));
}

TEST_F(JokerViews, ATipAskedBeforeTheTableIsBuiltShowsOnEntry)
{
    table->showJokerTip(10);
    EXPECT_FALSE(table->m_tip);
    seated();
    ASSERT_TRUE(table->m_tip);
    // The key is also passed as the fallback text.
    EXPECT_EQ(table->m_tip->text(), table->localizable("joker.game.joker_10", "joker.game.joker_10"));
    table->showJokerTip(77);
    EXPECT_EQ(table->m_tip->text(), "joker.game.joker_77") << "a code without a text shows its key";
    table->hideJokerTip();
    // The hide is not immediate: the old text still stands after 900 ms and is cleared by 1200 ms.
    run(900);
    EXPECT_EQ(table->m_tip->text(), "joker.game.joker_77");
    run(300);
    EXPECT_EQ(table->m_tip->text(), "");
}

// Card 5 is the joker and is offered together with 44, while 52 stays in the hand unoffered.
TEST_F(JokerViews, ATapOnAnOfferedCardPlaysItAndAJokerAsksHowItPlays)
{
    seated();
    auto* hand = dynamic_cast<Game::Cards::Card::BVVCardHand*>(my()->m_hand->view().get());
    ASSERT_TRUE(hand) << "the own seat has an interactive hand";
    ASSERT_TRUE(std::dynamic_pointer_cast<Game::Cards::Card::IBVVCardProperties>(my()->m_hand->view()));
    my()->offerCards(0.0f, my()->m_hand->cardsFind("5,44"));
    run(100);

    ASSERT_EQ(my()->m_hand->cardCount(), 5);

    // The view is found by its model's id, so the test does not depend on the order of the hand's
    // pieces.
    std::shared_ptr<Game::Cards::Card::BVVCard> joker5;
    for (const auto& c : hand->livePieces())
        if (c && c->model() && c->model()->id() == 5)
            joker5 = c;
    ASSERT_TRUE(joker5);
    EXPECT_GT(joker5->node()->lossyScale().x, 0.0f) << "the hand's cards are drawn at a size";
    EXPECT_TRUE(joker5->m_active) << "the offer lit the card in the real hand";
    for (const auto& c : hand->livePieces())
        if (c->model()->id() == 52) {
            EXPECT_FALSE(c->m_active) << "a card not offered takes no touch";
        }
    table->onClick(static_cast<Views::BVVObject*>(joker5.get()));
    run(100);
    // An empty field reads as id 0, so a card that was not played fails the comparison instead of
    // dereferencing null.
    EXPECT_EQ(joker->fieldCardAt(0) ? joker->fieldCardAt(0)->id() : 0, 5);
    EXPECT_TRUE(open<BVVJokerJoker>()) << "a joker leading the trick asks how it plays";
}

TEST_F(JokerViews, SeatLabelsShowScoresAndAnEmptyBidUntilOneIsMade)
{
    seated();
    auto* seat = joker->seatAt(1);
    auto v = std::dynamic_pointer_cast<Place::BVVJokerPlace>(seat->view());
    ASSERT_TRUE(v);
    // A bid of -1 stands for none made. The field is written directly, so the label is read only
    // after updateJoker.
    seat->m_scoreOrder = -1;
    seat->setScoreGame(250);
    v->updateJoker();
    ASSERT_TRUE(v->m_scoreOrderLabel);
    EXPECT_EQ(v->m_scoreOrderLabel->text(), "");
    EXPECT_EQ(v->m_scoreGameLabel->text(), "250");
    seat->m_scoreOrder = 2;
    v->updateJoker();
    EXPECT_EQ(v->m_scoreOrderLabel->text(), "2");
}

} // namespace
} // namespace BV::Test
