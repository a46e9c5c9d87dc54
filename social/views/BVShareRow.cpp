/*
 * Places a node's active children side by side from the left, shrinking them by one common factor
 * when they don't fit.
 */
#include "social/views/BVShareRow.h"

#include "platform/scene/BVLayout.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <vector>

namespace BV::Social {

namespace {

// A layout element counts only with a positive preferred width; otherwise the node's own width is
// used.
float preferred(const Platform::BVNode& n)
{
    auto e = n.component<Platform::BVLayoutElement>();
    return e && e->preferredWidth > 0.0f ? e->preferredWidth : n.transform().sizeDelta().x;
}

} // namespace

void BVShareRow::sceneLayout()
{
    auto n = node();
    if (!n)
        return;
    std::vector<Platform::BVNodePtr> parts;
    float wanted = 0.0f;
    for (const auto& c : n->children())
        if (c->activeSelf()) {
            parts.push_back(c);
            wanted += preferred(*c);
        }
    if (parts.empty() || !(wanted > 0.0f))
        return;
    const float room = n->localRect().width - spacing * static_cast<float>(parts.size() - 1);
    // Three parts of 100 with spacing 8 in a width of 216 leave room for 200, so each becomes
    // about 66.7. Parts are never enlarged by this factor.
    const float k = room > 0.0f ? std::min(1.0f, room / wanted) : 1.0f;
    float at = 0.0f;
    for (const auto& c : parts) {
        float w = preferred(*c) * k;
        // Room plus all gaps is the full width again.
        if (lastTakesRest && c == parts.back())
            w = std::max(w, room + spacing * static_cast<float>(parts.size() - 1) - at);
        auto& t = c->transform();
        t.setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        t.setPivot({0.0f, 0.5f});
        t.setSizeDelta({w, 0.0f});
        t.setAnchoredPosition({at, 0.0f});
        at += w + spacing;
    }
}

} // namespace BV::Social
