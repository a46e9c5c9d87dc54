#pragma once
// The pieces the card games' tables are made of: a named spot placed on the table layer, the
// spots in front of the seats on a round field, and letting go of the card views a table or a
// seat made over its model's collections. Main thread only.

#include "ui/style/BVVKit.h"

#include "platform/scene/BVNode.h"

#include <memory>
#include <string>

namespace BV::Game::CardTableParts {

inline Platform::BVNodePtr spot(const Platform::BVNodePtr& parent, const char* name, Platform::BVVector2 anchor,
                                Platform::BVVector2 size)
{
    auto n = parent->addChild(name);
    Views::Kit::place(n, anchor, size);
    return n;
}

// The spot in front of each seat on a field of card size `card`: mine below, the upper left
// and right ones above, a lower right one beside mine.
inline void frontSpots(const Platform::BVNodePtr& field, Platform::BVVector2 card)
{
    const float dx = card.x + Views::Style::gap, down = card.y / 4.0f, up = card.y * 0.35f;
    const Platform::BVVector2 fronts[] = {{0.0f, -down}, {-dx, up}, {dx, up}, {dx, -down}};
    for (int i = 0; i < 4; ++i)
        Views::Kit::place(field->addChild("card (" + std::to_string(i + 1) + ")"), {0.5f, 0.5f}, card, fronts[i]);
}

// Destroys each view there is and forgets it.
template <class... Views>
void drop(std::shared_ptr<Views>&... views)
{
    auto one = [](auto& view) {
        if (view) {
            view->destroy();
            view.reset();
        }
    };
    (one(views), ...);
}

} // namespace BV::Game::CardTableParts
