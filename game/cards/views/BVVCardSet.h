#pragma once
// BVVCardSet: the group view of a card batch (see BVVPieceSet).

#include "game/cards/views/BVVCardDeck.h"
#include "game/cards/views/BVVPieceSet.h"

namespace BV::Game::Cards::Card {

class BVVCardSet : public BVVPieceSet<BVVCardViewKind> {
public:
    BVVCardSet() : BVVPieceSet("BVVCardSet") {}

    static std::shared_ptr<BVVCardSet> set();
    static std::shared_ptr<BVVCardSet> set(const std::shared_ptr<BVMCardSet>& batch);
    // Makes the calling client's card batches build their group views from this class.
    static void install();
};

} // namespace BV::Game::Cards::Card
