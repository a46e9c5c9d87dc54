#pragma once
// BVServiceSlotsServer: the local game service's table of a server-family slot machine (room 1,
// table 1, one seat, the client's). Once the client is ready it offers "bet". A turn "bet"
// (with its "coins" text: coin, ",1:", lines) or "round" is answered with the next dealt
// result: a window of cells and the combinations that pay, from the given list in order and
// then seeded losing windows; its game node carries the win and the bet; the next offer follows
// ("round" while dealt free rounds remain, else "bet", with any bonus or gamble ids the result
// names). With a win schedule every n-th paid spin past the list wins one line of the machine's
// configuration instead: a seeded line combination on a seeded played line, paying its price
// times the coin. A game id as the action starts that game: it is confirmed and "bet" offered again;
// the card gambles (1, 2) are played step by step from seeded cards, and games 9, 12, 14 and
// 15 through their steps from seeded answers, and the cannon bonus 13 from its list of wins.
// A turn that is not a "turn" element, or an action it did not offer, is refused and counted.
// Each dealt result is told to `onDeal` (the local service prints it for the window tests).
// Responders run on the peers' io threads under this object's lock.

#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace BV::Test {

struct BVSlotAnswerGate;

class BVServiceSlotsServer {
public:
    struct Result {
        std::string cells;        // "cell:symbol,..."
        std::string combinations; // the <c .../> children of the first round
        int32_t win = 0;
        int32_t freeRounds = 0;   // free rounds this result awards
        std::string games;        // game ids offered after it ("9", "2,20")
    };
    // The match-3 bonus and gamble (ids 19 and 20): a game id as the action offers the game's
    // info node; each "swap" turn is answered with the next seeded turn, and "bet" follows the
    // one that leaves no step.
    struct Match3Turn {
        int32_t indexColor = 0;
        int64_t score = 0;
        int32_t step = 0;
    };
    struct Config {
        std::vector<Result> results;
        uint32_t seed = 1;
        // Told each dealt result's action and cells ("bet 1:4,2:7,...").
        std::function<void(const std::string& path, const std::string& line)> onDeal;
        // With both: each paid spin takes its bet (coin price x lines) off the user's balance
        // (hundredths), each win goes on it, the new balance is pushed; a bet the balance does
        // not cover is refused.
        std::shared_ptr<std::atomic<int64_t>> balance;
        std::vector<int32_t> coinPrices;
        // Every n-th paid spin wins a line (0: every spin loses), chosen from `modelText`.
        int32_t winEvery = 0;
        std::string modelText;
        std::string match3Info;           // the <info .../> element; empty: no match-3 game
        std::vector<Match3Turn> match3Turns;
        // ---- The bonus games 9, 12, 14 and 15, played from these seeded answers
        struct BonusPlay {
            int32_t symbolExpanding = 6;       // game 12's symbol
            int32_t freeSpins = 20, multiplier = 2; // game 9's two picks
            std::vector<int32_t> questFreeSpins{10, 6, 0}; // game 14's free spins by attempt
            std::vector<std::pair<int32_t, int32_t>> spins{{10, 4}, {0, 2}, {5, 1}}; // game 15's points, multiplier
            int32_t bet = 10;                  // the bet the bonus offers carry
        } bonus;
        // ---- The race game (7), the treasure picks (8), the treasure boxes (3) and the box
        // bonus (21), played from these seeded answers
        struct BoardPlay {
            int32_t raceAttempts = 5, raceCells = 12;  // the race ends when throws run out or at the finish
            std::vector<int32_t> raceThrows{3, 4, 2, 1, 6};
            int32_t racePay = 10;                      // a cell's pay: its number times this
            int32_t pickAttempts = 3;                  // game 8: picks in all
            std::vector<int32_t> pickWins{200, 500, 300};
            // Game 3: the boxes on the board and, in opening order, each one's kind (1 empty,
            // 2 points, 3 extra attempts) and value; 3 attempts to start with.
            int32_t boxes = 9;
            std::vector<std::pair<int32_t, int32_t>> boxContents{{2, 150}, {3, 2}, {1, 0}, {2, 300}, {1, 0}};
            // Game 21: each pick's points; the last pick ends the bonus.
            std::vector<int32_t> wdPoints{100, 0, 150};
        } board;
        // The n-th step turn of a board bonus (counted from 1, once) is not answered: the
        // client's connection drops under it and the bonus stays where it stood, kept for the
        // client's return (0: never).
        int32_t dropAtBoardStep = 0;
        // ---- The cannon bonus (13): each shot's win in turn (0 a miss); the last one ends it.
        std::vector<int32_t> cannonWins{300, 0, 150, 0};
        // Set: the bonus is resumed, its first offer "continue" with these shots ("ship:win,...").
        std::string cannonHistory;
        // Above 0: a card gamble offered after every win, the colour one (2) and the high-card
        // one (1) in turn; 0: only where a result names a gamble. The cards come from `seed`;
        // the stake is the spin's win, and each step settles the balance (when it is kept).
        int32_t gambleEvery = 0;
        // ---- Bonus grants and the colour roulette (17)
        // Above 0 with an id: every n-th paid spin past the list offers bonus `grantId`.
        int32_t grantEvery = 0, grantId = 0;
        // Game 17: the values offered with its spin, and the wheel's colour and value; the win
        // is the value under the winning colour's place in the order chosen, times the value.
        struct ColorRoulette {
            std::string cells = "5,10,20";
            int32_t color = 1, multi = 9;
            // The client comes back to the game at its end: the table's game node names game 17
            // and the first offer is its end.
            bool resumeAtEnd = false;
        } rgb;
    };
    // The bonus ids this table plays step by step.
    static bool playsBonus(int32_t id);
    // The coin prices of a machine's configuration text, in coin order.
    static std::vector<int32_t> coinPrices(const std::string& modelText);

    BVServiceSlotsServer(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle, Config config);
    ~BVServiceSlotsServer();

    std::string path() const { return m_base; }
    std::vector<std::string> turns() const;      // the turn elements taken, in order
    std::vector<std::string> violations() const;

private:
    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string offer() const;
    std::optional<std::string> onTurn(const BVPackPeer::Command& c);
    Result deal();
    // A winning window on the `lines` first lines, at `coinPrice` a line; a losing one when the
    // configuration offers no line combination.
    Result dealWin(int64_t coinPrice, int64_t lines);
    void readWins();
    std::optional<std::string> onMatch3(const BVPackPeer::Command& c, const std::string& action);
    // The colour gamble (2) and the high-card gamble (1): a start, "deal", "select", "exit".
    std::optional<std::string> onGamble(const BVPackPeer::Command& c, const std::string& action,
                                        const std::string& turn);
    std::string gambleOffer(const std::string& actions, const std::string& extra) const;
    void settle(int64_t units);

    Config m_config;
    BVPackPeer& m_service;
    std::unique_ptr<BVPackPeerTable> m_table;
    std::string m_base;
    int32_t m_self = 0;
    std::string m_actions = "bet";
    int32_t m_freeround = 0, m_allround = 0;
    size_t m_next = 0;
    std::mt19937 m_random;
    int64_t m_paidSpins = 0;
    // The configuration's line combinations (id, symbol, count, price) and lines (cells by id).
    struct LineWin {
        int32_t id = 0, symbol = 0, count = 0, price = 0;
    };
    std::vector<LineWin> m_lineWins;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> m_lineCells;
    std::vector<std::string> m_turns, m_violations;
    std::string m_match3;   // the match-3 game being played
    size_t m_match3Next = 0;
    // ---- The bonus games: the one being played, its steps so far and its history text.
    std::optional<std::string> onBonus(const BVPackPeer::Command& c, const std::string& action, const std::string& turn);
    std::string bonusOffer(const std::string& actions, const std::string& turn) const;
    std::string m_bonus;
    // The cannon bonus (13): started by its id, a "select" per shot, "end" after the last.
    std::optional<std::string> onCannon(const BVPackPeer::Command& c, const std::string& action, const std::string& turn);
    int32_t m_bonusStep = 0;
    std::string m_bonusHistory;
    int64_t m_bonusWin = 0;
    // ---- The race game, the treasure picks and boxes and the box bonus: the one being played,
    // its steps, its history text and win, the boxes' table.
    std::optional<std::string> onBoard(const BVPackPeer::Command& c, const std::string& action, const std::string& turn);
    std::string boardOffer(const std::string& actions, const std::string& turn) const;
    std::string m_board;
    int32_t m_boardStep = 0, m_boardAttempts = 0;
    int32_t m_boardTurnsSeen = 0; // board bonus step turns received, for the drop
    std::string m_boardHistory;
    int64_t m_boardWin = 0;
    std::vector<std::pair<int32_t, int32_t>> m_boardTable;
    // The board bonus's last offer (its turn's attributes), made again to a player who left the
    // table during it and came back; the table's context names the bonus meanwhile.
    std::string m_boardResume;
    void boardPending(bool pending);
    // ---- The colour roulette (17): its answers; the paid spins counted for the grants.
    std::optional<std::string> onColorRoulette(const BVPackPeer::Command& c, const std::string& action,
                                               const std::string& turn);
    int64_t m_grantSpins = 0;
    // The card gamble being played ("1", "2" or none), its stake, dealt history, dealer's card.
    std::string m_gamble;
    int64_t m_gambleBet = 0;
    int64_t m_lastWin = 0;
    int32_t m_wins = 0;
    std::string m_gambleHistory;
    int32_t m_dealer = 0;
    std::mt19937 m_cards;
    mutable std::mutex m_mutex;
    std::shared_ptr<BVSlotAnswerGate> m_answers; // shut first as the service goes
};

} // namespace BV::Test
