#pragma once
// IBVAdapterController: the game controller as an adapter drives it, the root* calls of the
// controller base. BVAGameController carries them to a BVAGame; tests put a recording
// controller in its place. The round, turn and vote calls of the game kinds go through the
// kind interfaces that the controller may implement.

#include "game/framework/BVGameTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game {

class IBVAdapterCommon;
class IBVGameCentralized1;
class IBVGameDistributed1;
class IBVGameCasinoCentralized1;
class IBVGameSlotCentralized1;
class IBVGameExternal1;

class IBVAdapterController {
public:
    virtual ~IBVAdapterController() = default;

    virtual void rootView(const IBVVGameWindowPtr& window) = 0;
    virtual void rootCreate(const std::shared_ptr<IBVAdapterCommon>& adapter) = 0;
    virtual void rootSleep() = 0;
    virtual void rootDestroy(bool down) = 0;
    virtual void rootShow() = 0;
    virtual void rootHide() = 0;
    virtual void rootHardButton() = 0;
    virtual void rootIntention(int32_t intention) = 0;
    virtual void rootCreatorEnter(const BVMTablePtr& table) = 0;
    virtual void rootCreatorLeave(const BVErrorPtr& error) = 0;
    virtual void rootWaiterEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) = 0;
    virtual void rootWaiterLeave(const BVErrorPtr& error) = 0;
    virtual void rootPlayerEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVMPlacePtr& place,
                                 const BVDataPtr& data) = 0;
    virtual void rootPlayerLeave(const BVErrorPtr& error) = 0;
    virtual void rootWatcherEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) = 0;
    virtual void rootWatcherLeave(const BVErrorPtr& error) = 0;
    virtual void rootWaiterAdd(const BVMUserPtr& user) = 0;
    virtual void rootWaiterDel(const BVMUserPtr& user) = 0;
    virtual void rootWatcherAdd(const BVMUserPtr& user) = 0;
    virtual void rootWatcherDel(const BVMUserPtr& user) = 0;
    virtual void rootPlayerAddToPlace(const BVMPlacePtr& place, const BVPlaceOrder* order) = 0;
    virtual void rootPlayerDelFromPlace(const BVMPlacePtr& place, const BVPlaceOrder* order) = 0;
    virtual void rootGameOffer(const BVErrorPtr& error) = 0;
    virtual void rootGameAccept(const BVErrorPtr& error, const BVMPlacePtr& place) = 0;
    virtual void rootGameBegin(const BVErrorPtr& error, const BVDataPtr& data) = 0;
    virtual void rootGameEnd(const BVDataPtr& data) = 0;
    virtual void rootError(const BVErrorPtr& error) = 0;
    // The game's message window: text and title, appearing after `delay` seconds.
    virtual void rootGameMessage(const std::string& message, const std::string& title, double delay) {}

    // The kind interfaces the controller implements, or none.
    virtual IBVGameCentralized1* centralized() = 0;
    virtual IBVGameDistributed1* distributed() = 0;
    virtual IBVGameCasinoCentralized1* casino() { return nullptr; }
    virtual IBVGameSlotCentralized1* slot() { return nullptr; }
    virtual IBVGameExternal1* external() { return nullptr; }
};

using IBVAdapterControllerPtr = std::shared_ptr<IBVAdapterController>;

} // namespace BV::Game
