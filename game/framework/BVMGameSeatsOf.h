#pragma once
// BVMGameSeatsOf: the model of a game whose seats are all of one class (`Seat`) and the user's
// own of a class of its own (`MySeat`): the framework's place look-ups, typed.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"

#include <cstdint>

namespace BV::Game {

template <class Seat, class MySeat>
class BVMGameSeatsOf : public BVMGame {
public:
    using BVMGame::BVMGame;

    Seat* seatAt(int32_t index) const { return dynamic_cast<Seat*>(placeAt(index).get()); }
    // The seat whose id is `id`, wherever it stands in the list.
    Seat* seatById(int32_t id) const
    {
        for (const auto& s : m_places)
            if (s->id() == id)
                return dynamic_cast<Seat*>(s.get());
        return nullptr;
    }
    MySeat* seatMy() const { return dynamic_cast<MySeat*>(placeMy().get()); }
};

} // namespace BV::Game
