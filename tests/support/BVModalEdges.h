#pragma once
// The edge check of the in-game windows built on the shared modal frame (a "Panel" right under
// a "SafeArea" node): a panel closer to the safe area's edge than the style's padding is named
// with the side and the gap. Read it after the layout phase, as the geometry check.

#include "platform/scene/BVNode.h"
#include "ui/style/BVVStyle.h"

#include <string>

namespace BV::Test {

// One line a panel too close: "Window/SafeArea/Panel: left 4 < 16". Empty when none.
inline std::string panelsOffTheEdges(const Platform::BVNodePtr& top, const std::string& path = {})
{
    std::string out;
    if (!top || !top->activeInHierarchy())
        return out;
    const std::string here = path.empty() ? top->name() : path + "/" + top->name();
    if (top->name() == "Panel")
        if (auto safe = top->parent(); safe && safe->name() == "SafeArea") {
            const auto s = safe->worldRect();
            const auto p = top->worldRect();
            const float m = Views::Style::padding - 0.5f;
            const float gaps[4] = {p.x - s.x, p.y - s.y, s.x + s.width - (p.x + p.width),
                                   s.y + s.height - (p.y + p.height)};
            const char* sides[4] = {"left", "bottom", "right", "top"};
            for (int i = 0; i < 4; ++i)
                if (gaps[i] < m)
                    out += here + ": " + sides[i] + " " + std::to_string(static_cast<int>(gaps[i])) + " < " +
                           std::to_string(static_cast<int>(Views::Style::padding)) + "\n";
        }
    for (const auto& c : top->children())
        out += panelsOffTheEdges(c, here);
    return out;
}

} // namespace BV::Test
