#pragma once
// BVAPref: the controller of a Preference table ("preference"). The server decides everything;
// the standard adapter turns its round, offer, move and result commands into this controller's
// hooks, which write the deal state from the server's data and hand every seat's element to
// its seat model: offers to the own seat open the decision windows, moves move the cards. The
// seat models build the records; the controller builds none. It keeps no state of its own
// between calls. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVGameControllerOf.h"

#include <memory>
#include <string>

namespace BV::Game::Pref {

class BVMPref;
namespace Convention {
class BVMPrefConvention;
}
class BVMPrefContext;
class BVMPrefPlaceBase;
class BVMPrefPlaceMy;

class BVAPref : public BVGameControllerOf<BVGameCentralizedBase, BVMPref,
                                          Convention::BVMPrefConvention, BVMPrefContext> {
public:
    static constexpr const char* kClassName = "BVAPref";

    BVAPref() : BVGameControllerOf(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMPref> pref() const { return gameModel(); }

    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onRoundEnd(const BVErrorPtr& error, const BVDataPtr& data) override;
    BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr& data) override;
    // The game's result carries each player's final points.
    BVMGameResultPtr onGameResultReceive(const BVDataPtr& data) override;
    void onTurnOffers(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlaces& places) override;
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data) override {}

    void turnOfferUserMy(const BVDataPtr& user, BVMPrefPlaceBase* seat);
    void turnOfferUser(const BVDataPtr& user, BVMPrefPlaceBase* seat);
    void turnMakeUserMy(const BVDataPtr& user, BVMPrefPlaceBase* seat);
    void turnMakeUser(const BVDataPtr& user, BVMPrefPlaceBase* seat);
    void turnMakeEchoMy(const BVDataPtr& user, BVMPrefPlaceBase* seat) { echo(seat); }
    void turnMakeEcho(const BVDataPtr& user, BVMPrefPlaceBase* seat) { echo(seat); }
    void turnOfferEchoMy(const BVDataPtr&, BVMPrefPlaceBase*) {}
    void turnOfferEcho(const BVDataPtr&, BVMPrefPlaceBase*) {}

private:
    // The steps a move shares between the own seat and another (states 1, 3 to 6).
    void applyCommonMove(const BVDataPtr& turn, BVMPrefPlaceBase* seat);
    // The passer's and whister's hands laid open by a move in trick play.
    void openHands(const BVDataPtr& turn);
    void turnWidow(const BVDataPtr& turn);
    // The seat the server marks as the trick's winner takes it.
    void takeTrick(BVMPrefPlaceBase* seat);
    void echo(BVMPrefPlaceBase* seat);
    // The two cards the server discarded for me, from the line field or my hand.
    void discardForMe(const std::string& list, BVMPrefPlaceMy* my);
    std::string cards(const BVDataPtr& turn, const char* attr) const;
};

} // namespace BV::Game::Pref
