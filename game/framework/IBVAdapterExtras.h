#pragma once
// Requests of two adapter kinds that their variant interfaces do not carry yet: taking and
// leaving a place at a casino table, and the external node's test entry points. The adapter
// of the kind implements them next to its variant interface; without them the controller
// drops the request.

#include "game/framework/BVGameTypes.h"

#include <string>

namespace BV::Game {

class IBVAdapterCasinoPlaces {
public:
    virtual ~IBVAdapterCasinoPlaces() = default;
    // A "place" node with the seat's "id" ("/place_join", "/place_leave").
    virtual void gamePlaceJoin(const BVDataPtr& data) = 0;
    virtual void gamePlaceLeave(const BVDataPtr& data) = 0;
};

class IBVAdapterExternalTest {
public:
    virtual ~IBVAdapterExternalTest() = default;
    virtual void sendTestCmd(const std::string& command) = 0;
    virtual void sendGameJoinEx() = 0;
};

} // namespace BV::Game
