#pragma once
// BVAShashki: the controller of the three checkers games: Russian ("shashki", game id 8),
// giveaway ("poddavki", 13) and corners ("ugolki", 39). The server referees: it sends the
// starting position at round begin, offers the legal paths of the player to move and relays
// every move. The controller puts the position and the seat colours into the model, the paths
// offered to me into the board's path library, and the moves of the others (both players', for
// a watcher) into the board's step queue; my own moves were shown while I built them. Server
// input that does not read is logged and left out, the board as it was. Main thread only.

#include "game/framework/BVGameCentralizedBase.h"

#include <memory>

namespace BV::Game::Shashki {

class BVMShashki;

class BVAShashki : public BVGameCentralizedBase {
public:
    static constexpr const char* kClassName = "BVAShashki";

    BVAShashki() : BVGameCentralizedBase(kClassName) {}
    // Puts the controller in the calling client's factory table under its class name.
    static void registerController();

    std::shared_ptr<BVMShashki> shashki() const;

    bool onCreate() override;
    BVMGameConventionPtr onConventionReceive(const BVDataPtr& data) override;
    BVMGameContextPtr onContextReceive(const BVDataPtr& data) override;
    void onRoundBegin(const BVErrorPtr& error, const BVDataPtr& data) override;
    void onTurnOffer(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnOffers(const BVErrorPtr&, const BVDataPtr&, const BVMPlaces&) override {}
    void onTurnMake(const BVErrorPtr& error, const BVDataPtr& data, const BVMPlacePtr& place) override;
    void onTurnMake(const BVErrorPtr&, const BVDataPtr&) override {}

private:
    // Another seat's move into the board's queue; the mover's colour (1, 2, or 0 when unknown)
    // says which last row crowns.
    void replay(const BVDataPtr& turn, int32_t moverColor);
};

} // namespace BV::Game::Shashki
