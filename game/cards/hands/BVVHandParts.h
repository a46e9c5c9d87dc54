#pragma once
// Helpers the hands and fields share: the view templates of their roles (found in the current
// sprite storage, or the kit-built ones put there on first use), integer sizes of rectangles,
// points in a node's own space, drawing order, and the bus data of a delayed layout.

#include "game/cards/hands/BVVPieceTouch.h"

#include "game/cards/views/BVVPieceParts.h"
#include "game/cards/views/BVVPieceSpriteStorage.h"

#include "core/BVObject.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Common {

// The template of a hand or field role: the storage's own when it has one, else the kit-built
// one (kept in the storage from then on). `bones`: the domino set of roles.
Platform::BVTemplatePtr handPattern(BVVPieceSpriteStorage* storage, const std::string& role, bool bones);

// Integer parts of a node's own width and height (0, 0 for none).
int32_t widthOf(const Platform::BVNodePtr& node);
int32_t heightOf(const Platform::BVNodePtr& node);
// A point of the scene (its units) in the space of `node`'s children, from its centre.
Platform::BVVector2 localPoint(const Platform::BVNodePtr& node, Platform::BVVector2 scene);
// The centre of `node` in the space of `space`'s children.
Platform::BVVector2 centreIn(const Platform::BVNodePtr& node, const Platform::BVNodePtr& space);
// The size of `node` on screen in the units of `space`'s children.
Platform::BVVector2 sizeIn(const Platform::BVNodePtr& node, const Platform::BVNodePtr& space);
// Last among its siblings (drawn above them).
void toFront(const Platform::BVNodePtr& node);
// The card spot of a seat's fan: the "card" of the table's template object named like the
// seat, else the seat's own "card".
Platform::BVNodePtr fanSpot(const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat);
// "(x, y)" with two decimals.
std::string pointText(Platform::BVVector2 p);

// The list of a delayed layout, held weakly (a piece gone by then is an empty entry).
template <class V>
struct BVVLayoutList : BV::Common::BVObject {
    BVVLayoutList() : BVObject("BVVLayoutList") {}
    std::vector<std::weak_ptr<V>> list;
    static std::shared_ptr<BVVLayoutList> of(const std::vector<std::shared_ptr<V>>& l)
    {
        auto d = std::make_shared<BVVLayoutList>();
        for (auto& v : l)
            d->list.push_back(v);
        return d;
    }
    std::vector<std::shared_ptr<V>> get() const
    {
        std::vector<std::shared_ptr<V>> out;
        for (auto& w : list)
            out.push_back(w.lock());
        return out;
    }
};

// Role names of the hands' and fields' templates.
namespace HandRole {
constexpr const char* line = "HandLinePattern";
constexpr const char* fan = "HandFanPattern";
constexpr const char* active = "HandActivePattern";
constexpr const char* activeClick = "HandActiveClickPattern";
constexpr const char* column = "HandColumnActivePattern";
constexpr const char* columnLine = "HandColumnPattern";
constexpr const char* field = "FieldPattern";
constexpr const char* fieldActive = "FieldActivePattern";
constexpr const char* fieldActiveClick = "FieldActiveClickPattern";
constexpr const char* fieldRound = "FieldRoundPattern";
} // namespace HandRole

} // namespace BV::Game::Common
