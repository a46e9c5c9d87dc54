#pragma once
// BVADebertz: the controller of a Debertz table ("debertz", game id 1, two or three seats). The
// server decides everything; the standard adapter turns its round, offer, move and result
// commands into this controller's hooks: the deal fills the hands from the deck, offers to the
// own seat mark its cards or open the bid and exchange dialogs, each move report is applied to
// the mover first and then echoed to the other seats, and the round result is labelled from
// the game scores before and after it. The seat models build the records. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVGameControllerOf.h"

#include <memory>

namespace BV::Game::Debertz {

class BVMDebertz;
namespace Convention {
class BVMDebertzConvention;
}
namespace Context {
class BVMDebertzContext;
}
namespace Place {
class BVMDebertzPlaceBase;
}

class BVADebertz : public BVGameControllerOf<BVGameCentralizedBase, BVMDebertz,
                                             Convention::BVMDebertzConvention, Context::BVMDebertzContext> {
public:
    static constexpr const char* kClassName = "BVADebertz";

    BVADebertz() : BVGameControllerOf(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMDebertz> debertz() const { return gameModel(); }

    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onRoundEnd(const BVErrorPtr& error, const BVDataPtr& data) override;
    BVMGameRoundResultPtr onRoundResultReceive(const BVDataPtr& data) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr&, const BVDataPtr&) override {}

    void turnOfferUserMy(const BVDataPtr& user, Place::BVMDebertzPlaceBase* seat);
    void turnOfferUser(const BVDataPtr&, Place::BVMDebertzPlaceBase*) {}
    void turnMakeUserMy(const BVDataPtr& user, Place::BVMDebertzPlaceBase* seat) { apply(user, seat, true, true); }
    void turnMakeUser(const BVDataPtr& user, Place::BVMDebertzPlaceBase* seat) { apply(user, seat, true, false); }
    void turnMakeEchoMy(const BVDataPtr& user, Place::BVMDebertzPlaceBase* seat) { apply(user, seat, false, true); }
    void turnMakeEcho(const BVDataPtr& user, Place::BVMDebertzPlaceBase* seat) { apply(user, seat, false, false); }

    // A trick was taken while the current move report is applied.
    bool m_vzatka = false;

private:
    // One "user" element of a move report, for the mover (`mover`) or as an echo.
    void apply(const BVDataPtr& user, Place::BVMDebertzPlaceBase* seat, bool mover, bool own);
};

} // namespace BV::Game::Debertz
