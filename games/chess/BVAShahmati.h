#pragma once
// BVAShahmati: the controller of a chess table ("shahmati", game id 9). The server referees:
// it sends the position and the colours at round begin, offers every legal move of the player
// to move and reports every move made. The controller puts the position and the colours into
// the model, the moves offered to me into the board's path library, and the reported moves into
// the board's step queue: the other player's move whole, my own only its promotion and the rook
// of a castling (its capture and move were queued when I made it). Server input that does not
// read is logged and left out, the board as it was. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVGameControllerOf.h"

#include <memory>

namespace BV::Game::Shahmati {

class BVMShahmati;
class BVMShahmatiPlaceMy;
namespace Convention {
class BVMShahmatiConvention;
}
namespace Context {
class BVMShahmatiContext;
}

class BVAShahmati : public BVGameControllerOf<BVGameCentralizedBase, BVMShahmati,
                                              Convention::BVMShahmatiConvention, Context::BVMShahmatiContext> {
public:
    static constexpr const char* kClassName = "BVAShahmati";

    BVAShahmati() : BVGameControllerOf(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMShahmati> shahmati() const { return gameModel(); }

    // A table's options are taken as read even when their quick-play time filter is empty
    // (a server's element carries no filters); only an element that does not read is none.
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr&, const BVDataPtr&) override {}

    // The moves offered to me into the board's path library; my movable pieces light up.
    void turnOfferUserMy(const BVDataPtr& user, BVMShahmatiPlaceMy* seat);
    // The report of my own move: its promotion and its castling rook.
    void turnMakeUserMy(const BVDataPtr& user);
    // The other player's move (both players', for a watcher): capture, move, promotion, rook.
    void turnMakeUser(const BVDataPtr& user);
};

} // namespace BV::Game::Shahmati
