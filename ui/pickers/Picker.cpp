/*
 * Keeps a scroll view resting on whole rows. Each late update finds the row nearest the scroll
 * height, then either settles on it and signals, or, while m_gotoPos holds a row, drives towards
 * that row without signalling. SetElement and clicks set that target; a left-button drag drops it
 * and suspends the updates until it ends.
 */
#include "ui/pickers/Picker.h"

#include <algorithm>
#include <cmath>

namespace BV::Views {

using Platform::BVPointerEvent;

Picker::Picker() = default;

void Picker::sceneAwake()
{
    BVScrollView::sceneAwake();
    horizontal = false;
    vertical = true;
    movementType = Movement::Elastic;
    elasticity = 0.1f;
    inertia = true;
    decelerationRate = 0.135f;
    viewport = nullptr;
}

int32_t Picker::rows() const { return content ? static_cast<int32_t>(content->children().size()) : 0; }

// The fraction is dropped: a padding of 40.7 gives 40, so row 3 sits at height 120.
float Picker::pitch() const { return Vlg ? std::trunc(Vlg->padding[3]) : 0.0f; }

float Picker::height() const { return content ? content->transform().anchoredPosition().y : 0.0f; }

// With no rows the upper bound is held at 0, because std::clamp needs it not to fall below the
// lower one.
int32_t Picker::clampRow(int32_t pos) const { return std::clamp(pos, 0, std::max(0, rows() - 1)); }

void Picker::SetElementImmediate(int32_t pos)
{
    pos = clampRow(pos);
    // The target is set although the content moves at once: a late update clears it on arrival,
    // and the signals for the row follow in a later one.
    m_gotoPos = pos;
    if (!content)
        return;
    auto p = content->transform().anchoredPosition();
    content->transform().setAnchoredPosition({p.x, static_cast<float>(pos) * pitch()});
}

void Picker::SetElement(int32_t pos) { m_gotoPos = clampRow(pos); }

void Picker::sceneLateUpdate()
{
    BVScrollView::sceneLateUpdate();
    if (m_Dragging1 || !content || rows() == 0)
        return;
    float step = pitch();
    // A wheel without a pitch has one place only: row 0.
    int32_t idx = step > 0.0f ? static_cast<int32_t>(std::nearbyint(height() / step)) : 0;
    idx = clampRow(idx);
    if (m_gotoPos < 0) {
        if (idx != m_curSelected) {
            m_curSelected = idx;
            m_OnItemChanged(idx);
        }
        // A fast wheel can signal changes but no stop; m_prevSelected remembers the last row it
        // rested on, so a return to that row is not signalled as a stop again.
        if (std::fabs(velocity().y) < maxVelocity) {
            // The pull grows with the gap: step 40 and height 95 give row 2 and a velocity of 2 *
            // (80 - 95) = -30.
            setVelocity({0.0f, 2.0f * (static_cast<float>(idx) * step - height())});
            if (idx != m_prevSelected) {
                m_prevSelected = idx;
                m_OnItemStop(idx);
            }
        }
        return;
    }
    float want = static_cast<float>(m_gotoPos) * step;
    // Moves one unit towards the target and leaves the rest to velocity: from height 40 to 120, h
    // is 41 and the velocity 158.
    float h = height() + (want - height() >= 0.0f ? 1.0f : -1.0f);
    auto p = content->transform().anchoredPosition();
    content->transform().setAnchoredPosition({p.x, h});
    setVelocity({0.0f, 2.0f * (want - h)});
    // The nearest row is enough to drop the target; the settling branch closes the remaining gap
    // from the next update on.
    if (idx == m_gotoPos)
        m_gotoPos = -1;
}

void Picker::onBeginDrag(const BVPointerEvent& e)
{
    if (!isActiveAndEnabled())
        return;
    if (e.button == BVPointerEvent::Button::Left) {
        m_Dragging1 = true;
        m_gotoPos = -1;
    }
    BVScrollView::onBeginDrag(e);
}

void Picker::onEndDrag(const BVPointerEvent& e)
{
    if (e.button == BVPointerEvent::Button::Left) {
        m_Dragging1 = false;
        m_gotoPos = -1;
    }
    BVScrollView::onEndDrag(e);
}

void Picker::onPointerClick(const BVPointerEvent& e)
{
    auto view = node();
    if (!view)
        return;
    auto r = view->worldRect();
    if (!(r.height > 0.0f))
        return;
    // Distance below the viewport's top edge, in the viewport's units.
    float below = (r.y + r.height) - e.position.y;
    // The outer thirds step one row: in a view 300 high, a click 80 below the top goes one row
    // back, one at 250 goes one forward, and one at 150 does nothing. A step past either end is
    // ignored.
    int32_t want = m_curSelected;
    if (below < r.height / 3.0f)
        want = m_curSelected - 1;
    else if (below > 2.0f * r.height / 3.0f)
        want = m_curSelected + 1;
    if (want == m_curSelected || want < 0 || want >= rows())
        return;
    m_gotoPos = want;
}

} // namespace BV::Views
