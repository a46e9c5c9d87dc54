#pragma once
// A table's shape once nothing on it moves: no tween running and two shapes in a row alike. The
// shapes are lists of named rectangles in scene units; a test measures its own.

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTween.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

using NamedRects = std::vector<std::pair<std::string, Platform::BVRect>>;

// The same names in the same order, each at the same rectangle.
inline bool sameRects(const NamedRects& a, const NamedRects& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto &r = a[i].second, &q = b[i].second;
        if (a[i].first != b[i].first || r.x != q.x || r.y != q.y || r.width != q.width || r.height != q.height)
            return false;
    }
    return true;
}

// True while a piece under `node` is in flight.
inline bool tweenRunning(const Platform::BVNodePtr& node)
{
    for (const auto& t : node->componentsInChildren<Platform::BVTween>(false))
        if (t->isRunning())
            return true;
    return false;
}

// `until(pred)` pumps frames until pred holds; `moving()` says whether a tween runs, `measure()`
// takes a shape and `alike(a, b)` compares two.
template <class Until, class Moving, class Measure, class Alike>
auto restingShape(Until&& until, Moving&& moving, Measure&& measure, Alike&& alike)
{
    auto last = measure();
    auto now = last;
    until([&] {
        if (moving())
            return false;
        now = measure();
        const bool still = alike(now, last);
        last = now;
        return still;
    });
    return now;
}

} // namespace BV::Test
