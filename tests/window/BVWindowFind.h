#pragma once
// What a window test finds in the scene and presses on the keyboard: a node under another, the
// first shown node of a name, and the device's back key (Escape) pushed into SDL's queue.

#include "platform/scene/BVNode.h"
#include "platform/window/BVWindow.h"

#include <SDL.h>

#include <string>

namespace BV::Test {

inline bool isUnder(const Platform::BVNodePtr& n, const Platform::BVNodePtr& root)
{
    for (auto p = n; p; p = p->parent())
        if (p == root)
            return true;
    return false;
}

// The first active node of that name below `from`, depth first.
inline Platform::BVNodePtr findNamed(const Platform::BVNodePtr& from, const std::string& name)
{
    if (!from)
        return nullptr;
    for (const auto& c : from->children()) {
        if (c->name() == name && c->activeInHierarchy())
            return c;
        if (auto deeper = findNamed(c, name))
            return deeper;
    }
    return nullptr;
}

inline void pressEscape(Platform::BVWindow& window)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window.windowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

} // namespace BV::Test
