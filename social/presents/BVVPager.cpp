/*
 * Steers a scroll view by writing its velocity rather than its position. Drags, flings and the
 * navigation bar's events only leave marks behind, appliedVelocity and prevPage; sceneLateUpdate()
 * reads them on each frame outside a drag, picks a page with target() and brakes towards it with
 * smoothDampVelocity(). Page positions count down from 0 because the strip moves left, so position
 * -2 is page index 2. prevPage is the page a move started from and changes only when a drag begins
 * or the strip comes to rest.
 */
#include "social/presents/BVVPager.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVMObject.h"
#include "ui/navigation/BVNavigatorBase.h"

#include <algorithm>
#include <cmath>

namespace BV::Social {

int32_t BVVPager::nearestPage(float x, float pageWidth)
{
    // The negated test also turns away a NaN width, which would otherwise reach the integer cast.
    if (!(pageWidth > 0.0f))
        return 0;
    // With pages 320 wide, offset -500 gives -1.56 and so position -2; the exact half -160 gives
    // 0.
    return static_cast<int32_t>(std::nearbyint(x / pageWidth)); // the default rounding: halves to even
}

int32_t BVVPager::target(int32_t c, float velocity, float most, int32_t previous, int32_t pages)
{
    int32_t d = c;
    if (std::fabs(velocity) > most)
        d = velocity > 0.0f ? c + 1 : c - 1;
    // As a fling crosses the middle of a page, c itself moves on by one and the velocity would add
    // another. With previous 0 and c -1, a fast left fling asks for -2 and is held at -1 here.
    if (d > previous + 1)
        d = previous + 1;
    else if (d < previous - 1)
        d = previous - 1;
    const int32_t first = pages > 0 ? 1 - pages : 0;
    return std::clamp(d, first, 0);
}

float BVVPager::smoothDampVelocity(float current, float goal, float velocity, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial stands in for e to the power -x, the decay of the damped spring over dt.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - goal;
    const float temp = (velocity + omega * change) * dt;
    float newVelocity = (velocity - omega * temp) * exp;
    // The position is worked out only to detect an overshoot. From 0 to goal -100 at rest, with
    // smoothTime 0.1 and dt 0.02, the velocity becomes about -536 and the position about -6, still
    // short of the goal, so the velocity stands.
    const float output = goal + (change + temp) * exp;
    // Never past the goal.
    if ((goal - current > 0.0f) == (output > goal))
        newVelocity = 0.0f;
    return newVelocity;
}

void BVVPager::onAwake()
{
    BVVObject::onAwake();
    auto n = node();
    if (!m_scroll && n)
        m_scroll = n->component<Platform::BVScrollView>();
    if (n)
        m_size = {n->localRect().width, n->localRect().height};
    fitCells();
    eventSign(Views::BVNavigatorBase::eventNavbar, &BVVPager::onNavbar);
    if (m_scroll) {
        // The handlers hold a weak token instead of the pager, so a signal that outlives it finds
        // nothing to call.
        std::weak_ptr<BVVObject*> guard = token();
        m_dragKey = m_scroll->onBeginDragSignal.add([guard](const Platform::BVPointerEvent& e) {
            auto g = guard.lock();
            if (g && *g)
                static_cast<BVVPager*>(*g)->onBeginDrag(e);
        });
        m_endKey = m_scroll->onEndDragSignal.add([guard](const Platform::BVPointerEvent& e) {
            auto g = guard.lock();
            if (g && *g)
                static_cast<BVVPager*>(*g)->onEndDrag(e);
        });
    }
}

void BVVPager::onRetire()
{
    eventUnsign(Views::BVNavigatorBase::eventNavbar, &BVVPager::onNavbar);
    if (m_scroll) {
        m_scroll->onBeginDragSignal.remove(m_dragKey);
        m_scroll->onEndDragSignal.remove(m_endKey);
    }
    BVVObject::onRetire();
}

void BVVPager::fitCells()
{
    if (!Glg) {
        logErr("pager: the grid is not set");
        return;
    }
    Glg->cellSize = m_size;
}

int32_t BVVPager::pages() const
{
    auto content = m_scroll ? m_scroll->content : nullptr;
    return content ? static_cast<int32_t>(content->children().size()) : 0;
}

float BVVPager::offset() const
{
    auto content = m_scroll ? m_scroll->content : nullptr;
    return content ? content->transform().anchoredPosition().x : 0.0f;
}

void BVVPager::shift(float dx)
{
    auto content = m_scroll ? m_scroll->content : nullptr;
    if (!content)
        return;
    auto p = content->transform().anchoredPosition();
    content->transform().setAnchoredPosition({p.x + dx, p.y});
}

void BVVPager::onNavbar(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<Common::BVMObject>() : nullptr;
    if (!v)
        return;
    if (v->key() == "albumRight")
        next();
    else if (v->key() == "albumLeft")
        prev();
}

void BVVPager::next()
{
    // One unit above the threshold makes target() treat the tap as a fling; at the default of 300
    // this is -301. On the last page the clamp in target() keeps the strip where it is.
    appliedVelocity = -(maxVelocity + 1.0f);
    shift(-1.0f);
}

void BVVPager::prev()
{
    appliedVelocity = maxVelocity + 1.0f;
    shift(1.0f);
}

void BVVPager::onBeginDrag(const Platform::BVPointerEvent& e)
{
    if (e.button != Platform::BVPointerEvent::Button::Left || !m_scroll || !m_scroll->isEnabled())
        return;
    appliedVelocity = 0.0f;
    const float w = Glg ? Glg->cellSize.x : 0.0f;
    // The min() keeps the lower bound at or below 0 when there are no pages, since clamp() needs
    // ordered bounds.
    prevPage = std::clamp(nearestPage(offset(), w), std::min(0, 1 - pages()), 0);
    m_Dragging1 = true;
}

void BVVPager::onEndDrag(const Platform::BVPointerEvent& e)
{
    if (e.button != Platform::BVPointerEvent::Button::Left)
        return;
    m_Dragging1 = false;
    // The release speed is copied because sceneLateUpdate() overwrites the scroll view's velocity;
    // the copy keeps the fling's direction until the strip rests.
    appliedVelocity = m_scroll ? m_scroll->velocity().x : 0.0f;
}

void BVVPager::sceneLateUpdate()
{
    auto n = node();
    if (n) {
        const Platform::BVVector2 size{n->localRect().width, n->localRect().height};
        if (size.x != m_size.x || size.y != m_size.y) {
            m_size = size;
            fitCells();
        }
    }
    const int64_t now = Common::BVCommon::now();
    const float dt = m_lastFrame == 0 ? 0.0f : static_cast<float>(now - m_lastFrame) / 1000.0f;
    // The time is stored before the early return, so the first step after a drag spans one frame
    // and not the whole drag.
    m_lastFrame = now;
    if (m_Dragging1 || !m_scroll || !Glg || !(Glg->cellSize.x > 0.0f) || !(dt > 0.0f))
        return;
    const float w = Glg->cellSize.x;
    const int32_t count = pages();
    // The strip is as wide as its pages side by side.
    if (auto content = m_scroll->content) {
        Glg->columns = std::max(1, count);
        auto& t = content->transform();
        if (t.sizeDelta().x != w * static_cast<float>(count))
            t.setSizeDelta({w * static_cast<float>(count), t.sizeDelta().y});
    }
    const float x = offset();
    const int32_t d = target(nearestPage(x, w), appliedVelocity, maxVelocity, prevPage, count);
    // The scroll view's elasticity serves as the smoothing time.
    const float v = smoothDampVelocity(x, static_cast<float>(d) * w, m_scroll->velocity().x, m_scroll->elasticity, dt);
    m_scroll->setVelocity({v, 0.0f});
    if (std::fabs(v) < 1.0f) {
        // This must run before prevPage is updated, as the difference between the two is what
        // marks a page change. Once prevPage equals d, further frames at rest report nothing.
        if (d != prevPage && count > 0)
            m_OnPageChanged(-d);
        appliedVelocity = 0.0f;
        prevPage = std::clamp(nearestPage(x, w), std::min(0, 1 - count), 0);
    }
}

} // namespace BV::Social
