#pragma once
// BVMRoulette: the model of one roulette table: the round state, the result history, the
// actions the server offers my seat and the stake table (for every bet position, one entry per
// seat in chip units). The server decides every result and balance; the model keeps the table
// every client sees alike and announces each change under the names of BVER. Main thread only.
// BVMRouletteContext keeps the roulette node of the table snapshot.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "games/roulette/BVMRouletteDescription.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BVMRouletteContext : public BV::Game::BVMCasinoGameContext {
public:
    BVMRouletteContext() = default;
    BVMRouletteContext(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data);
    void doLoad(const BV::Game::BVMTablePtr& table, const BV::Game::BVDataPtr& data) override;

    BV::Game::BVDataPtr m_dataRoulette;
};

namespace BV::Game::Roulette {

class BVMRoulettePlace;

struct BVER {
    static constexpr const char* eTurnSend = "/event/roulette/turn/send";
    static constexpr const char* eTurnOfferMy = "/event/roulette/turn/offer/my";
    static constexpr const char* eChangeState = "/event/roulette/change/state";
    static constexpr const char* eStakeAddMy = "/event/roulette/stake/add/my";
    static constexpr const char* eStakeAddOther = "/event/roulette/stake/add/other";
    static constexpr const char* eStakesDelAll = "/event/roulette/stakes/update";
    static constexpr const char* eStakeDel = "/event/roulette/stake/del";
    static constexpr const char* eUpdateTimerSpin = "/event/roulette/update/timer/spin";
    static constexpr const char* eWheelSpin = "/event/roulette/wheel/spin";
    static constexpr const char* eWheelStop = "/event/roulette/wheel/stop";
    static constexpr const char* eShowWinEnd = "/event/roulette/show/win/end";
    static constexpr const char* eBalanceGameStart = "BV_EVENT_BALANCE_GAME_START";
    static constexpr const char* eBalanceGameEnd = "BV_EVENT_BALANCE_GAME_END";
    static constexpr const char* eBalanceGame = "BV_EVENT_BALANCE_GAME";
    static constexpr const char* eTurnMakeSpin = "/event/roulette/turn_make/spin";
};

// A number carried by an event: a position or seat id, a countdown, a balance.
class BVRouletteValue : public BV::Common::BVObject {
public:
    explicit BVRouletteValue(int64_t value) : BVObject("BVRouletteValue"), m_value(value) {}
    int64_t m_value;
};

class BVMRoulette : public BVMGame {
public:
    enum BVRouletteState : int32_t {
        BVRouletteStateNone = 0,
        BVRouletteStateSpinStart = 1,
        BVRouletteStateBetStop = 2,
        BVRouletteStateSpinStop = 3,
        BVRouletteStateBetStart = 4,
    };

    BVMRoulette() : BVMGame("BVMRoulette") {}

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    void onEnterAsPlayer(const BVMGameContextPtr& context) override;
    void onEnterAsWatcher(const BVMGameContextPtr& context) override;
    void onContext(const BVMGameContextPtr& context) override;
    BVMGamePlacePtr placeNew(const BVMPlacePtr& place) override;

    // ---- Server data
    void onChangeState(const BVDataPtr& data);
    void onTurnOfferForActions(const BVDataPtr& place);
    void onTurnMakeMy(const BVDataPtr& place);
    void onTurnMakeOther(const BVDataPtr& place);
    // The seat at list position id - 1 when it is a roulette seat; none otherwise (logged).
    BVMRoulettePlace* seatAt(int32_t id) const;

    // ---- Stakes
    void stakesCreate();
    void stakesClear();
    const std::vector<int32_t>* stakes(int32_t posId) const;
    int32_t stakesMy(int32_t posId) const;
    int64_t stakesOther(int32_t posId) const;

    // ---- Chips and actions
    void coinIdSet(int32_t id);
    const BVMRouletteCoin* coinCurrent() const;
    int32_t priceCurrent() const;
    bool isActionAdd(bool check) const { return isAction("add", check); }
    bool isActionDel(bool check) const { return isAction("del", check); }
    bool isActionDelAll(bool check) const { return isAction("del_all", check); }
    bool isActionSpin(bool check) const { return isAction("spin", check); }
    void actionAddDetach() { actionDetach("add"); }
    void actionDelDetach() { actionDetach("del"); }
    int32_t lastWin() const;
    // The table bet (cents) times the units, in 64 bits.
    int64_t unitsToCents(int64_t units) const;

    static BVRouletteState stateFromString(const std::optional<std::string>& text);

    // ---- Fields
    BVRouletteState m_state = BVRouletteStateNone;
    int32_t m_numberLastOnRoulette = 0;
    // False until a bet_stop or the snapshot gives a result: the wheel then waits for the next spin.
    bool m_isResultKnown = false;
    std::vector<int32_t> m_history;
    int32_t m_timerSpin = 0;
    BVMRouletteDescriptionPtr m_desc;
    int32_t m_coinIdCurrent = 1;
    bool m_isDelPosition = false;
    std::string m_actions;
    bool m_isStakesMadeOrShowWin = false;
    std::map<int32_t, std::vector<int32_t>> m_stakes;
    std::string m_lastStakes;
    int64_t m_lastStakesInCoins = 0;

private:
    bool isAction(const char* word, bool check) const;
    void actionDetach(const char* word);
    void onShowWinEnd(const Common::BVEventPtr& event);
    // Applies a move's stake bookkeeping to seat `seatId`; `mine` sends the own events.
    void turnMake(const BVDataPtr& place, bool mine);
    // The entry of the seat at the position, or none (logged) for a position or seat outside.
    int32_t* entry(int32_t posId, int32_t seatId);
    void sendValue(const char* name, int64_t value);
    void readHistory(const BVDataPtr& roulette);
};

} // namespace BV::Game::Roulette
