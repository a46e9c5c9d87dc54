#pragma once
// BVADurak: the controller of a Durak table. It makes the rules model and the table view,
// turns the table options into rules, starts the deal at game begin (seat 1, then the
// fail-over chain), keeps the seat clocks of the players in step and checks the votes of the
// other seats against its own copy of the game. The model reaches it only as IBVDurakHost.
// Main thread only.

#include "game/framework/BVGameDistributedOf.h"
#include "games/durak/BVMDurakConvention.h"
#include "games/durak/IBVDurakHost.h"

#include <memory>
#include <optional>
#include <string>

namespace BV::Game::Durak {

class BVMDurak;

class BVADurak : public BVGameDistributedOf<BVADurak, Convention::BVMDurakConvention>, public IBVDurakHost {
public:
    BVADurak();

    // The controller class under this name in the calling client's factory table.
    static constexpr const char* kClassName = "BVADurak";
    static void registerController();

    // 0 no game, 2 the deal is applied and the game runs, 5 the last pass ended it.
    int32_t m_state = 0;

    std::shared_ptr<BVMDurak> durak() const;

    // ---- IBVDurakHost
    int32_t gameState() const override { return m_state; }
    void setGameState(int32_t state) override;
    int32_t myPlaceId() const override { return m_myPlace; }
    int32_t myUserId() const override { return m_myId; }
    void gameSendAll(const BVDataPtr& data) override { BVGameDistributedBase::gameSendAll(data); }
    void gameSaveRecoverData(const BVDataPtr& data) override { BVGameDistributedBase::gameSaveRecoverData(data); }
    void doShuffle() override;
    bool gameIsMiss() const override { return m_misser; }
    void gameSendMiss(int32_t placeId) override;
    void gameSendGameEnd() override { BVGameDistributedBase::gameSendGameEnd(); }
    using BVGameDistributedBase::gameStartTimerForPlace;
    using BVGameDistributedBase::gameStopTimerForPlace;
    void gameStartTimerForPlace(int32_t placeId) override;
    void gameStopTimerForPlace(int32_t placeId) override;

    void onIntermediate();

protected:
    bool onCreate() override;
    void onDestroy() override;
    void onAnalyseTableData(const BVDataPtr& data) override;
    void onGameBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onEnterAsPlayer(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) override;
    void onEnterAsWatcher(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) override;

    BVMGameContextPtr onReceive(const BVErrorPtr& error, const BVDataPtr& data) override;
    bool onIsResponsible() override;
    void onLoadRecoverData(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onVotingSuccessful(const std::string& subject) override;
    bool onVerifyData(const BVDataPtr& newdata, const BVDataPtr& olddata) override;
    bool onVerifyMissRequest(const BVDataPtr& data) override;
    bool onVerifyPlayerDropRequest(const BVDataPtr&) override { return true; }
    bool onVerifyPlaceDropRequest(int32_t) override { return true; }
    bool onVerifyDrawRequest(const BVDataPtr&) override { return true; }
    bool onVerifySurrenderRequest(const BVDataPtr&) override { return true; }
    bool onVerifyFinishRequest(const BVDataPtr& data) override;

private:
    void answerTimerAsk(const BVDataPtr& data);
    void applyTimerSet(const BVDataPtr& data);
    BVMPlacePtr tablePlace(int32_t placeId) const;
    // My winnings for the seat of this user, or none when the user has no seat.
    std::optional<int32_t> winForUser(int32_t uid) const;

    // The table I sit at or watch, for the attacker carried from game to game.
    std::weak_ptr<Models::BVMTable> m_table;
    // A miss vote of mine went out in this game: the model may ask again after later passes.
    bool m_missSent = false;
};

} // namespace BV::Game::Durak
