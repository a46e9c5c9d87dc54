#pragma once
// BVMSlotModel: the state of one script-family machine apart from its views: the configuration
// read from its resource, the bet (coin and line group), free rounds, jackpots, the script's
// machine state, the spin results and the recent-results histories that choose the reel-spin
// sound. BVMSlotSpinResult evaluates one reel window against the configuration. Main thread.

#include "game/slots/script/BVMSlotConfig.h"
#include "game/slots/BVSlotBonusIds.h"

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

class BVMSlotModel;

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

class BVMSlotSpinResult : public BVMSlotSpinResultBase {
public:
    explicit BVMSlotSpinResult(BVMSlotModel* model) : m_model(model) {}
    // The machine model that evaluated it.
    const BVMSlotModel* model() const { return m_model; }

    // reel(id) is stored bottom-first: index 0 is the bottom row (y = 1). The same reel top-first, as every view draws it.
    std::vector<int32_t> reelTopDown(int32_t id) const;
    int32_t symbol(int32_t cell) const;
    const std::map<int32_t, std::shared_ptr<BVMSlotBonusParam>>& bonus() const { return m_bonus; }
    int32_t multiplicator() const { return 1; }
    int32_t steps() const override { return m_isBonusMatch3 ? m_steps : 0; }
    int64_t modelBet() const override;

    // Stop-time queries for reel r and the reels before it.
    int32_t countJackpot(int32_t r) const;
    int32_t countBonus(int32_t r) const;
    bool isBonus(int32_t r, int32_t symbolId) const;
    int32_t stopSoundJackpot(int32_t r) const;
    int32_t stopSoundScatter(int32_t r) const;
    int32_t stopSoundBonus(int32_t r, int32_t symbolId) const;

    void combinationCalculation();

    std::vector<int32_t> m_window;
    std::map<int32_t, std::shared_ptr<BVMSlotBonusParam>> m_bonus;
    int32_t symbolExpanding = 0, winExpanding = 0, combExpanding = 0;
    int32_t m_steps = 0;

private:
    const BVMSlotSymbol* symbolAt(int32_t r, int32_t index) const;
    BVMSlotModel* m_model;
};
using BVMSlotSpinResultPtr = std::shared_ptr<BVMSlotSpinResult>;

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

// A level reward: its amount in whole units, the level it leads to and the colour-select bonus
// count (from the stored "bonus_color_select_count_on_level" when given as 0).
class BVMSlotLevelResult : public Common::BVObject {
public:
    static constexpr const char* kBonusCountFile = "bonus_color_select_count_on_level";
    BVMSlotLevelResult(int64_t reward, int32_t nextLevel, int32_t bonusCount);
    int64_t reward() const { return m_reward; }
    std::string rewardString() const;
    int32_t nextLevel() const { return m_nextLevel; }
    int32_t bonusCount() const { return m_bonusCount; }
    std::string bonusCountString() const;

private:
    int64_t m_reward;
    int32_t m_nextLevel;
    int32_t m_bonusCount;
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

protected:
    // Adds a finished spin of `win` on `bet` over `lines` lines.
    void historyRecord(int32_t win, int32_t bet, int32_t lines);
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

class BVMSlotModel : public Common::BVObject, public BVMSlotSpinHistory, public BVSlotBonusIds {
public:
    static bool isGambleID(int32_t id);
    static bool isBonusID(int32_t id);

    // `balance` reads the session balance in hundredths (the game host's by default).
    explicit BVMSlotModel(std::string handle);
    bool onCreate() override;
    void clear();

    // ---- Configuration (false and a logged error when the resource is refused)
    bool init(const BVDataPtr& root);
    bool isInit() const { return m_isInit; }

    const BVMSlotPosition* position(int32_t id) const;
    const std::vector<BVMSlotPosition>& positions() const { return m_positions; }
    const BVMSlotPosition* positionScatter() const;
    bool isLinesAll() const { return m_positions.size() > 242; }
    const BVMSlotGroup* group(int32_t id) const;
    const std::vector<BVMSlotGroup>& groupList() const { return m_groups; }
    int32_t groupCount() const { return static_cast<int32_t>(m_groups.size()); }
    const BVMSlotReel* reel(int32_t id) const;
    int32_t reelCount() const { return static_cast<int32_t>(m_reels.size()); }
    int32_t windowCount() const { return m_windowCount; }
    std::optional<BVMSlotSymbolCoord> windowToPair(int32_t cell) const;
    int32_t pairToPos(int32_t reel, int32_t row) const;
    const BVMSlotSymbol* symbolObject(int32_t id) const;
    const std::vector<int32_t>& symbols() const { return m_symbolOrder; }
    int32_t symbolCount() const { return static_cast<int32_t>(m_symbols.size()); }
    int32_t symbolBonusCount() const { return m_symbolBonusCount; }
    int32_t symbolScatterCount() const { return m_symbolScatterCount; }
    int32_t symbolBonus(int32_t n) const;
    const BVMSlotCombination* comb(int32_t id) const;
    int32_t combCount() const { return static_cast<int32_t>(m_combs.size()); }
    const BVMSlotCombination* combSort(int32_t i) const;
    const BVMSlotCoin* coin(int32_t id) const;
    const std::vector<BVMSlotCoin>& coinList() const { return m_coins; }
    int32_t coinCount() const { return static_cast<int32_t>(m_coins.size()); }
    std::shared_ptr<BVMSlotBonusParam> bonusParamFromId(int32_t id) const;
    const std::vector<std::shared_ptr<BVMSlotBonusParam>>& bonusParams() const { return m_bonusParams; }
    const BVMSlotLines& lines() const { return m_lines; }

    // ---- Bet and lines (whole units)
    int32_t coinCurrent() const { return m_coinCurrent; }
    int32_t groupCurrent() const { return m_groupCurrent; }
    int32_t betLineCurrent() const;
    int32_t bankCurrent() const;
    int32_t levelCurrent() const;
    void levelCurrentSet(int32_t n);
    int32_t linesCurrent() const;
    std::vector<int32_t> groupCurrentList() const;
    bool isLine(int32_t positionId) const;
    int32_t betCurrent() const;
    int64_t balance() const { return balanceHundredths() / 100; }
    void coinCurrentPlus();
    void coinCurrentMinus();
    void coinCurrentSet(int32_t id);
    void groupCurrentSet(int32_t id);
    void groupCurrentPlus() { groupCurrentSet(m_groupCurrent + 1); }
    void groupCurrentMinus() { groupCurrentSet(m_groupCurrent - 1); }
    void betLineSet(int32_t betline);
    void linesSet(int32_t lines);
    void setLevels(std::vector<int32_t> levels);
    int32_t CoinFindForBalance() const;
    bool isBetLineMax() const { return m_coinCurrent == coinCount(); }
    bool isBetMax() const;

    // ---- Free rounds, wins, jackpots
    void freeroundSet(int32_t count, int32_t countAll, int64_t winAll, int32_t mult);
    void freeroundAdd(int32_t n);
    int32_t freeround() const { return m_freeround; }
    int32_t freeroundAll() const { return m_allround; }
    int32_t multiplicator() const { return m_multiplicator; }
    int64_t freeroundWin() const { return m_winround / 100; }
    int32_t win() const { return m_win; }
    void winSet(int32_t w) { m_win = w; }
    bool isBigwin() const;
    int32_t bonusId() const { return m_bonusId; }
    void bonusIdSet(int32_t id) { m_bonusId = id; }
    int64_t bonusWin() const { return m_bonusWin / 100; }
    void bonusWinSet(int64_t v) { m_bonusWin = v; }
    void gambleBetFirstSet(int32_t bet) { m_gambleBetFirst = bet != 0 ? bet : m_win; }
    int32_t gambleBetFirst() const { return m_gambleBetFirst; }
    int64_t jackpotMega() const { return m_jackpotMega / 100; }
    int64_t jackpotLite() const { return m_jackpotLite / 100; }
    bool isJackpot() const { return m_jackpotLite >= 1 || m_jackpotMega > 0; }
    void jackpotMegaSet(int64_t v);
    void jackpotLiteSet(int64_t v);
    int32_t level() const { return m_level; }

    // ---- Script state
    const std::optional<std::string>& stateScript() const { return m_stateScript; }
    void stateScriptSet(const std::string& s);
    bool isStateScriptSpin() const { return m_stateScript == "spin"; }
    bool isStateScriptPrevSpin() const { return m_stateScriptPrev == "spin"; }
    bool isStateScriptFreespin() const { return m_stateScript == "freespin"; }
    bool isStateScriptPrevFreespin() const { return m_stateScriptPrev == "freespin"; }
    bool isStateScriptGamble() const { return m_stateScript == "gamble"; }
    bool isStateScriptBonus(int32_t id) const;
    bool isActionBetAfterRound() const { return isStateScriptPrevFreespin() && isStateScriptSpin(); }
    bool isActionFirstFreespin() const { return isStateScriptFreespin() && isStateScriptPrevSpin(); }
    bool isStatePossibleGamble() const;
    const std::string& actionsFromServer() const { return m_actions; }
    void actionsFromServerSet(const std::string& a)
    {
        m_actionsPrev = m_actions;
        m_actions = a;
    }

    // ---- Accumulators
    int32_t accumResultCombCount(const std::string& tag) const;
    bool isAccumResultCombFirst(const std::string& tag) const;
    int32_t accumCombCount(const std::string& tag) const;

    // ---- Identity and script address
    const std::string& handle() const { return m_handle; }
    std::string name() const;
    const std::string& logId() const { return m_logId; }
    void logIdSet(std::string id) { m_logId = std::move(id); }
    // "https://" + host + "/" + handle + "/"; empty (and logged) when the host is anything
    // but a bare https host, so the session key never goes elsewhere.
    static std::string scriptUrlFor(const std::string& host, const std::string& handle);
    std::string scriptUrl() const;

    // ---- Script requests: the frame, the acts and their answers
    BVDataPtr requestFrame(const std::string& act) const;
    BVDataPtr requestSpin(bool free) const;
    BVDataPtr requestJackpot() const;
    // A bonus or gamble game's step: the user, `act` ("bonus" or "gamble") with the game's id,
    // the step's own attributes in the order given, then the key, the handle and the log id.
    BVDataPtr requestBonus(bool gamble, int32_t id,
                           const std::vector<std::pair<std::string, std::string>>& step) const;
    // Posts a game's step to the script; `done` gets the answer tree or none (a failed request).
    // False, and nothing sent, when the machine has no script address or no sender.
    bool scriptSend(const BVDataPtr& body, std::function<void(const BVDataPtr& answer)> done);
    void onScriptInit(const BVDataPtr& answer);
    void onScriptJackpot(const BVDataPtr& answer);
    bool isInfoReceived() const { return m_infoReceived; }
    // Who posts a request (the session's HTTP post in the client); the answer tree or none.
    using Send = std::function<void(const std::string& url, const BVDataPtr& body,
                                    std::function<void(const BVDataPtr& answer)> done)>;
    void sendSet(Send send) { m_send = std::move(send); }
    // Sends the finish turn to the game server (the table's turn, set by the controller).
    std::function<void()> m_turnFinish;
    void onScriptSpin(const BVDataPtr& answer);
    void infoFromScript();
    void jackpotScript();

    // ---- Game-server turns
    void onTurnOffer(const Common::BVEventPtr& e);
    void onTurnMake(const Common::BVEventPtr& e);
    void spinRequest(const std::string& act);
    void sendTurnMakeAfterGame();
    void sendTurnMakeBeforeGamble(int64_t stake);

    // ---- Results
    BVMSlotSpinResultPtr spinResult(const std::vector<std::string>& window);
    BVMSlotSpinResultPtr spinResultDefault();
    BVMSlotSpinResultPtr result() const { return m_result; }
    BVMSlotSpinResultPtr resultPrev() const { return m_resultPrev; }

    // ---- Spin sound
    void onSpinStart(const Common::BVEventPtr& e);
    void onSpin(const Common::BVEventPtr& e);
    void onBonusOrGambleEnd(const Common::BVEventPtr& e);
    void statisticsUpdate();
    int32_t playSpinSound();
    int32_t playSpinEmotionSheme();
    int32_t playSpinRandomSheme();
    static int32_t random(int32_t min, int32_t max, int32_t prev);

    // Test seam: the session balance in hundredths; the game host's when unset.
    std::function<int64_t()> m_balance;
    // Test seam: the script-node host; the session's when unset.
    std::string m_nodeHost;
    std::string m_sessionKey;
    int32_t m_userId = 0;

private:
    int64_t balanceHundredths() const;
    bool readPositions(const BVDataPtr& node);
    bool readGroups(const BVDataPtr& node);
    bool readDrums(const BVDataPtr& node);
    bool readSymbols(const BVDataPtr& node);
    bool readCoins(const BVDataPtr& node);
    bool readCombinations(const BVDataPtr& node);
    bool readGames(const BVDataPtr& node);
    void readLines(const BVDataPtr& node);
    void groupStart();
    void coinStart();
    void store(const std::string& key, int32_t value) const;
    std::optional<int32_t> stored(const std::string& key) const;
    bool refuse(const std::string& why);
    BVMSlotSpinResultPtr evaluate(BVMSlotSpinResultPtr r);
    void freeroundTake();

    friend class BVMSlotSpinResult;

    std::string m_handle;
    std::string m_logId;
    // The finish of m_logId has gone to the table: until it offers the next turn no spin may
    // go out on that log id (the script refuses a second spin on it).
    bool m_logIdConfirmed = false;
    // A spin asked for before the table offered its log id: sent when the offer comes.
    std::string m_spinHeld;
    std::string m_actions, m_actionsPrev;
    std::optional<std::string> m_stateScript, m_stateScriptPrev;
    int32_t m_coinCurrent = 1, m_groupCurrent = 1;
    int32_t m_freeround = 0, m_allround = 0, m_multiplicator = 1;
    int64_t m_winround = 0;
    int32_t m_win = 0;
    int64_t m_jackpotMega = 0, m_jackpotLite = 0;
    int32_t m_bonusId = 0;
    int64_t m_bonusWin = 0;
    int32_t m_gambleBetFirst = 0;
    int32_t m_level = 0;
    bool m_isInit = false;
    bool m_infoReceived = false;
    BVMSlotSpinResultPtr m_result, m_resultPrev;
    Send m_send;

    BVDataPtr m_root;
    BVMSlotLines m_lines;
    std::vector<BVMSlotPosition> m_positions;
    std::map<int32_t, size_t> m_positionIndex; // the first position of each id
    std::vector<BVMSlotGroup> m_groups;
    std::map<int32_t, BVMSlotReel> m_reels;
    std::map<int32_t, BVMSlotSymbol> m_symbols;
    std::vector<int32_t> m_symbolOrder;
    std::vector<BVMSlotCoin> m_coins;
    std::map<int32_t, BVMSlotCombination> m_combs;
    std::vector<int32_t> m_combSort;
    std::vector<const BVMSlotCombination*> m_combSortPtr; // the same order, into m_combs
    std::vector<std::shared_ptr<BVMSlotBonusParam>> m_bonusParams;
    std::vector<BVMSlotSymbolCoord> m_coords;
    int32_t m_windowCount = 0;
    int32_t m_scatterIndex = -1;
    int32_t m_symbolBonusCount = 0, m_symbolScatterCount = 0;
};
using BVMSlotModelPtr = std::shared_ptr<BVMSlotModel>;

} // namespace BV::Game::Slots
