#pragma once
// BVATysacha: the controller of a Thousand table ("thousand", game id 4). The server decides
// everything; the standard adapter turns its round, offer, move and result commands into this
// controller's hooks, which set the table stage and hand each seat's "user" element to its seat
// model: offers to the own seat open the dialogs, moves move the cards, and the round result is
// labelled from the scores before and after it. The seat models build the records; the
// controller builds none and keeps no state of its own. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVGameControllerOf.h"

#include <memory>

namespace BV::Game::Tysacha {

class BVMTysacha;
namespace Convention {
class BVMTysachaConvention;
}
namespace Context {
class BVMTysachaContext;
}
namespace Place {
class BVMTysachaPlaceBase;
}

class BVATysacha : public BVGameControllerOf<BVGameCentralizedBase, BVMTysacha,
                                             Convention::BVMTysachaConvention, Context::BVMTysachaContext> {
public:
    static constexpr const char* kClassName = "BVATysacha";

    BVATysacha() : BVGameControllerOf(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMTysacha> tysacha() const { return gameModel(); }

    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onRoundEnd(const BVErrorPtr& error, const BVDataPtr& data) override;
    BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr& data) override;
    // The game's result carries each player's final points.
    BVMGameResultPtr onGameResultReceive(const BVDataPtr& data) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr&, const BVDataPtr&) override {}

    void turnOfferUserMy(const BVDataPtr& user, Place::BVMTysachaPlaceBase* seat);
    void turnOfferUser(const BVDataPtr& user, Place::BVMTysachaPlaceBase* seat);
    void turnMakeUserMy(const BVDataPtr& user, Place::BVMTysachaPlaceBase* seat);
    void turnMakeUser(const BVDataPtr& user, Place::BVMTysachaPlaceBase* seat);
    void turnMakeEchoMy(const BVDataPtr& user, Place::BVMTysachaPlaceBase* seat) { echo(user, seat); }
    void turnMakeEcho(const BVDataPtr& user, Place::BVMTysachaPlaceBase* seat) { echo(user, seat); }

private:
    // The mover's record, for the own seat (`own`, nothing sent) or another.
    void applyMove(const BVDataPtr& user, Place::BVMTysachaPlaceBase* seat, bool own);
    void echo(const BVDataPtr& user, Place::BVMTysachaPlaceBase* seat);
};

} // namespace BV::Game::Tysacha
