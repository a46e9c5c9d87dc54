#pragma once
// The side panel the two-seat board games share: which colour each side plays and the light of
// the side whose clock runs, drawn as states over the skins of the panel's child graphics. A
// game's panel view builds its template with build(), adds its states in its wake and shows
// stateOf() its model. Main thread only.

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <string>

namespace BV::Game {
class BVVGame;
class BVVGameObject;
} // namespace BV::Game

namespace BV::Game::Board::BoardPanel {

// The kit pictures of a panel: the two colours' pieces, the rim under a piece, the clock light.
struct Sprites {
    const char* white;
    const char* black;
    const char* rim;
    const char* light;
};

// The panel's nodes under a root named `name`; the caller adds its view component to the root.
Platform::BVNodePtr build(const char* name, const Sprites& sprites);
// The panel's states and skins, found among the view's children.
void addStates(BVVGameObject& view);
// "left_white", "left_black_select_right", ... or "none" while the left side has no colour.
std::string stateOf(int32_t colorLeft, bool selectLeft, bool selectRight);
// A copy of the template under the game view's layer at the world centre and rotation of
// `place`; none without a template or a game view.
Platform::BVNodePtr place(const Platform::BVTemplatePtr& tmpl, BVVGame* parent, const Platform::BVNodePtr& place);

} // namespace BV::Game::Board::BoardPanel
