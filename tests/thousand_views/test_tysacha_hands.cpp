// The cards of a dealt Thousand table on screen: my interactive hand whose offered cards alone
// take touches, the other players' fans and the field with a spot in front of each seat.
#include "tests/game_views/BVGameViewFixture.h"

#include "games/thousand/views/BVVTysacha.h"
#include "games/thousand/views/BVVTysachaPlace.h"
#include "games/thousand/BVMTysacha.h"

#include "game/cards/hands/BVVCardFieldRound.h"
#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Tysacha;
namespace Card = Game::Common::Card;

// A Thousand table of three with the kit's card pictures: I (user 100) sit at seat 1.
struct TysachaHands : BVGameViewFixture {
    std::shared_ptr<BVMTysacha> tys = std::make_shared<BVMTysacha>();
    std::shared_ptr<BVVTysacha> table;
    Platform::BVNodePtr storage; // the card storage stays alive with the fixture

    TysachaHands()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
        tys->m_adapterHelper = controller.get();
        tys->create();
        for (int32_t i = 1; i <= 3; ++i) {
            auto place = std::make_shared<Models::BVMPlace>(i);
            auto user = std::make_shared<Models::BVMUser>(99 + i);
            place->m_user = user;
            place->m_turnTime = 20;
            place->m_gameTime = 300;
            Game::BVMGamePlacePtr seat;
            if (i == 1)
                seat = std::make_shared<Place::BVMTysachaPlaceMy>(i, place, user);
            else
                seat = std::make_shared<Place::BVMTysachaPlace>(i, place, user);
            seat->m_game = tys.get();
            auto gu = std::make_shared<Game::BVMGameUser>(user->id());
            gu->setUser(user);
            seat->setUser(gu);
            seat->create();
            tys->m_places.push_back(seat);
        }
        view->destroy();
        auto n = BVVTysacha::registerTemplate()->build();
        gamePlace->addChild(n);
        table = n->component<BVVTysacha>();
        view = table;
        controller->m_view = table;
        controller->m_model = tys;
        table->setAdapterHelper(controller.get());
        table->setModel(tys);
        tys->setView(table);
        adapter->gameRun = true;
        probe.step();
    }
    ~TysachaHands() override
    {
        tys->m_adapterHelper = nullptr;
        controller->m_model = model;
    }
    Place::BVMTysachaPlaceMy* my() const { return tys->seatMy(); }

    // Seated as a player and dealt seven cards each, mine face up.
    void dealt()
    {
        adapter->gameRun = adapter->roundRun = true;
        controller->m_joinType = Game::BVAGame::playerType;
        controller->m_myPlace = 1;
        tys->m_stage = BVMTysacha::stageTorg;
        table->enterAsPlayer();
        probe.step();
        tys->m_deck->clean();
        tys->m_deck->fill(24);
        for (int32_t i = 0; i < 3; ++i)
            tys->seatAt(i)->getCards(0.0f, tys->m_deck->cardsUse(i == 0 ? "9,10,11,12,13,22,23" : "0,0,0,0,0,0,0"));
        run(1500);
    }
    static std::shared_ptr<Card::BVVCard> viewOf(Card::BVVCardHand* hand, int32_t id)
    {
        if (!hand)
            return nullptr;
        for (const auto& c : hand->livePieces())
            if (c && c->model() && c->model()->id() == id)
                return c;
        return nullptr;
    }
};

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
