#pragma once
// BVBuraTable: the whole state of a Bura table as a plain value (hands, stock, trick grid,
// scores, the available list) with the rules as operations on it: the deal, the available
// list, and one apply step per record. A step checks everything before it changes anything,
// so a refused step leaves the value as it was. Copyable and comparable; the model keeps one
// and every seat's client computes the same value from the same records.

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Bura {

using BVBuraCards = std::vector<int32_t>;
using BVBuraAvail = std::vector<std::vector<int32_t>>;

struct BVBuraSeat {
    bool occupied = true;
    BVBuraCards hand;  // hand order: by suit with trumps last, then "6,7,8,9,J,Q,K,10,A", then id
    BVBuraCards trick; // cards of the tricks taken this round
    BVBuraCards used;  // cards played or shown this round, in order
    int32_t scoreGame = 0;
    int32_t scoreRound = 0;
    int32_t scoreOrder = 0;
    bool operator==(const BVBuraSeat&) const = default;
};

class BVBuraTable {
public:
    static constexpr int32_t kDeckSize = 36;
    static constexpr int32_t kDeckPoints = 120;
    static constexpr int32_t kMaxSeats = 6;

    // ---- Cards
    static int32_t suitOf(int32_t id) { return id > 0 ? (id - 1) / 13 + 1 : 0; }
    static int32_t valueOf(int32_t id) { return id > 0 ? (id - 1) % 13 + 2 : 0; }
    static int32_t pointValue(int32_t id);
    static int32_t buraValue(int32_t value);
    // The ids of the 36-card deck in the toolkit's template order.
    static const BVBuraCards& deckIds();
    static bool isDeckCard(int32_t id);
    // Sorts into hand order for the trump suit (the toolkit's hand sort).
    static void sortHand(BVBuraCards& hand, int32_t trumpSuit);
    // Combination code 1-4 of a full hand (0 = none); `listed` gets the cards it shows.
    static int32_t isInCombo(const BVBuraCards& hand, int32_t trumpSuit, int32_t handSize, BVBuraCards* listed = nullptr);
    static bool beats(int32_t answer, int32_t held, int32_t trumpSuit);

    // ---- Set-up
    void setSeats(int32_t count);
    void gameTypeSet(int32_t type);
    int32_t seatCount() const { return static_cast<int32_t>(m_seats.size()); }
    int32_t occupiedCount() const;
    bool isOccupied(int32_t seat) const;
    int32_t trumpSuit() const { return suitOf(m_trumpPiece); }

    // ---- Queries
    bool isGameEnd() const;
    bool isRoundEnd() const;
    bool isRoundEndBura() const { return m_buraClaim >= 0; }
    bool isStockExhausted() const { return m_empty && m_stock.empty(); }
    int32_t gridCardCount() const;
    bool checkAvail(const BVBuraCards& cards) const;
    // 32-bit float share of the pot, truncated; 0 unless the game is over and the seat is under the limit.
    int32_t winForSeat(int32_t seat, int32_t bet) const;

    // ---- Steps (nullptr = applied; otherwise the failure text, and nothing changed)
    // order: the 36 card ids of a shuffled stock, position 0 first.
    const char* deal(const BVBuraCards& order);
    const char* turnMake(const BVBuraCards& cards, int32_t player);
    const char* comboMake(const BVBuraCards& cards, int32_t player, int32_t code);
    const char* buraMake(int32_t player);
    void setAvail();
    // Clears the round's cards between rounds; game scores stay (the game end hook clears them).
    void cleanRound();

    bool operator==(const BVBuraTable&) const = default;

    // ---- Options
    int32_t m_facedown = 1;
    int32_t m_winByBura = 1;
    int32_t m_maxCardsInHand = 3;
    int32_t m_maxScore = 2;
    int32_t m_rules = 0;

    // ---- State
    std::vector<BVBuraSeat> m_seats;
    BVBuraCards m_stock;   // position 0 first; cards are dealt from the end
    BVBuraCards m_grid;    // trick cells, 0 = empty
    BVBuraAvail m_avail;
    int32_t m_trumpPiece = 0; // the face-up trump card (kept out of the stock until dealt last)
    int32_t m_trumpId = 0;    // the trump indicator; 0 between rounds
    bool m_gameInfo = false;
    bool m_empty = false;
    bool m_double = false;
    int32_t m_deckcount = 0;
    int32_t m_current = 0;
    int32_t m_next = 0;
    int32_t m_buraClaim = -1;
    int32_t m_phase = 0;
    int32_t m_turn = 0;

private:
    // The next occupied seat after `seat` (at most 8 steps), -1 when there is none.
    int32_t nextOccupied(int32_t seat) const;
    // Seats of play from the leader up to (not including) `seat`.
    int32_t stepsBetween(int32_t from, int32_t to) const;
    void getNext();
    bool checkBeat() const;
    void endTurn();
    void fillHands();
    void scoreExhaustion();
    void penalty(int32_t seat, int32_t points);
};

} // namespace BV::Game::Bura
