#pragma once
// A Thousand table of three in the game views' scene with the kit's card pictures: I (user 100)
// sit at seat 1 with the Thousand table view; dealt() seats me as a player and deals the cards.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/thousand/views/BVVTysacha.h"
#include "games/thousand/views/BVVTysachaPlace.h"
#include "games/thousand/BVMTysacha.h"

#include "game/cards/hands/BVVCardFieldRound.h"
#include "game/cards/hands/BVVCardHand.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "platform/files/BVResourceDir.h"

namespace BV::Test {

struct BVTysachaTableFixture : BVGameViewFixture {
    std::shared_ptr<Game::Tysacha::BVMTysacha> tys = std::make_shared<Game::Tysacha::BVMTysacha>();
    std::shared_ptr<Game::Tysacha::BVVTysacha> table;
    Platform::BVNodePtr storage; // the card storage stays alive with the fixture

    BVTysachaTableFixture()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
        seatTable<Game::Tysacha::Place::BVMTysachaPlaceMy, Game::Tysacha::Place::BVMTysachaPlace>(*this, *tys);
        table = mountTable<Game::Tysacha::BVVTysacha>(*this, tys);
    }
    ~BVTysachaTableFixture() override
    {
        leaveTable(*this, *tys);
    }
    Game::Tysacha::Place::BVMTysachaPlaceMy* my() const { return tys->seatMy(); }

    // Seated as a player and dealt seven cards each, mine face up.
    void dealt()
    {
        adapter->gameRun = adapter->roundRun = true;
        controller->m_joinType = Game::BVAGame::playerType;
        controller->m_myPlace = 1;
        tys->m_stage = Game::Tysacha::BVMTysacha::stageTorg;
        table->enterAsPlayer();
        probe.step();
        tys->m_deck->clean();
        tys->m_deck->fill(24);
        for (int32_t i = 0; i < 3; ++i)
            tys->seatAt(i)->getCards(0.0f, tys->m_deck->cardsUse(i == 0 ? "9,10,11,12,13,22,23" : "0,0,0,0,0,0,0"));
        run(1500);
    }
    static std::shared_ptr<Game::Cards::Card::BVVCard> viewOf(Game::Cards::Card::BVVCardHand* hand, int32_t id)
    {
        if (!hand)
            return nullptr;
        for (const auto& c : hand->livePieces())
            if (c && c->model() && c->model()->id() == id)
                return c;
        return nullptr;
    }
};

} // namespace BV::Test
