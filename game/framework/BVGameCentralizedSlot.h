#pragma once
// BVGameCentralizedSlot: the base of the slot-machine controllers, driven by the slot adapter.
// A slot table has one player; the controller bridges the adapter and the machine, which talk
// only through four bus events: the table data on entering, my offered spin, the machine's
// spin to send, and the server's result. An offer or result for a seat other than mine stops
// that command's handling with the error "Only one player in slot".

#include "game/framework/BVGameTurnBase.h"
#include "game/framework/IBVGameSlotCentralized1.h"
#include "game/framework/IBVAdapter.h"

#include <memory>

namespace BV::Game {

class BVGameCentralizedSlot : public BVGameTurnBase<IBVGameSlotCentralized1> {
public:
    static constexpr const char* eventContext = "/event/slots/context";
    static constexpr const char* eventTurnOffer = "/event/slots/turn_offer";
    static constexpr const char* eventTurnSend = "/event/slots/turn_send";
    static constexpr const char* eventTurnRecv = "/event/slots/turn_recv";

    explicit BVGameCentralizedSlot(const char* className = "BVGameCentralizedSlot") : BVGameTurnBase(className) {}

    std::shared_ptr<IBVAdapterSlotCentralized> root() const;

    bool onCreate() override;
    void onDestroy() override;
    void onHardButton() override;
    void onAnalyseTableData(const BVDataPtr& data) override;
    void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    using BVGameTurnBase::onTurnMake;

    void gameTurnMake(const BVDataPtr& data);
    // The machine's spin: the event's data is the "turn" node.
    void onTurnSend(const Common::BVEventPtr& event);
};

} // namespace BV::Game
