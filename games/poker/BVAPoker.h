#pragma once
// BVAPoker: the controller of the Texas hold'em tables ("pokers_texas", game id 67) on the
// casino base. The server runs the hands; the casino adapter hands this controller the state
// changes, the turn offers and the moves made. A state change updates the table and seat
// models and then lets the views show it; an offer to my seat becomes the action bit mask my
// seat model turns into buttons or an automatic answer; a move is shown by the mover's seat
// view. The client evaluates no hand. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVGameCentralizedCasino.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Poker {

class BVMPoker;
class IBVVPoker;
class BVVAnimHandler;
namespace Place {
class BVMPokerPlaceBase;
}

class BVAPoker : public BVGameCentralizedCasino {
public:
    static constexpr const char* kClassName = "BVAPoker";
    static constexpr const char* kHandle = "pokers_texas";
    static constexpr int32_t kGameId = 67;
    static constexpr const char* eventAnimFinish = "/event/poker/anim/finish";
    static constexpr const char* eventProbabilityChange = "/event/poker/prob/change";
    static constexpr const char* eventProbabilityClear = "/event/poker/prob/clear";

    BVAPoker() : BVGameCentralizedCasino(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMPoker> poker() const;
    IBVVPoker* pokerView() const;
    std::shared_ptr<BVVAnimHandler> animHandler() const;

    // The action bit of a wire word; 0 for any other word.
    static int32_t binaryAction(std::string_view action);

    // ---- Framework hooks
    bool onCreate() override;
    // Requests still on their way are cancelled.
    void onDestroy() override;
    void onLeaveAsCreator(const BVErrorPtr& error) override;
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;
    void onPlayerLeave(const BVErrorPtr& error, const BVMUserPtr& user, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;

    // ---- State change, offers, moves
    void onChangeStateModel(const BVErrorPtr& error, const BVDataPtr& data);
    void onChangeStateView(const BVErrorPtr& error, const BVDataPtr& data);
    void turnOfferPlaceMy(const BVDataPtr& data, Place::BVMPokerPlaceBase* seat);
    void turnOfferPlaceOther(const BVDataPtr& data, Place::BVMPokerPlaceBase* seat);
    void turnMakeUserPlaceMy(const BVDataPtr& data, Place::BVMPokerPlaceBase* seat);
    void turnMakeUserPlaceOther(const BVDataPtr& data, Place::BVMPokerPlaceBase* seat);

    // ---- The show of a betting round and of the finish, queued on the table's animation queue
    virtual void onChangeStateShopView(const BVErrorPtr& error, const BVDataPtr& data);
    virtual void onChangeStateFinishView(const BVErrorPtr& error, const BVDataPtr& data);
    // Queued steps: deals card `cid` from the deck onto the field; turns a face-down field card
    // into `cid`.
    void cardMoveToField(int32_t cid);
    void cardShowOnField(int32_t cid);
    // The table cards of the state change the field does not hold yet, in the order sent.
    std::vector<int32_t> newTableCards(const BVDataPtr& data) const;
    // Asks the outside calculator for my hand's chance while my seat's display is on (sent in
    // developer-tools builds only; m_probRequests counts the calls).
    virtual void calculateProb();
    // The calculator's reply: only the newest request's, while the display is on and the hand
    // not cleared, becomes eventProbabilityChange.
    void onCalculatorQuery(const Common::BVEventPtr& event);
    // Ends the hand's display; answers still on their way are dropped.
    void probabilityClear();
    // Cancels the requests still on their way (the table goes away).
    void probabilityCancel();
    // The seats counted for the calculator: in the hand, all in, or mine folded.
    int32_t probPlayers() const;

    int32_t m_probRequests = 0;
    // The newest request's number; an answer carrying an older one is dropped.
    uint64_t m_probSerial = 0;
    struct ProbAsked {
        std::shared_ptr<BVObject> http;
        uint64_t serial = 0;
    };
    std::vector<ProbAsked> m_probAsked;

private:
    // The steps every betting round ends with, at once.
    void shopEnd();
    // The move's action word and amount shown by a seat view; the word's bit.
    int32_t showMove(const BVDataPtr& data, Place::BVMPokerPlaceBase* seat, bool mine);
    // The name a seat's user node carries, for a seated user whose profile has not come yet.
    void nickFromUserNode(Place::BVMPokerPlaceBase* seat, const BVDataPtr& user);
};

} // namespace BV::Game::Poker
