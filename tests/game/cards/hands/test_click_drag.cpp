// The click hands drag too: on a pointer platform a press that moves is the touch hand's flick or
// drag, a press that stays is the click. Driven through the table's felt with pointer down, move
// and up.
#include "tests/game/cards/hands/BVHandsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

struct ClickDragTest : BVHandsFixture {
    BVNodePtr seat;
    std::shared_ptr<Card::BVMCardField> fieldModel = Card::BVMCardField::field();
    std::shared_ptr<Card::BVVCardField> field;
    std::shared_ptr<Card::BVVCardHandActiveClick> hand;
    std::vector<std::shared_ptr<Card::BVVCard>> markers;

    ClickDragTest()
    {
        seat = tableNode->addChild("Seat");
        rect("MyHand", {0, -220}, {700, 200}, {100, 140});
        rect("Field", {0, 120}, {600, 240}, {100, 140});
        fieldModel->m_rows = 1;
        field = Card::BVVCardField::field(fieldModel, tableNode, "Field", 1);
        // With several places the table marks one in the field's middle, place number 3.
        table->marks = [this](int32_t) {
            if (table->single)
                return;
            auto m = Card::BVVCard::card(Card::BVVCardSpriteStorage::current()->templateOf("card"), tableNode);
            Game::Cards::reparent(m->node(), field->node(), false);
            m->scaleTo(100.0f / Game::Cards::sizeOf(m->node()).x, 140.0f / Game::Cards::sizeOf(m->node()).y);
            m->moveTo(0, 0);
            Game::Cards::BVVPieceTouch::setIndex(m->node(), 3);
            markers.push_back(m);
            if (hand)
                hand->m_availCards.push_back(m);
        };
        hand = Card::BVVCardHandActiveClick::handActive(cardHand({1, 2, 3, 4, 5, 6}), tableNode, seat, "MyHand",
                                                         {{"m_swiping", 1}, {"m_dragging", 1}});
        settle();
    }
    // The table plays a card by moving it to the field.
    void playToField()
    {
        table->play = [this](Views::BVVObject* piece) {
            if (auto* c = dynamic_cast<Card::BVVCard*>(piece); c && c->model())
                c->model()->move(fieldModel);
        };
    }
    void click(BVVector2 p)
    {
        down(p);
        up(p);
        frames(30);
    }
    static float scaleX(const Card::BVVCard& c) { return c.node()->transform().localScale().x; }
    static float templateScaleX(const Card::BVVCard& c) { return 100.0f / Game::Cards::sizeOf(c.node()).x; }
};

TEST_F(ClickDragTest, AQuickFlickOffTheCardPlaysACardWithOnePlace)
{
    playToField();
    auto card = hand->livePieces()[3];
    const auto p = at(*card);
    // One step of the pointer already leaves the card: the pressed card still takes the move.
    down(p);
    move({p.x, p.y + 250});
    up({p.x, p.y + 250});
    settle();
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"swipe 4 2"}));
    EXPECT_FALSE(hand->m_currentCard);
    EXPECT_FALSE(hand->m_selectedCard);
    EXPECT_EQ(hand->livePieces().size(), 5u);
    // The hand takes clicks again at once.
    click(at(*hand->livePieces()[0]));
    EXPECT_EQ(hand->m_selectedCard, hand->livePieces()[0]);
}

TEST_F(ClickDragTest, ARefusedFlickPutsTheCardBackInItsPlace)
{
    auto card = hand->livePieces()[2];
    const BVVector2 home{card->x(), card->y()};
    const auto p = at(*card);
    down(p);
    move({p.x, p.y + 60});
    move({p.x, p.y + 120});
    up({p.x, p.y + 120});
    settle();
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"swipe 3 2"}));
    EXPECT_EQ(card->x(), home.x);
    EXPECT_EQ(card->y(), home.y);
    EXPECT_NEAR(scaleX(*card), templateScaleX(*card), 1e-3f);
    EXPECT_FALSE(hand->m_currentCard);
}

TEST_F(ClickDragTest, ADragTakesOverASelectionAndDropsTheCardOnTheMark)
{
    table->single = false;
    auto cards = hand->livePieces();
    click(at(*cards[0]));
    ASSERT_EQ(hand->m_selectedCard, cards[0]);
    playToField();
    const auto p = at(*cards[4]);
    down(p);
    move({p.x, p.y + 80});
    // The selection's marks went with it; the drag made its own.
    EXPECT_FALSE(hand->m_selectedCard);
    EXPECT_NEAR(scaleX(*cards[0]), 1.46f, 0.5f); // shrinking back over 0.5 s
    ASSERT_FALSE(markers.empty());
    const auto mark = at(*markers.back());
    move(mark);
    EXPECT_TRUE(hand->m_correct);
    up(mark);
    settle();
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"drag 5@3"}));
    EXPECT_NEAR(scaleX(*cards[0]), templateScaleX(*cards[0]), 1e-3f);
    EXPECT_EQ(hand->livePieces().size(), 5u);
}

TEST_F(ClickDragTest, APressLetGoOffItsCardIsNoClickAndTheNextPressSelects)
{
    auto cards = hand->livePieces();
    const auto r = Platform::boundsOf(cards[1]->node()->worldCorners());
    // Pressed near the card's lower edge, let go a little below it: less than a drag's move.
    const BVVector2 from{r.x + r.width / 4.0f, r.y + 4.0f}, to{from.x, r.y - 20.0f};
    down(from);
    up(to);
    frames(30);
    EXPECT_FALSE(hand->m_selectedCard);
    EXPECT_TRUE(table->plays().empty());
    click(at(*cards[5]));
    EXPECT_EQ(hand->m_selectedCard, cards[5]);
}

TEST_F(ClickDragTest, ACardTheGameLaysElsewhereOnTheSecondClickKeepsTheSizeGivenThere)
{
    // As Bura's turner does: the card's view goes to another place, its model stays in the hand.
    table->play = [this](Views::BVVObject* piece) {
        if (auto* c = dynamic_cast<Card::BVVCard*>(piece)) {
            Game::Cards::reparent(c->node(), field->node(), true);
            c->scaleTo(2.0f, 2.0f);
        }
    };
    auto card = hand->livePieces()[2];
    click(at(*card));
    click(at(*card));
    settle();
    EXPECT_EQ(table->plays(), (std::vector<std::string>{"click 3"}));
    EXPECT_FALSE(hand->m_selectedCard);
    EXPECT_NEAR(scaleX(*card), 2.0f, 1e-3f);
}

// A piece whose places are marked: a second click plays it only at a table that chooses the place
// itself (a domino bone that fits both ends); elsewhere it waits for a click on a mark.
TEST_F(ClickDragTest, ASecondClickOnAPieceWithMarkedPlacesPlaysItWhereTheTableChooses)
{
    for (const bool chooses : {true, false}) {
        SCOPED_TRACE(chooses ? "the table chooses the place" : "the place is the user's to choose");
        table->calls.clear();
        table->single = false;
        table->choosesPlace = chooses;
        playToField();
        auto card = hand->livePieces()[1];
        click(at(*card));
        ASSERT_EQ(hand->m_selectedCard, card);
        click(at(*card));
        settle();
        if (chooses) {
            EXPECT_EQ(table->plays(), (std::vector<std::string>{"click " + std::to_string(card->model()->id())}));
            EXPECT_FALSE(hand->m_selectedCard);
            EXPECT_NE(std::find(table->calls.begin(), table->calls.end(), "restoreField"), table->calls.end())
                << "the marks stay on the table";
        } else {
            EXPECT_TRUE(table->plays().empty());
            EXPECT_EQ(hand->m_selectedCard, card);
        }
    }
}

} // namespace
} // namespace BV::Test
