// The cards of a dealt Thousand table on screen: my interactive hand whose offered cards alone
// take touches, the other players' fans and the field with a spot in front of each seat.
#include "tests/games/thousand/views/BVTysachaTableFixture.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Tysacha;
namespace Card = Game::Cards::Card;

using TysachaHands = BVTysachaTableFixture;

TEST_F(TysachaHands, EverySeatHoldsItsDealtCardsOnScreen)
{
    dealt();
    auto* mine = dynamic_cast<Card::BVVCardHand*>(my()->m_hand->view().get());
    ASSERT_TRUE(mine) << "my seat has a hand view";
    EXPECT_TRUE(std::dynamic_pointer_cast<Card::IBVVCardProperties>(my()->m_hand->view()));
    EXPECT_EQ(mine->livePieces().size(), 7u);
    auto nine = viewOf(mine, 9);
    ASSERT_TRUE(nine);
    EXPECT_GT(nine->node()->lossyScale().x, 0.0f) << "my cards are drawn at a size";
    for (int32_t i = 1; i < 3; ++i) {
        auto* fan = dynamic_cast<Card::BVVCardHandFan*>(tys->seatAt(i)->m_hand->view().get());
        ASSERT_TRUE(fan) << "seat " << i + 1 << " holds its cards fanned";
        EXPECT_EQ(fan->livePieces().size(), 7u) << i;
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<Card::BVVCardFieldRound>(tys->m_field->view())) << "the field is on screen";
}

// In the tricks only the offered cards take a tap; a tap lays the card on my spot of the field.
TEST_F(TysachaHands, ATapOnAnOfferedCardLaysItInFrontOfMySeat)
{
    dealt();
    auto* mine = dynamic_cast<Card::BVVCardHand*>(my()->m_hand->view().get());
    ASSERT_TRUE(mine);
    tys->m_stage = BVMTysacha::stageKon;
    my()->turnCards(0.0f, my()->m_hand->cardsFind("10,11"));
    run(100);
    auto ten = viewOf(mine, 10), nine = viewOf(mine, 9);
    ASSERT_TRUE(ten && nine);
    EXPECT_TRUE(ten->m_active) << "an offered card is lit";
    EXPECT_FALSE(nine->m_active) << "a card not offered takes no touch";

    table->onClick(static_cast<Views::BVVObject*>(ten.get()));
    run(1000);
    ASSERT_EQ(tys->m_field->cardCountNoGap(), 1);
    EXPECT_TRUE(tys->m_field->cardFind(10));
    auto field = std::dynamic_pointer_cast<Card::BVVCardFieldRound>(tys->m_field->view());
    ASSERT_TRUE(field && field->area());
    // My spot lies below the field's centre, towards my seat.
    EXPECT_LT(ten->node()->transform().anchoredPosition().y, 0.0f);
    EXPECT_EQ(mine->livePieces().size(), 6u);
}

} // namespace
} // namespace BV::Test
