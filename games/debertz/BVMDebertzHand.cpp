/*
 * Keeps the own hand sorted from left to right, lowest first. sortPieces turns the suit order or
 * the trump's row into one weight per suit, then swaps neighbours for as long as compareDebertz
 * reports a pair in the wrong order.
 */
#include "games/debertz/BVMDebertzHand.h"

#include "game/cards/BVMCardSet.h"

namespace BV::Game::Debertz::Place {

namespace {
// Suit rows for a trump suit, lowest first.
constexpr std::array<std::array<int32_t, 4>, 4> kTrumpRows{{
    {3, 2, 4, 1},
    {4, 1, 3, 2},
    {2, 4, 1, 3},
    {1, 3, 2, 4},
}};

// Rank positions of the nine and the jack in the Debertz order.
constexpr int32_t kNinePos = 3;
constexpr int32_t kJackPos = 4;
// Lifts the trump nine from 3 to 13 and the jack from 4 to 14, so the jack stays above the nine.
constexpr int32_t kTrumpRaise = 10;

// A suit outside 1 to 4 weighs 0, which also keeps the index inside the array.
int32_t weightOf(const std::array<int32_t, 5>& weights, int32_t suit)
{
    return suit >= 1 && suit <= 4 ? weights[static_cast<size_t>(suit)] : 0;
}
} // namespace

std::shared_ptr<BVMDebertzHand> BVMDebertzHand::handDebertz()
{
    return std::make_shared<BVMDebertzHand>();
}

std::shared_ptr<BVMDebertzHand> BVMDebertzHand::handDebertz(std::optional<std::string_view> cards)
{
    auto h = handDebertz();
    h->fromString(cards);
    return h;
}

bool BVMDebertzHand::compareDebertz(const Card::BVMCard& first, const Card::BVMCard& second,
                                    const std::array<int32_t, 5>& weights, int32_t) const
{
    // False in both directions, so a face-down card is a wall: cards on either side of it are
    // never compared with each other.
    if (first.id() == 0 || second.id() == 0 || first.id() == second.id())
        return false;
    const int32_t wf = weightOf(weights, first.suit());
    const int32_t ws = weightOf(weights, second.suit());
    if (wf != ws)
        return wf > ws;
    const auto& o = orders();
    int32_t a = o ? o->rankKey(first.value()) : first.value();
    int32_t b = o ? o->rankKey(second.value()) : second.value();
    if (m_debertzTrump != 0 && first.suit() == m_debertzTrump) {
        if (a == kNinePos || a == kJackPos)
            a += kTrumpRaise;
        if (b == kNinePos || b == kJackPos)
            b += kTrumpRaise;
    }
    // The id breaks ties. Without a strict order, two equal cards could swap forever and the
    // sorting loop would not end.
    return a > b || (a == b && first.id() > second.id());
}

// Neighbour swaps until a pass moves nothing; whatever the base's sort mode.
void BVMDebertzHand::sortPieces()
{
    if (m_trump > Card::BVCardSuitAce)
        return;
    // Without orders the weights stay 0, and suits mix by card value until a trump is set.
    std::array<int32_t, 5> weights{};
    if (orders())
        orders()->suitWeights(weights);
    if (m_trump >= Card::BVCardSuitSpades && m_trump <= Card::BVCardSuitHearts) {
        // For trump 1 the row 3, 2, 4, 1 gives those suits the weights 0, 1, 2, 3, which puts the
        // trump at the right end.
        const auto& row = kTrumpRows[static_cast<size_t>(m_trump - 1)];
        for (size_t k = 0; k < row.size(); ++k)
            weights[static_cast<size_t>(row[k])] = static_cast<int32_t>(k);
    }
    bool moved = true;
    while (moved) {
        moved = false;
        for (size_t i = 0; i + 1 < m_pieces.size(); ++i)
            if (compareDebertz(*m_pieces[i], *m_pieces[i + 1], weights, m_trump)) {
                std::swap(m_pieces[i], m_pieces[i + 1]);
                m_change = moved = true;
            }
    }
}

void BVMDebertzHand::setTrump(int32_t trump)
{
    // Set before the base call, so that a sort started there already raises the new trump's nine
    // and jack.
    m_debertzTrump = trump;
    BVMCardHand::setTrump(trump);
}

} // namespace BV::Game::Debertz::Place
