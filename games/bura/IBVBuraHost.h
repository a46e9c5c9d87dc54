#pragma once
// IBVBuraHost: what the Bura rules model needs of the table's controller, kept small so that
// the controller sets one pointer (BVMBura::m_host) and the model stays testable without one.
// The controller outlives the model's use of it and clears the pointer when it lets go.

#include "core/BVData.h"

#include <cstdint>

namespace BV::Game::Bura {

class IBVBuraHost {
public:
    virtual ~IBVBuraHost() = default;
    // The controller's state: 0 idle, 2 round running, 4 round over, 5 game over.
    virtual int32_t state() const = 0;
    virtual void setState(int32_t state) = 0;
    virtual void sendAll(const BV::Common::BVDataPtr& record) = 0;
    virtual void saveRecoverData(const BV::Common::BVDataPtr& snapshot) = 0;
    virtual void loadRecoverData() = 0;
    // My game holds what the other seats hold (it is in step with the table).
    virtual bool inStep() const = 0;
    virtual void shuffle(int32_t size) = 0;
    // Runs or stops the clock of a seat index.
    virtual void seatClock(int32_t seat, bool run) = 0;
    virtual void sendRoundEnd() = 0;
    virtual void sendGameEnd() = 0;
};

} // namespace BV::Game::Bura
