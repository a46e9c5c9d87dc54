// The collection views: the call order of single and group moves, the property families at
// once and after a delay, and the two tear-downs.
#include "BVCardViewsFixture.h"

#include "game/cards/BVMCardHand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace BV::Test {
namespace {

using Collections = BVCardViewsFixture;
using Strings = std::vector<std::string>;

// A hand model stands in wherever a test needs just a list of cards. It is returned as the base
// type that the fixture's collection helper takes.
std::shared_ptr<Card::BVMCardCollection> pile()
{
    return Card::BVMCardHand::hand();
}

TEST_F(Collections, ASingleMoveTellsTheSourceItsDelayAndTheTargetNone)
{
    auto from = collection<BVRecordingCards>(pile(), "from");
    auto to = collection<BVRecordingCards>(pile(), "to");
    auto v = cardView(7);
    // The source gets the delay before it loses the card, while the target is told 0 and takes the
    // card without waiting. Both then lay out over the same 0.25 s.
    v->move(from, to, 2, 0.25f);
    EXPECT_EQ(from->steps, (Strings{"setDelay 0.25", "remove 7", "display 0.25"}));
    EXPECT_EQ(to->steps, (Strings{"setDelay 0", "place 7@2", "display 0.25"}));
    from->steps.clear();
    to->steps.clear();
    // With no source only the target is called, and leaving the time out gives a layout time of 0.
    v->move(nullptr, to, 0);
    EXPECT_TRUE(from->steps.empty());
    EXPECT_EQ(to->steps, (Strings{"setDelay 0", "place 7@0", "display 0"}));
}

TEST_F(Collections, AGroupMoveLaysOutOnceOnEachSide)
{
    auto fromModel = pile(), toModel = pile();
    auto from = collection<BVRecordingCards>(fromModel, "from");
    auto to = collection<BVRecordingCards>(toModel, "to");
    auto batch = Card::BVMCardSet::set();
    for (int32_t id : {3, 4, 5}) {
        auto v = cardView(id);
        v->model()->move(nullptr, fromModel);
        batch->cardAdd(v->model());
    }
    // Putting the cards into the source model may already have recorded steps, so the list is
    // emptied to leave those of the group move alone.
    from->steps.clear();
    batch->move(fromModel, toModel, 0.5f);
    // The target gets one delay, then the cards at consecutive positions in batch order, then one
    // layout for all three.
    EXPECT_EQ(to->steps, (Strings{"setDelay 0.5", "place 3@0", "place 4@1", "place 5@2", "display 0.5"}));
    // The source is told the delay once up front and again before each removal: four delays, three
    // removals and one layout, eight steps in all.
    EXPECT_EQ(from->steps, (Strings{"setDelay 0.5", "setDelay 0.5", "remove 3", "setDelay 0.5", "remove 4",
                                    "setDelay 0.5", "remove 5", "display 0.5"}));
    // The batch is spent: its group view is gone.
    EXPECT_FALSE(batch->groupView());
}

TEST_F(Collections, AGroupMoveWithoutASourceViewPlacesOnTheTargetOnly)
{
    auto toModel = pile();
    auto to = collection<BVRecordingCards>(toModel, "to");
    auto batch = Card::BVMCardSet::set();
    // A model with no view attached: the cards have views of their own, but there is no source
    // view to tell about the removal.
    auto bare = pile();
    for (int32_t id : {8, 9}) {
        auto v = cardView(id);
        v->model()->move(nullptr, bare);
        batch->cardAdd(v->model());
    }
    batch->move(bare, toModel);
    EXPECT_EQ(to->steps, (Strings{"setDelay 0", "place 8@0", "place 9@1", "display 0"}));
}

TEST_F(Collections, ABatchCardWithoutAViewGetsOneWhereItsSourceShowsIt)
{
    auto fromModel = pile(), toModel = pile();
    auto from = collection<BVTestCardLine>(fromModel, "from");
    auto to = collection<BVTestCardLine>(toModel, "to");
    // This local hides the fixture's shown() helper for the rest of the test.
    auto shown = cardView(12);
    shown->model()->move(nullptr, fromModel);
    auto bare = Card::BVMCard::card(13);
    // Card 13 goes into the source without a view; the group move has to make one, place it on the
    // target and link it to its model.
    bare->move(nullptr, fromModel);
    auto batch = Card::BVMCardSet::set();
    batch->cardAdd(shown->model());
    batch->cardAdd(bare);
    batch->move(fromModel, toModel);
    ASSERT_TRUE(bare->view());
    EXPECT_EQ(to->livePieces().size(), 2u);
    EXPECT_EQ(bare->view()->model(), bare);
}

// Keeps strong pointers to the card views in the order of the ids, so tests can go by index and
// still ask a view after the collection has dropped it.
struct Hand {
    std::shared_ptr<Card::BVMCardCollection> model = Card::BVMCardHand::hand();
    std::shared_ptr<BVTestCardLine> view;
    std::vector<std::shared_ptr<Card::BVVCard>> cards;
};

// A free function, so the fixture is passed in as f. Each card enters the model's list and the
// view in two separate calls.
Hand hand(Collections& f, std::initializer_list<int32_t> ids)
{
    Hand h;
    h.view = f.collection<BVTestCardLine>(h.model, "hand");
    for (int32_t id : ids) {
        auto v = f.cardView(id);
        v->model()->move(nullptr, h.model);
        v->move(nullptr, h.view, -1);
        h.cards.push_back(v);
    }
    return h;
}

// Builds a new batch from the models behind the views, since property calls take models and find
// the views themselves.
std::shared_ptr<Card::BVMCardSet> setOf(const std::vector<std::shared_ptr<Card::BVVCard>>& views)
{
    auto s = Card::BVMCardSet::set();
    for (auto& v : views)
        s->cardAdd(v->model());
    return s;
}

TEST_F(Collections, WithModifyTheBatchGetsTheValueAndEveryOtherRealCardTheOpposite)
{
    auto h = hand(*this, {1, 2, 3, 4, 5, 6});
    // A placeholder keeps its flag.
    auto gap = cardView(7);
    auto gapModel = Card::BVMCard::gap();
    // Swaps the model of card 7 for a gap, which turns an ordinary view into a placeholder.
    gap->setModel(gapModel);
    // Set to true so that the call with false below would show if it reached the placeholder.
    gap->m_active = true;
    h.view->placeCard(gap, -1);
    h.view->cardsPropertyActive(false);
    EXPECT_TRUE(gap->m_active);
    // Cards at index 1 and 4 get true and the other four get false. The placeholder is neither in
    // the batch nor a real card, so it is left alone.
    h.view->cardsPropertyActive(setOf({h.cards[1], h.cards[4]}), true, true);
    for (size_t i = 0; i < h.cards.size(); ++i)
        EXPECT_EQ(h.cards[i]->m_active, i == 1 || i == 4) << i;
    EXPECT_TRUE(gap->m_active);
}

TEST_F(Collections, WithoutModifyOnlyTheBatchCardsThisViewShowsChange)
{
    auto mine = hand(*this, {1, 2, 3});
    auto theirs = hand(*this, {20, 21});
    // The batch mixes a card of each hand. Only the one this view shows changes, and without
    // modify its neighbours keep their value instead of getting the opposite.
    mine.view->cardsPropertyShadowed(setOf({mine.cards[0], theirs.cards[1]}), true, false);
    EXPECT_TRUE(mine.cards[0]->shadowed());
    EXPECT_FALSE(mine.cards[1]->shadowed() || mine.cards[2]->shadowed());
    EXPECT_FALSE(theirs.cards[1]->shadowed());
    // No batch: every real card; modify means nothing then.
    mine.view->cardsPropertyDisclosed(nullptr, false, true);
    // The call with false just before makes this a real change, as new card views start out
    // disclosed. With no batch every real card gets the value itself, even though modify is true.
    mine.view->cardsPropertyDisclosed(nullptr, true, true);
    for (auto& v : mine.cards)
        EXPECT_TRUE(v->disclosed() && shown(v, "Art"));
}

TEST_F(Collections, ADelayedChangeFallsDueAtABusUpdateNeverInsideTheCall)
{
    struct Case {
        float delay;
        int64_t dueMs;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Zero, negative, NaN and both infinities all count as due at the next update, so an infinite
    // delay does not wait for ever. Just 0.25 s has a real wait, of 250 ms.
    for (const Case& c : std::initializer_list<Case>{{0.0f, 0}, {-1.0f, 0}, {std::nanf(""), 0}, {inf, 0}, {-inf, 0},
                                                      {0.25f, 250}}) {
        // A new hand per case, so a glow lit in one round cannot satisfy the next.
        auto h = hand(*this, {1, 2});
        h.view->cardsPropertyHighlighted(true, c.delay);
        EXPECT_FALSE(h.cards[0]->highlighted()) << c.delay;
        if (c.dueMs > 1) {
            // Stops 1 ms short: at 249 ms nothing may have changed, and the last millisecond below
            // brings the change. Cases due at once skip this step.
            clock->advance(c.dueMs - 1);
            scene.frame();
            EXPECT_FALSE(h.cards[0]->highlighted()) << c.delay;
        }
        clock->advance(1);
        scene.frame();
        EXPECT_TRUE(h.cards[0]->highlighted() && h.cards[1]->highlighted()) << c.delay;
    }
}

TEST_F(Collections, DelayedChangesAreNumberedInTurnAndAppliedInOrder)
{
    auto h = hand(*this, {1, 2});
    h.view->cardsPropertyFreezed(true, 0.1f);
    h.view->cardsPropertyFreezed(false, 0.1f);
    // A reference to the shared counter. The two calls above took consecutive numbers, so the
    // first is ctr - 1 and the second ctr.
    auto& ctr = Game::Cards::BVVPieceCounters<Card::BVVCardViewKind>::current().collection;
    EXPECT_TRUE(h.view->eventIsSchedule("vcollectionFreezed_" + std::to_string(ctr - 1)));
    EXPECT_TRUE(h.view->eventIsSchedule("vcollectionFreezed_" + std::to_string(ctr)));
    h.view->cardsPropertyDisclosed(false, 0.1f);
    // The whole-view form and the batch form use different event names, Disclosede_ and
    // Disclosed_, so both spellings matter here.
    EXPECT_TRUE(h.view->eventIsSchedule("vcollectionDisclosede_" + std::to_string(ctr)));
    auto first = setOf({h.cards[0]});
    h.view->cardsPropertyDisclosed(first, true, false, 0.1f);
    EXPECT_TRUE(h.view->eventIsSchedule("vcollectionDisclosed_" + std::to_string(ctr)));
    // All four changes fall due in this one frame. Run in call order, they leave both cards
    // unfrozen, then turn both to false and the first back to true.
    frames(1, 100);
    // The later change came last.
    EXPECT_FALSE(h.cards[0]->freezed || h.cards[1]->freezed);
    EXPECT_TRUE(h.cards[0]->disclosed());
    EXPECT_FALSE(h.cards[1]->disclosed());
}

TEST_F(Collections, ADelayedChangeKeepsItsBatchAndASpentBatchCountsAsEmpty)
{
    // kept by the caller, dropped by it (an offer's set made for the call), spent by a move
    for (int how : {0, 1, 2}) {
        auto h = hand(*this, {1, 2, 3});
        auto batch = setOf({h.cards[0]});
        // Value false with modify: the batch card is switched off and the other two are switched
        // on.
        h.view->cardsPropertyActive(batch, false, true, 0.1f);
        // Drops just the caller's pointer; the pending change must hold the batch itself, or the
        // first card would not be switched off.
        if (how == 1)
            batch.reset();
        // Emptied before the change is due. An empty batch is not the same as no batch: with none,
        // all three cards would get false, while here all three get the opposite, true.
        if (how == 2)
            batch->destroy();
        frames(1, 100);
        // Spent: it holds no card, so with modify every real card gets the opposite.
        EXPECT_EQ(h.cards[0]->m_active, how == 2) << how;
        EXPECT_TRUE(h.cards[1]->m_active && h.cards[2]->m_active) << how;
    }
}

TEST_F(Collections, CleanFadesEveryCardOutAndUnlinksItAtTheEndOfItsFade)
{
    auto h = hand(*this, {1, 2, 3});
    std::vector<Platform::BVNodePtr> nodes;
    for (auto& v : h.cards)
        nodes.push_back(v->node());
    // The collection is empty straight away, while the card views live on until their fades end.
    h.view->clean();
    EXPECT_TRUE(h.view->cards().empty());
    // Until its fade ends, a card's model still points to its view.
    for (auto& v : h.cards)
        EXPECT_EQ(v->model()->view().get(), static_cast<Card::IBVVCard*>(v.get()));
    // After 320 ms the fade is still running; the next 30 frames bring the total to 800 ms, by
    // which time views and nodes must be gone.
    frames(20, 16);
    EXPECT_FALSE(nodes[0]->isDestroyed());
    frames(30, 16);
    for (size_t i = 0; i < h.cards.size(); ++i) {
        EXPECT_FALSE(h.cards[i]->model());
        EXPECT_TRUE(nodes[i]->isDestroyed());
    }
}

TEST_F(Collections, CleanImmediateDestroysAtOnce)
{
    auto h = hand(*this, {1, 2});
    std::vector<Platform::BVNodePtr> nodes;
    for (auto& v : h.cards)
        nodes.push_back(v->node());
    h.view->cleanImmediate();
    EXPECT_TRUE(h.view->cards().empty());
    for (size_t i = 0; i < h.cards.size(); ++i) {
        EXPECT_FALSE(h.cards[i]->model());
        // No frame has run since the call, so a node may still be waiting for its destruction;
        // either state is accepted.
        EXPECT_TRUE(nodes[i]->isDestroyPending() || nodes[i]->isDestroyed());
    }
    // Checked from the model's side too: a card still listed in the pile must not point to a view
    // that is gone.
    for (const auto& c : h.model->cards())
        EXPECT_FALSE(c->view());
}

} // namespace
} // namespace BV::Test
