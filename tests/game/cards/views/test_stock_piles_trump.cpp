// The stock view, the discard and trick piles and the trump indicator.
#include "BVCardViewsFixture.h"

#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using StockPilesTrump = BVCardViewsFixture;
using Card::BVMCardDeck;

// The stock holds its backs by weak pointer, so an expired one is skipped, and a back that is
// switched off is not counted.
int backsShown(const Card::BVVCardDeck& d)
{
    int n = 0;
    for (auto& b : d.m_cardViews)
        if (auto v = b.lock(); v && v->node()->activeSelf())
            ++n;
    return n;
}

struct Stock {
    std::shared_ptr<BVMCardDeck> model;
    std::shared_ptr<Card::BVVCardDeck> view;
};

// The model is filled before the view is built, so the view starts from a full stock and no draw
// events come into play.
Stock stock(StockPilesTrump& f, int32_t size)
{
    Stock s;
    s.model = BVMCardDeck::deck(size);
    s.model->fill(size);
    s.view = Card::BVVCardDeck::deck(s.model, f.table, "deck");
    return s;
}

TEST_F(StockPilesTrump, TheStackShowsUpToThreeBacks)
{
    auto s = stock(*this, 36);
    ASSERT_TRUE(s.view);
    EXPECT_EQ(s.view->node()->parent()->name(), "Deck");
    struct Case {
        int drawnTo;
        int backs;
    };
    auto hand = Card::BVMCardHand::hand();
    int drawn = 0;
    // drawnTo is a running total, and the inner loop draws just the difference. The stack shows
    // the smaller of three and the cards left: after 33 of 36 there are still three backs, after
    // 34 two.
    for (const Case& c : std::initializer_list<Case>{{0, 3}, {33, 3}, {34, 2}, {35, 1}, {36, 0}}) {
        for (; drawn < c.drawnTo; ++drawn)
            s.model->cards().back()->move(s.model, hand);
        EXPECT_EQ(backsShown(*s.view), c.backs) << c.drawnTo;
    }
    // Every drawn card got a face-down view of its own.
    for (const auto& card : hand->cards())
        EXPECT_TRUE(card->view() && card->view()->disclosed());
}

TEST_F(StockPilesTrump, ARefillOnlyRedrawsTheStack)
{
    auto s = stock(*this, 36);
    // Counts the card views under the table, switched-off ones included, so a back that was hidden
    // rather than destroyed still counts.
    const size_t before = table->componentsInChildren<Card::BVVCard>(true).size();
    // Filling with 2 leaves two backs on. The third is switched off, and no view is made or
    // removed, unlike a draw, which makes one per card.
    s.model->fill(2);
    EXPECT_EQ(backsShown(*s.view), 2);
    EXPECT_EQ(table->componentsInChildren<Card::BVVCard>(true).size(), before);
}

TEST_F(StockPilesTrump, DelayedDrawsMakeTheirViewsAtOnceAndShrinkTheStackWhenDue)
{
    auto s = stock(*this, 3);
    auto hand = Card::BVMCardHand::hand();
    auto& ctr = Game::Cards::BVVPieceCounters<Card::BVVCardViewKind>::current().deck;
    // Worked out before the draws, because ctr is a reference and moves on with each one. The
    // three events are then first, first + 1 and first + 2.
    const int32_t first = ctr + 1;
    const float delays[] = {0.1f, 0.2f, 0.3f};
    std::vector<std::shared_ptr<Card::BVMCard>> drawn;
    for (float d : delays) {
        // Read anew each round, since every move takes the last card off the model's list at once.
        auto card = s.model->cards().back();
        card->move(s.model, hand, d);
        drawn.push_back(card);
    }
    for (auto& c : drawn)
        EXPECT_TRUE(c->view());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(s.view->eventIsSchedule("drawCardDeck_" + std::to_string(first + i)));
    // The model has counted them out already; the picture follows each delay.
    EXPECT_EQ(backsShown(*s.view), 3);
    // At 100 ms the 0.1 s event has run and its name is free, while the next is still waiting. The
    // 200 ms below reach 0.3 s, so both remaining events run and the stack is empty.
    clock->advance(100);
    scene.frame();
    EXPECT_FALSE(s.view->eventIsSchedule("drawCardDeck_" + std::to_string(first)));
    EXPECT_TRUE(s.view->eventIsSchedule("drawCardDeck_" + std::to_string(first + 1)));
    clock->advance(200);
    scene.frame();
    EXPECT_EQ(backsShown(*s.view), 0);
}

TEST_F(StockPilesTrump, AReturnedCardLosesItsViewAndAPlacedOneFliesInAndFades)
{
    auto s = stock(*this, 3);
    auto hand = Card::BVMCardHand::hand();
    auto a = s.model->cards().back();
    a->move(s.model, hand);
    auto b = s.model->cards().back();
    b->move(s.model, hand);
    // Into the stock through its list: the stock removes the view at once.
    a->move(hand, s.model);
    EXPECT_FALSE(a->view());
    // A view placed at a slot of the stock flies onto it and fades over its time.
    auto view = std::dynamic_pointer_cast<Card::BVVCard>(b->view());
    auto node = view->node();
    // Moves the view alone, without the model: the card stays in the hand's list while its picture
    // goes to slot 0 of the stock and ends there.
    view->move(nullptr, std::static_pointer_cast<Card::IBVVCardDeck>(s.view), 0);
    EXPECT_EQ(node->parent(), s.view->node());
    // The view is still alive after 320 ms and gone after 800 ms, and by then the model has been
    // unlinked from it as well.
    frames(20, 16);
    EXPECT_FALSE(node->isDestroyed());
    frames(30, 16);
    EXPECT_TRUE(node->isDestroyed());
    EXPECT_FALSE(b->view());
}

TEST_F(StockPilesTrump, TheDeckCounterIsSharedByEveryStockOfTheClient)
{
    auto one = stock(*this, 3), two = stock(*this, 3);
    auto hand = Card::BVMCardHand::hand();
    auto& ctr = Game::Cards::BVVPieceCounters<Card::BVVCardViewKind>::current().deck;
    // Both stocks draw from one counter, so the second stock's first event is first + 1 instead of
    // starting again at first.
    const int32_t first = ctr + 1;
    one.model->cards().back()->move(one.model, hand, 0.1f);
    two.model->cards().back()->move(two.model, hand, 0.1f);
    EXPECT_TRUE(one.view->eventIsSchedule("drawCardDeck_" + std::to_string(first)));
    EXPECT_TRUE(two.view->eventIsSchedule("drawCardDeck_" + std::to_string(first + 1)));
}

// ---- Piles

TEST_F(StockPilesTrump, ACardOnAPileFliesToItsSpotFadesAndIsDestroyed)
{
    // Moves the spot away from where the layout put it, so the landing check depends on the pile
    // reading the spot's real place.
    table->find("Trash/card")->transform().setAnchoredPosition({10.0f, 20.0f});
    for (bool dissolve : {false, true}) {
        auto pile = Card::BVMCardTrash::trash(std::nullopt);
        auto view = Card::BVVCardTrash::trash(pile, table, "Trash", dissolve);
        ASSERT_TRUE(view);
        auto v = cardView(30);
        auto node = v->node();
        // Lit beforehand so that the check after the move can tell that going onto a pile puts the
        // glow out.
        v->setHighlighted(true);
        v->model()->move(nullptr, pile);
        v->move(nullptr, view, 0);
        EXPECT_EQ(node->parent(), view->node()) << dissolve;
        EXPECT_FALSE(v->highlighted());
        // Taken after the card has changed parent but before a frame has run; a dissolving card is
        // expected to be still here at the end.
        const auto from = Game::Cards::worldCentre(node);
        // 43 frames make 688 ms: the card has arrived but still exists. Five more make 768 ms, and
        // it must be gone, while the model stays on the pile without a view.
        frames(43, 16);
        // Aimed at the spot's own place on the pile, so it lands on the spot; dissolving, it stays.
        const auto spot = dissolve ? from : Game::Cards::worldCentre(view->cardTemplate());
        const auto at = Game::Cards::worldCentre(node);
        EXPECT_NEAR(at.x, spot.x, 1.0f) << dissolve;
        EXPECT_NEAR(at.y, spot.y, 1.0f) << dissolve;
        EXPECT_FALSE(node->isDestroyed()) << dissolve;
        frames(5, 16);
        EXPECT_TRUE(node->isDestroyed()) << dissolve;
        EXPECT_FALSE(pile->cards().front()->view()) << dissolve;
    }
}

TEST_F(StockPilesTrump, DelayedPlacementsOnPilesAreNumberedAcrossPiles)
{
    auto trash = Card::BVVCardTrash::trash(Card::BVMCardTrash::trash(std::nullopt), table, "Trash", true);
    auto seat = table->addChild("Seat");
    // The trick pile hangs under the seat but takes its spot from the table's Trash rectangle, so
    // node and template have different parents.
    auto trick = Card::BVVCardTrick::trick(Card::BVMCardTrash::trash(std::nullopt), table, seat, "Trash", false);
    ASSERT_TRUE(trick);
    EXPECT_EQ(trick->node()->parent(), seat);
    EXPECT_EQ(trick->cardTemplate(), table->find("Trash/card"));
    auto& ctr = Game::Cards::BVVPieceCounters<Card::BVVCardViewKind>::current().trash;
    const int32_t first = ctr + 1;
    // The delay has to be set before placeCard, which schedules the placement with it.
    trash->setDelay(0.2f);
    trick->setDelay(0.2f);
    auto a = cardView(1), b = cardView(2);
    auto an = a->node(), bn = b->node();
    trash->placeCard(a, 0);
    trick->placeCard(b, 0);
    EXPECT_TRUE(trash->eventIsSchedule("placeCardTrash_" + std::to_string(first)));
    EXPECT_TRUE(trick->eventIsSchedule("placeCardTrash_" + std::to_string(first + 1)));
    // The dissolving pile leaves its card where it was until it fades.
    EXPECT_EQ(an->parent(), table);
    // At 200 ms both placements run. The trick's card moves under its pile, while the dissolving
    // one stays on the table.
    frames(1, 200);
    EXPECT_EQ(an->parent(), table);
    EXPECT_EQ(bn->parent(), trick->node());
    frames(50, 16);
    EXPECT_TRUE(an->isDestroyed() && bn->isDestroyed());
}

// ---- Trump

TEST_F(StockPilesTrump, TheTrumpShowsWhatItsFlagsSay)
{
    struct Case {
        bool card, suit;
        bool cardShown, suitShown;
    };
    // Goes through all four flag pairs: card and suit are shown or hidden independently of each
    // other.
    for (const Case& c : std::initializer_list<Case>{
             {true, true, true, true}, {true, false, true, false}, {false, true, false, true}, {false, false, false, false}}) {
        // Id 38 is the twelfth diamond, the king, which gives the suit_diamond mark and the
        // deck_54_card_diamonds_k centre.
        auto model = Card::BVMCardTrump::trump(38);
        auto t = Card::BVVCardTrump::trump(model, table, "Trump", "Deck", c.card, c.suit, false);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->cardView.lock()->activeSelf(), c.cardShown) << c.card << c.suit;
        EXPECT_EQ(t->suitView.lock()->activeSelf(), c.suitShown) << c.card << c.suit;
        if (c.suit) {
            EXPECT_TRUE(Game::Cards::partShown(t->node(), "suit_diamond"));
        }
        if (c.card) {
            EXPECT_EQ(Game::Cards::partImage(t->node(), "Center")->spriteName(), "deck_54_card_diamonds_k");
        }
    }
}

TEST_F(StockPilesTrump, OneRectangleForCardAndSuitPutsTheSuitAtTheOrigin)
{
    // Moved off the origin so that a suit placed at zero cannot be mistaken for one that took over
    // the rectangle's offset.
    table->find("Trump")->transform().setAnchoredPosition({-300.0f, 150.0f});
    auto t = Card::BVVCardTrump::trump(Card::BVMCardTrump::trump(5), table, "Trump", "Trump", false, true, false);
    EXPECT_EQ(t->suitView.lock()->transform().anchoredPosition().x, 0.0f);
    EXPECT_EQ(t->suitView.lock()->transform().anchoredPosition().y, 0.0f);
    // With two different names the suit keeps the Trump rectangle's own offset, -300 across.
    auto u = Card::BVVCardTrump::trump(Card::BVMCardTrump::trump(5), table, "Trump", "Deck", false, true, false);
    EXPECT_EQ(u->suitView.lock()->transform().anchoredPosition().x, -300.0f);
}

TEST_F(StockPilesTrump, TheCardShowsExactlyWhileTheStockLasts)
{
    auto model = Card::BVMCardTrump::trump(0);
    auto t = Card::BVVCardTrump::trump(model, table, "Trump", "Trump", false, true, false);
    // Suit 0: nothing, whatever the flags.
    t->m_showCard = true;
    t->update();
    EXPECT_FALSE(t->cardView.lock()->activeSelf() || t->suitView.lock()->activeSelf());
    // Id 14 is the first club. The argument of update then governs the card: true shows it, false
    // hides it, and the suit mark stays on after the card has gone.
    model->setId(14);
    t->update(true);
    EXPECT_TRUE(t->cardView.lock()->activeSelf());
    t->update(false);
    EXPECT_FALSE(t->cardView.lock()->activeSelf());
    EXPECT_TRUE(Game::Cards::partShown(t->suitView.lock(), "suit_club"));
}

} // namespace
} // namespace BV::Test
