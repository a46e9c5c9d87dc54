/*
 * Gives the generic piece list card-specific names; each method forwards to its piece counterpart,
 * so the list's rules live in the base template.
 */
#pragma once
// BVMCardContainer: an ordered list of cards with placeholders and the comma list of ids.

#include "game/cards/BVMCard.h"
#include "game/cards/BVMPieceContainer.h"

namespace BV::Game::Cards::Card {

class BVMCardContainer : public BVMPieceContainer<BVCardKind> {
public:
    explicit BVMCardContainer(const char* className = "BVMCardContainer") : BVMPieceContainer(className) {}

    static std::shared_ptr<BVMCardContainer> container();
    static std::shared_ptr<BVMCardContainer> container(std::optional<std::string_view> cards);

    const List& cards() const { return pieces(); }
    int32_t cardCount() const { return pieceCount(); }
    int32_t cardCountNoGap() const { return pieceCountNoGap(); }
    BVMCardPtr cardAt(int32_t i) const { return pieceAt(i); }
    BVMCardPtr cardFirst() const { return pieceFirst(); }
    BVMCardPtr cardLast() const { return pieceLast(); }
    int32_t cardPos(const BVMCardPtr& card) const { return piecePos(card); }
    // The add, del and set forwards reach virtual methods: on a BVMCardField, cardAdd runs the
    // field's own pieceAdd with its padding. A subclass changes behaviour by overriding the piece
    // methods, not these.
    void cardAdd(const BVMCardPtr& card) { pieceAdd(card); }
    void cardDel(const BVMCardPtr& card) { pieceDel(card); }
    void cardSet(const BVMCardPtr& card, int32_t pos) { pieceSet(card, pos); }
};

} // namespace BV::Game::Cards::Card
