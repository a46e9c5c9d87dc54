#pragma once
// BVABura: the controller of a Bura table ("bura", "bkozel2"). On top of the base of client-ruled
// games it makes the rules model and the table view, copies the table options into the rules and
// the seat clocks, starts the shuffle at every game and round begin (seat 1, the others through
// the fail-over chain), brings a reloaded client's clocks in line, checks the votes of other
// seats against its own copy of the game and names the seat that sends the end votes.
//
// It is the model's host (BVMBura::m_host) from onCreate until onDestroy, which clears the
// pointer before the model goes. The doubling flag of the rules outlives the controller: it is
// kept per table in a slot of the client's runtime, so a controller made again for the same
// table (after a sleep or a new entry) goes on with it. Main thread only.

#include "game/framework/BVGameDistributedOf.h"
#include "games/bura/BVMBuraConvention.h"
#include "games/bura/IBVBuraHost.h"

#include <memory>
#include <string>

namespace BV::Game::Bura {

class BVMBura;

class BVABura : public BV::Game::BVGameDistributedOf<BVABura, BVMBuraConvention>, public IBVBuraHost {
public:
    static constexpr const char* kClassName = "BVABura";
    static constexpr int32_t kDeckSize = 36;

    BVABura() : BVGameDistributedOf(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name, the name
    // the game descriptions of "bura" and "bkozel2" give.
    static void registerController();

    std::shared_ptr<BVMBura> bura() const;
    // Asks the server for a shuffle of the deck.
    void doShuffle() { gameShuffle(kDeckSize); }

    // ---- IBVBuraHost
    int32_t state() const override { return m_state; }
    void setState(int32_t state) override;
    void sendAll(const BVDataPtr& record) override { gameSendAll(record); }
    void saveRecoverData(const BVDataPtr& snapshot) override;
    void loadRecoverData() override;
    bool inStep() const override { return m_recovered; }
    void shuffle(int32_t size) override { gameShuffle(size); }
    void seatClock(int32_t seat, bool run) override;
    void sendRoundEnd() override;
    void sendGameEnd() override;

    // 0 no round, 2 a round runs, 4 the round-end vote is due, 5 the game-end vote is due.
    int32_t m_state = 0;
    // This seat has accepted another seat's end vote of the running round: its own end vote,
    // due when its turn-end pause runs out, would only open a second vote that fails.
    bool m_endAccepted = false;

    // ---- Hooks of the framework
    bool onCreate() override;
    void onDestroy() override;
    void onAnalyseTableData(const BVDataPtr& data) override;
    void onGameBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr& data) override;
    bool onIsRoundRun() override { return m_state == 2; }
    BVMGameContextPtr onReceive(const BVErrorPtr& error, const BVDataPtr& data) override;
    bool onIsResponsible() override;
    void onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data) override;
    void rootLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data) override;
    bool onVerifyData(const BVDataPtr& newdata, const BVDataPtr& olddata) override;
    bool onVerifyMissRequest(const BVDataPtr& data) override { return false; }
    bool onVerifyPlayerDropRequest(const BVDataPtr& data) override { return true; }
    bool onVerifyPlaceDropRequest(int32_t pid) override { return true; }
    bool onVerifyDrawRequest(const BVDataPtr& data) override { return true; }
    bool onVerifySurrenderRequest(const BVDataPtr& data) override;
    bool onVerifyFinishRequest(const BVDataPtr& data) override;
    bool onVerifyRoundEndRequest(const BVDataPtr& data) override;
    void onVotingSuccessful(const std::string& subject) override;
    void onVotingFailed(const std::string& subject) override;

private:
    // The shuffle at a game or round begin: seat 1 asks, the others stand by in the chain.
    void startShuffle();
    void answerTimerAsk(const BVDataPtr& data);
    void applyTimerSet(const BVDataPtr& data);
    // The key of this table in the client's store of doubling flags.
    std::string tableKey() const;
};

} // namespace BV::Game::Bura
