/*
 * Holds the state of a Bura round and moves it on step by step. deal hands out a given card order,
 * and setAvail lists what may be played by the seat in m_next. A play is checked against that list
 * and laid into m_grid; getNext then passes the turn on until the seated players have answered.
 * endTurn gives the trick to m_current, refills the hands and opens the next trick or scores the
 * round. scoreRound collects trick points, while scoreGame collects penalties, so a low one is
 * good. The playing steps return null on success, or a fail text with the table unchanged.
 */
#include "games/bura/BVBuraTable.h"

#include "game/framework/BVGameTypes.h"
#include "game/cards/BVCardOrders.h"
#include "game/cards/BVMCardDeck.h"
#include "game/cards/BVMCardHand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace BV::Game::Bura {

using namespace BV::Game::Cards::Card;

namespace {

constexpr const char* kNotReady = "Fail - Not ready for playing";
constexpr const char* kNotMyTurn = "Fail - Not my turn";
constexpr const char* kNoCards = "BVMCardSet is NULL";
constexpr const char* kUnable = "Fail - Unable to place a card to this position";
constexpr const char* kNotYourTurn = "Fail - Not your turn";
constexpr const char* kIllegal = "Fail - Illegal turn";
constexpr const char* kBadDeal = "Fail - The deal is not a shuffle of the 36-card deck";

constexpr int32_t kAce = 14;
constexpr int32_t kTen = 10;

// Length alone tells the two kinds of entry apart: a plain play has at most four cards, a
// combination has seat, code and at least three cards.
bool isEntryCombination(const std::vector<int32_t>& entry)
{
    return entry.size() >= 5;
}

// Takes its argument by value, so sorting does not disturb the caller's order.
bool hasDuplicates(BVBuraCards cards)
{
    std::sort(cards.begin(), cards.end());
    return std::adjacent_find(cards.begin(), cards.end()) != cards.end();
}

// All k-sets of positions 0..n-1 in lexicographic order.
void kSets(int32_t n, int32_t k, const BVBuraCards& hand, BVBuraAvail& out)
{
    if (k <= 0 || k > n)
        return;
    std::vector<int32_t> pos(static_cast<size_t>(k));
    for (int32_t i = 0; i < k; ++i)
        pos[static_cast<size_t>(i)] = i;
    for (;;) {
        std::vector<int32_t> entry;
        entry.reserve(pos.size());
        for (int32_t p : pos)
            entry.push_back(hand[static_cast<size_t>(p)]);
        out.push_back(std::move(entry));
        int32_t i = k - 1;
        // Looks for the rightmost position that can still move up; position i is at its limit at n
        // - k + i. For n = 4, k = 2, after {0, 3} the second position is at its limit 3, so the
        // first moves to 1 and the second restarts behind it: {1, 2}.
        while (i >= 0 && pos[static_cast<size_t>(i)] == n - k + i)
            --i;
        if (i < 0)
            return;
        ++pos[static_cast<size_t>(i)];
        for (int32_t j = i + 1; j < k; ++j)
            pos[static_cast<size_t>(j)] = pos[static_cast<size_t>(j - 1)] + 1;
    }
}

// Compares combination entries: true when a is better than b.
bool betterCombo(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    // A lower code is the stronger combination, so code 1 beats any other.
    if (a[1] != b[1])
        return a[1] < b[1];
    // Between equal codes the larger id of the last card wins (id, not strength).
    return -a.back() > -b.back();
}

} // namespace

// ---- Cards

int32_t BVBuraTable::pointValue(int32_t id)
{
    switch (valueOf(id)) {
    case kAce: return 11;
    case kTen: return 10;
    case 13: return 4;
    case 12: return 3;
    case 11: return 2;
    default: return 0;
    }
}

// Puts the ten between king and ace for comparing cards: king 13, ten 14, ace 15. The order string
// in sortHand says the same and has to change with it.
int32_t BVBuraTable::buraValue(int32_t value)
{
    if (value == kTen)
        return 14;
    if (value == kAce)
        return 15;
    return value;
}

// Built once, on first use, from the shared deck; deal compares a shuffle with it.
const BVBuraCards& BVBuraTable::deckIds()
{
    static const BVBuraCards ids = [] {
        BVBuraCards out;
        auto deck = BVMCardDeck::deck(kDeckSize);
        for (const auto& c : deck->deck())
            out.push_back(c->id());
        return out;
    }();
    return ids;
}

bool BVBuraTable::isDeckCard(int32_t id)
{
    // The id range is tested first, so valueOf is asked only about ids from 1 to 52.
    return id > 0 && id <= 52 && valueOf(id) >= 6;
}

void BVBuraTable::sortHand(BVBuraCards& hand, int32_t trumpSuit)
{
    if (hand.size() < 2)
        return;
    // One orders object serves every call, as the ranking does not depend on the trump; the trump
    // is set on the hand instead.
    static const auto orders = [] {
        auto o = std::make_shared<BVCardOrders>();
        o->setValuesOrder("6,7,8,9,J,Q,K,10,A");
        return o;
    }();
    auto h = BVMCardHand::hand();
    h->setOrders(orders);
    h->m_trump = trumpSuit;
    for (int32_t id : hand)
        h->cardAdd(BVMCard::card(id));
    for (size_t i = 0; i < hand.size(); ++i)
        hand[i] = h->pieces()[i]->id();
}

// Returns 0 for no combination, else a code: 1 for all trumps, 2 for one plain suit, 4 for tens
// and aces with a trump among them, 3 for aces including the trump ace. The tests run in that
// order, and the first match decides. A hand that is not full has no combination.
int32_t BVBuraTable::isInCombo(const BVBuraCards& hand, int32_t trumpSuit, int32_t handSize, BVBuraCards* listed)
{
    if (static_cast<int32_t>(hand.size()) != handSize || hand.empty())
        return 0;
    const int32_t first = suitOf(hand.front());
    const bool oneSuit = std::all_of(hand.begin(), hand.end(), [&](int32_t c) { return suitOf(c) == first; });
    const bool anyTrump = std::any_of(hand.begin(), hand.end(), [&](int32_t c) { return suitOf(c) == trumpSuit; });
    auto all = [&](int32_t code) {
        if (listed)
            *listed = hand;
        return code;
    };
    if (oneSuit && first == trumpSuit)
        return all(1);
    if (oneSuit)
        return all(2);
    if (anyTrump && std::all_of(hand.begin(), hand.end(), [](int32_t c) { return valueOf(c) == kTen || valueOf(c) == kAce; }))
        return all(4);
    BVBuraCards aces;
    bool trumpAce = false;
    for (int32_t c : hand)
        if (valueOf(c) == kAce) {
            aces.push_back(c);
            trumpAce = trumpAce || suitOf(c) == trumpSuit;
        }
    const auto others = hand.size() - aces.size();
    // In a four-card hand, three aces with the trump ace and a king give 3, and only the aces are
    // listed. With a ten in place of the king, the test above has already answered 4.
    if (trumpAce && (others == 0 || (others == 1 && hand.size() == 4))) {
        if (listed)
            *listed = aces;
        return 3;
    }
    return 0;
}

// A trump beats any plain card and any lower trump; a plain card beats only a lower one of its own
// suit. So a ten takes the king of its suit (14 against 13) but loses to the 6 of trumps.
bool BVBuraTable::beats(int32_t answer, int32_t held, int32_t trumpSuit)
{
    const int32_t sa = suitOf(answer);
    const int32_t sh = suitOf(held);
    const int32_t va = buraValue(valueOf(answer));
    const int32_t vh = buraValue(valueOf(held));
    if (sa == trumpSuit)
        return sh != trumpSuit || va > vh;
    return sa == sh && va > vh;
}

// ---- Set-up and queries

void BVBuraTable::setSeats(int32_t count)
{
    // Replaces all seats with fresh ones, so hands, scores and occupation are lost.
    m_seats.assign(static_cast<size_t>(std::clamp(count, 0, kMaxSeats)), BVBuraSeat{});
}

void BVBuraTable::gameTypeSet(int32_t type)
{
    // Type 2 plays with three cards and leaves the Bura rule as it was set. Other types play with
    // four and switch that rule off, so it must be set after this call, not before, if it is to
    // hold.
    if (type == 2) {
        m_maxCardsInHand = 3;
    } else {
        m_maxCardsInHand = 4;
        m_winByBura = 0;
    }
}

int32_t BVBuraTable::occupiedCount() const
{
    return static_cast<int32_t>(std::count_if(m_seats.begin(), m_seats.end(), [](const BVBuraSeat& s) { return s.occupied; }));
}

bool BVBuraTable::isOccupied(int32_t seat) const
{
    return seat >= 0 && seat < seatCount() && m_seats[static_cast<size_t>(seat)].occupied;
}

bool BVBuraTable::isGameEnd() const
{
    return std::any_of(m_seats.begin(), m_seats.end(), [&](const BVBuraSeat& s) { return s.scoreGame >= m_maxScore; });
}

// A claim ends the round at once. Otherwise the stock must be used up and the seat to play must
// have no cards left.
bool BVBuraTable::isRoundEnd() const
{
    if (m_buraClaim >= 0)
        return true;
    return isStockExhausted() && (!isOccupied(m_next) || m_seats[static_cast<size_t>(m_next)].hand.empty());
}

int32_t BVBuraTable::gridCardCount() const
{
    return static_cast<int32_t>(std::count_if(m_grid.begin(), m_grid.end(), [](int32_t c) { return c != 0; }));
}

// Compares the cards as a set, whatever their order. Repeated cards would slip through, {a, a}
// matching {a, b}, which is why turnMake refuses duplicates before asking here.
bool BVBuraTable::checkAvail(const BVBuraCards& cards) const
{
    for (const auto& entry : m_avail) {
        if (entry.size() != cards.size())
            continue;
        const bool all = std::all_of(cards.begin(), cards.end(), [&](int32_t c) {
            return std::find(entry.begin(), entry.end(), c) != entry.end() ||
                   std::find(entry.begin(), entry.end(), -c) != entry.end();
        });
        if (all)
            return true;
    }
    return false;
}

int32_t BVBuraTable::winForSeat(int32_t seat, int32_t bet) const
{
    if (seat < 0 || seat >= seatCount() || !isGameEnd())
        return 0;
    const auto& s = m_seats[static_cast<size_t>(seat)];
    // A seat that has reached the limit has lost and gets nothing.
    if (s.scoreGame >= m_maxScore)
        return 0;
    // The server shares the pot by the same sum over every seat under the limit; a seat and the
    // server must agree to the coin, so the order of operations and the float type are fixed.
    int32_t sum = 0;
    for (const auto& o : m_seats)
        if (o.scoreGame < m_maxScore)
            sum += m_maxScore - o.scoreGame;
    if (sum <= 0)
        return 0;
    // The product is taken in 64 bits so that a large bet does not overflow. With limit 12, three
    // seats, bet 100 and scores 12, 6 and 10, the pot is 300 and the sum 6 + 2 = 8, so the last
    // two seats get 225 and 75.
    const float pot = static_cast<float>(static_cast<int64_t>(seatCount()) * bet);
    const float win = static_cast<float>(m_maxScore - s.scoreGame) / static_cast<float>(sum) * pot;
    // Written as a negated comparison so that NaN lands here too and becomes 0. Converting a float
    // outside the int32 range is undefined, hence both limits are handled before the cast.
    if (!(win > static_cast<float>(std::numeric_limits<int32_t>::min())))
        return win != win ? 0 : std::numeric_limits<int32_t>::min();
    if (win >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(win);
}

int32_t BVBuraTable::nextOccupied(int32_t seat) const
{
    const int32_t n = seatCount();
    if (n == 0)
        return -1;
    int32_t s = seat;
    // The search wraps round and can come back to the starting seat, so a lone player follows
    // himself. -1 means that nobody was found.
    for (int32_t step = 0; step < 8; ++step) {
        s = (s + 1) % n;
        if (isOccupied(s))
            return s;
    }
    return -1;
}

// Counts moves between occupied seats, so free seats in between do not add to it. The cap ends the
// loop when the target cannot be reached, for instance because it is free.
int32_t BVBuraTable::stepsBetween(int32_t from, int32_t to) const
{
    int32_t steps = 0;
    for (int32_t s = from; s != to && steps <= kMaxSeats; ++steps) {
        s = nextOccupied(s);
        if (s < 0)
            return 0;
    }
    return steps;
}

// ---- Steps

const char* BVBuraTable::deal(const BVBuraCards& order)
{
    // Without a seated player there would be nobody to lead, so such a deal is refused as well.
    if (static_cast<int32_t>(order.size()) != kDeckSize || occupiedCount() == 0)
        return kBadDeal;
    {
        BVBuraCards sorted = order;
        std::sort(sorted.begin(), sorted.end());
        BVBuraCards want = deckIds();
        std::sort(want.begin(), want.end());
        if (sorted != want)
            return kBadDeal;
    }
    m_avail.clear();
    m_grid.clear();
    m_gameInfo = true;
    // scoreGame and m_double are left alone, as they carry over from round to round.
    for (auto& s : m_seats) {
        s.hand.clear();
        s.trick.clear();
        s.used.clear();
        s.scoreRound = 0;
        s.scoreOrder = 0;
    }
    // Draws the first leader from the shuffle itself, so clients with the same order and seats
    // agree without another message. Ids adding up to 27 at three seats give seat 0. In later
    // rounds m_current still names the seat that led or took the last trick.
    if (m_current == -1)
        m_current = (order[3] + order[25]) % seatCount();
    // The first leader is a seated player even when the draw or the last round names a free seat.
    if (!isOccupied(m_current))
        m_current = nextOccupied(m_current < 0 ? seatCount() - 1 : m_current);
    m_next = m_current;
    m_stock = order;
    for (auto& s : m_seats) {
        if (!s.occupied)
            continue;
        // A seat gets its whole hand at once from the back of the order. With two players and
        // three cards, positions 35 to 33 go to the first, 32 to 30 to the second, 29 is the
        // trump, and 29 cards remain.
        for (int32_t i = 0; i < m_maxCardsInHand; ++i) {
            s.hand.push_back(m_stock.back());
            m_stock.pop_back();
        }
    }
    m_trumpPiece = m_stock.back();
    m_stock.pop_back();
    m_empty = false;
    m_trumpId = m_trumpPiece;
    for (auto& s : m_seats)
        sortHand(s.hand, trumpSuit());
    m_deckcount = static_cast<int32_t>(m_stock.size());
    m_phase = 0;
    m_turn = 1;
    m_buraClaim = -1;
    setAvail();
    return nullptr;
}

// Rebuilds the list from phase, turn and hands, so it must be called after these have changed. The
// list stays empty when the trick is complete, the round is over or the seat to play is free.
void BVBuraTable::setAvail()
{
    m_avail.clear();
    if (m_phase >= occupiedCount() || isRoundEnd() || !isOccupied(m_next))
        return;
    const auto& hand = m_seats[static_cast<size_t>(m_next)].hand;
    const auto n = static_cast<int32_t>(hand.size());
    if (m_phase == 0) {
        auto at = [&](int32_t i) { return hand[static_cast<size_t>(i)]; };
        for (int32_t i = 0; i < n; ++i) {
            m_avail.push_back({at(i)});
            // The scan stops at the first other suit, so it relies on sorted hands where a suit
            // lies together. Four cards a b c d of one suit give all 15 choices: the runs, the
            // pairs with a gap (ac, bd, ad) and the triples abd and acd.
            for (int32_t j = i + 1; j < n && suitOf(at(j)) == suitOf(at(i)); ++j) {
                std::vector<int32_t> run(hand.begin() + i, hand.begin() + j + 1);
                m_avail.push_back(std::move(run));
                if (j - i >= 2)
                    m_avail.push_back({at(i), at(j)});
                if (j - i >= 3) {
                    m_avail.push_back({at(i), at(i + 1), at(j)});
                    m_avail.push_back({at(i), at(i + 2), at(j)});
                }
            }
        }
        const std::vector<int32_t>* best = nullptr;
        const size_t firstCombo = m_avail.size();
        // Combinations of every seated player are listed, not just the leader's, since a holder
        // may play one out of turn. Seat 1 with code 2 and cards x, y, z gives {1, 2, -x, -y, -z}.
        for (int32_t s = 0; s < seatCount(); ++s) {
            if (!isOccupied(s))
                continue;
            BVBuraCards listed;
            const int32_t code = isInCombo(m_seats[static_cast<size_t>(s)].hand, trumpSuit(), m_maxCardsInHand, &listed);
            if (code == 0)
                continue;
            std::vector<int32_t> entry{s, code};
            for (int32_t c : listed)
                entry.push_back(-c);
            m_avail.push_back(std::move(entry));
        }
        // Runs after the last push, because growing m_avail would leave best pointing at freed
        // memory.
        for (size_t i = firstCombo; i < m_avail.size(); ++i)
            if (!best || betterCombo(m_avail[i], *best))
                best = &m_avail[i];
        if (m_winByBura == 2 && best && (*best)[1] == 1) {
            // Copied before the clear, which destroys the entry best points to. With this rule on,
            // an all-trump hand shuts out plain leads: its combination is all that can be played.
            auto only = *best;
            m_avail.clear();
            m_avail.push_back(std::move(only));
        }
        return;
    }
    // The leader's card count: a lead pads the grid to k cells per row.
    const int32_t k = seatCount() > 0 ? static_cast<int32_t>(m_grid.size()) / seatCount() : 0;
    // An answer needs the right number of cards, nothing more: it need not beat or follow suit, so
    // each choice of k cards is listed.
    kSets(n, k, hand, m_avail);
}

const char* BVBuraTable::turnMake(const BVBuraCards& cards, int32_t player)
{
    if (!m_gameInfo)
        return kNotReady;
    if (player != m_next || !isOccupied(player))
        return kNotMyTurn;
    auto& seat = m_seats[static_cast<size_t>(player)];
    if (cards.empty() || hasDuplicates(cards) ||
        !std::all_of(cards.begin(), cards.end(),
                     [&](int32_t c) { return std::find(seat.hand.begin(), seat.hand.end(), c) != seat.hand.end(); }))
        return kNoCards;
    if (!checkAvail(cards))
        return kUnable;
    const int32_t rows = seatCount();
    const auto k = static_cast<int32_t>(cards.size());
    // The grid has one row per player in order of play and one column per card. With three seats
    // and a lead of two, the lead fills cells 0 and 3, the next player 1 and 4, the last 2 and 5.
    // Rows left over by free seats stay 0.
    if (m_phase == 0)
        m_grid.assign(static_cast<size_t>(k * rows), 0);
    else if (static_cast<int32_t>(m_grid.size()) < k * rows || m_phase >= rows)
        return kUnable;
    // Cards go in hand order, which the hand already holds.
    BVBuraCards played;
    // Using hand order makes the result independent of the order in which the client names the
    // cards, which matters because checkBeat compares column by column.
    for (int32_t c : seat.hand)
        if (std::find(cards.begin(), cards.end(), c) != cards.end())
            played.push_back(c);
    for (size_t b = 0; b < played.size(); ++b)
        m_grid[static_cast<size_t>(m_phase + rows * static_cast<int32_t>(b))] = played[b];
    for (int32_t c : played) {
        seat.hand.erase(std::find(seat.hand.begin(), seat.hand.end(), c));
        seat.used.push_back(c);
    }
    // Must come before getNext: checkBeat takes m_phase and m_next as those of the player who has
    // just played.
    if (m_phase > 0 && checkBeat())
        m_current = player;
    getNext();
    setAvail();
    if (m_phase >= occupiedCount())
        endTurn();
    return nullptr;
}

bool BVBuraTable::checkBeat() const
{
    const int32_t rows = seatCount();
    const int32_t k = rows > 0 ? static_cast<int32_t>(m_grid.size()) / rows : 0;
    // Finds the row of the present holder by counting back from the player's row. In phase 2, with
    // the holder one step back, it is row 1.
    const int32_t holderRow = m_phase - stepsBetween(m_current, m_next);
    if (holderRow < 0 || holderRow >= m_phase)
        return false;
    for (int32_t i = 0; i < k; ++i) {
        const int32_t answer = m_grid[static_cast<size_t>(m_phase + rows * i)];
        const int32_t held = m_grid[static_cast<size_t>(holderRow + rows * i)];
        // One card that does not beat its counterpart is enough to lose; a partial win leaves the
        // trick with its holder.
        if (!beats(answer, held, trumpSuit()))
            return false;
    }
    return true;
}

void BVBuraTable::getNext()
{
    const int32_t next = nextOccupied(m_next);
    // With nobody seated the turn goes back to m_current and the phase stays, so the trick does
    // not advance.
    if (next < 0) {
        m_next = m_current;
        return;
    }
    m_next = next;
    ++m_phase;
}

void BVBuraTable::endTurn()
{
    auto& holder = m_seats[static_cast<size_t>(m_current)];
    // Cells still 0 belong to free seats and carry no card.
    for (int32_t c : m_grid)
        if (c != 0) {
            holder.scoreRound += pointValue(c);
            holder.trick.push_back(c);
        }
    m_grid.clear();
    fillHands();
    // Phase and m_next are reset before setAvail, which would otherwise see a finished trick and
    // list nothing.
    m_phase = 0;
    ++m_turn;
    // The face-up trump counts as one more card until it has been drawn: ten in the stock are
    // shown as 11.
    m_deckcount = static_cast<int32_t>(m_stock.size()) + (m_empty ? 0 : 1);
    m_next = m_current;
    if (!isStockExhausted() || !holder.hand.empty())
        setAvail();
    else
        scoreExhaustion();
}

void BVBuraTable::fillHands()
{
    // Every seated player holds as many cards after a trick; the holder is one of them.
    const int32_t n = m_maxCardsInHand - static_cast<int32_t>(m_seats[static_cast<size_t>(m_current)].hand.size());
    for (int32_t i = 0; i < n && !isStockExhausted(); ++i) {
        // One card per seat and pass, always starting from the lowest seat, whoever took the
        // trick.
        for (auto& s : m_seats) {
            if (!s.occupied)
                continue;
            if (m_stock.empty()) {
                if (m_empty)
                    break;
                // The face-up trump joins the stock as its last card, and m_empty records that it
                // has been used. With three players, two stock cards and the trump, the third
                // player draws the trump. As 36 divides by 2, 3 and 4, such tables come out even.
                m_empty = true;
                m_stock.push_back(m_trumpPiece);
            }
            s.hand.push_back(m_stock.back());
            m_stock.pop_back();
        }
    }
    for (auto& s : m_seats)
        sortHand(s.hand, trumpSuit());
}

// scoreOrder shows this round's penalty alone, scoreGame the running total.
void BVBuraTable::penalty(int32_t seat, int32_t points)
{
    auto& s = m_seats[static_cast<size_t>(seat)];
    s.scoreOrder = points;
    s.scoreGame += points;
}

void BVBuraTable::scoreExhaustion()
{
    const int32_t m = m_double ? 2 : 1;
    // Set first and cleared as soon as one player is penalised. It therefore stays on only when
    // all seated players tie for the best score, and then doubles the next round scored here.
    m_double = true;
    int32_t best = 0;
    for (const auto& s : m_seats)
        if (s.occupied)
            best = std::max(best, s.scoreRound);
    for (int32_t i = 0; i < seatCount(); ++i) {
        const auto& s = m_seats[static_cast<size_t>(i)];
        if (!s.occupied) {
            m_seats[static_cast<size_t>(i)].scoreOrder = 0;
            continue;
        }
        if (s.scoreRound == best) {
            penalty(i, 0);
            continue;
        }
        // Round scores of 70, 40 and 10 cost 0, 2 and 4, or 0, 4 and 8 when doubled. A player
        // without a point pays 6 or 12.
        penalty(i, s.scoreRound >= 31 ? 2 * m : s.scoreRound >= 1 ? 4 * m : 6 * m);
        m_double = false;
    }
    m_avail.clear();
}

const char* BVBuraTable::comboMake(const BVBuraCards& cards, int32_t player, int32_t code)
{
    if (!m_gameInfo)
        return kNotReady;
    // Combinations are played only as a lead, but m_next is not checked: the holder may take the
    // lead from another seat.
    if (m_phase >= 1)
        return kNotMyTurn;
    // The entry names its holder and code; it must be the sender's own combination as listed.
    if (cards.size() < 3 || !isOccupied(player) || cards[0] != player || cards[1] != code)
        return kUnable;
    auto& seat = m_seats[static_cast<size_t>(player)];
    BVBuraCards ids;
    for (size_t i = 2; i < cards.size(); ++i)
        ids.push_back(-cards[i]);
    if (hasDuplicates(ids) || !std::all_of(ids.begin(), ids.end(), [&](int32_t c) {
            return std::find(seat.hand.begin(), seat.hand.end(), c) != seat.hand.end();
        }))
        return kUnable;
    // The entry must also be on the list. When setAvail has cut the list down to one all-trump
    // combination, any other is refused here.
    const bool matches = std::any_of(m_avail.begin(), m_avail.end(), [&](const std::vector<int32_t>& e) {
        if (!isEntryCombination(e) || e.size() != cards.size() || e[0] != cards[0] || e[1] != cards[1])
            return false;
        return std::all_of(cards.begin() + 2, cards.end(), [&](int32_t c) { return std::find(e.begin() + 2, e.end(), c) != e.end(); });
    });
    if (!matches)
        return kUnable;
    const int32_t rows = seatCount();
    m_grid.assign(ids.size() * static_cast<size_t>(rows), 0);
    for (size_t b = 0; b < ids.size(); ++b) {
        m_grid[static_cast<size_t>(rows) * b] = ids[b];
        seat.hand.erase(std::find(seat.hand.begin(), seat.hand.end(), ids[b]));
        seat.used.push_back(ids[b]);
    }
    // The holder becomes leader and holder of the trick before getNext, so the turn passes on from
    // his seat and the answers are measured against his cards.
    m_current = m_next = player;
    getNext();
    setAvail();
    if (code == 1 && m_winByBura == 2) {
        m_buraClaim = player;
        for (int32_t i = 0; i < seatCount(); ++i)
            if (isOccupied(i))
                penalty(i, i == player ? 0 : 4);
        // The round is scored: nothing may be played on.
        m_avail.clear();
    } else if (m_phase >= occupiedCount()) {
        // A lone player's combination completes its own trick.
        endTurn();
    }
    return nullptr;
}

const char* BVBuraTable::buraMake(int32_t player)
{
    if (!m_gameInfo)
        return kNotReady;
    if (player != m_next || !isOccupied(player))
        return kNotYourTurn;
    // A round already scored is not scored twice.
    if (m_winByBura != 2 || isRoundEnd())
        return kIllegal;
    // The claim closes the round whether or not it was right; isRoundEnd answers true from here
    // on.
    m_buraClaim = player;
    const int32_t s = m_seats[static_cast<size_t>(player)].scoreRound;
    for (int32_t i = 0; i < seatCount(); ++i) {
        if (!isOccupied(i))
            continue;
        // With 31 or more points the claimant pays nothing and the others 2 each; with 30 or fewer
        // he pays 4 and the others nothing. The doubling flag is neither applied nor changed.
        if (i == player)
            penalty(i, s >= 31 ? 0 : 4);
        else
            penalty(i, s >= 31 ? 2 : 0);
    }
    m_avail.clear();
    return nullptr;
}

// Takes the cards off the table but keeps scores, the doubling flag and m_current, which the next
// deal builds on.
void BVBuraTable::cleanRound()
{
    m_grid.clear();
    m_stock.clear();
    m_avail.clear();
    m_trumpPiece = 0;
    m_trumpId = 0;
    for (auto& s : m_seats) {
        s.hand.clear();
        s.trick.clear();
        s.used.clear();
    }
}

} // namespace BV::Game::Bura
