#pragma once
// BVTouchInput: the touches of one client by phase. The host (the window, a test) reports a
// finger going down, moving and lifting between frames; the scene's input phase turns that
// into this frame's touches, so every component of a frame reads the same phases: Began the
// frame it went down, Moved or Stationary while held, Ended the frame it lifted (then gone).
// Main thread only.

#include "platform/scene/BVGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace BV::Platform {

enum class BVTouchPhase : int32_t { Began = 0, Moved, Stationary, Ended, Canceled };

struct BVTouch {
    int32_t fingerId = 0;
    BVVector2 position;
    BVVector2 deltaPosition; // since the previous frame
    BVTouchPhase phase = BVTouchPhase::Began;
};

class BVTouchInput {
public:
    static std::shared_ptr<BVTouchInput> current();

    // ---- Host side
    void down(int32_t fingerId, BVVector2 position);
    void move(int32_t fingerId, BVVector2 position);
    void up(int32_t fingerId, BVVector2 position);
    void cancel(int32_t fingerId);
    // Where the mouse was last reported, down or not (a touch screen has none), in root coordinates.
    void pointerAt(BVVector2 position) { m_pointer = position; }

    // ---- Frame side
    int32_t touchCount() const { return static_cast<int32_t>(m_touches.size()); }
    // The i-th touch of this frame; a default touch out of range.
    BVTouch getTouch(int32_t index) const;
    const std::vector<BVTouch>& touches() const { return m_touches; }
    // The mouse's last position (UI units, y up); none before the first report.
    std::optional<BVVector2> pointer() const { return m_pointer; }

    // The input phase.
    void beginFrame();

private:
    struct Report {
        int32_t fingerId;
        BVVector2 position;
        int32_t kind; // 0 down, 1 move, 2 up, 3 cancel
    };
    std::vector<Report> m_queue;
    std::vector<BVTouch> m_touches;
    std::optional<BVVector2> m_pointer;
};

} // namespace BV::Platform
