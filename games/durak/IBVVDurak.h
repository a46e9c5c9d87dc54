#pragma once
// IBVVDurak, IBVVDurakPlaceMy: what the Durak rules model tells its table view and my seat
// view. The views hold no rules; the model calls these after the steps it applies. A view
// that also implements the framework's view interface is found through it.

#include <cstdint>

namespace BV::Game::Durak {

class IBVVDurak {
public:
    virtual ~IBVVDurak() = default;
    // After every applied step; showstart names the trump card that chose the first attacker, -1 none.
    virtual void updateDurak(int32_t showstart) = 0;
    virtual void takeStart() = 0;
    // A card laid on the field while the defender takes.
    virtual void takeAdd(int32_t card) = 0;
    virtual void takeFinish() = 0;
};

class IBVVDurakPlaceMy {
public:
    virtual ~IBVVDurakPlaceMy() = default;
    virtual void blockButton() = 0;
    virtual void updateDurak() = 0;
};

} // namespace BV::Game::Durak
