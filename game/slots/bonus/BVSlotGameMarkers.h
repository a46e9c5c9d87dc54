#pragma once
// Markers by which a machine finds its bonus and gamble components among its children. Both
// machine families share them.

namespace BV::Game::Slots {

class IBVVSlotBonus {
public:
    virtual ~IBVVSlotBonus() = default;
};
class IBVVSlotGamble {
public:
    virtual ~IBVVSlotGamble() = default;
};

} // namespace BV::Game::Slots
