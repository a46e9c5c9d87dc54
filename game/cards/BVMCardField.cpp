/*
 * Keeps table cards in a flat list cut into groups of m_rows slots. Adding or setting a card pads
 * the last group with placeholders, and deleting leaves a placeholder, so the other cards keep
 * their slots.
 */
#include "game/cards/BVMCardField.h"

#include "game/cards/BVMCardSet.h"
#include "game/cards/BVPieceList.h"

#include <algorithm>
#include <limits>

namespace BV::Game::Cards::Card {

std::shared_ptr<BVMCardField> BVMCardField::field()
{
    return std::make_shared<BVMCardField>();
}

std::shared_ptr<BVMCardField> BVMCardField::field(std::optional<std::string_view> cards)
{
    auto f = field();
    // m_rows is still 0 here, so topUp pads nothing until the caller sets it and a card is added
    // or set.
    f->fromString(cards);
    return f;
}

void BVMCardField::topUp()
{
    if (m_rows < 2 || m_rows > kMaxPieceSlot)
        return;
    // With m_rows 3, a fourth card brings two placeholders, making six slots.
    while (m_pieces.size() % static_cast<size_t>(m_rows) != 0)
        m_pieces.push_back(BVMCard::gap());
}

void BVMCardField::pieceAdd(const BVMCardPtr& card)
{
    BVMCardCollection::pieceAdd(card);
    topUp();
}

void BVMCardField::pieceSet(const BVMCardPtr& card, int32_t pos)
{
    BVMCardCollection::pieceSet(card, pos);
    topUp();
}

void BVMCardField::pieceDel(const BVMCardPtr& card)
{
    const auto it = std::find(m_pieces.begin(), m_pieces.end(), card);
    if (it == m_pieces.end())
        return;
    *it = BVMCard::gap();
    // Once the last real card goes, the list empties, so cardCount drops to 0.
    if (std::all_of(m_pieces.begin(), m_pieces.end(), [](const BVMCardPtr& c) { return c->isGap(); }))
        m_pieces.clear();
}

void BVMCardField::fill(int32_t size)
{
    // A refused size leaves the present cards in place; zero or a negative size empties the field.
    if (size > kMaxPieceSlot + 1) {
        logErr("!ERROR! fill: size out of bounds " + std::to_string(size));
        return;
    }
    m_pieces.clear();
    for (int32_t i = 0; i < size; ++i)
        m_pieces.push_back(BVMCard::gap());
    if (auto v = view())
        v->restore();
}

int32_t BVMCardField::rowLength() const
{
    return m_rows > 0 ? cardCount() / m_rows : 0;
}

BVMCardPtr BVMCardField::cardFindByRow(int32_t group, int32_t place) const
{
    // With m_rows 2, group 3 and place 1 give slot 7. The 64-bit sum and the clamp keep a huge
    // group from wrapping round to a valid slot.
    const int64_t slot = int64_t{place} + int64_t{group} * m_rows;
    const auto clamped = static_cast<int32_t>(
        std::clamp<int64_t>(slot, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return cardAt(clamped);
}

} // namespace BV::Game::Cards::Card
