#pragma once
// What a person reads of the other seats on a device: each of their shown texts drawn at least at
// the smallest text size. `scale` turns scene units into the device's pixels. A line for each
// text drawn smaller; empty when there is none. Read after the layout phase.

#include "game/views/BVVGamePlace.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVStyle.h"

#include <string>
#include <vector>

namespace BV::Test {

inline std::string seatTextsTooSmall(const Platform::BVNodePtr& root, float scale)
{
    std::string out;
    for (const auto& seat : root->componentsInChildren<Game::BVVGamePlace>(false)) {
        if (!seat->node() || !seat->node()->activeInHierarchy() || seat->isMyPlace())
            continue;
        for (const auto& l : seat->node()->componentsInChildren<Platform::BVLabel>(false)) {
            if (!l->node() || !l->node()->activeInHierarchy() || l->text().empty())
                continue;
            const float px = l->textLayout().fontSize * l->node()->lossyScale().y * scale;
            if (px < Views::Style::textMin - 0.05f)
                out += seat->node()->name() + "/" + l->node()->name() + " \"" + l->text() + "\": " +
                       std::to_string(px) + " px\n";
        }
    }
    return out;
}

} // namespace BV::Test
