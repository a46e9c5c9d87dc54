#pragma once
// The delayed clear shared by the game model and its seats: an event named by the object's
// unique name, subscribed to the object's clear handler and scheduled once. A new delayed
// clear replaces the pending one, so the object clears once, after the last delay.

#include "core/BVObject.h"

#include <cmath>
#include <cstdint>

namespace BV::Game::detail {

inline void clearCancel(Common::BVObject& object, const Common::BVAction& handler)
{
    object.eventUnsign(object.uniqueName(), handler);
    object.eventUnschedule(object.uniqueName());
}

inline void clearLater(Common::BVObject& object, const Common::BVAction& handler, double delaySeconds)
{
    clearCancel(object, handler);
    double ms = std::isfinite(delaySeconds) ? delaySeconds * 1000.0 : 0.0;
    int64_t delay = ms <= 0.0 ? 0 : ms >= 9.0e15 ? static_cast<int64_t>(9.0e15) : static_cast<int64_t>(ms);
    object.eventSign(object.uniqueName(), handler);
    object.eventSchedule(object.uniqueName(), 1, delay, delay);
}

} // namespace BV::Game::detail
