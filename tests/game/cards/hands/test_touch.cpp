// The interactive hands and fields driven through the table's felt with pointer down, move
// and up: a tap, a lift and drop on a marked place, a flick of a card with one destination, a
// refused drop, the slide along the row, the click variants and the interactive field.
#include "tests/game/cards/hands/BVHandsFixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace BV::Test {
namespace {

// A fixture with one empty hand rectangle low on the table and one single-row field above it.
// Tests drive it with down, move and up in the same units as the layout. They then read
// `table->calls` and `table->plays()`, where a play is written as its kind, the piece's id and,
// for a drop, "@" with the place's index.
struct TouchTest : BVHandsFixture {
    BVNodePtr seat;
    std::shared_ptr<Card::BVMCardField> fieldModel = Card::BVMCardField::field();
    std::shared_ptr<Card::BVVCardField> field;
    std::vector<std::shared_ptr<Card::BVVCard>> markers;

    // The lambda runs only when a touch makes the table look for places, so a test may still set
    // `single`, replace `marks` or add to `hands` after the fixture is built.
    TouchTest()
    {
        seat = tableNode->addChild("Seat");
        rect("MyHand", {0, -220}, {700, 200}, {100, 140});
        rect("Field", {0, 120}, {600, 240}, {100, 140});
        fieldModel->m_rows = 1;
        field = Card::BVVCardField::field(fieldModel, tableNode, "Field", 1);
        // The table marks one place in the field's middle, place number 3.
        table->marks = [this](int32_t) {
            // A card with one destination gets no marker, so tests that need a place to drop on
            // set `single` to false before the first touch.
            if (table->single)
                return;
            auto m = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), tableNode);
            // The marker becomes a child of the field before `moveTo(0, 0)`, so that point is the
            // field's middle. The scale divides the template's 100 x 140 by the view's own size,
            // so the marker is drawn as large as a card of the field.
            Game::Cards::reparent(m->node(), field->node(), false);
            m->scaleTo(100.0f / Game::Cards::sizeOf(m->node()).x, 140.0f / Game::Cards::sizeOf(m->node()).y);
            m->moveTo(0, 0);
            // This index is the number after "@" in a reported drop. It is set before the marker
            // is handed out.
            Game::Cards::BVVPieceTouch::setIndex(m->node(), 3);
            markers.push_back(m);
            for (auto& h : hands)
                h(m);
        };
    }
    // Hands that take the table's markers.
    std::vector<std::function<void(const std::shared_ptr<Card::BVVCard>&)>> hands;

    template <class H>
    std::shared_ptr<H> make(const std::vector<int32_t>& ids, const BVVLayoutOptions& options = {})
    {
        auto h = H::handActive(cardHand(ids), tableNode, seat, "MyHand", options);
        // The callback holds the hand by shared pointer, so the hand lives as long as the fixture
        // does, even when the test drops its own copy.
        hands.push_back([h](const std::shared_ptr<Card::BVVCard>& m) { h->m_availCards.push_back(m); });
        settle();
        return h;
    }
    // The table plays a card by moving it to the field.
    void playToField()
    {
        // Until a test installs this, a play is reported but no card changes its pile, which is
        // how the tests get a refused drop. With it, the model's move takes the card out of the
        // hand and its view follows.
        table->play = [this](Views::BVVObject* piece) {
            if (auto* c = dynamic_cast<Card::BVVCard*>(piece); c && c->model())
                c->model()->move(fieldModel);
        };
    }
    static BVVector2 scaleOf(const Card::BVVCard& c) { return c.node()->transform().localScale(); }
    // The scale at which a view of any own size is drawn 100 x 140, the size a card has at rest in
    // these hands.
    static BVVector2 templateScale(const Card::BVVCard& c)
    {
        auto s = Game::Cards::sizeOf(c.node());
        return {100.0f / s.x, 140.0f / s.y};
    }
};

TEST_F(TouchTest, ATapGrowsTheCardAndPutsItBackWithoutReporting)
{
    auto hand = make<Card::BVVCardHandActive>({1, 2, 3, 4, 5, 6});
    auto card = hand->livePieces()[2];
    const auto home = BVVector2{card->x(), card->y()};
    const auto p = at(*card);
    down(p);
    // The growth is eased, so the scale is read only after enough frames for it to finish.
    frames(30);
    EXPECT_NEAR(scaleOf(*card).x, 1.46f, 1e-3f);
    EXPECT_NEAR(scaleOf(*card).y, 1.47f, 1e-3f);
    up(p);
    settle();
    EXPECT_NEAR(scaleOf(*card).x, templateScale(*card).x, 1e-3f);
    EXPECT_EQ(card->x(), home.x);
    EXPECT_EQ(card->y(), home.y);
    EXPECT_TRUE(table->plays().empty());
    // The 3 here is the id of the touched card, the third of ids 1 to 6, not the marker's index.
    // Pressing asks the table for places, and that request is not a play.
    EXPECT_EQ(table->calls.front(), "places 3");
    EXPECT_FALSE(hand->m_currentCard);
}

TEST_F(TouchTest, ALiftedCardFollowsSnapsOntoTheMarkAndIsDroppedThere)
{
    table->single = false;
    auto hand = make<Card::BVVCardHandActive>({1, 2, 3, 4, 5, 6}, {{"m_dragging", 1}});
    auto card = hand->livePieces()[1];
    const auto p = at(*card);
    down(p);
    // Less than a quarter of the card's height: not lifted.
    move({p.x, p.y + 20});
    EXPECT_EQ(hand->m_interfaceState, 1);
    // 60 is past a quarter of the template's height, 140 / 4 = 35, so the card is lifted and the
    // state goes from 1 to 2.
    move({p.x, p.y + 60});
    EXPECT_EQ(hand->m_interfaceState, 2);
    move({p.x + 30, p.y + 90});
    // Six cards 100 wide in 700 stand (700 - 100) / 5 = 120 apart from -300, so the second one's
    // home is -180. Once lifted it keeps the finger's offset: 30 to the right of the press gives
    // 30 to the right of home.
    EXPECT_NEAR(card->x() - (-180.0f), 30.0f, 1e-3f);
    ASSERT_EQ(markers.size(), 1u);
    const auto mark = at(*markers[0]);
    move(mark);
    // The match is known at once on the move, while the card needs the following frames to glide
    // onto the mark.
    EXPECT_TRUE(hand->m_correct);
    frames(30);
    EXPECT_NEAR(at(*card).x, mark.x, 0.5f);
    EXPECT_NEAR(at(*card).y, mark.y, 0.5f);
    // Installed before the release, because the release is what reports the play and the card must
    // then really leave the hand.
    playToField();
    up(mark);
    settle();
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"drag 2@3"}));
    EXPECT_EQ(hand->livePieces().size(), 5u);
    EXPECT_EQ(fieldModel->pieces().size(), 1u);
}

TEST_F(TouchTest, ARefusedDropGoesBackAndTheModelStaysAsItWas)
{
    table->single = false;
    auto model = cardHand({1, 2, 3, 4, 5, 6});
    // Built without `make` because the test needs the model itself, to check that ids and order
    // are unchanged after the refusal.
    auto hand = Card::BVVCardHandActive::handActive(model, tableNode, seat, "MyHand", {{"m_dragging", 1}});
    hands.push_back([hand](const std::shared_ptr<Card::BVVCard>& m) { hand->m_availCards.push_back(m); });
    settle();
    auto card = hand->livePieces()[4];
    const auto home = BVVector2{card->x(), card->y()};
    const auto p = at(*card);
    down(p);
    move({p.x, p.y + 80});
    const auto mark = at(*markers.at(0));
    move(mark);
    up(mark);
    settle();
    // The drop is reported even though the table does not carry it out. Nobody moved the model's
    // card, so the view has to find its way home by itself.
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"drag 5@3"}));
    EXPECT_EQ(card->x(), home.x);
    EXPECT_EQ(card->y(), home.y);
    EXPECT_NEAR(scaleOf(*card).x, templateScale(*card).x, 1e-3f);
    ASSERT_EQ(model->pieces().size(), 6u);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(model->pieces()[i]->id(), i + 1);
    // Released away from the mark: nothing is reported and the card returns as well.
    down(p);
    // This card's home is x = 180, so the release comes at x = 380, far right of the mark, which
    // spans -50 to 50 around the field's middle.
    move({p.x, p.y + 80});
    move({p.x + 200, p.y + 200});
    up({p.x + 200, p.y + 200});
    settle();
    EXPECT_EQ(table->plays().size(), 1u);
    EXPECT_EQ(card->x(), home.x);
}

TEST_F(TouchTest, AFlickPlaysACardWithOneDestinationAndTheHandForgetsIt)
{
    auto hand = make<Card::BVVCardHandActive>({1, 2, 3, 4, 5, 6});
    playToField();
    auto card = hand->livePieces()[3];
    const auto p = at(*card);
    down(p);
    frames(1);
    // 30 squared is 900, short of the swipe distance on every device. The next move makes it 4900,
    // over both the 1800 of a phone and the 2700 elsewhere.
    move({p.x, p.y + 30});
    move({p.x, p.y + 70});
    // The flick is reported during the move, before the finger is up. The report names card 4 and
    // then 2, the code the recogniser gives an upward swipe. The release below must add no second
    // play.
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"swipe 4 2"}));
    EXPECT_FALSE(hand->m_currentCard);
    up({p.x, p.y + 70});
    settle();
    EXPECT_EQ(hand->livePieces().size(), 5u);
    EXPECT_EQ(table->plays().size(), 1u);
}

TEST_F(TouchTest, ACardWithoutDestinationsGivesNoSwipe)
{
    table->single = false;
    // With neither a single destination nor markers the card has nowhere to go. The 70 units of
    // travel are enough for a swipe, so the empty list of plays comes from the missing
    // destinations and not from a short gesture.
    table->marks = nullptr;
    auto hand = make<Card::BVVCardHandActive>({1, 2, 3});
    auto card = hand->livePieces()[0];
    const auto p = at(*card);
    down(p);
    move({p.x + 70, p.y});
    up({p.x + 70, p.y});
    EXPECT_TRUE(table->plays().empty());
}

TEST_F(TouchTest, SlidingAlongTheRowHandsTheTouchToTheNextCard)
{
    auto hand = make<Card::BVVCardHandActive>({1, 2, 3, 4, 5, 6});
    auto cards = hand->livePieces();
    const auto p = at(*cards[1]);
    down(p);
    ASSERT_EQ(hand->m_currentCard, cards[1]);
    // Held a moment first: a slow slide is no flick.
    clock->advance(450);
    // The slide threshold: min(50, (700 - 50) / 5) = 50 units.
    move({p.x + 40, p.y});
    EXPECT_EQ(hand->m_currentCard, cards[1]);
    // 70 is past the threshold of 50, so the next card takes the touch without the finger being
    // lifted.
    move({p.x + 70, p.y});
    EXPECT_EQ(hand->m_currentCard, cards[2]);
    up({p.x + 70, p.y});
    EXPECT_TRUE(table->plays().empty());
    // The last card keeps the touch while the finger is right of its right side, and only then.
    const auto last = at(*cards[5]);
    // The last card stands at 300 with its right side at 350. From 0 to 70 the finger ends at 370,
    // beyond that side, and the card keeps the touch. From -40 to 20 it travels 60, more than the
    // threshold, but ends at 320, so the card loses it.
    for (auto [from, to, keeps] : {std::tuple{0.0f, 70.0f, true}, std::tuple{-40.0f, 20.0f, false}}) {
        down({last.x + from, last.y});
        clock->advance(450);
        move({last.x + to, last.y});
        EXPECT_EQ(hand->m_currentCard == cards[5], keeps) << from << " to " << to;
        up({last.x + to, last.y});
    }
}

TEST_F(TouchTest, ClickVariantSelectsMovesTheSelectionAndPlaysOnTheMark)
{
    table->single = false;
    auto hand = make<Card::BVVCardHandActiveClick>({1, 2, 3, 4});
    auto cards = hand->livePieces();
    auto tap = [this](BVVector2 p) {
        down(p);
        up(p);
        frames(30);
    };
    // The selection outlives the release: the card stays selected and enlarged after the finger is
    // up, unlike in the dragging hand, where a tap puts it back.
    tap(at(*cards[0]));
    EXPECT_EQ(hand->m_selectedCard, cards[0]);
    EXPECT_NEAR(scaleOf(*cards[0]).x, 1.46f, 1e-3f);
    // A second touch on a card with several destinations keeps it selected.
    tap(at(*cards[0]));
    EXPECT_EQ(hand->m_selectedCard, cards[0]);
    EXPECT_TRUE(table->plays().empty());
    tap(at(*cards[2]));
    EXPECT_EQ(hand->m_selectedCard, cards[2]);
    EXPECT_NEAR(scaleOf(*cards[0]).x, templateScale(*cards[0]).x, 1e-3f);
    playToField();
    // `markers` is never emptied, so the newest entry is the one made for the present selection. A
    // tap on it is reported as a drag, with the selected card's id 3 and the mark's index 3.
    tap(at(*markers.back()));
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"drag 3@3"}));
    EXPECT_FALSE(hand->m_selectedCard);
    settle();
    EXPECT_EQ(hand->livePieces().size(), 3u);
}

TEST_F(TouchTest, ClickVariantPlaysASingleDestinationCardOnTheSecondTouchAndPutsItBackOnTheFelt)
{
    auto hand = make<Card::BVVCardHandActiveClick>({1, 2, 3});
    auto cards = hand->livePieces();
    down(at(*cards[1]));
    up(at(*cards[1]));
    // Elsewhere on the table: the selection goes.
    down({100, 650});
    up({100, 650});
    // This check matters for the count below: had the selection stayed, the next touch would
    // already have played the card. As it is gone, that touch selects again and only the one after
    // it plays.
    EXPECT_FALSE(hand->m_selectedCard);
    down(at(*cards[1]));
    up(at(*cards[1]));
    down(at(*cards[1]));
    up(at(*cards[1]));
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"click 2"}));
}

TEST_F(TouchTest, TheBoneClickVariantMarksItsSelectionBlueWithoutEnlarging)
{
    rect("BoneHand", {0, -220}, {700, 200}, {50, 100});
    auto model = Bone::BVMBoneHand::hand();
    for (const char* b : {"01", "12", "23"})
        Bone::BVMBone::bone(b)->move(model);
    // The bones have no destinations here, which shows that selecting and marking do not depend on
    // having any.
    table->single = false;
    table->marks = nullptr;
    auto hand = Bone::BVVBoneHandActiveClick::handActive(model, tableNode, seat, "BoneHand");
    settle();
    auto bones = hand->livePieces();
    ASSERT_EQ(bones.size(), 3u);
    // Compared exactly after 30 frames, long enough for a growth like the cards' to show.
    const auto before = bones[0]->node()->transform().localScale();
    down(at(*bones[0]));
    up(at(*bones[0]));
    frames(30);
    EXPECT_TRUE(bones[0]->highlightedBlue());
    EXPECT_EQ(bones[0]->node()->transform().localScale(), before);
    down(at(*bones[1]));
    up(at(*bones[1]));
    EXPECT_FALSE(bones[0]->highlightedBlue());
    EXPECT_TRUE(bones[1]->highlightedBlue());
}

TEST_F(TouchTest, TheInteractiveFieldDropsItsCardOnAGhost)
{
    // The played card starts in a field of its own, "LineField", and the ghost lies in the
    // fixture's "Field". Lifting and dropping follow the same states as in a hand.
    auto model = Card::BVMCardField::field();
    model->m_rows = 1;
    rect("LineField", {0, -220}, {700, 200}, {100, 140});
    Card::BVMCard::card(7)->move(model);
    Card::BVMCard::card(8)->move(model);
    auto active = Card::BVVCardFieldActive::fieldA(model, tableNode, "LineField", 1, {{"m_dragging", 1}});
    hands.push_back([active](const std::shared_ptr<Card::BVVCard>& m) { active->m_availCards.push_back(m); });
    settle();
    table->single = false;
    auto cards = active->livePieces();
    ASSERT_EQ(cards.size(), 2u);
    const auto p = at(*cards[0]);
    down(p);
    move({p.x, p.y + 60});
    EXPECT_EQ(active->m_interfaceState, 2);
    // The marker exists only once the press has asked for places, so its position cannot be read
    // earlier.
    const auto mark = at(*markers.at(0));
    move(mark);
    up(mark);
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"drag 7@3"}));
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(TouchTest, SlidingUpAColumnHandsTheTouchToTheNextCard)
{
    rect("Player 0 Field", {-400, 0}, {200, 600}, {100, 140});
    auto hand = Card::BVVCardHandColumnActive::handActive(cardHand({1, 2, 3, 4, 5}), tableNode, seat, "Player 0 Field");
    settle();
    auto cards = hand->livePieces();
    ASSERT_EQ(cards.size(), 5u);
    // Steps of 96 from -230: each later card lies over the one before.
    EXPECT_EQ(cards[1]->y() - cards[0]->y(), 96.0f);
    // The first card's centre is at -230 and the second card, 96 higher, begins at -134 - 70 =
    // -204. The point pressed is therefore not covered by the card lying over it.
    const auto p = at(*cards[0]);
    down(p);
    ASSERT_EQ(hand->m_currentCard, cards[0]);
    clock->advance(450);
    // Within the slide threshold min(70, (600 - 70) / 4) the card keeps the touch.
    move({p.x, p.y + 60});
    EXPECT_EQ(hand->m_currentCard, cards[0]);
    // 80 exceeds the threshold of 70, the smaller of 70 and 132.5, and upward is the direction of
    // the later cards.
    move({p.x, p.y + 80});
    EXPECT_EQ(hand->m_currentCard, cards[1]);
    up({p.x, p.y + 80});
    EXPECT_TRUE(table->plays().empty());
}

TEST_F(TouchTest, ALyingMarkBoneTakesTheBoneWithinHalfItsLength)
{
    rect("BoneHand", {0, -220}, {700, 200}, {50, 100});
    auto model = Bone::BVMBoneHand::hand();
    for (const char* b : {"01", "12", "23"})
        Bone::BVMBone::bone(b)->move(model);
    table->single = false;
    std::shared_ptr<Bone::BVVBone> mark;
    std::shared_ptr<Bone::BVVBoneHandActive> hand;
    // The fixture's callbacks take cards, so this one makes a bone and hands it straight to the
    // hand. It captures `mark` and `hand` by reference: `hand` must be assigned before the first
    // touch, and no touch may come after the test's body ends.
    table->marks = [&](int32_t) {
        mark = Bone::BVVBone::bone(Bone::BVVBoneSpriteStorage::current()->templateOf("bone"), tableNode);
        Game::Cards::reparent(mark->node(), field->node(), false);
        const auto own = Game::Cards::sizeOf(mark->node());
        mark->scaleTo(50.0f / own.x, 100.0f / own.y);
        // Turned by 90 degrees, the 50 x 100 bone is drawn 100 wide and 50 high, so its reach
        // upward as a target differs from its drawn height.
        mark->rotateTo(90.0f);
        mark->moveTo(0, 0);
        Game::Cards::BVVPieceTouch::setIndex(mark->node(), 2);
        hand->m_availBones.push_back(mark);
    };
    hand = Bone::BVVBoneHandActive::handActive(model, tableNode, seat, "BoneHand", {{"m_dragging", 1}});
    settle();
    auto bone = hand->livePieces()[0];
    const auto p = at(*bone);
    down(p);
    move({p.x, p.y + 80});
    ASSERT_TRUE(mark);
    const auto c = at(*mark);
    // 40 above the lying mark's centre: outside its drawn height (25 each way), inside half its length.
    move({c.x, c.y + 40});
    EXPECT_TRUE(hand->m_correct);
    // 60 is beyond half the length, 100 / 2 = 50, so the match is withdrawn. A later move within
    // reach sets it again.
    move({c.x, c.y + 60});
    EXPECT_FALSE(hand->m_correct);
    move({c.x + 40, c.y});
    EXPECT_TRUE(hand->m_correct);
    up({c.x + 40, c.y});
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"drag 12@2"}));
}

TEST_F(TouchTest, ADestroyedHandOrFieldLeavesTheTablesListsAndHearsNoMore)
{
    auto hand = make<Card::BVVCardHandActive>({1, 2, 3});
    const auto receivers = table->activeObjects().size();
    const auto fields = table->m_fieldObjects.size();
    auto card = hand->livePieces()[0];
    // Read while the card still has its view; the same point is pressed after the hand is gone.
    const auto p = at(*card);
    // The callback in `hands` still owns the hand, so it is `destroy()` that must take it off the
    // table's lists, not the end of its lifetime.
    hand->destroy();
    field->destroy();
    EXPECT_EQ(table->activeObjects().size(), receivers - 1);
    EXPECT_EQ(table->m_fieldObjects.size(), fields - 1);
    down(p);
    up(p);
    // Not even a request for places is made, so nothing of the destroyed hand answers the press.
    EXPECT_TRUE(table->calls.empty());
}

TEST_F(TouchTest, TheClickFieldSelectsItsCardAndPlaysItOnAGhost)
{
    auto model = Card::BVMCardField::field();
    model->m_rows = 1;
    rect("LineField", {0, -220}, {700, 200}, {100, 140});
    Card::BVMCard::card(7)->move(model);
    Card::BVMCard::card(8)->move(model);
    auto click = Card::BVVCardFieldActiveClick::fieldA(model, tableNode, "LineField", 1);
    hands.push_back([click](const std::shared_ptr<Card::BVVCard>& m) { click->m_availCards.push_back(m); });
    settle();
    // The click variant works by taps alone, without a swipe recogniser or dragging.
    EXPECT_FALSE(click->m_recognizer);
    EXPECT_FALSE(click->m_dragging);
    table->single = false;
    auto cards = click->livePieces();
    ASSERT_EQ(cards.size(), 2u);
    down(at(*cards[1]));
    up(at(*cards[1]));
    EXPECT_EQ(click->m_selectedCard, cards[1]);
    const auto mark = at(*markers.at(0));
    down(mark);
    up(mark);
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"drag 8@3"}));
    // The selection is cleared by the play's report itself: no `playToField` was installed, so the
    // card is still in its field.
    EXPECT_FALSE(click->m_selectedCard);
}

// The card games make their round fields on the table's layer, a node under the table view:
// the field finds the table view above it (without it the field laid its cards for no seat).
TEST_F(TouchTest, AFieldOnANodeUnderTheTableFindsTheTableView)
{
    auto layer = tableNode->addChild("GameLayer");
    // The search goes up through the parents, so a direct child and a node two levels down give
    // the same view, and a null node gives null.
    EXPECT_EQ(Game::Cards::gameOf(layer), table.get());
    EXPECT_EQ(Game::Cards::gameOf(layer->addChild("Field")), table.get());
    EXPECT_EQ(Game::Cards::gameOf(nullptr), nullptr);
}

} // namespace
} // namespace BV::Test
