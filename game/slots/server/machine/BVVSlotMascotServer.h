#pragma once
// The server machines' mascots, reel video and autoplay glow are the views both machine families
// share: the mascots read any spin result's win, match-3 moves and its machine's bet, the reel
// video and the glow read nothing of the machine.

#include "game/slots/kit/views/BVVSlotAutoplayAnim.h"
#include "game/slots/kit/views/BVVSlotMascot.h"
#include "game/slots/kit/views/BVVSlotVideo.h"

namespace BV::Slot::Slots {

using BVVSlotTurtle = Game::Slots::BVVSlotTurtle;
using BVVSlotVideoTurtle = Game::Slots::BVVSlotVideoTurtle;
using BVVSlotVideo = Game::Slots::BVVSlotVideo;
using BVVSlotAutoplayAnim = Game::Slots::BVVSlotAutoplayAnim;

} // namespace BV::Slot::Slots
