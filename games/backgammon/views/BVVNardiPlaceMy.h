#pragma once
// BVVNardiPlaceMy: my own seat at the backgammon table: the shared own seat with the operations
// a seat template's bindings may call to show only the nick, or only one of its buttons.
// Main thread only.

#include "game/views/BVVGamePlace.h"

#include <memory>

namespace BV::Game::Nardi::Place {

class BVMNardiPlaceMy;

class BVVNardiPlaceMy : public BVVGamePlaceMy {
public:
    BVVNardiPlaceMy() = default;

    void onStart() override;

    void setPlaceButtonsHide();
    void setPlaceNickShow();
    void setPlaceDaveShow();
    void setPlaceCancelShow();
    void setLock(bool, bool) {}
    void setLockShow(bool, bool) {}

    std::shared_ptr<BVMNardiPlaceMy> m_nardi;
    std::shared_ptr<Platform::BVLabel> m_nick;
};

} // namespace BV::Game::Nardi::Place
