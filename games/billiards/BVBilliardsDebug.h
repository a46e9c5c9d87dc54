#pragma once
// Debugging replays of the billiards table, in builds with the developer tools only: the pool
// rack with the cue ball off the table and a sample shot on it, and a sample result sent as the
// controller sends one. Nothing in the client calls them; the table view may, from its own
// debugging keys. Main thread only.

#if BV_DEV_TOOLS

#include "core/BVObject.h"
#include "games/billiards/BVBilliardsReplay.h"

namespace BV::Game::Billiards::Debug {

// Balls 1 to 15 racked, the cue ball 16 off the table.
extern const char* const placeDataNull;
// A shot from behind the head string into the rack.
extern const char* const hitData;
// A seat's result that carries hitData and its stroke.
extern const char* const userStr;

// Places the rack and starts the sample shot's replay at `now` (seconds of the game clock).
void test1(BVBilliardsReplay& replay, double now);
// Sends the sample result on the bus as the controller's turn/make, from `sender`.
void test2(Common::BVObject& sender);

} // namespace BV::Game::Billiards::Debug

#endif
