#pragma once

#include "games/match3/window/BVWMatch3.h"
#include "ui/view/BVVObject.h"

#include <memory>

namespace BV::Game::Match3 {

// The match-3 window a part of its scene belongs to, or null.
inline BVWMatch3* windowAbove(const Platform::BVNodePtr& n)
{
    for (auto at = n; at; at = at->parent())
        if (auto w = at->component<BVWMatch3>())
            return w.get();
    return nullptr;
}

// The view that runs a node's tweens: its own, or one added for them.
inline std::shared_ptr<Views::BVVObject> animatorOf(const Platform::BVNodePtr& n)
{
    if (!n)
        return nullptr;
    if (auto v = n->component<Views::BVVObject>())
        return v;
    return n->addComponent<Views::BVVObject>("BVVMatch3Anim");
}

} // namespace BV::Game::Match3
