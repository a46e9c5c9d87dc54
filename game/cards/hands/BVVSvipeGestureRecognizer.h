#pragma once
// BVVSvipeGestureRecognizer: turns the points of one touch (a begin, moves, an end) into at most
// one swipe in one of four directions and calls the matching swipe hook of its target. It keeps
// no clock: every decision is taken when a point is fed in, against the client's time. The
// interactive hands and fields each make one and feed it the points the table routes to them.
// Main thread only.

#include "core/BVObject.h"
#include "platform/scene/BVGeometry.h"

#include <memory>

#include <cstdint>

namespace BV::Views {
class BVVObject;
}
namespace BV::Game {
class BVVActiveObject;
}

namespace BV::Game::Cards {

class BVVSvipeGestureRecognizer : public BV::Common::BVObject {
public:
    static constexpr int32_t SWIPE_DRAG_HORIZ_MIN = 60;

    BVVSvipeGestureRecognizer() : BVObject("BVVSvipeGestureRecognizer") {}

    void touchesBegan(Platform::BVVector2 point);
    void touchesMoved(Platform::BVVector2 point);
    // A cancelled touch is fed in as an end.
    void touchesEnded(Platform::BVVector2 point);
    // 0 none, 1 down, 2 up, 3 left, 4 right (the table's swipe constants).
    int32_t isSwipe(Platform::BVVector2 point);

    // Not owned: the table view and the receiver of the hand or field that made the recogniser;
    // both outlive it (the maker drops it in its destroy).
    Views::BVVObject* m_owner = nullptr;
    BVVActiveObject* m_target = nullptr;
    bool m_isRound = true;
    Platform::BVVector2 startTouchPosition1{};
    int64_t startTouchTime = 0;
    bool m_localSwipeActive = false;
    bool m_newSwipe = false;
};

using BVVSvipeGestureRecognizerPtr = std::shared_ptr<BVVSvipeGestureRecognizer>;

} // namespace BV::Game::Cards
