#pragma once
// BVServiceSlots: a slot machine's table of the local game service (room 1, table 1, one seat,
// the client's). Once the client is ready the table offers it a turn.
// With a script host it plays the game server of a script-family machine and its script server:
// it offers "start", takes the start record and offers "finish" with a fresh log id; the
// script's "spin" (the bet covered by the balance) or "freespin" (while free rounds are left)
// deals a window, seeded or from the given list, evaluated with the machine's own
// configuration; the finish record of that log id settles it (the bet off the balance, the win
// on it, the new balance pushed) and the finished turn carries the win and the URL-encoded
// context; then "start" is offered again. A record it did not offer, a finish with no dealt
// spin, or a script request of another log id, key or user is refused and counted. A client
// that drops after its spin was dealt and comes back to its seat before the finish record finds
// the spin settled as dealt and "start" offered.
// Without a script host a turn with no action is confirmed as it came (its stake, a win of 0)
// and the next turn offered. A turn whose element is not a "turn" is refused. The table admits
// only a client that joined it. Responders run on the peers' io threads under this object's lock.

#include "core/BVData.h"
#include "tests/support/BVPackPeer.h"
#include "tests/support/BVPackPeerSlotScript.h"
#include "tests/support/BVPackPeerTable.h"
#include "tests/support/BVPackPeerTableJoin.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace BV::Common {
class BVRuntime;
}
namespace BV::Game::Slots {
class BVMSlotModel;
}

namespace BV::Test {

struct BVSlotAnswerGate;

class BVServiceSlots {
public:
    struct Config {
        // The user's balance in hundredths, shared with the service's balance answers.
        std::shared_ptr<std::atomic<int64_t>> balance;
        uint32_t seed = 1;
        // The machine's configuration text (its "_model" resource).
        std::string model;
        // Windows dealt first, in order ("3,3,3,..." row by row from the top); seeded after.
        std::vector<std::string> windows;
        // Told of each settlement: the table's path and "log_id bet win window" (on a peer's thread).
        std::function<void(const std::string& path, const std::string& line)> onSettle;
        std::function<void(const std::string& what)> onViolation;
        // Every n-th paid spin also grants the machine's first bonus game the table plays
        // (0: only a window that grants one does).
        int32_t bonusEvery = 0;
        // The bonus those spins grant instead of the machine's first (0: the first): the Triplets
        // (21), which has no entry of the machine's.
        int32_t bonusId = 0;
        // ---- Jackpots, levels and free games, as the game server keeps them.
        // The lite and mega jackpots in hundredths (0: the machine has none). The info answer
        // and each paid spin's context carry them; each "jackpot" request finds them grown.
        int64_t jackpotLite = 0, jackpotMega = 0;
        // The level every coin starts on (0: no levels are sent). The info answer carries the
        // coins' levels; a won blackjack hand raises its coin's level by one (up to 7), a hand
        // that is not won sets it back to 1.
        int32_t level = 0;
        // Every n-th paid spin shows the machine's free-game scatters and so grants its free
        // games (0: only a window that shows them).
        int32_t freeEvery = 0;
        // The first n spins of each jackpot wheel are refused (an error answer without its
        // information), as a failing game server would; the next one is answered.
        int32_t refuseJackpotSpins = 0;
    };

    // The configuration text of a served handle, read from the resources under `root`.
    static std::string modelText(const std::string& root, const std::string& handle);

    BVServiceSlots(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle);
    BVServiceSlots(BVPackPeer& service, BVPackPeerTableJoin& joins, const std::string& handle, BVPeer& scriptHost,
                   Config config);
    ~BVServiceSlots();

    std::string path() const { return m_base; }
    BVPackPeerSlotScript* script() { return m_script.get(); }
    int64_t balance() const { return m_config.balance->load(); }
    std::vector<std::string> settlements() const;
    std::vector<std::string> violations() const;

private:
    struct Dealt {
        bool free = false;
        int64_t bet = 0; // hundredths
        int64_t win = 0; // hundredths
        int32_t betline = 0, lines = 0;
        int32_t addRound = 0;
        std::string window;
        int32_t bonusId = 0; // the bonus game the spin grants
        int32_t current = 0, percent = 0; // the accumulator combinations it won
    };

    // ---- The accumulator machine's level record (level bonus 26): the green counter rises by
    // one for each won "current" combination up to the open colours, the red percentage by ten
    // for each "percent" one up to 100. Sent with the info answer and each spin's context.
    struct Accum {
        int32_t level = 1, colors = 5, done = 0, current = 0, percent = 0;
    };
    std::optional<Accum> m_accum;
    void accumInto(const Common::BVDataPtr& parent) const;

    // ---- Bonus games (BVServiceSlotsBonus.cpp): a spin that grants one opens it; its steps
    // are answered from the seeded source; the finish record after its last step settles it.
    struct Bonus {
        int32_t id = 0;
        int64_t bet = 0; // hundredths, the bet of the spin that won it
        int32_t step = 0, steps = 1;
        int64_t win = 0; // hundredths
        bool over = false;
        int32_t refused = 0; // the jackpot wheel's spins refused so far
        std::string history; // boxes opened: "cell:win:0," ...
        std::vector<int32_t> opened;
    };
    static bool bonusServed(int32_t id);
    std::string onBonusScript(const BVPackPeerSlotScript::Request& r);
    std::string bonusWheel(const BVPackPeerSlotScript::Request& r);
    std::string bonusWheelJackpot(const BVPackPeerSlotScript::Request& r);
    std::string bonusBoxes(const BVPackPeerSlotScript::Request& r);
    // The Triplets (21): "start" sends a seeded board scrambled for the seat's user and the open
    // log id; "end" checks the moves against it and counts their score.
    std::string bonusTriplets(const BVPackPeerSlotScript::Request& r);
    std::vector<std::vector<int32_t>> m_tripletsBoard; // [row][column]
    // The blackjack (30): "start" deals two cards each (the dealer's second kept back), "game"
    // shows the dealer's second, "plus_card" deals the player one (over 21 loses), "stop" plays
    // the dealer to 17 and settles the hand; "no_game" leaves without a hand.
    std::string bonusBlackjack(const BVPackPeerSlotScript::Request& r);
    std::vector<int32_t> m_blackjackDealer, m_blackjackPlayer;
    // The info answer's attributes of an open bonus (empty without one).
    std::string bonusInfo() const;
    // Settles a finished bonus: the win on the balance, the finished turn's text.
    std::string bonusSettle(const std::string& seat);
    std::optional<Bonus> m_bonus;
    int32_t m_paidSpins = 0;
    // ---- The dice gamble (BVServiceSlotsBonus.cpp): the last paid spin's win is the stake; the
    // bet record takes it off the balance; each throw doubles it, keeps it or loses it; the
    // finish record after a take or a loss settles it.
    struct Gamble {
        int64_t stake = 0, bet = 0; // hundredths
        bool betTaken = false, over = false;
        int32_t step = 0;
        std::string history;
    };
    std::string onGambleScript(const BVPackPeerSlotScript::Request& r);
    std::optional<std::string> onGambleBet(const BVPackPeer::Command& c, const std::string& seat);
    std::string gambleSettle(const std::string& seat);
    std::optional<Gamble> m_gamble;
    int64_t m_lastSpinWin = 0;
    // The machine's first game entry the table plays as a bonus, 0 for none.
    int32_t bonusGranted() const;

    std::string command(const std::string& suffix, const std::string& payload) const;
    std::string offer() const;
    std::optional<std::string> onTurn(const BVPackPeer::Command& c);
    std::optional<std::string> onScriptTurn(const BVPackPeer::Command& c);
    // Settles the dealt spin (the balance, the settlement, the context); the finished turn's text.
    std::string finishDealt(const std::string& seat);
    // The offer a client that comes back to its seat is made instead of the last one, if any.
    std::string onReturn();
    std::string onScript(const BVPackPeerSlotScript::Request& r);
    std::string deal();
    bool evaluate(Dealt& d);
    void violation(const std::string& what);
    void pushBalance();

    BVPackPeer& m_service;
    std::string m_handle;
    Config m_config;
    std::unique_ptr<BVPackPeerTable> m_table;
    std::unique_ptr<BVPackPeerSlotScript> m_script;
    std::unique_ptr<Common::BVRuntime> m_runtime;
    std::shared_ptr<Game::Slots::BVMSlotModel> m_model;
    std::string m_base;
    int32_t m_self = 0;
    int32_t m_turns = 0;
    // The game server's side of the road.
    std::string m_actions = "start";
    int64_t m_logId = 5200000000LL;
    std::optional<Dealt> m_dealt;
    int32_t m_freeround = 0, m_allround = 0;
    int64_t m_winround = 0;
    size_t m_nextWindow = 0;
    std::mt19937 m_random;
    std::vector<std::string> m_settlements, m_violations;
    // ---- Jackpots, levels and free games
    std::string onJackpotScript();
    void jackpotsInto(const Common::BVDataPtr& node) const;
    // The coins' levels as the info answer lists them ("3,1,1,1"), empty without levels.
    std::string levelList() const;
    // The coin whose price is `betline` hundredths (1-based), 0 for none.
    int32_t coinOf(int32_t betline) const;
    // The blackjack's coin level now, and after a hand that was won or not.
    int32_t bonusLevel() const;
    int32_t bonusLevelAfter(bool won);
    // `window` with the free-game scatters on the middle row.
    std::string withScatters(const std::string& window) const;
    int64_t m_jackpotLite = 0, m_jackpotMega = 0;
    // Apart from the deals' source, so the timing of the requests leaves the windows as seeded.
    std::mt19937 m_jackpotRandom;
    std::vector<int32_t> m_coinLevels;
    int32_t m_bonusCoin = 0;
    int32_t m_paidForFree = 0;
    mutable std::mutex m_mutex;
    std::shared_ptr<BVSlotAnswerGate> m_answers; // shut first as the service goes
};

} // namespace BV::Test
