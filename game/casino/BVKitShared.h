#pragma once
// The kit's small shared helpers: which game's form of a control, and a component's own
// shared pointer (through its node, which owns it).

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Casino {

// The casino tables' controls, or match-3's: its button keeps its component on when
// disabled and greys at 0.6, its toggle greys its label too.
enum class BVKitVariant : int32_t { Casino = 0, Match3 };

template <class T>
std::shared_ptr<T> sharedOf(const T* component)
{
    auto n = component ? component->node() : nullptr;
    if (!n)
        return nullptr;
    for (auto& c : n->components())
        if (c.get() == component)
            return std::static_pointer_cast<T>(c);
    return nullptr;
}

} // namespace BV::Game::Casino
