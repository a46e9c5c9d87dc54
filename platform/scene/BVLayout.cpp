#include "platform/scene/BVLayout.h"

#include "platform/scene/BVNode.h"

#include <algorithm>

namespace BV::Platform {

namespace {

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
    bool vertical = axis == Axis::Vertical;
    // Children stack from the top (vertical) or the left (horizontal), anchored there.
    float at = vertical ? padding[3] : padding[0];
    bool first = true;
    for (auto& c : n->children()) {
        if (!c->activeSelf())
            continue;
        if (!first)
            at += spacing;
        first = false;
        float s = sizeOf(*c, vertical);
        auto& t = c->transform();
        if (vertical) {
            t.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            t.setPivot({0.5f, 1.0f});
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
}

} // namespace BV::Platform
