#pragma once
// The card places of a game that puts its own on the shared seat shapes: upright each at its
// fraction of the layer and my hand over my seat's buttons; held sideways my hand along the
// bottom beside my seat and the rest a block over it, smaller only where the felt's free part is
// narrower or shorter than the block. Main thread only.

#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include "platform/scene/BVNode.h"

#include <algorithm>
#include <span>

namespace BV::Game::CardTableParts {

struct BlockSpot {
    const char* name;
    Platform::BVVector2 anchor; // upright, of the layer
    Platform::BVVector2 size;
    Platform::BVVector2 at;     // sideways, the lower-left corner in the middle block
};

// Upright: the places at their fractions at full size, my hand at `rise` of the felt's height
// but never lower than the top of my seat's buttons, which reach onto the layer.
inline void placeUpright(const Platform::BVNodePtr& layer, std::span<const BlockSpot> spots,
                         const BVVGameTemplates::Shape& shape, Platform::BVVector2 hand, float rise)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    for (const auto& s : spots)
        if (auto n = layer->find(s.name)) {
            Kit::place(n, s.anchor, s.size);
            n->transform().setLocalScale({1.0f, 1.0f});
        }
    const float lift = BVVGameTemplates::mySeatSize().y - BVVGameTemplates::seatSize().y + 1.5f * Style::padding +
                       Style::gap;
    // My hand no wider than the screen (it may reach past a narrow felt): its cards overlap
    // more on a narrow one.
    float room = shape.felt.x;
    for (auto p = layer->parent(); p; p = p->parent())
        if (p->name() == "SafeArea") {
            room = std::max(room, p->localRect().width);
            break;
        }
    // A selected card grows about its middle to half as large again: the end cards keep room
    // for that inside the screen.
    const float grown = 0.5f * 0.72f * hand.y;
    if (room > 0.0f)
        hand.x = std::min(hand.x, room - 2.0f * Style::gap - grown);
    if (auto n = layer->find("Player 0 Field"))
        Kit::place(n, {0.5f, 0.0f}, hand, {0.0f, std::max(lift, rise * shape.felt.y - hand.y / 2.0f)});
}

struct Sideways {
    Platform::BVVector2 block; // the middle block at full size
    float hand = 0.0f;         // my hand's height
    float row = 0.0f;          // the bottom row's height, when more than my hand's
    float beside = 0.0f;       // what stands right of my hand in the bottom row
    // At two seats the other stands in the top-right corner only: under it the block may take
    // the whole width, when that draws it larger.
    bool underCorner = false;
    // The others' hands are in the block, not in fans under their badges.
    bool noFans = false;
};

// Under this the cards of a block held sideways are too small to read (a card 72 units wide
// drawn 43 wide): there the block rises over the lower part of the others' fans, which it is
// drawn over, up to their badges.
inline constexpr float kReadableBlock = 0.6f;

inline void placeSideways(const Platform::BVNodePtr& layer, std::span<const BlockSpot> spots,
                          const BVVGameTemplates::Shape& shape, const Sideways& in)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    const float g = Style::gap, rim = Style::padding / 2.0f;
    const float left = shape.row() ? shape.left : rim + BVVGameTemplates::mySeatSize().x + g;
    const float right = shape.row() ? shape.right : rim + BVVGameTemplates::seatSize().x + g;
    const float top = shape.row() ? (in.noFans ? shape.badgesTop : shape.top) : rim;
    if (auto hand = layer->find("Player 0 Field")) {
        auto& t = hand->transform();
        t.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        t.setPivot({0.5f, 0.0f});
        t.setOffsetMin({left, rim});
        t.setOffsetMax({-(rim + in.beside), rim + in.hand});
    }
    const float at = rim + std::max(in.hand, in.row) + g;
    float wide = std::max(1.0f, shape.felt.x - right - left);
    const float high = std::max(1.0f, shape.felt.y - top - g - at);
    float k = std::min({1.0f, wide / in.block.x, high / in.block.y});
    if (k < kReadableBlock && shape.row() && top > shape.badgesTop) {
        const float up = std::max(1.0f, shape.felt.y - shape.badgesTop - g - at);
        k = std::max(k, std::min({kReadableBlock, wide / in.block.x, up / in.block.y}));
    }
    if (in.underCorner && !shape.row()) {
        const float under = std::max(1.0f, shape.felt.y - rim - BVVGameTemplates::seatSize().y - g - at);
        const float whole = std::max(1.0f, shape.felt.x - rim - left);
        const float k2 = std::min({1.0f, whole / in.block.x, under / in.block.y});
        if (k2 > k)
            k = k2, wide = whole;
    }
    const float x0 = left + (wide - in.block.x * k) / 2.0f;
    for (const auto& s : spots)
        if (auto n = layer->find(s.name)) {
            Kit::place(n, {0.0f, 0.0f}, s.size, {x0 + s.at.x * k, at + s.at.y * k});
            n->transform().setLocalScale({k, k});
        }
}

} // namespace BV::Game::CardTableParts
