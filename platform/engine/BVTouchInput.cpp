/*
 * Queues finger reports and folds them into the frame's touch list. The host calls only append;
 * beginFrame() drops ended touches, resets held ones and replays the queue in order, so several
 * moves of one finger merge into one touch. BVEngineTime calls it before it advances the clock.
 */
#include "platform/engine/BVTouchInput.h"

#include "core/BVRuntime.h"

#include <algorithm>

namespace BV::Platform {

std::shared_ptr<BVTouchInput> BVTouchInput::current()
{
    return Common::BVRuntime::current().slotOr<BVTouchInput>([] { return std::make_shared<BVTouchInput>(); });
}

void BVTouchInput::down(int32_t fingerId, BVVector2 position) { m_queue.push_back({fingerId, position, 0}); }
void BVTouchInput::move(int32_t fingerId, BVVector2 position) { m_queue.push_back({fingerId, position, 1}); }
void BVTouchInput::up(int32_t fingerId, BVVector2 position) { m_queue.push_back({fingerId, position, 2}); }
void BVTouchInput::cancel(int32_t fingerId) { m_queue.push_back({fingerId, {}, 3}); }

BVTouch BVTouchInput::getTouch(int32_t index) const
{
    if (index < 0 || index >= touchCount())
        return {};
    return m_touches[static_cast<size_t>(index)];
}

void BVTouchInput::beginFrame()
{
    // Last frame's ended touches are gone; the held ones rest until a report moves them.
    std::erase_if(m_touches, [](const BVTouch& t) {
        return t.phase == BVTouchPhase::Ended || t.phase == BVTouchPhase::Canceled;
    });
    for (auto& t : m_touches) {
        t.phase = BVTouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto queue = std::move(m_queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_queue.clear();
    for (const auto& r : queue) {
        auto it = std::find_if(m_touches.begin(), m_touches.end(),
                               [&](const BVTouch& t) { return t.fingerId == r.fingerId; });
        if (r.kind == 0) {
            if (it != m_touches.end())
                continue; // already down: a second report of the same finger
            m_touches.push_back({r.fingerId, r.position, {}, BVTouchPhase::Began});
            continue;
        }
        // A move or lift of a finger this frame has not seen go down is a stray report.
        if (it == m_touches.end())
            continue;
        if (it->phase == BVTouchPhase::Ended || it->phase == BVTouchPhase::Canceled)
            continue;
        // A cancel carries no position, so it must leave before the lines below use one.
        if (r.kind == 3) {
            it->phase = BVTouchPhase::Canceled;
            continue;
        }
        // Adds up over the frame's moves: x going from 10 to 14 and then 11 gives 4, then 4 + 11 -
        // 14 = 1, the net move.
        it->deltaPosition = {it->deltaPosition.x + r.position.x - it->position.x,
                             it->deltaPosition.y + r.position.y - it->position.y};
        it->position = r.position;
        // A move leaves Began in place, so a finger that goes down and moves before the frame is
        // still seen as new.
        if (r.kind == 2)
            it->phase = BVTouchPhase::Ended;
        else if (it->phase != BVTouchPhase::Began)
            it->phase = BVTouchPhase::Moved;
    }
}

} // namespace BV::Platform
