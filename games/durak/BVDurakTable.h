#pragma once
// BVDurakTable: the whole state of a Durak table as a plain value (seats, stock, field, roles,
// phase, standings, move tables) with the rules that change it. Every seat runs one copy and
// applies the same records in the same order, so two copies that saw the same records compare
// equal. The legal-move set is a function of the state (m_avail plus the checks), applying a
// move is another; nothing here talks to views, clocks or the network.
// Refused moves are reported through m_log (when set) and change nothing.

#include "game/framework/BVMGamePlace.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BV::Game::Durak {

constexpr int32_t kMaxSeats = 6;

struct BVDurakSeat {
    bool exists = false;
    bool occupied = false;
    int32_t userId = 0;
    // Hand order: suit by the trump's order (trump last), then value, then id.
    std::vector<int32_t> hand;
    int32_t scoreGame = 0;  // rank when out, 0 while playing
    int32_t scoreRound = 0; // hand size, for the seat views
    BVMGamePlaceState state = BVMGamePlaceStateNone;
    BVMGamePlaceLight light = BVMGamePlaceLightNone;
    bool operator==(const BVDurakSeat&) const = default;
};

// One received move, positions 0-based as on the wire.
struct BVDurakMove {
    enum Kind : int32_t { Turn, Take, Phase, Pass };
    Kind kind = Turn;
    int32_t player = 0;
    int32_t card = 0;
    int32_t place = 0;
    bool adding = false;
    bool operator==(const BVDurakMove&) const = default;
};

enum class BVDurakPass : int32_t {
    Refused,  // a check failed
    NoChange, // an attack card is unbeaten and nobody takes
    Counted,  // counted, the bout goes on
    Done,     // the bout ended or the priority moved on
};

class BVDurakTable {
public:
    using Avail = std::map<int32_t, std::vector<int32_t>>;

    // ---- Set-up (the controller's option step)
    // Seats 2 to 6, all occupied; deck option 1 (36), 2 (24), 3 (52).
    void setTable(int32_t placeCount, int32_t deckOption);
    void gameTypeSet(int32_t type);
    void prioritySet(bool f);
    void teamsSet(bool team) { m_team = team; }
    void addnearonlySet(bool f) { m_addnearonly = f; }
    void quickSet(bool f) { m_quick = f; }
    void rulesSet(int32_t rules) { m_rules = rules; }
    int32_t deckSize() const;
    // The cards of a deck option: 2 is 24, 3 is 52, any other 36.
    static int32_t deckSizeOf(int32_t deckOption);
    // The deck's card ids in template order.
    const std::vector<int32_t>& deckTemplate() const { return m_template; }

    // ---- Game
    // The common set-up of the deal and of recovery.
    void beginGame();
    // The deal from a shuffled order; false (logged, nothing changed) unless the order is a
    // permutation of the deck and the deck can deal six cards to every seat.
    bool beginGame(const std::vector<int32_t>& order);
    // Checks, then applies (seat ids 1-based, as the controller and the seat views name seats).
    bool turnMake(int32_t card, int32_t place, int32_t player);
    bool takeMake(int32_t place);
    bool phaseMake(int32_t place);
    BVDurakPass passMake(int32_t place);
    // A "Turn" record's move, with the retry at the next attack slots for an adding card.
    bool turnRecord(const BVDurakMove& move);
    // Whether the move would be accepted now (no change, no log); a no-op pass is not legal.
    bool isLegal(const BVDurakMove& move) const;
    // Every move the seat at this position may send now.
    std::vector<BVDurakMove> legalMoves(int32_t position) const;
    // Replays and empties the queue of early moves.
    void replayQueue();

    // ---- Queries
    int32_t current() const { return m_current + 1; }
    int32_t next() const { return m_next + 1; }
    int32_t priority() const { return m_priority + 1; }
    int32_t prepriority() const { return m_prepriority + 1; }
    int32_t getphase() const { return m_phase; }
    int32_t takes() const { return m_takes; }
    bool isEmpty() const { return m_empty; }
    const Avail& getAvail() const { return m_avail; }
    bool isGameEnd() const;
    int32_t placeCount() const { return m_placeCount; }
    int32_t fieldCount() const { return static_cast<int32_t>(m_field.size()); }
    bool hasUnbeaten() const;
    // For the seat at this position ("my seat").
    bool hasAvailableMoves(int32_t position) const;
    // The automatic reply of the seat after a record ("Turn" when afterTurn), or none.
    std::optional<BVDurakMove> autoReply(int32_t position, bool afterTurn) const;
    bool checkBeat() const;
    std::vector<int32_t> isInBeat(int32_t card) const;
    bool isInMove(int32_t card) const;
    bool isInAdd(int32_t card) const;
    // Sorts a hand in hand order for the trump suit.
    static void sortHand(std::vector<int32_t>& hand, int32_t trumpSuit);
    static int32_t suitOf(int32_t card) { return card >= 1 && card <= 52 ? (card - 1) / 13 + 1 : 0; }
    static int32_t valueOf(int32_t card) { return card >= 1 && card <= 52 ? (card - 1) % 13 + 2 : 0; }

    // ---- Winnings and standings
    int32_t onGetWinForPlace(int32_t position, int32_t bet) const;
    void onSendSurrenderBefore(int32_t position);
    void onSendSurrenderAfter(int32_t position);
    void draw();

    bool operator==(const BVDurakTable& other) const;

    // ---- Rule fields
    bool m_team = false;
    bool m_isPodkidnoy = true;
    bool m_isPerevodnoy = false;
    bool m_priorityPass = false;
    bool m_addnearonly = false;
    bool m_quick = false;
    int32_t m_rules = 1;
    int32_t m_maxPiecesInFirstTurn = 5;
    int32_t m_maxPiecesInTurn = 6;
    int32_t m_maxPiecesInThrowin = 6;
    bool m_autoend = true;

    // ---- State fields
    // The controller's game state (0 none, 2 playing, 5 over); the controller owns it and
    // sets it here, the rules read and write it as the deal and the last pass need.
    int32_t m_controllerState = 0;
    bool m_gameInfo = false;
    Avail m_avail;
    std::vector<int32_t> m_skip;
    std::vector<std::pair<int32_t, int32_t>> m_winners;
    std::vector<int32_t> m_queue;
    int32_t m_ctr = 1;
    int32_t m_ctrBackup = 1;
    std::vector<std::pair<int32_t, int32_t>> m_backup;
    std::array<int32_t, kMaxSeats> m_scoreBackup{};
    bool m_empty = false;
    int32_t m_showstart = -1;
    int32_t m_takes = 0;
    int32_t m_kozyrpiece = 0;
    int32_t m_kozyrsuite = 0;
    int32_t m_deckcount = 0;
    int32_t m_current = 0;
    int32_t m_next = 0;
    int32_t m_priority = 0;
    int32_t m_prepriority = 0;
    int32_t m_phase = 0;
    int32_t m_passes = 0;
    int32_t m_passedPlayers = 0;
    bool m_passed = false;
    std::vector<int32_t> m_deck;  // the stock; drawn from the end
    std::vector<int32_t> m_trash; // the discard pile
    std::vector<int32_t> m_field; // slot 2k attack, 2k+1 its beating card; 0 empty
    std::array<BVDurakSeat, kMaxSeats> m_seats{};
    // Seats (bit = position) whose clocks a step asks to follow their state: running exactly
    // while Active. The model hands them to the controller and clears the mask; not game state.
    int32_t m_clockMask = 0;
    // Cards the taker picked up when the last pass ended a taken bout, else 0; not game state.
    int32_t m_pickedUp = 0;

    std::function<void(std::string_view)> m_log;

private:
    bool seatPlays(int32_t p) const;
    bool hasRank(int32_t p) const { return seatOk(p) && m_seats[p].scoreGame > 0; }
    bool seatOk(int32_t p) const { return p >= 0 && p < kMaxSeats && m_seats[p].exists; }
    bool inHand(int32_t p, int32_t card) const;
    void log(std::string_view text) const;
    bool queuedEarly(bool valid, int32_t code);
    bool refused(const char* why) const;
    static bool playerNumberOk(int32_t m) { return m >= 1 && m <= kMaxSeats; }
    // Returns the refusal text of a turn, none when it passes.
    const char* turnRefusal(int32_t card, int32_t place, int32_t player) const;
    const char* takeRefusal(int32_t place) const;
    const char* phaseRefusal(int32_t place) const;
    const char* passRefusal(int32_t place) const;
    void applyTurn(int32_t card, int32_t place, int32_t player);
    void applyTake();
    void applyPhase();
    void lightAttackers();
    BVDurakPass applyPass(int32_t player);
    // The seat searches work on a copy of the roles, so the checks that look ahead stay const.
    struct Roles {
        int32_t current;
        int32_t next;
    };
    Roles roles() const { return {m_current, m_next}; }
    void setRoles(Roles r) { m_current = r.current, m_next = r.next; }
    Roles getNext(Roles r) const;
    Roles getNextWithTeammates(Roles r, bool teammates) const;
    Roles handOver(Roles r, bool teammates) const;
    void getNext() { setRoles(getNext(roles())); }
    void getNextWithTeammates(bool teammates) { setRoles(getNextWithTeammates(roles(), teammates)); }
    void handOver(bool teammates) { setRoles(handOver(roles(), teammates)); }
    int32_t otherNeighbour() const;
    bool barred(int32_t p);
    void setAvail(int32_t place, bool transfer);
    void setAvailFirst();
    void setAvailTake();
    void addThrowIns(int32_t p);
    void refreshRounds();
    void setSeat(int32_t p, BVMGamePlaceState state, BVMGamePlaceLight light);
    void markRanked();
    void allClocks() { m_clockMask = (1 << kMaxSeats) - 1; }
    void endTurn();
    void endTake();
    void newBout();
    void fillHands();
    void drawTo(int32_t p);
    bool fieldHasValue(int32_t value) const;
    int32_t unbeatenCount() const;

    int32_t m_placeCount = 2;
    int32_t m_deckOption = 1;
    std::vector<int32_t> m_template;
};

} // namespace BV::Game::Durak
