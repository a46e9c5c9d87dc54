#pragma once
// Two checks of a laid-out game view beside the geometry check. The edge check of the in-game
// windows built on the shared modal frame (a "Panel" right under a "SafeArea" node): a panel
// closer to the safe area's edge than the style's padding is named with the side and the gap.
// Read them after the layout phase, as the geometry check.

#include "platform/scene/BVNode.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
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

inline Platform::BVNodePtr firstNamed(const Platform::BVNodePtr& top, const std::string& name)
{
    for (const auto& c : top->children()) {
        if (c->name() == name)
            return c;
        if (auto n = firstNamed(c, name))
            return n;
    }
    return nullptr;
}

// The seats of a table view against its felt (the "Table" under the view's "SafeArea"): the
// bottom seat (mine, or the watchers' view of it) lies wholly on the felt, every other seat at
// least touches it. One line a seat off: "View/SafeArea/LayoutP_3/Place0: bottom 8 off the felt".
// A seat's rectangle is its marker's together with its badge's. Read after the layout phase.
inline std::string seatsOffTheFelt(const Platform::BVNodePtr& top, const std::string& path = {})
{
    std::string out;
    if (!top || !top->activeInHierarchy())
        return out;
    const std::string here = path.empty() ? top->name() : path + "/" + top->name();
    if (top->name() == "SafeArea")
        if (auto felt = top->find("Table")) {
            const auto f = felt->worldRect();
            for (const auto& layout : top->children()) {
                if (!layout->activeInHierarchy() || layout->name().rfind("Layout", 0) != 0)
                    continue;
                for (const auto& seat : layout->children()) {
                    if (!seat->activeInHierarchy() || seat->name().rfind("Place", 0) != 0)
                        continue;
                    auto r = seat->worldRect();
                    if (auto badge = firstNamed(seat, "Badge"); badge && badge->activeInHierarchy()) {
                        const auto b = badge->worldRect();
                        const float x0 = std::min(r.x, b.x), y0 = std::min(r.y, b.y);
                        const float x1 = std::max(r.x + r.width, b.x + b.width);
                        const float y1 = std::max(r.y + r.height, b.y + b.height);
                        r = {x0, y0, x1 - x0, y1 - y0};
                    }
                    const std::string at = here + "/" + layout->name() + "/" + seat->name();
                    if (seat->name() == "Place0") {
                        // How far each side runs past the felt's edge.
                        const float over[4] = {f.x - r.x, f.y - r.y, r.x + r.width - (f.x + f.width),
                                               r.y + r.height - (f.y + f.height)};
                        const char* sides[4] = {"left", "bottom", "right", "top"};
                        for (int i = 0; i < 4; ++i)
                            if (over[i] > 0.5f)
                                out += at + ": " + sides[i] + " " + std::to_string(static_cast<int>(over[i])) +
                                       " off the felt\n";
                    } else if (r.x >= f.x + f.width || r.x + r.width <= f.x || r.y >= f.y + f.height ||
                               r.y + r.height <= f.y) {
                        out += at + ": wholly off the felt\n";
                    }
                }
            }
        }
    for (const auto& c : top->children())
        out += seatsOffTheFelt(c, here);
    return out;
}

} // namespace BV::Test
