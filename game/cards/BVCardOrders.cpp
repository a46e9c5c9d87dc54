/*
 * Turns the comma texts for rank and suit order into small lookup tables, so that comparing two
 * cards needs only array reads. Each setter rebuilds its table from scratch and keeps the text for
 * the getters. rankKey and suitWeights only read, and a hand's sort uses both.
 */
#include "game/cards/BVCardOrders.h"

#include "game/cards/BVPieceList.h"

#include "core/BVCommon.h"

namespace BV::Game::Cards::Card {

namespace {

std::string_view letterValue(std::string_view entry)
{
    if (entry == "J" || entry == "j")
        return "11";
    if (entry == "Q" || entry == "q")
        return "12";
    if (entry == "K" || entry == "k")
        return "13";
    if (entry == "A" || entry == "a")
        return "14";
    return entry;
}

} // namespace

void BVCardOrders::setValuesOrder(std::optional<std::string_view> order)
{
    // Clearing first keeps keys of an earlier order out of the new one. "K,Q" is stored as "13,12"
    // and gives value 13 the key 0 and value 12 the key 1.
    m_rank.fill(-1);
    m_hasRank = false;
    if (!order) {
        m_valuesOrder.reset();
        return;
    }
    std::string stored;
    int32_t position = 0;
    for (std::string_view entry : pieceListSplit(order)) {
        const std::string_view value = letterValue(entry);
        if (position > 0)
            stored += ',';
        stored += value;
        // A value matches an entry only when the entry is its exact decimal text ("05" is not 5).
        for (int32_t v = 0; v < static_cast<int32_t>(m_rank.size()); ++v)
            if (m_rank[static_cast<size_t>(v)] < 0 && value == std::to_string(v))
                m_rank[static_cast<size_t>(v)] = position;
        // An entry that matches no value still takes up a position, so the keys after it skip a
        // number.
        ++position;
    }
    m_valuesOrder = std::move(stored);
    m_hasRank = true;
}

void BVCardOrders::setSuitsOrder(std::optional<std::string_view> order)
{
    m_hasSuits = false;
    m_suitWeight.fill(0);
    if (!order) {
        m_suitsOrder.reset();
        return;
    }
    // The text is kept even if the count is not four and sorting ignores it.
    m_suitsOrder = std::string(*order);
    const auto entries = pieceListSplit(order);
    if (entries.size() != 4)
        return;
    m_hasSuits = true;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int32_t suit = BV::Common::BVCommon::stringToInt(entries[i]);
        // A suit listed twice keeps its last position; an unlisted one keeps 0.
        if (suit >= 1 && suit <= 4)
            m_suitWeight[static_cast<size_t>(suit)] = static_cast<int32_t>(i);
    }
}

int32_t BVCardOrders::rankKey(int32_t value) const
{
    if (!m_hasRank || value < 0 || value >= static_cast<int32_t>(m_rank.size()))
        return value;
    const int32_t key = m_rank[static_cast<size_t>(value)];
    return key < 0 ? value : key;
}

bool BVCardOrders::suitWeights(std::array<int32_t, 5>& weights) const
{
    if (!m_hasSuits)
        return false;
    for (size_t s = 1; s <= 4; ++s)
        weights[s] = m_suitWeight[s];
    return true;
}

} // namespace BV::Game::Cards::Card
