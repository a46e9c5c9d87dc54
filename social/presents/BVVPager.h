#pragma once
// BVVPager turns a horizontal scroll view into a pager: every page is as large as the pager,
// a drag or fling moves at most one page, the strip comes to rest on a whole page, and
// m_OnPageChanged reports the page that came to rest. It sits on the scroll view's node,
// after the scroll view, and settles in the late update once the scroll view has moved.
// The album bar's "albumLeft" and "albumRight" page every pager alive. Main thread only.

#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVSignal.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Social {

class BVVPager : public Views::BVVObject {
public:
    using PagerEvent = Platform::BVSignal<int32_t>;
    BVVPager() : BVVObject("BVVPager") {}

    void onAwake() override;
    void onRetire() override;
    void sceneLateUpdate() override;

    void onNavbar(const Common::BVEventPtr& e);
    void next();
    void prev();
    void onBeginDrag(const Platform::BVPointerEvent& e);
    void onEndDrag(const Platform::BVPointerEvent& e);
    PagerEvent& onPageChanged() { return m_OnPageChanged; }

    // ---- The rules, as plain functions
    // The page position (0, -1, ...) nearest to offset x, halves to even.
    static int32_t nearestPage(float x, float pageWidth);
    // Where a settle heads from page position c: one page along a fling faster than
    // maxVelocity, never more than one page from prevPage, inside [1 - n, 0].
    static int32_t target(int32_t c, float appliedVelocity, float maxVelocity, int32_t prevPage, int32_t pages);
    // The velocity of a critically damped step from `current` towards `goal`.
    static float smoothDampVelocity(float current, float goal, float velocity, float smoothTime, float dt);

    std::shared_ptr<Platform::BVGridLayoutGroup> Glg;
    std::shared_ptr<Platform::BVScrollView> m_scroll;
    float maxVelocity = 300.0f;
    PagerEvent m_OnPageChanged;
    float appliedVelocity = 0.0f;
    bool m_Dragging1 = false;
    int32_t prevPage = 0;

private:
    void fitCells();
    int32_t pages() const;
    float offset() const;
    void shift(float dx);
    Platform::BVVector2 m_size{};
    int64_t m_lastFrame = 0;
    int64_t m_dragKey = 0, m_endKey = 0;
};

} // namespace BV::Social
