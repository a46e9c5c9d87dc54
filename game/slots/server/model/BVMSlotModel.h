#pragma once
// BVMSlotModel of a server-family machine: the configuration read from the machine's resource,
// the chosen line group and coin, the game server's offers and results, and the recent-spin
// histories that choose the reel-spin sound. The server decides every spin; this model only
// reads what it sent. It is built before anything else of the machine subscribes, so on every
// shared event it has updated itself before the controller and the views react. Main thread.

#include "game/slots/script/BVMSlotConfig.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/BVSlotBonusIds.h"

#include "core/BVObject.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Slot::Slots {

using Common::BVData;
using Common::BVDataPtr;
using Game::Slots::BVMSlotBonusOrGambleResult;
using Game::Slots::BVMSlotBonusParam;
using Game::Slots::BVMSlotCoin;
using Game::Slots::BVMSlotCombination;
using Game::Slots::BVMSlotGroup;
using Game::Slots::BVMSlotLines;
using Game::Slots::BVMSlotPosition;
using Game::Slots::BVMSlotReel;
using Game::Slots::BVMSlotSpinResultComb;
using Game::Slots::BVMSlotSymbol;
using Game::Slots::BVMSlotSymbolCoord;

class BVMSlotModel;

// A full column of a five-reel, three-row window read from the top: a tall symbol's place.
bool forMultiSymbol(const BVMSlotPosition& p);

class BVMSlotSpinResult : public Game::Slots::BVMSlotSpinResultBase {
public:
    explicit BVMSlotSpinResult(const BVMSlotModel* model) : m_model(model) {}

    // reel(id) is stored top row first, as many rows as the reel's window shows.
    int32_t symbol(int32_t cell) const;
    int32_t multiplicator() const { return m_multiplicator; }
    int32_t symbolExpanding() const { return m_symbolExpanding; }
    int32_t winExpanding() const { return m_winExpanding; }
    int32_t combExpanding() const { return m_combExpanding; }
    int32_t steps() const override { return m_isBonusMatch3 ? m_match3Steps : 0; }
    int64_t modelBet() const override;
    // Stop-time counts for reel r and the reels left of it; 0 when nothing is worth a sound.
    int32_t stopSoundBonus(int32_t r, int32_t symbolId) const;
    int32_t stopSoundScatter(int32_t r) const;
    const BVMSlotModel* model() const { return m_model; }

    int32_t m_symbolExpanding = 0, m_winExpanding = 0, m_combExpanding = 0;
    int32_t m_multiplicator = 1;
    int32_t m_match3Steps = 0;

private:
    const BVMSlotModel* m_model;
};
using BVMSlotSpinResultPtr = std::shared_ptr<BVMSlotSpinResult>;

class BVMSlotModel : public Common::BVObject,
                     public Game::Slots::BVMSlotSpinHistory,
                     public Game::Slots::BVSlotBonusIds {
public:
    static const std::vector<int32_t> GAMBLE_ID;
    static bool isGambleID(int32_t id);
    static bool isBonusID(int32_t id);

    static constexpr const char* prefGroupCurrent() { return "paradise/group_current"; }
    static constexpr const char* prefCoinCurrent() { return "paradise/coin_current"; }

    explicit BVMSlotModel(std::string handle);
    bool onCreate() override; // subscribes
    void clear();             // drops every subscription

    // ---- Configuration (false and a logged error when the resource is refused)
    bool init(const BVDataPtr& root);
    bool isInit() const { return m_isInit; }
    const std::string& handle() const { return m_handle; }
    const std::string& name() const { return m_name; }
    const BVMSlotLines& lines() const { return m_lines; }
    const std::vector<BVMSlotPosition>& positions() const { return m_positions; }
    const BVMSlotPosition* position(int32_t id) const;
    const std::vector<BVMSlotGroup>& groupList() const { return m_groups; }
    const BVMSlotGroup* group(int32_t id) const;
    int32_t groupCount() const { return static_cast<int32_t>(m_groups.size()); }
    const std::vector<BVMSlotCoin>& coinList() const { return m_coins; }
    const BVMSlotCoin* coin(int32_t n) const;
    int32_t coinCount() const { return static_cast<int32_t>(m_coins.size()); }
    const BVMSlotSymbol* symbolObject(int32_t id) const;
    int32_t symbolCount() const { return static_cast<int32_t>(m_symbols.size()); }
    // The symbols' ids, lowest first.
    std::vector<int32_t> symbolIds() const;
    int32_t symbolBonusCount() const { return m_bonusSymbolCount; }
    int32_t symbolScatterCount() const { return m_scatterSymbolCount; }
    int32_t symbolBonus(int32_t n) const;
    const BVMSlotReel* reel(int32_t n) const;
    int32_t reelCount() const { return static_cast<int32_t>(m_reels.size()); }
    int32_t windowCount() const { return m_windowCount; }
    const BVMSlotCombination* comb(int32_t id) const;
    const std::vector<std::shared_ptr<BVMSlotBonusParam>>& bonusParams() const { return m_bonusParams; }
    std::shared_ptr<BVMSlotBonusParam> bonusParamFromId(int32_t id) const;
    bool isLinesAll() const { return m_positions.size() > 242; }
    std::optional<BVMSlotSymbolCoord> windowToPair(int32_t cell) const;
    int32_t pairToPos(int32_t reel, int32_t row) const;

    // ---- Line group and coin (whole units)
    int32_t groupCurrent() const { return m_groupCurrent; }
    std::vector<int32_t> groupCurrentList() const;
    int32_t linesCurrent() const;
    bool isLine(int32_t id) const;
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

    // ---- Offers and results
    void onTurnOffer(const Common::BVEventPtr& e);
    void onTurnMake(const Common::BVEventPtr& e);
    void onContext(const Common::BVEventPtr& e);
    void onMatch3BonusResult(const Common::BVEventPtr& e);
    void onMatch3GambleResult(const Common::BVEventPtr& e);
    // Reads a turn node into a new spin result; none (and a logged error) when its window does
    // not fit the machine's reels.
    BVMSlotSpinResultPtr parseData(const BVDataPtr& turn);

    const std::string& actions() const { return m_actions; }
    void actionsSet(const std::string& text);
    bool isActionBet() const;
    bool isActionRound() const;
    bool isActionPrevRound() const;
    bool isActionPrevBet() const;
    bool isActionBetAfterRound() const { return isActionPrevRound() && isActionBet(); }
    bool isActionFirstRound() const { return isActionRound() && isActionPrevBet(); }
    bool isActionBonus(int32_t id) const;
    bool isActionGamble(int32_t id) const;
    int32_t getActionGamble() const;
    int32_t getFirstBonusInActions() const;
    int32_t bonusIdFromActions() const;

    int32_t win() const { return m_win; }
    int32_t bet() const { return m_bet; }
    int32_t freeround() const { return m_freeround; }
    int32_t freeroundAll() const { return m_allround; }
    int32_t freeroundWin() const { return m_winround; }
    int32_t multiplicator() const { return m_multiplicator; }
    int32_t symbolExpanding() const { return m_symbolExpanding; }
    void symbolExpandingSet(int32_t id) { m_symbolExpanding = id; }
    BVMSlotSpinResultPtr result() const { return m_result; }
    BVMSlotSpinResultPtr resultPrev() const { return m_resultPrev; }
    bool isBigwin() const;
    void gambleBetFirstSet(int32_t bet) { m_gambleBetFirst = bet != 0 ? bet : m_win; }
    int32_t gambleBetFirst() const { return m_gambleBetFirst; }

    // ---- Spin sound
    void onSpinStart(const Common::BVEventPtr& e);
    void onBonusOrGambleEnd(const Common::BVEventPtr& e);
    void statisticsUpdate();
    int32_t playSpinSound();
    int32_t playSpinEmotionSheme();
    int32_t playSpinRandomSheme();
    static int32_t random(int32_t min, int32_t max, std::optional<int32_t> prev = std::nullopt);
    int32_t lossCount() const;

    // The session balance in hundredths; the game host's when unset.
    std::function<int64_t()> m_balance;
    // The controller's bot-spin mode: results update the model but announce nothing.
    std::function<bool()> m_isBotSpin;

private:
    bool refuse(const std::string& why);
    bool readPositions(const BVDataPtr& node);
    bool readGroups(const BVDataPtr& node);
    bool readDrums(const BVDataPtr& node);
    bool readSymbols(const BVDataPtr& node);
    bool readCoins(const BVDataPtr& node);
    bool readCombinations(const BVDataPtr& node);
    bool readGames(const BVDataPtr& node);
    bool readLines(const BVDataPtr& node);
    void groupRestore();
    void coinStart();
    void parseTurn(const BVDataPtr& turn);
    void stepsCalc(BVMSlotSpinResult& r) const;
    void boosterCalc(BVMSlotSpinResult& r);
    void posMultiCalc(BVMSlotSpinResult& r) const;
    std::vector<int32_t> actionItems() const;

    std::string m_handle;
    std::string m_name;
    BVDataPtr m_data;
    BVMSlotLines m_lines;
    std::vector<BVMSlotPosition> m_positions;
    std::vector<BVMSlotGroup> m_groups;
    std::map<int32_t, BVMSlotReel> m_reels; // key: reel id - 1
    std::map<int32_t, BVMSlotSymbol> m_symbols;
    std::vector<BVMSlotCoin> m_coins;
    std::map<int32_t, BVMSlotCombination> m_combinations; // key: id - 1
    std::vector<std::shared_ptr<BVMSlotBonusParam>> m_bonusParams;
    std::map<int32_t, BVMSlotSymbolCoord> m_window; // key: cell id - 1
    int32_t m_windowCount = 0;
    int32_t m_bonusSymbolCount = 0, m_scatterSymbolCount = 0;
    bool m_isInit = false;

    int32_t m_coinCurrent = 1, m_groupCurrent = 1;
    std::string m_actions, m_actionsPrev;
    int32_t m_win = 0, m_bet = 0;
    int32_t m_freeround = 0, m_allround = 0, m_winround = 0;
    int32_t m_multiplicator = 1;
    int32_t m_symbolExpanding = 0;
    int32_t m_gambleBetFirst = 0;
    BVMSlotSpinResultPtr m_result, m_resultPrev;
};
using BVMSlotModelPtr = std::shared_ptr<BVMSlotModel>;

} // namespace BV::Slot::Slots
