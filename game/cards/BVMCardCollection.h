#pragma once
// BVMCardCollection: a card container with a view, id hiding (m_nullify), finds, the use
// family that gives ids to face-down cards, and the movability bit.

#include "game/cards/BVMCardContainer.h"
#include "game/cards/BVMPieceCollection.h"

namespace BV::Game::Cards::Card {

class BVMCardCollection : public BVMPieceCollection<BVCardKind, BVMCardContainer> {
public:
    using SetPtr = std::shared_ptr<BVMCardSet>;

    explicit BVMCardCollection(const char* className = "BVMCardCollection") : BVMPieceCollection(className) {}

    static std::shared_ptr<BVMCardCollection> collection();
    static std::shared_ptr<BVMCardCollection> collection(std::optional<std::string_view> cards);

    void sortCards() { sortPieces(); }
    BVMCardPtr cardFind(int32_t cid) const { return pieceFind(cid); }
    SetPtr cardsFind(std::optional<std::string_view> cards) const { return piecesFind(cards); }
    SetPtr cardsAnyFind(std::optional<std::string_view> cards) const { return piecesAnyFind(cards); }
    BVMCardPtr cardUse() const { return pieceUse(); }
    BVMCardPtr cardUse(int32_t cid) { return pieceUse(cid); }
    SetPtr cardsUse() const { return piecesUse(); }
    SetPtr cardsUse(std::optional<std::string_view> cards) { return piecesUse(cards); }
    SetPtr cardsUseCount(int32_t count) const { return piecesUseCount(count); }

    // ---- Movability (bit BVCardPropertyUnmovable); nothing changes when a card is missing
    BVMCardPtr cardPropertyMovable(int32_t cid, bool movable, bool restUnmovable);
    SetPtr cardsPropertyMovable(std::optional<std::string_view> cards, bool movable, bool restUnmovable);
    void cardsPropertyMovable(bool movable);
};

} // namespace BV::Game::Cards::Card
