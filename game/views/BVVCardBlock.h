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
#include <string>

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

// The round field's spots in front of the seats (named "card (1)" to "card (4)"), as frontSpots
// lays them, or all in one row: the upper left's at the left end, mine in the middle, the upper
// right's (and the lower right's) at the right end.
inline void layFrontSpots(const Platform::BVNodePtr& field, Platform::BVVector2 card, bool row)
{
    const float dx = card.x + Views::Style::gap, down = row ? 0.0f : card.y / 4.0f, up = row ? 0.0f : card.y * 0.35f;
    const Platform::BVVector2 fronts[] = {{0.0f, -down}, {-dx, up}, {dx, up}, {dx, -down}};
    for (int i = 0; i < 4; ++i)
        if (auto n = field->find("card (" + std::to_string(i + 1) + ")"))
            Views::Kit::place(n, {0.5f, 0.5f}, card, fronts[i]);
}

// Upright at three seats the others' fans hang below their badges at the top, down into the
// field's upper spots on a short felt (a phone), and my hand reaches up into mine. There the
// stock (the trump on it), the trick in one row and the pile stand side by side in the band
// between the fans and my hand, as large as it holds; elsewhere the trick's spots are as
// frontSpots lays them. `deck`, `trash` and `onDeck` (the trump's places) may be absent. Runs
// after placeUpright, which puts the rest back at their fractions.
inline void trickRowUnderFans(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape,
                              Platform::BVVector2 card, std::span<const char* const> onDeck)
{
    namespace Kit = Views::Kit;
    namespace Style = Views::Style;
    using Shape = BVVGameTemplates::Shape;
    auto field = layer->find("Field");
    auto hand = layer->find("Player 0 Field");
    if (!field || !hand)
        return;
    bool row = false;
    const auto felt = layer->localRect();
    const float g = Style::gap;
    // A fan stands 0.6 of its seat's height below the seat's middle (fanBesideBadge), its
    // cards about half a seat high: its bottom reaches about 0.6 of the seat's height below it.
    constexpr float kFanHang = 0.6f;
    float fans = felt.height;
    if (!shape.wide && shape.seats == 3 && felt.height > 0.0f) {
        for (const auto& r : Shape::seatRects(layer))
            if (r.y > felt.height / 2.0f)
                fans = std::min(fans, r.y - kFanHang * r.height);
        const auto h = Shape::inLayer(layer, hand->worldRect());
        const auto f = Shape::inLayer(layer, field->worldRect());
        const float mid = f.y + f.height / 2.0f;
        // The trick as frontSpots lays it: mine a quarter card under the middle, the others'
        // 0.35 of a card over it.
        const float lo = mid - card.y / 4.0f - card.y / 2.0f, hi = mid + card.y * 0.35f + card.y / 2.0f;
        row = lo < h.y + h.height + g || hi > fans - g;
        if (row) {
            const float bottom = h.y + h.height + g, band = fans - g - bottom;
            const float wide = 5.0f * card.x + 4.0f * g;
            const float k = std::clamp(std::min({1.0f, band / card.y, (felt.width - 2.0f * g) / wide}), 0.4f, 1.0f);
            const float x0 = (felt.width - wide * k) / 2.0f, y0 = bottom + std::max(0.0f, band - card.y * k) / 2.0f;
            const auto size = field->transform().sizeDelta();
            const float fieldX = x0 + (card.x + g) * k, fieldW = 3.0f * card.x + 2.0f * g;
            Kit::place(field, {0.0f, 0.0f}, size,
                       {fieldX + (fieldW - size.x) * k / 2.0f, y0 + (card.y - size.y) * k / 2.0f});
            field->transform().setLocalScale({k, k});
            auto at = [&](const char* name, float x, Platform::BVVector2 sz) {
                if (auto n = layer->find(name)) {
                    Kit::place(n, {0.0f, 0.0f}, sz, {x + (card.x - sz.x) * k / 2.0f, y0 + (card.y - sz.y) * k / 2.0f});
                    n->transform().setLocalScale({k, k});
                }
            };
            at("Deck", x0, card);
            at("Trash", x0 + wide * k - card.x * k, card);
            for (const char* name : onDeck)
                if (auto n = layer->find(name))
                    at(name, x0, n->transform().sizeDelta());
        }
    }
    layFrontSpots(field, card, row);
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
