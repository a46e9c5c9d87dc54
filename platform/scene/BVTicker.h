#pragma once
// BVTicker: something the scene advances once per frame in its tween phase (the tween kit).

#include <cstdint>

namespace BV::Platform {

class BVTicker {
public:
    virtual ~BVTicker() = default;
    // now: this frame's time (ms of the client's clock); delta: ms since the previous frame.
    virtual void tick(int64_t now, int64_t delta) = 0;
};

} // namespace BV::Platform
