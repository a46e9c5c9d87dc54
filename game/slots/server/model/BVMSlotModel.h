#pragma once
// BVMSlotModel of a server-family machine. On what both families hold alike (BVMSlotModelBase:
// the configuration, the line group and coin, the histories) it adds its own, stricter reading
// of the resource (boosters), the game server's offers and results and its choice of the
// reel-spin sound. The server decides every spin; this model only reads what it sent. It is built before anything else of the machine subscribes, so on every
// shared event it has updated itself before the controller and the views react. Main thread.

#include "game/slots/kit/BVMSlotModelBase.h"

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

class BVMSlotModel : public Game::Slots::BVMSlotModelBase {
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
    // The symbols' ids, lowest first.
    std::vector<int32_t> symbolIds() const;
    int32_t symbolBonus(int32_t n) const;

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

    int32_t bet() const { return m_bet; }
    int32_t freeroundWin() const { return m_winround; }
    int32_t symbolExpanding() const { return m_symbolExpanding; }
    void symbolExpandingSet(int32_t id) { m_symbolExpanding = id; }
    BVMSlotSpinResultPtr result() const { return m_result; }
    BVMSlotSpinResultPtr resultPrev() const { return m_resultPrev; }
    bool isBigwin() const;

    // ---- Spin sound
    void onSpinStart(const Common::BVEventPtr& e);
    int32_t playSpinSound();
    int32_t playSpinEmotionSheme();
    int32_t playSpinRandomSheme();
    static int32_t random(int32_t min, int32_t max, std::optional<int32_t> prev = std::nullopt);
    int32_t lossCount() const;

    // The controller's bot-spin mode: results update the model but announce nothing.
    std::function<bool()> m_isBotSpin;

private:
    bool readPositions(const BVDataPtr& node);
    bool readGroups(const BVDataPtr& node);
    bool readDrums(const BVDataPtr& node);
    bool readSymbols(const BVDataPtr& node);
    bool readCoins(const BVDataPtr& node);
    bool readCombinations(const BVDataPtr& node);
    bool readGames(const BVDataPtr& node);
    bool readLines(const BVDataPtr& node);
    void coinStart();
    void parseTurn(const BVDataPtr& turn);
    void stepsCalc(BVMSlotSpinResult& r) const;
    void boosterCalc(BVMSlotSpinResult& r);
    void posMultiCalc(BVMSlotSpinResult& r) const;
    std::vector<int32_t> actionItems() const;

    std::string m_actions, m_actionsPrev;
    int32_t m_bet = 0;
    int32_t m_winround = 0;
    int32_t m_symbolExpanding = 0;
    BVMSlotSpinResultPtr m_result, m_resultPrev;

    // Every machine of the family shares one stored group and one stored coin.
    std::string storedPath(const std::string& key) const override { return std::string("paradise/") + key; }
};
using BVMSlotModelPtr = std::shared_ptr<BVMSlotModel>;

} // namespace BV::Slot::Slots
