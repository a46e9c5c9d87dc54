// A card another seat plays leaves its fan for the field as the controller moves it (a face-down
// card of the fan takes the played id, then goes to the field): the window checks that no piece
// at rest lies over a piece of another pile must not take the card for one in its flight's
// first frames, where the eased move has not yet carried it half a point from the fan, and must
// still find a card that rests under the fan, or that a move begun anew every frame holds there.
#include "tests/game/cards/hands/BVHandsFixture.h"

#include "tests/window/BVWindowPieces.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

struct PlayedCardFlight : BVHandsFixture {
    BVNodePtr seat;
    std::shared_ptr<Card::BVMCardHand> fanModel = cardHand({0, 0, 0, 0});
    std::shared_ptr<Card::BVMCardField> fieldModel = Card::BVMCardField::field();
    std::shared_ptr<Card::BVVCardHandFan> fan;
    std::shared_ptr<Card::BVVCardField> field;

    // Another seat's fan at the top left, and the field's rectangle centred at `fieldAt`.
    void table(BVVector2 fieldAt)
    {
        seat = tableNode->addChild("SeatUL");
        seat->transform().setSizeDelta({120, 120});
        seat->transform().setAnchoredPosition({-400, 200});
        seat->addChild("card")->transform().setSizeDelta({50, 70});
        seat->addComponent<Game::BVVGamePlace>()->m_align = "UL";
        fan = Card::BVVCardHandFan::handFan(fanModel, tableNode, seat);
        fan->displayCards(0.0f);
        rect("Field", fieldAt, {300, 120}, {50, 70});
        fieldModel->m_rows = 1;
        field = Card::BVVCardField::field(fieldModel, tableNode, "Field", 1);
        field->m_straight = true;
        settle();
    }
    // The other seat plays card `id` as its turn's report makes the table do.
    void play(int32_t id)
    {
        auto card = fanModel->cardUse(id);
        ASSERT_TRUE(card && card->view()) << "the fan holds a face-down card with a view";
        card->move(fieldModel);
    }
};

TEST_F(PlayedCardFlight, APlayedCardInItsFlightIsNotAtRestAndOneLeftUnderTheFanIs)
{
    struct Case {
        const char* name;
        BVVector2 fieldAt;
        // Once the flight is over, a card of the field lies under the fan.
        bool underTheFan;
    };
    for (const auto& c : std::vector<Case>{{"field apart from the fan", {0, -100}, false},
                                           {"field under the fan", {-400, 200}, true}}) {
        SCOPED_TRACE(c.name);
        table(c.fieldAt);
        PiecesOverPieces check;
        check(scene.root());
        play(21);
        // The flight's frames: the card still overlaps the fan it leaves.
        for (int frame = 0; frame < 10; ++frame) {
            frames(1);
            EXPECT_EQ(check(scene.root()), "") << "frame " << frame << " of the flight";
        }
        settle();
        check(scene.root());
        frames(1);
        const auto fault = check(scene.root());
        EXPECT_EQ(!fault.empty(), c.underTheFan) << fault;
        auto played = fieldModel->cardFind(21);
        ASSERT_TRUE(played && played->view());
        auto view = std::dynamic_pointer_cast<Card::BVVCard>(played->view());
        EXPECT_EQ(view->node()->parent(), field->node());
        // A move begun anew every frame, that never carries the card anywhere, holds it there.
        std::string held;
        for (int frame = 0; frame < 40; ++frame) {
            view->moveTo(view->x(), view->y(), 0.7f, 0.0f, 3);
            frames(1);
            held = check(scene.root());
        }
        EXPECT_EQ(!held.empty(), c.underTheFan) << held;
        EXPECT_EQ(fan->livePieces().size(), 3u);
        field->cleanImmediate();
        field->destroy();
        fan->cleanImmediate();
        fan->destroy();
        tableNode->find("Field")->destroy();
        fan->node()->destroy();
        seat->destroy();
        settle();
        fanModel = cardHand({0, 0, 0, 0});
        fieldModel = Card::BVMCardField::field();
    }
}

} // namespace
} // namespace BV::Test
