#pragma once
// The presentation sequencer of the slot machines: the casino kit's step queue, whose rules the
// machines share (steps run one after another, a step with an event and an owner waits for it,
// pauses are steps that end by an event of their own).

#include "game/casino/BVMAnim.h"
#include "game/casino/BVVAnimHandler.h"

namespace BV::Game::Slots {

using BVMAnim = Casino::BVMAnim;
using BVMAnimPause = Casino::BVMAnimPause;
using BVVAnimHandler = Casino::BVVAnimHandler;
using Casino::BVAnimObjectAction;
using Casino::BVAnimIntAction;
using Casino::BVAnimFloatAction;
using Casino::BVAnimBoolAction;
using Casino::BVAnimVoidAction;
using Casino::BVAnimOwner;

} // namespace BV::Game::Slots
