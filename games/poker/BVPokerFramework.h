#pragma once
// The framework headers the poker files stand on, included before the card toolkit: the
// framework's types name BV::Common before the toolkit opens BV::Game::Common.

#include "game/framework/BVGameCentralizedCasino.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
