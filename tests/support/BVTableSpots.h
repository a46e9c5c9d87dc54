#pragma once
// The card places of a table view as a person meets them: each shown place of the card layer
// (the stock, the field, my hand's row...) lies on the felt, and no seat's badge covers it.
// A line for each fault; empty when there is none.

#include "tests/support/BVModalEdges.h"

#include "platform/scene/BVNode.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {

namespace TableSpots {
inline bool overlap(const Platform::BVRect& a, const Platform::BVRect& b)
{
    const float e = 0.5f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}
inline std::string text(const Platform::BVRect& r)
{
    return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}
// The shown table views' safe areas at or below `top`: each "SafeArea" holding a "Table/GameLayer"
// (not looked into further), in the scene's order.
inline void areas(const Platform::BVNodePtr& top, std::vector<Platform::BVNodePtr>& out)
{
    if (!top || !top->activeInHierarchy())
        return;
    if (top->name() == "SafeArea" && top->find("Table/GameLayer")) {
        out.push_back(top);
        return;
    }
    for (const auto& c : top->children())
        areas(c, out);
}
inline std::vector<Platform::BVNodePtr> areas(const Platform::BVNodePtr& top)
{
    std::vector<Platform::BVNodePtr> out;
    areas(top, out);
    return out;
}
// The shown badges of the seats standing in a table's safe area, with their seats' names.
inline std::vector<std::pair<std::string, Platform::BVRect>> badges(const Platform::BVNodePtr& area)
{
    std::vector<std::pair<std::string, Platform::BVRect>> out;
    for (const auto& layout : area->children())
        if (layout->activeInHierarchy() && layout->name().rfind("Layout", 0) == 0)
            for (const auto& seat : layout->children())
                if (auto badge = firstNamed(seat, "Badge"); badge && badge->activeInHierarchy())
                    out.push_back({seat->name(), badge->worldRect()});
    return out;
}
} // namespace TableSpots

// `top` is the table view's node or a node above it (the first "SafeArea" with a "Table" counts).
// The places named in `onTheArea` may stand anywhere on the safe area (a button above the felt),
// still clear of every badge.
inline std::string spotsOffTheFelt(const Platform::BVNodePtr& top, const std::set<std::string>& onTheArea = {})
{
    using TableSpots::overlap;
    using TableSpots::text;
    std::string out;
    for (const auto& safe : TableSpots::areas(top)) {
        const auto table = safe->find("Table")->worldRect();
        const auto area = safe->worldRect();
        const auto badges = TableSpots::badges(safe);
        for (const auto& spot : safe->find("Table/GameLayer")->children()) {
            if (!spot->activeInHierarchy())
                continue;
            const auto r = spot->worldRect();
            if (r.width < 1.0f || r.height < 1.0f)
                continue;
            const auto& felt = onTheArea.count(spot->name()) ? area : table;
            const float over[4] = {felt.x - r.x, felt.y - r.y, r.x + r.width - (felt.x + felt.width),
                                   r.y + r.height - (felt.y + felt.height)};
            for (float o : over)
                if (o > 0.5f) {
                    out += spot->name() + " " + text(r) + " off the felt " + text(felt) + "\n";
                    break;
                }
            for (const auto& [seat, b] : badges)
                if (overlap(r, b))
                    out += seat + "'s badge " + text(b) + " over " + spot->name() + " " + text(r) + "\n";
        }
    }
    return out;
}

} // namespace BV::Test
