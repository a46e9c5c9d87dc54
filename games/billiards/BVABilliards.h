#pragma once
// BVABilliards: the controller of the pool and snooker tables on the standard adapter. The
// server runs the balls: the controller turns its offers, results and boards into billiards
// events for the views, keeps the snooker break of each visit, and hands the views' "turn"
// records (shot, placement, free-ball answer) to the adapter. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"

#include <memory>

namespace BV::Game::Billiards {

class BVBilliardsFreeBall;
class BVMBilliards;

class BVABilliards : public BVGameCentralizedBase {
public:
    static constexpr const char* kClassName = "BVABilliards";

    BVABilliards() : BVGameCentralizedBase(kClassName) {}
    static void registerController();

    std::shared_ptr<BVMBilliards> billiards() const;

    bool onCreate() override;
    void onDestroy() override;
    void onAnalyseTableData(const BVDataPtr& data) override;
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;
    void onEnterAsCreator(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) override;
    void onGameEnd(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    // A result without a mover: the seats take their scores and groups, nothing is replayed.
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data) override;

    void turnMakeUser(const BVDataPtr& u);
    void onTurnSend(const Common::BVEventPtr& event);

    BVDataPtr m_userTurnOffer;
    // Until the seat views answer a free ball themselves.
    std::shared_ptr<BVBilliardsFreeBall> m_freeBall;

private:
    void readResult(const BVDataPtr& data, bool withTurns);
};

} // namespace BV::Game::Billiards
