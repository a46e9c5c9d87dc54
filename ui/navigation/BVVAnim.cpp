/*
 * Runs a screen transition as elapsed time over length. bvStart finds the layout on the same node,
 * and the moving kind then fixes its end points from the parent's width; each bvUpdate places
 * content and background between them. bvStart has to come first, since the end points are
 * computed only there.
 */
#include "ui/navigation/BVVAnim.h"

#include "platform/scene/BVNode.h"
#include "ui/navigation/BVVLayout.h"

#include <algorithm>

namespace BV::Views {

void BVVAnimBase::bvStart()
{
    auto n = node();
    m_layout = n ? n->component<BVVLayout>() : nullptr;
    onBvStart();
}

bool BVVAnimBase::bvUpdate(float dt)
{
    curTime += dt;
    onBvUpdate(curTime / length);
    // With length 0.3, steps of 0.1 and 0.25 give progress 0.33, then 1.17: the second reports the
    // end, and the move clamps its position to 1.
    return curTime / length >= 1.0f;
}

void BVVAnimMove::onBvStart()
{
    auto n = node();
    auto parent = n ? n->parent() : nullptr;
    // Without a parent the width is 0, so start and end coincide and nothing slides.
    float w = parent ? parent->localRect().width : 0.0f;
    auto content = m_layout ? m_layout->mainContentPlace() : nullptr;
    if (content) {
        float y = content->transform().anchoredPosition().y;
        startPosition = {m_from * w, y};
        endPosition = {m_to * w, y};
        if (auto bg = m_layout->background()) {
            float by = bg->transform().anchoredPosition().y;
            startBGPosition = {m_from * w, by};
            endBGPosition = {m_to * w, by};
        }
    } else {
        startPosition = {m_from * w, 0.0f};
        endPosition = {m_to * w, 0.0f};
    }
    place(0.0f);
}

void BVVAnimMove::onBvUpdate(float t) { place(std::clamp(t, 0.0f, 1.0f)); }
void BVVAnimMove::onBvStop() { place(1.0f); }

void BVVAnimMove::place(float t)
{
    auto lerp = [t](Platform::BVVector2 a, Platform::BVVector2 b) {
        return Platform::BVVector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    auto content = m_layout ? m_layout->mainContentPlace() : nullptr;
    if (!content) {
        if (auto n = node())
            n->transform().setAnchoredPosition(lerp(startPosition, endPosition));
        return;
    }
    content->transform().setAnchoredPosition(lerp(startPosition, endPosition));
    if (auto bg = m_layout->background())
        bg->transform().setAnchoredPosition(lerp(startBGPosition, endBGPosition));
}

} // namespace BV::Views
