#include "game/cards/BVMCardHand.h"

#include "game/cards/BVMCardSet.h"

namespace BV::Game::Cards::Card {

namespace {

// Fixed suit orders for a trump suit, lowest first: colours alternate, the trump comes last.
constexpr std::array<std::array<int32_t, 4>, 4> kTrumpOrders{{
    {BVCardSuitDiamonds, BVCardSuitClubs, BVCardSuitHearts, BVCardSuitSpades},
    {BVCardSuitHearts, BVCardSuitSpades, BVCardSuitDiamonds, BVCardSuitClubs},
    {BVCardSuitClubs, BVCardSuitHearts, BVCardSuitSpades, BVCardSuitDiamonds},
    {BVCardSuitSpades, BVCardSuitDiamonds, BVCardSuitClubs, BVCardSuitHearts},
}};

int32_t weightOf(const std::array<int32_t, 5>& weights, int32_t suit)
{
    // Jokers (and any suit but the four) sort after every suit instead of reading past the table.
    return suit >= 1 && suit <= 4 ? weights[static_cast<size_t>(suit)] : 4;
}

} // namespace

std::shared_ptr<BVMCardHand> BVMCardHand::hand()
{
    return std::make_shared<BVMCardHand>();
}

std::shared_ptr<BVMCardHand> BVMCardHand::hand(std::optional<std::string_view> cards)
{
    auto h = hand();
    h->fromString(cards);
    return h;
}

bool BVMCardHand::compare(const BVMCard& first, const BVMCard& second, const std::array<int32_t, 5>& weights,
                          int32_t trump, const BVCardOrders* orders)
{
    if (first.id() == 0 || second.id() == 0 || first.id() == second.id())
        return false;
    if (trump == BVCardSuitAce) {
        const bool firstAce = first.value() == BVCardValueA;
        const bool secondAce = second.value() == BVCardValueA;
        if (firstAce != secondAce)
            return firstAce;
    }
    const int32_t wf = weightOf(weights, first.suit());
    const int32_t ws = weightOf(weights, second.suit());
    if (wf != ws)
        return wf > ws;
    const int32_t kf = orders ? orders->rankKey(first.value()) : first.value();
    const int32_t ks = orders ? orders->rankKey(second.value()) : second.value();
    if (kf != ks)
        return kf > ks;
    return first.id() > second.id();
}

void BVMCardHand::sortPieces()
{
    if (m_sort == CardSortNone || m_trump < 0 || m_trump > BVCardSuitAce)
        return;
    std::array<int32_t, 5> weights{};
    if (m_orders)
        m_orders->suitWeights(weights);
    if (m_trump >= BVCardSuitSpades && m_trump <= BVCardSuitHearts) {
        const auto& row = kTrumpOrders[static_cast<size_t>(m_trump - 1)];
        for (size_t k = 0; k < row.size(); ++k)
            weights[static_cast<size_t>(row[k])] = static_cast<int32_t>(k);
    }
    const BVCardOrders* orders = m_orders.get();
    // compare() orders face-up cards by (aces, suit weight, rank key, id), a strict weak order,
    // and never moves a card past a face-down one. Neighbour swaps until none is left thus end
    // in the stable order of every face-up run, which insertion reaches in one pass: the
    // same list, in linear time for the usual case of one card added to a sorted hand.
    for (size_t i = 1; i < m_pieces.size(); ++i) {
        size_t j = i;
        while (j > 0 && compare(*m_pieces[j - 1], *m_pieces[j], weights, m_trump, orders)) {
            std::swap(m_pieces[j - 1], m_pieces[j]);
            m_change = true;
            --j;
        }
    }
}

void BVMCardHand::setTrump(int32_t trump)
{
    m_trump = trump;
    m_change = false;
    if (cardCount() > 0)
        sortPieces();
    if (m_change)
        if (auto v = view())
            v->restore();
}

} // namespace BV::Game::Cards::Card
