#pragma once
// What the machine models of both families hold alike: the configuration records read from the
// machine's resource and their queries, the machine's title, the line group and coin, the free
// rounds, the win, the gamble's first stake and the recent-spin histories; and the pieces of a
// spin result both read the same way. Each family reads its own resource (they accept different
// texts) and keeps its own turns, results and spin sound. Main thread.

#include "game/slots/BVSlotBonusIds.h"
#include "game/slots/kit/BVMSlotConfig.h"

#include "core/BVObject.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Slots {

struct BVMSlotSpinResultComb {
    int32_t id = 0;
    int32_t position = 0;
    int32_t freespin = 0;
    bool isBonus = false;
    std::vector<int32_t> cells;
    int32_t bet = 0;
    int32_t win = 0;
    int32_t winRound = 0;
    int32_t mult = 0;
    int32_t boosterId = 0;
    int32_t boosters = 0;
    bool isCell(int32_t cell) const;
    int32_t cell(int32_t i) const { return i >= 0 && i < cellCount() ? cells[i] : 0; }
    int32_t cellCount() const { return static_cast<int32_t>(cells.size()); }
};

// What a spin result of either machine family holds and reads the same way: the reels as the
// family stores them, the paying combinations, the win and the double/triple cells.
class BVMSlotSpinResultBase : public Common::BVObject {
public:
    const std::vector<int32_t>& reel(int32_t id) const;
    int32_t reelCount() const { return static_cast<int32_t>(m_reels.size()); }
    const BVMSlotSpinResultComb* combination(int32_t i) const;
    int32_t combinationCount() const { return static_cast<int32_t>(m_combinations.size()); }
    int32_t win() const { return m_win; }
    int32_t addRound() const { return m_addRound; }
    bool isBonusMatch3() const { return m_isBonusMatch3; }
    std::shared_ptr<BVMSlotBonusParam> bonusParam() const { return m_bonusParam; }
    int32_t posDouble(int32_t i) const;
    int32_t posTriple(int32_t i) const;
    bool isDouble() const { return !m_posDouble.empty(); }
    bool isTripple() const { return !m_posTriple.empty(); }
    bool isPosDouble(int32_t cell) const;
    bool isPosTriple(int32_t cell) const;

    std::map<int32_t, std::vector<int32_t>> m_reels;
    std::vector<BVMSlotSpinResultComb> m_combinations;
    int32_t m_win = 0;
    int32_t m_addRound = 0;
    bool m_isBonusMatch3 = false;
    std::shared_ptr<BVMSlotBonusParam> m_bonusParam;
    std::vector<int32_t> m_posDouble, m_posTriple;

    // The match-3 bonus's moves the spin gave; the total bet of its machine now.
    virtual int32_t steps() const { return 0; }
    virtual int64_t modelBet() const { return 0; }

protected:
    BVMSlotSpinResultBase() : BVObject("BVMSlotSpinResult") {}
};

// The end record of a bonus or gamble game: its id and its win in whole units.
class BVMSlotBonusOrGambleResult : public Common::BVObject {
public:
    BVMSlotBonusOrGambleResult(int32_t id, int64_t win, Common::BVObjectPtr data = nullptr)
        : BVObject("BVMSlotBonusOrGambleResult"), m_id(id), m_win(win), m_data(std::move(data))
    {
    }
    int32_t id() const { return m_id; }
    int64_t win() const { return m_win; }
    const Common::BVObjectPtr& data() const { return m_data; }

private:
    int32_t m_id;
    int64_t m_win;
    Common::BVObjectPtr m_data;
};

// The recent-spin histories, newest first, from which either machine family chooses its
// reel-spin sound.
class BVMSlotSpinHistory {
public:
    std::deque<bool> m_isLossList{false, true, false, true, false, true, false, true, false, true};
    std::deque<bool> m_isBigWinList = std::deque<bool>(10, false);
    std::deque<bool> m_isNormalWinList{true, false, false, false, false, false, false, false, false, false};
    std::deque<bool> m_isUniqueWinList = std::deque<bool>(10, false);
    std::deque<int64_t> m_wins{0};
    std::deque<int64_t> m_bets{1};
    int32_t m_currentSpinSound = 0;

    // A win of `win` on the total bet `bet` over `lines` lines is a big one.
    static bool isBigwinFor(int64_t win, int64_t bet, int32_t lines);

protected:
    // Adds a finished spin of `win` on `bet` over `lines` lines.
    void historyRecord(int32_t win, int32_t bet, int32_t lines);
    // A bonus or gamble game that ended with `win`: it rewrites the newest spin's entries.
    void historyGameEnd(int64_t win);
    // The sound the recent spins call for; none when they leave the choice to the family.
    std::optional<int32_t> historyEmotion(int32_t lines) const;
    template <class T>
    static void push(std::deque<T>& list, T v)
    {
        list.push_front(v);
        if (list.size() > 20)
            list.pop_back();
    }
};

class BVMSlotModelBase : public Common::BVObject, public BVMSlotSpinHistory, public BVSlotBonusIds {
public:
    // ---- Identity
    const std::string& handle() const { return m_handle; }
    // The machine row's title, else "Slot Game".
    const std::string& name() const { return m_name; }
    bool isInit() const { return m_isInit; }

    // ---- Configuration
    const BVMSlotLines& lines() const { return m_lines; }
    const std::vector<BVMSlotPosition>& positions() const { return m_positions; }
    const BVMSlotPosition* position(int32_t id) const;
    bool isLinesAll() const { return m_positions.size() > 242; }
    const std::vector<BVMSlotGroup>& groupList() const { return m_groups; }
    const BVMSlotGroup* group(int32_t id) const;
    int32_t groupCount() const { return static_cast<int32_t>(m_groups.size()); }
    const BVMSlotReel* reel(int32_t id) const;
    int32_t reelCount() const { return static_cast<int32_t>(m_reels.size()); }
    int32_t windowCount() const { return m_windowCount; }
    std::optional<BVMSlotSymbolCoord> windowToPair(int32_t cell) const;
    int32_t pairToPos(int32_t reel, int32_t row) const;
    const BVMSlotSymbol* symbolObject(int32_t id) const;
    int32_t symbolCount() const { return static_cast<int32_t>(m_symbols.size()); }
    int32_t symbolBonusCount() const { return m_symbolBonusCount; }
    int32_t symbolScatterCount() const { return m_symbolScatterCount; }
    const BVMSlotCombination* comb(int32_t id) const;
    const BVMSlotCoin* coin(int32_t n) const;
    const std::vector<BVMSlotCoin>& coinList() const { return m_coins; }
    int32_t coinCount() const { return static_cast<int32_t>(m_coins.size()); }
    std::shared_ptr<BVMSlotBonusParam> bonusParamFromId(int32_t id) const;
    const std::vector<std::shared_ptr<BVMSlotBonusParam>>& bonusParams() const { return m_bonusParams; }

    // ---- Line group and coin (whole units)
    int32_t groupCurrent() const { return m_groupCurrent; }
    std::vector<int32_t> groupCurrentList() const;
    int32_t linesCurrent() const;
    bool isLine(int32_t positionId) const;
    void groupCurrentSet(int32_t id);
    void groupCurrentPlus() { groupCurrentSet(m_groupCurrent + 1); }
    void groupCurrentMinus() { groupCurrentSet(m_groupCurrent - 1); }
    int32_t coinCurrent() const { return m_coinCurrent; }
    void coinCurrentPlus();
    void coinCurrentMinus();
    void coinCurrentSet(int32_t n);
    void saveCoinCurrent() const;
    int32_t betLineCurrent() const;
    int32_t betCurrent() const;
    // The session balance in hundredths.
    int64_t balanceHundredths() const;

    // ---- Free rounds and wins
    int32_t freeround() const { return m_freeround; }
    int32_t freeroundAll() const { return m_allround; }
    int32_t multiplicator() const { return m_multiplicator; }
    int32_t win() const { return m_win; }
    void gambleBetFirstSet(int32_t bet) { m_gambleBetFirst = bet != 0 ? bet : m_win; }
    int32_t gambleBetFirst() const { return m_gambleBetFirst; }

    // ---- Spin sound
    void onBonusOrGambleEnd(const Common::BVEventPtr& e);
    void statisticsUpdate();

    // The session balance in hundredths; the game host's when unset.
    std::function<int64_t()> m_balance;

protected:
    explicit BVMSlotModelBase(std::string handle);

    // The file a stored choice ("group_current", "coin_current") lives in: per machine or
    // shared by a family.
    virtual std::string storedPath(const std::string& key) const = 0;
    std::optional<int32_t> stored(const std::string& key) const;
    void store(const std::string& key, int32_t value) const;
    bool refuse(const std::string& why);

    // Steps both readers take: a position entered so position(id) finds the first of its id;
    // the stored group, or the last group without one.
    void positionAdd(BVMSlotPosition p);
    void groupRestore();
    // The highest N of a drawn line's "t_N" attributes.
    static int32_t linePointCount(const BVDataPtr& line);
    // A combination's "pay" text "PAY:FREEGAMES[:...]"; none when either field is missing or bad.
    static std::optional<std::pair<int32_t, int32_t>> payRead(const std::string& text);
    // What a read combination makes of the rest: its sorted positions, the total-bet and
    // scatter marks of a one-position combination, and its symbol's pay.
    void combinationDerive(BVMSlotCombination& cb);
    // A game attached to a combination that starts it; a bonus also marks its symbols.
    void gameAttach(const std::shared_ptr<BVMSlotBonusParam>& game, BVMSlotCombination& cb, bool isBonus);
    // The symbol counts and the window's cell table; the model is then initialised.
    void initFinish();

    std::string m_handle;
    std::string m_name;
    BVDataPtr m_data;
    BVMSlotLines m_lines;
    std::vector<BVMSlotPosition> m_positions;
    std::map<int32_t, size_t> m_positionIndex; // the first position of each id
    std::vector<BVMSlotGroup> m_groups;
    std::map<int32_t, BVMSlotReel> m_reels;
    std::map<int32_t, BVMSlotSymbol> m_symbols;
    std::vector<BVMSlotCoin> m_coins;
    std::map<int32_t, BVMSlotCombination> m_combs;
    std::vector<std::shared_ptr<BVMSlotBonusParam>> m_bonusParams;
    std::map<int32_t, BVMSlotSymbolCoord> m_window; // by cell number
    int32_t m_windowCount = 0;
    int32_t m_symbolBonusCount = 0, m_symbolScatterCount = 0;
    bool m_isInit = false;

    int32_t m_coinCurrent = 1, m_groupCurrent = 1;
    int32_t m_freeround = 0, m_allround = 0, m_multiplicator = 1;
    int32_t m_win = 0;
    int32_t m_gambleBetFirst = 0;
};

} // namespace BV::Game::Slots
