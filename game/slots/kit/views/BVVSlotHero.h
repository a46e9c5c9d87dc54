#pragma once
// BVVSlotHero: the base of a machine's mascot, the one the machine creates with itself. It
// adds nothing to a view.

#include "ui/view/BVVObject.h"

namespace BV::Game::Slots {

class BVVSlotHero : public Views::BVVObject {
public:
    BVVSlotHero() : BVVObject("BVVSlotHero") {}

protected:
    explicit BVVSlotHero(const char* className) : BVVObject(className) {}
};

} // namespace BV::Game::Slots
