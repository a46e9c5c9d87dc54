#pragma once
// BVMSlotModel: the state of one script-family machine apart from its views. On what both
// families hold alike (BVMSlotModelBase) it adds its own reading of the resource (jackpot
// symbols, total-bet lines, accumulators), the coins' banks and levels, the jackpots, the
// script's machine state and requests, the spin results it evaluates itself and its choice of
// the reel-spin sound. BVMSlotSpinResult evaluates one reel window against the configuration.
// Main thread.

#include "game/slots/kit/BVMSlotModelBase.h"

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

class BVMSlotModel : public BVMSlotModelBase {
public:
    static bool isGambleID(int32_t id);
    static bool isBonusID(int32_t id);

    explicit BVMSlotModel(std::string handle);
    bool onCreate() override;
    void clear();

    // ---- Configuration (false and a logged error when the resource is refused)
    bool init(const BVDataPtr& root);

    const BVMSlotPosition* positionScatter() const;
    const std::vector<int32_t>& symbols() const { return m_symbolOrder; }
    int32_t symbolBonus(int32_t n) const;
    int32_t combCount() const { return static_cast<int32_t>(m_combs.size()); }
    const BVMSlotCombination* combSort(int32_t i) const;

    // ---- Bet and lines (whole units)
    int32_t bankCurrent() const;
    int32_t levelCurrent() const;
    void levelCurrentSet(int32_t n);
    int64_t balance() const { return balanceHundredths() / 100; }
    void betLineSet(int32_t betline);
    void linesSet(int32_t lines);
    void setLevels(std::vector<int32_t> levels);
    int32_t CoinFindForBalance() const;
    bool isBetLineMax() const { return m_coinCurrent == coinCount(); }
    bool isBetMax() const;

    // ---- Free rounds, wins, jackpots
    void freeroundSet(int32_t count, int32_t countAll, int64_t winAll, int32_t mult);
    void freeroundAdd(int32_t n);
    int64_t freeroundWin() const { return m_winround / 100; }
    void winSet(int32_t w) { m_win = w; }
    bool isBigwin() const;
    int32_t bonusId() const { return m_bonusId; }
    void bonusIdSet(int32_t id) { m_bonusId = id; }
    int64_t bonusWin() const { return m_bonusWin / 100; }
    void bonusWinSet(int64_t v) { m_bonusWin = v; }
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
    int32_t playSpinSound();
    int32_t playSpinEmotionSheme();
    int32_t playSpinRandomSheme();
    static int32_t random(int32_t min, int32_t max, int32_t prev);

    // Test seam: the script-node host; the session's when unset.
    std::string m_nodeHost;
    std::string m_sessionKey;
    int32_t m_userId = 0;

private:
    bool readPositions(const BVDataPtr& node);
    bool readGroups(const BVDataPtr& node);
    bool readDrums(const BVDataPtr& node);
    bool readSymbols(const BVDataPtr& node);
    bool readCoins(const BVDataPtr& node);
    bool readCombinations(const BVDataPtr& node);
    bool readGames(const BVDataPtr& node);
    void readLines(const BVDataPtr& node);
    void coinStart();
    BVMSlotSpinResultPtr evaluate(BVMSlotSpinResultPtr r);
    void freeroundTake();

    std::string m_logId;
    // The finish of m_logId has gone to the table: until it offers the next turn no spin may
    // go out on that log id (the script refuses a second spin on it).
    bool m_logIdConfirmed = false;
    // A spin asked for before the table offered its log id: sent when the offer comes.
    std::string m_spinHeld;
    std::string m_actions, m_actionsPrev;
    std::optional<std::string> m_stateScript, m_stateScriptPrev;
    int64_t m_winround = 0;
    int64_t m_jackpotMega = 0, m_jackpotLite = 0;
    int32_t m_bonusId = 0;
    int64_t m_bonusWin = 0;
    int32_t m_level = 0;
    bool m_infoReceived = false;
    BVMSlotSpinResultPtr m_result, m_resultPrev;
    Send m_send;

    std::vector<int32_t> m_symbolOrder;
    std::vector<int32_t> m_combSort;
    std::vector<const BVMSlotCombination*> m_combSortPtr; // the same order, into m_combs
    int32_t m_scatterIndex = -1;

    std::string storedPath(const std::string& key) const override { return m_handle + "/" + key; }
};
using BVMSlotModelPtr = std::shared_ptr<BVMSlotModel>;

} // namespace BV::Game::Slots
