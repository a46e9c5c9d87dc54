/*
 * Lets code that knows only IBVAdapterController drive a game without depending on the game's
 * class. Calls travel from the adapter through this object to the game, and the interface getters
 * let the adapter find out which further calls the game can take. The game pointer is its only
 * state, fixed at construction, so one controller serves one game for its whole life.
 */
#pragma once
// BVAGameController: carries an adapter's root* calls to a BVAGame, which it owns.

#include "game/adapters/IBVAdapterController.h"

namespace BV::Game {

class BVAGameController : public IBVAdapterController {
public:
    // Takes the pointer as given, without a test; make is the way in when the game may be null,
    // since the root calls need a real one.
    explicit BVAGameController(BVAGamePtr game) : m_game(std::move(game)) {}
    // None for no game.
    static IBVAdapterControllerPtr make(BVAGamePtr game);
    // Returns a reference to the member, valid only as long as the controller; copy the pointer to
    // hold the game for longer.
    const BVAGamePtr& game() const { return m_game; }

    void rootView(const IBVVGameWindowPtr& window) override;
    void rootCreate(const std::shared_ptr<IBVAdapterCommon>& adapter) override;
    void rootSleep() override;
    void rootDestroy(bool down) override;
    void rootShow() override;
    void rootHide() override;
    void rootHardButton() override;
    void rootIntention(int32_t intention) override;
    void rootCreatorEnter(const BVMTablePtr& table) override;
    void rootCreatorLeave(const BVErrorPtr& error) override;
    void rootWaiterEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) override;
    void rootWaiterLeave(const BVErrorPtr& error) override;
    void rootPlayerEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVMPlacePtr& place,
                         const BVDataPtr& data) override;
    void rootPlayerLeave(const BVErrorPtr& error) override;
    void rootWatcherEnter(const BVErrorPtr& error, const BVMTablePtr& table, const BVDataPtr& data) override;
    void rootWatcherLeave(const BVErrorPtr& error) override;
    void rootWaiterAdd(const BVMUserPtr& user) override;
    void rootWaiterDel(const BVMUserPtr& user) override;
    void rootWatcherAdd(const BVMUserPtr& user) override;
    void rootWatcherDel(const BVMUserPtr& user) override;
    void rootPlayerAddToPlace(const BVMPlacePtr& place, const BVPlaceOrder* order) override;
    void rootPlayerDelFromPlace(const BVMPlacePtr& place, const BVPlaceOrder* order) override;
    void rootGameOffer(const BVErrorPtr& error) override;
    void rootGameAccept(const BVErrorPtr& error, const BVMPlacePtr& place) override;
    void rootGameBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void rootGameEnd(const BVDataPtr& data) override;
    void rootError(const BVErrorPtr& error) override;
    // Needs its own override like the rest, or a message would end in the base class and not reach
    // the game.
    void rootGameMessage(const std::string& message, const std::string& title, double delay) override;
    // This getter and the four after it answer null when the game lacks the interface; what they
    // return belongs to the game, not to the caller.
    IBVGameCentralized1* centralized() override;
    IBVGameDistributed1* distributed() override;
    IBVGameCasinoCentralized1* casino() override;
    IBVGameSlotCentralized1* slot() override;
    IBVGameExternal1* external() override;

private:
    // Never reassigned after construction, so pointers from the getters stay valid while the
    // controller lives.
    BVAGamePtr m_game;
};

} // namespace BV::Game
