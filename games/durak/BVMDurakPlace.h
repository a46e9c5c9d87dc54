#pragma once
// BVMDurakPlace: a Durak seat: the framework seat with the hand it holds. The rules model
// writes the seat's rank, hand size, state and light after every step it applies, and moves
// the cards into and out of the hand (a loaded state lays the hand out anew).

#include "game/framework/BVMGamePlace.h"
#include "game/cards/BVMCardHand.h"

#include <memory>

namespace BV::Game::Durak::Place {

class BVMDurakPlace : public BVMGamePlace {
public:
    BVMDurakPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user);

    bool onCreate() override;
    void onGameBegin(bool begin) override;
    void onGameEnd() override;

    std::shared_ptr<Cards::Card::BVMCardHand> m_hand = Cards::Card::BVMCardHand::hand();
};

} // namespace BV::Game::Durak::Place
