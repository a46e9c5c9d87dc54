#pragma once
// BVADevatka: the controller of a Devatka table ("devatka", three or four seats). The server
// decides every play; the standard adapter turns its round, offer and move commands into this
// controller's hooks, which deal the hands, light the playable cards of the own hand and lay
// the other players' cards. The user's own card goes out from the table model. Main thread.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVGameControllerOf.h"

#include <memory>

namespace BV::Game::Devatka {

class BVMDevatka;
namespace Convention {
class BVMDevatkaConvention;
}
namespace Context {
class BVMDevatkaContext;
}
class BVMDevatkaPlace;
class BVMDevatkaPlaceMy;

class BVADevatka : public BVGameControllerOf<BVGameCentralizedBase, BVMDevatka,
                                             Convention::BVMDevatkaConvention, Context::BVMDevatkaContext> {
public:
    static constexpr const char* kClassName = "BVADevatka";

    BVADevatka() : BVGameControllerOf(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMDevatka> devatka() const { return gameModel(); }

    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr&, const BVDataPtr&) override {}

    // Another player's reported card: one of its face-down cards takes the id and is laid.
    void turnMakeUser(const BVDataPtr& user, BVMDevatkaPlace* seat);
    // The own moves were laid when made. A card of mine my hand still holds was played by the
    // server for me (my time ran out): it is laid now and my offer is over.
    void turnMakeUserMy(const BVDataPtr& user, BVMDevatkaPlaceMy* seat);
};

} // namespace BV::Game::Devatka
