/*
 * Stacks a node's active children in a line or a grid by overwriting their anchors, pivot, size
 * and anchored position, then may resize the node itself. Each group compares its settings and a
 * scene stamp with those of the last run, and returns early when nothing moved. The stamp is taken
 * last, after the group's own writes to the transforms.
 */
#include "platform/scene/BVLayout.h"

#include "platform/scene/BVNode.h"

#include <algorithm>

namespace BV::Platform {

namespace {

// The larger of preferred and minimum counts, so an unset -1 loses to any set value: minimum 30
// with no preferred size gives 30. With neither set, the child's own sizeDelta is used.
float sizeOf(const BVNode& n, bool vertical)
{
    if (auto e = n.component<BVLayoutElement>()) {
        float pref = vertical ? e->preferredHeight : e->preferredWidth;
        float mn = vertical ? e->minHeight : e->minWidth;
        if (pref >= 0.0f || mn >= 0.0f)
            return std::max(pref, mn);
    }
    return vertical ? n.transform().sizeDelta().y : n.transform().sizeDelta().x;
}

} // namespace

void BVLayoutGroup::sceneLayout()
{
    auto n = node();
    if (!n)
        return;
    const Seen seen{axis, spacing, {padding[0], padding[1], padding[2], padding[3]}, fitContent};
    // Element sizes are plain fields whose changes move no counter, so a stack that met an element
    // last time is always redone.
    if (!m_elements && m_stamp.current() && seen == m_seen)
        return;
    m_seen = seen;
    m_elements = false;
    bool vertical = axis == Axis::Vertical;
    // Children stack from the top (vertical) or the left (horizontal), anchored there.
    float at = vertical ? padding[3] : padding[0];
    bool first = true;
    for (auto& c : n->children()) {
        if (!c->activeSelf())
            continue;
        // Spacing goes between children only: top padding 10, sizes 20 and 30 and spacing 5 put
        // the second child at 35.
        if (!first)
            at += spacing;
        first = false;
        float s = sizeOf(*c, vertical);
        m_elements = m_elements || c->component<BVLayoutElement>() != nullptr;
        auto& t = c->transform();
        if (vertical) {
            t.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            t.setPivot({0.5f, 1.0f});
            // The anchors span the parent's width, so a negative size is an inset: left 10 and
            // right 20 give -30, shifted by -5.
            t.setSizeDelta({-(padding[0] + padding[2]), s});
            t.setAnchoredPosition({(padding[0] - padding[2]) / 2.0f, -at});
        } else {
            t.setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            t.setPivot({0.0f, 0.5f});
            t.setSizeDelta({s, -(padding[1] + padding[3])});
            t.setAnchoredPosition({at, (padding[1] - padding[3]) / 2.0f});
        }
        at += s;
    }
    at += vertical ? padding[1] : padding[2];
    if (fitContent) {
        auto& t = n->transform();
        auto sd = t.sizeDelta();
        t.setSizeDelta(vertical ? BVVector2{sd.x, at} : BVVector2{at, sd.y});
    }
    m_stamp.take();
}

int32_t BVGridLayoutGroup::columnCount() const
{
    if (columns > 0)
        return columns;
    auto n = node();
    float width = n ? n->localRect().width - padding[0] - padding[2] : 0.0f;
    if (!(cellSize.x > 0.0f) || !(width > 0.0f))
        return 1;
    // A row of n cells has n - 1 gaps, hence the extra spacing: width 320, cells of 100 and
    // spacing 10 give 330 / 110 = 3.
    auto fit = static_cast<int32_t>((width + spacing.x) / (cellSize.x + spacing.x));
    return std::max(fit, 1);
}

void BVGridLayoutGroup::sceneLayout()
{
    auto n = node();
    if (!n)
        return;
    const Seen seen{cellSize, spacing, {padding[0], padding[1], padding[2], padding[3]}, columns, fitContent};
    if (m_stamp.current() && seen == m_seen)
        return;
    m_seen = seen;
    int32_t cols = columnCount();
    int32_t index = 0;
    for (auto& c : n->children()) {
        if (!c->activeSelf())
            continue;
        int32_t col = index % cols, line = index / cols;
        auto& t = c->transform();
        t.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        t.setPivot({0.0f, 1.0f});
        t.setSizeDelta(cellSize);
        t.setAnchoredPosition({padding[0] + static_cast<float>(col) * (cellSize.x + spacing.x),
                               -(padding[3] + static_cast<float>(line) * (cellSize.y + spacing.y))});
        ++index;
    }
    if (fitContent) {
        // Rounds up, so 7 children in 3 columns take 3 lines.
        int32_t lines = (index + cols - 1) / cols;
        float h = padding[1] + padding[3];
        if (lines > 0)
            h += static_cast<float>(lines) * cellSize.y + static_cast<float>(lines - 1) * spacing.y;
        auto& t = n->transform();
        t.setSizeDelta({t.sizeDelta().x, h});
    }
    m_stamp.take();
}

} // namespace BV::Platform
