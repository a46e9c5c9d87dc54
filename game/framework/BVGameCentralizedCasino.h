#pragma once
// BVGameCentralizedCasino: the base of the casino controllers (poker, roulette, blackjack),
// driven by the casino adapter: seats and turns, no game or round phases on the server, and
// taking or leaving a place at a running table. Requests go to the casino adapter only.

#include "game/framework/BVGameTurnBase.h"
#include "game/framework/IBVGameCasinoCentralized1.h"
#include "game/framework/IBVAdapter.h"

#include <memory>

namespace BV::Game {

class BVGameCentralizedCasino : public BVGameTurnBase<IBVGameCasinoCentralized1> {
public:
    explicit BVGameCentralizedCasino(const char* className = "BVGameCentralizedCasino") : BVGameTurnBase(className) {}

    std::shared_ptr<IBVAdapterCasinoCentralized> root() const;

    void gameTurnMake(const BVDataPtr& data);
    void gamePlaceJoin(const BVDataPtr& data);
    void gamePlaceLeave(const BVDataPtr& data);
};

} // namespace BV::Game
