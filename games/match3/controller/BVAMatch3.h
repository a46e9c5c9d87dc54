#pragma once
// BVAMatch3: the controller of the match-3 tables ("slots_m3goldbag", "slots_m3goldbag2",
// "slots_m3dragon") on the slot base. Two servers take part in every round: the game server
// (money, seat, log id) through the slot adapter's turn records, and the match-3 script server
// (board, colours, moves, rating) through the session's HTTP pool. What goes where, and when,
// is BVMatch3Exchange's; this class only carries its outputs: requests to the pool, records to
// the adapter, events to the bus and the leave to the table. The window drives it through the
// bus and IBVAMatch3. Main thread only.

#include "game/framework/BVGameCentralizedSlot.h"
#include "game/match3/exchange/BVMatch3Exchange.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Match3 {

class BVAMatch3 : public BVGameCentralizedSlot, public IBVAMatch3 {
public:
    static constexpr const char* kClassName = "BVAMatch3";

    BVAMatch3();
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    // ---- Framework hooks
    bool onCreate() override;
    void onDestroy() override;
    void onEnterAsCreator(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) override;
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;
    void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) override;
    using BVGameCentralizedSlot::onTurnMake;

    // ---- Bus handlers
    void onWindowCreate(const Common::BVEventPtr& e);
    void onGameStartSend(const Common::BVEventPtr& e);
    void onGameDoubleSend(const Common::BVEventPtr& e);
    void onGameBetAddSend(const Common::BVEventPtr& e);
    // The game server's turn result: the own seat's "place" node.
    void onTurnRecv(const Common::BVEventPtr& e);
    void onModelTurnEnd(const Common::BVEventPtr& e);
    void onGameRoundSend(const Common::BVEventPtr& e);
    void onGameFinishSend(const Common::BVEventPtr& e);

    // ---- Calls of the window
    void initFromScript();
    void ping() override;
    void gameExit() override;
    void modelMatch3Set(BVMMatch3Model* model) override;

    // ---- IBVAMatch3
    const std::string& handle() const override { return m_handle; }
    bool isSupportSuperGame() const override { return m_exchange->isSupportSuperGame(); }
    bool isOneStep() const override { return m_exchange->isOneStep(); }
    bool isActionStart() const override { return m_exchange->isActionStart(); }
    bool isActionFinish() const override { return m_exchange->isActionFinish(); }
    int64_t balance() const override;
    int32_t betsCount() const override { return m_exchange->bets().count(); }
    float bets(int32_t i) const override { return m_exchange->bets().bets(i); }
    float bet() const override { return m_exchange->bets().bet(); }
    float price() const override { return m_exchange->bets().price(); }
    int32_t pointWin() const override { return m_exchange->bets().pointWin(); }
    int32_t coinId() const override { return m_exchange->coinId(); }
    bool isMoneyLessBet() const override;
    void betSet(int32_t i) override { m_exchange->bets().betSet(i); }
    int32_t ratingBet(int32_t id) const override { return m_exchange->rating().ratingBet(id); }
    const BVMMatch3Rating& ratingRecord() const override { return m_exchange->rating(); }
    double rating() const override { return m_exchange->rating().rating(); }
    double ratingMax() const override { return m_exchange->rating().ratingMax(); }
    double ratingMaxPrev() const override { return m_exchange->rating().ratingMaxPrev(); }
    double ratingLimit() const override { return m_exchange->rating().limit; }
    const BVMCachedColors& cachedColors() const override { return m_exchange->cachedColors(); }

    // The decisions and their state (the tests read them).
    BVMatch3Exchange& exchange() { return *m_exchange; }
    const BVMatch3Exchange& exchange() const { return *m_exchange; }
    BVMMatch3Model* modelMatch3() const { return m_modelMatch3; }

private:
    // Refreshes the session's values in the exchange, then carries each output in order.
    void run(const BVMatch3Outs& outs);
    void send(const BVMatch3Out& request);
    void onScriptReply(const std::string& act, const Common::BVEventPtr& e);
    void refreshCaller();
    bool signAll(bool sign);

    std::string m_handle;
    std::unique_ptr<BVMatch3Exchange> m_exchange;
    BVMMatch3Model* m_modelMatch3 = nullptr;
    bool m_alive = false;
};

} // namespace BV::Game::Match3
