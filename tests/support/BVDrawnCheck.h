#pragma once
// What a picture of the scene shows, read from the draw list the window draws it from: a node
// drawn on the screen (live, inside the root's rectangle, with something visible of its own or
// under it), and a text drawn under a node.

#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

#include <gtest/gtest.h>

#include <string>

namespace BV::Test {

namespace detail {

inline bool isUnder(Platform::BVNodePtr n, const Platform::BVNodePtr& top)
{
    for (; n; n = n->parent())
        if (n == top)
            return true;
    return false;
}

inline bool onScreen(const Platform::BVRect& r, const Platform::BVRect& screen)
{
    constexpr float slack = 1.0f;
    return r.width > 0.5f && r.height > 0.5f && r.x >= screen.x - slack && r.y >= screen.y - slack &&
           r.x + r.width <= screen.x + screen.width + slack && r.y + r.height <= screen.y + screen.height + slack;
}

inline std::string text(const Platform::BVRect& r)
{
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + ")";
}

} // namespace detail

// `node` is shown, lies on the screen, and at least one visible graphic of it or under it is
// drawn on the screen.
inline ::testing::AssertionResult drawnOnScreen(const Platform::BVScene& scene, const Platform::BVNodePtr& node,
                                                const std::string& what)
{
    if (!node)
        return ::testing::AssertionFailure() << what << ": no such node";
    if (!node->activeInHierarchy())
        return ::testing::AssertionFailure() << what << ": not shown";
    const auto screen = scene.root()->worldRect();
    const auto r = node->worldRect();
    if (!detail::onScreen(r, screen))
        return ::testing::AssertionFailure() << what << " at " << detail::text(r) << " is not on the screen "
                                             << detail::text(screen);
    for (const auto& item : scene.drawList())
        if (item.color.a > 0.05f && detail::isUnder(item.node, node) &&
            Platform::boundsOf(item.corners).overlaps(screen))
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": nothing of it is drawn";
}

// A label under `node` is drawn, visible, on the screen, with `text` in it.
inline ::testing::AssertionResult drawnText(const Platform::BVScene& scene, const Platform::BVNodePtr& node,
                                            const std::string& text)
{
    if (!node)
        return ::testing::AssertionFailure() << "\"" << text << "\": no node to hold it";
    const auto screen = scene.root()->worldRect();
    for (const auto& item : scene.drawList()) {
        auto label = std::dynamic_pointer_cast<Platform::BVLabel>(item.graphic);
        if (label && item.color.a > 0.05f && label->text().find(text) != std::string::npos &&
            detail::isUnder(item.node, node) && Platform::boundsOf(item.corners).overlaps(screen))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << text << "\" is drawn nowhere under " << node->name();
}

// How many visible labels under `node` are drawn on the screen with some text.
inline size_t drawnTexts(const Platform::BVScene& scene, const Platform::BVNodePtr& node)
{
    size_t n = 0;
    const auto screen = scene.root()->worldRect();
    for (const auto& item : scene.drawList()) {
        auto label = std::dynamic_pointer_cast<Platform::BVLabel>(item.graphic);
        n += label && item.color.a > 0.05f && !label->text().empty() && detail::isUnder(item.node, node) &&
             Platform::boundsOf(item.corners).overlaps(screen);
    }
    return n;
}

} // namespace BV::Test
