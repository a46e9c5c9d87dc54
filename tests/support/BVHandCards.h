#pragma once
// My hand's cards as a person reads and presses them on a device: each shown card is at least
// the touch targets' minimum, and its rank in the corner is drawn at least as tall as the
// smallest text the client draws. `cards` are the cards' root nodes (a hand view's live pieces);
// `scale` turns scene units into the device's pixels. A line for each card too small; empty
// when there is none. Read after the layout phase.

#include "tests/support/BVGeometryCheck.h"

#include "platform/scene/BVNode.h"
#include "ui/style/BVVStyle.h"

#include <string>
#include <vector>

namespace BV::Test {

inline std::string handCardsTooSmall(const std::vector<Platform::BVNodePtr>& cards, float scale)
{
    auto px = [scale](float units) { return std::to_string(static_cast<int>(units * scale)); };
    std::string out;
    int shown = 0;
    for (const auto& card : cards) {
        if (!card || !card->activeInHierarchy())
            continue;
        ++shown;
        const auto r = card->worldRect();
        const float least = BVGeometryCheck::minTargetPx / scale;
        if (r.width < least - 0.5f || r.height < least - 0.5f)
            out += card->name() + ": " + px(r.width) + "x" + px(r.height) + " px, less than " +
                   px(least) + " px a side\n";
        auto rank = card->find("MainView/Name1");
        const float high = rank ? rank->worldRect().height : 0.0f;
        if (high < Views::Style::textSmall - 0.5f)
            out += card->name() + ": its rank " + px(high) + " px high, under the smallest text's " +
                   px(Views::Style::textSmall) + " px\n";
    }
    if (shown == 0)
        out += "no cards in my hand\n";
    return out;
}

// The root nodes of a hand view's live cards.
template <class HandView>
std::vector<Platform::BVNodePtr> cardNodes(const HandView& hand)
{
    std::vector<Platform::BVNodePtr> out;
    for (const auto& c : hand.livePieces())
        if (c && c->node())
            out.push_back(c->node());
    return out;
}

} // namespace BV::Test
