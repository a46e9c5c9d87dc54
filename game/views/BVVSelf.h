#pragma once
// The shared pointer that a scene node holds for one of its components, for a view that must
// hand itself on (to the modal manager, to a weak reference) or keep itself alive through a
// call that may destroy it.

#include "platform/scene/BVComponent.h"
#include "platform/scene/BVNode.h"

#include <memory>

namespace BV::Game {

template <class T>
std::shared_ptr<T> selfOf(const T* component)
{
    auto n = component ? component->node() : nullptr;
    if (!n)
        return nullptr;
    for (auto& c : n->components())
        if (c.get() == static_cast<const Platform::BVComponent*>(component))
            return std::static_pointer_cast<T>(std::const_pointer_cast<Platform::BVComponent>(c));
    return nullptr;
}

} // namespace BV::Game
