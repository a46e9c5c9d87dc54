#pragma once
// The billiards records that go to the server (the shot, the cue ball's placement, the answer on
// a free ball) and the readings of what comes back: decimals written with exactly twelve digits
// after a "." whatever the device's language, decimals read leniently, and the collision timeline
// joined from the pieces it travels in.

#include "game/framework/BVGameTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Game::Billiards {

// "12.500000000000": fixed point, no grouping, "." always; a value that is not finite is
// written as 0 (logged by the caller's record).
std::string decimal12(double value);
// A decimal as the server writes it, retried with "." read as ","; 0 when it does not read.
double toFloat(std::string_view text);
// An integer, else a decimal truncated toward zero; 0 when it does not read.
int32_t toInt(std::string_view text);

// <turn id=".." velocity=".." angle=".."/>: velocity is the strength (0 .. 100) times 5.
BVDataPtr shotRecord(int32_t cueBallId, int32_t strength, double angleDegrees);
// <turn x=".." y=".."/>: the cue ball's centre in table units.
BVDataPtr placementRecord(double x, double y);
// <turn free_ball="0"/>
BVDataPtr freeBallAnswer();

// The timeline: the values of every attribute of a "collision" element in their order, joined
// without separators. Empty for none.
std::string joinCollision(const BVDataPtr& collision);

} // namespace BV::Game::Billiards
