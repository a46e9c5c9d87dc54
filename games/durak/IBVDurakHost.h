#pragma once
// IBVDurakHost: what the Durak rules model needs of its controller. The controller owns the
// table's game state (0 no game, 2 playing, 5 over) and the relay; the model reads and writes
// the state only through here, and sends, saves and votes only through here.

#include "core/BVData.h"

#include <cstdint>

namespace BV::Game::Durak {

class IBVDurakHost {
public:
    virtual ~IBVDurakHost() = default;

    virtual int32_t gameState() const = 0;
    virtual void setGameState(int32_t state) = 0;
    // My seat id (1-based), 0 when I watch; my user id.
    virtual int32_t myPlaceId() const = 0;
    virtual int32_t myUserId() const = 0;

    virtual void gameSendAll(const BV::Common::BVDataPtr& data) = 0;
    virtual void gameSaveRecoverData(const BV::Common::BVDataPtr& data) = 0;
    // The server's order was refused: ask for another.
    virtual void doShuffle() = 0;
    virtual bool gameIsMiss() const = 0;
    virtual void gameSendMiss(int32_t placeId) = 0;
    virtual void gameSendGameEnd() = 0;
    // A seat's clock (seat id) runs exactly while its state is Active.
    virtual void gameStartTimerForPlace(int32_t placeId) = 0;
    virtual void gameStopTimerForPlace(int32_t placeId) = 0;
};

} // namespace BV::Game::Durak
