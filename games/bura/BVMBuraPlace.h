#pragma once
// BVMBuraPlace: one seat of a Bura table. Its cards live in the rules model's table value
// (one value for the whole table, so a snapshot and a comparison see everything); the seat
// reads them from there and keeps the framework's seat state and scores in step.

#include "games/bura/BVBuraTable.h"

#include "game/framework/BVMGamePlace.h"

namespace BV::Game::Bura {

class BVMBura;

class BVMBuraPlace : public BV::Game::BVMGamePlace {
public:
    BVMBuraPlace() : BVMGamePlace("BVMBuraPlace") {}
    BVMBuraPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMBuraPlace")
    {
    }
    // The seat's part of the table value; an empty seat when the model is gone.
    const BVBuraSeat& seat() const;
    const BVBuraCards& hand() const { return seat().hand; }
    const BVBuraCards& trick() const { return seat().trick; }
    const BVBuraCards& used() const { return seat().used; }

    void onGameEnd() override;

    BVMBura* m_bura = nullptr;
};

} // namespace BV::Game::Bura
