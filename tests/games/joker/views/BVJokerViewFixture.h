#pragma once
// A Joker table of three (or `seats`) in the game views' scene: I (user 100) sit at seat 1 with
// the Joker table view, the others at the next seats; optionally laid out for a device profile.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/joker/views/BVVJoker.h"
#include "games/joker/views/BVVJokerModals.h"
#include "games/joker/views/BVVJokerPlace.h"
#include "games/joker/BVMJoker.h"

#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "platform/files/BVResourceDir.h"

namespace BV::Test {

struct BVJokerViewFixture : BVGameViewFixture {
    std::shared_ptr<Game::Joker::BVMJoker> joker = std::make_shared<Game::Joker::BVMJoker>();
    std::shared_ptr<Game::Joker::BVVJoker> table;

    Platform::BVNodePtr storage; // the card storage stays alive with the fixture

    explicit BVJokerViewFixture(int32_t seats = 3)
    {
        // The kit's card pictures, and card views that move as groups.
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
        seatTable<Game::Joker::BVMJokerPlaceMy, Game::Joker::BVMJokerPlace>(*this, *joker,
                                                                            {.seats = seats, .longNicks = true});
        table = mountTable<Game::Joker::BVVJoker>(*this, joker);
    }
    ~BVJokerViewFixture() override
    {
        leaveTable(*this, *joker);
    }
    Game::Joker::BVMJokerPlaceMy* my() const { return joker->seatMy(); }
    template <class T>
    std::shared_ptr<T> open(const char* name = T::ClassName) const
    {
        return std::dynamic_pointer_cast<T>(mgr->modalGet(name));
    }
    // Seated as a player in trick play, with cards in every hand.
    void seated()
    {
        adapter->gameRun = adapter->roundRun = true;
        controller->m_joinType = Game::BVAGame::playerType;
        controller->m_myPlace = 1;
        joker->m_state = Game::Joker::BVMJoker::stateGame;
        table->enterAsPlayer();
        probe.step();
        // Dealt as a round begins: the deck refilled under its view, then the hands.
        joker->m_deck->clean();
        joker->m_deck->fill(Game::Joker::BVMJoker::kDeckSize);
        for (int32_t i = 0; i < static_cast<int32_t>(joker->m_places.size()); ++i) {
            auto* s = joker->seatAt(i);
            s->getCards(0.0f, joker->m_deck->cardsUse(i == 0 ? "5,44,52,31,18" : "0,0,0,0,0"));
        }
        run(1500);
    }
};

} // namespace BV::Test
