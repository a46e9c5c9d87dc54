#pragma once
// BVMCardField: the cards on the table in groups of m_rows slots (an attack and its cover,
// one card per seat); empty slots are placeholders, so every group stays whole.

#include "game/cards/BVMCardCollection.h"

namespace BV::Game::Cards::Card {

class BVMCardField : public BVMCardCollection {
public:
    explicit BVMCardField(const char* className = "BVMCardField") : BVMCardCollection(className) {}

    static std::shared_ptr<BVMCardField> field();
    static std::shared_ptr<BVMCardField> field(std::optional<std::string_view> cards);

    // The collection's append or set, then placeholders up to a whole group. A field whose
    // m_rows is below 2 (or beyond kMaxPieceSlot) pads nothing.
    void pieceAdd(const BVMCardPtr& card) override;
    void pieceSet(const BVMCardPtr& card, int32_t pos) override;
    // The card's slot becomes a placeholder; a field of placeholders only empties.
    void pieceDel(const BVMCardPtr& card) override;

    // size placeholders (not padded to whole groups), then the view restores.
    void fill(int32_t size);
    int32_t rowLength() const;
    BVMCardPtr cardFindByRow(int32_t group, int32_t place) const;

    int32_t m_rows = 0;

private:
    void topUp();
};

} // namespace BV::Game::Cards::Card
