#pragma once
// BVMCardSet: a batch of cards moved together as one animated group (see BVMPieceSet).

#include "game/cards/BVMCardContainer.h"
#include "game/cards/BVMPieceSet.h"

namespace BV::Game::Cards::Card {

class BVMCardCollection;

class BVMCardSet : public BVMPieceSet<BVCardKind, BVMCardContainer> {
public:
    explicit BVMCardSet(const char* className = "BVMCardSet") : BVMPieceSet(className) {}

    static std::shared_ptr<BVMCardSet> set();
    // New cards from a comma list of ids.
    static std::shared_ptr<BVMCardSet> set(std::optional<std::string_view> cards);

    BVMCardPtr cardFind(int32_t cid) const { return pieceFind(cid); }
    std::shared_ptr<BVMCardSet> cardsFind(std::optional<std::string_view> cards) const { return piecesFind(cards); }
};

} // namespace BV::Game::Cards::Card
