#pragma once
// BVMBuraDeck: the 36-card stock of a Bura table. Its one rule refuses a shuffled order that
// would deal a seat a combination straight away (three cards of one suit in the first hands).

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/cards/BVMCardDeck.h"

namespace BV::Game::Bura {

class BVMBura;

class BVMBuraDeck : public BV::Game::Cards::Card::BVMCardDeck {
public:
    BVMBuraDeck() : BVMCardDeck("BVMBuraDeck") { setDeck36(); }
    bool shuffleCheck(const BV::Common::BVDataPtr& node) override;
    // The owning model (its hand size); the model outlives its deck.
    const BVMBura* m_model = nullptr;
};

} // namespace BV::Game::Bura
