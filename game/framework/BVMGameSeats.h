#pragma once
// The seat a game model makes for a table place: the game's own-seat kind for the user's place,
// its other kind for any other place (or none: id 0, no user), linked to the model.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "model/tables/BVMPlace.h"

#include <memory>

namespace BV::Game {

template <class Other, class My>
BVMGamePlacePtr newSeatOf(BVMGame* game, const BVMPlacePtr& place)
{
    BVMGamePlacePtr seat;
    if (!place)
        seat = std::make_shared<Other>();
    else if (place->isMyPlace())
        seat = std::make_shared<My>(place->id(), place, place->m_user);
    else
        seat = std::make_shared<Other>(place->id(), place, place->m_user);
    seat->m_game = game;
    return seat;
}

} // namespace BV::Game
