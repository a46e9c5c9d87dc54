/*
 * Supplies the templates that hands and fields are built from, and the geometry they share.
 * handPattern asks the storage first and falls back to a built-in template, which it stores for
 * the next call. Touch points become scene points through the table's uiScale and then a node's
 * own units through localPoint, on which inGame and centreIn both rest. Null nodes are answered
 * with a plain default instead of being followed.
 */
#include "game/cards/hands/BVVHandParts.h"

#include "game/cards/hands/BVVBoneField.h"
#include "game/cards/hands/BVVBoneHand.h"
#include "game/cards/hands/BVVCardField.h"
#include "game/cards/hands/BVVCardFieldRound.h"
#include "game/cards/hands/BVVCardHandActive.h"
#include "game/cards/hands/BVVCardHandColumn.h"

#include "platform/scene/BVCanvas.h"
#include "ui/media/frame/BVVFrameViews.h"
#include "ui/style/BVVKit.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace BV::Game::Cards {

using Platform::BVNodePtr;
using Platform::BVTemplate;
using Platform::BVTemplatePtr;
using Platform::BVVector2;

namespace {

namespace Kit = Views::Kit;

// A hand or field: a node centred in the rectangle it goes under, filling it, with its view.
template <class T>
BVTemplatePtr viewTemplate(const char* name, bool back)
{
    // The builder keeps the bare name pointer and runs later, so the name must outlive the
    // template; builtIn passes string literals.
    return BVTemplate::make(name, [name, back] {
        auto n = Platform::BVNode::make(name);
        // The view fills the rectangle it goes under, so its pieces' places are the
        // rectangle's own units from its centre.
        n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        n->transform().setPivot({0.5f, 0.5f});
        // With the anchors at the parent's corners, a zero delta means exactly the parent's size.
        n->transform().setSizeDelta({0.0f, 0.0f});
        if (back) {
            // The field's felt: drawn by the table, so the field's own back is clear.
            auto b = n->addChild("Back");
            Kit::fill(b);
            Kit::image(b, "card_blank", Platform::BVColor{0.0f, 0.0f, 0.0f, 0.0f});
        }
        // makeHand asks the built node for its view by type, so the type listed for a role in
        // builtIn must suit the factory that uses the role.
        n->addComponent<T>();
        return n;
    });
}

// A role without a built-in view gives null. Bones have no column, round or active field views, so
// those roles end in null for them.
BVTemplatePtr builtIn(const std::string& role, bool bones)
{
    using namespace Card;
    using namespace Bone;
    if (bones) {
        if (role == HandRole::line)
            return viewTemplate<BVVBoneHandLine>("BVVBoneHandLine", false);
        if (role == HandRole::fan)
            return viewTemplate<BVVBoneHandFan>("BVVBoneHandFan", false);
        if (role == HandRole::active)
            return viewTemplate<BVVBoneHandActive>("BVVBoneHandActive", false);
        if (role == HandRole::activeClick)
            return viewTemplate<BVVBoneHandActiveClick>("BVVBoneHandActiveClick", false);
        if (role == HandRole::field)
            return viewTemplate<BVVBoneField>("BVVBoneField", true);
        return nullptr;
    }
    if (role == HandRole::line)
        return viewTemplate<BVVCardHandLine>("BVVCardHandLine", false);
    if (role == HandRole::fan)
        return viewTemplate<BVVCardHandFan>("BVVCardHandFan", false);
    if (role == HandRole::active)
        return viewTemplate<BVVCardHandActive>("BVVCardHandActive", false);
    if (role == HandRole::activeClick)
        return viewTemplate<BVVCardHandActiveClick>("BVVCardHandActiveClick", false);
    if (role == HandRole::columnLine)
        return viewTemplate<BVVCardHandColumn>("BVVCardHandColumn", false);
    if (role == HandRole::column)
        return viewTemplate<BVVCardHandColumnActive>("BVVCardHandColumnActive", false);
    if (role == HandRole::field)
        return viewTemplate<BVVCardField>("BVVCardField", true);
    if (role == HandRole::fieldActive)
        return viewTemplate<BVVCardFieldActive>("BVVCardFieldActive", true);
    if (role == HandRole::fieldActiveClick)
        return viewTemplate<BVVCardFieldActiveClick>("BVVCardFieldActiveClick", true);
    if (role == HandRole::fieldRound)
        return viewTemplate<BVVCardFieldRound>("BVVCardFieldRound", true);
    return nullptr;
}

} // namespace

// A template already in the storage takes precedence over the built-in one. The key is the role
// alone, without the bones flag, so one storage must serve either cards or bones. Without a
// storage a new template is made at each call, and a null result is not stored.
BVTemplatePtr handPattern(BVVPieceSpriteStorage* storage, const std::string& role, bool bones)
{
    if (storage)
        if (auto t = storage->templateOf(role))
            return t;
    auto t = builtIn(role, bones);
    if (storage && t)
        storage->m_templates[role] = t;
    return t;
}

// Cuts the fraction off, so 99.9 becomes 99; the column layout counts in these whole units.
int32_t widthOf(const BVNodePtr& node) { return node ? static_cast<int32_t>(sizeOf(node).x) : 0; }
int32_t heightOf(const BVNodePtr& node) { return node ? static_cast<int32_t>(sizeOf(node).y) : 0; }

// Takes the node's world centre as the origin and divides by its total scale: with the centre at
// (100, 50) and a scale of 2, the scene point (140, 50) becomes (20, 0). Rotation is not
// considered. A zero scale gives 0 on that axis instead of a division by zero, and a null node
// returns the point as it came.
BVVector2 localPoint(const BVNodePtr& node, BVVector2 scene)
{
    if (!node)
        return scene;
    const BVVector2 c = worldCentre(node);
    const BVVector2 s = node->lossyScale();
    return {s.x != 0.0f ? (scene.x - c.x) / s.x : 0.0f, s.y != 0.0f ? (scene.y - c.y) / s.y : 0.0f};
}

// The point is multiplied by uiScale before the conversion, so it must be a raw touch point and
// not one already in scene units. Without a table node it comes back unscaled.
BVVector2 inGame(BVVGame* g, BVVector2 point)
{
    if (!g || !g->node())
        return point;
    const float s = g->uiScale();
    return localPoint(g->node(), {point.x * s, point.y * s});
}

// A null node gives the origin, and a null space leaves the centre in scene units.
BVVector2 centreIn(const BVNodePtr& node, const BVNodePtr& space)
{
    return node ? localPoint(space, worldCentre(node)) : BVVector2{};
}

// Dividing the world size by the scale of the space gives the size in its units: 200 across in a
// space scaled by 2 is 100. A null space counts as scale 1.
BVVector2 sizeIn(const BVNodePtr& node, const BVNodePtr& space)
{
    if (!node)
        return {};
    const BVVector2 w = worldSize(node);
    const BVVector2 s = space ? space->lossyScale() : BVVector2{1.0f, 1.0f};
    return {s.x != 0.0f ? w.x / s.x : 0.0f, s.y != 0.0f ? w.y / s.y : 0.0f};
}

// Works among the children of one parent only; it cannot lift a node above its parent's siblings.
void toFront(const BVNodePtr& node)
{
    if (node && node->parent())
        node->setSiblingIndex(node->parent()->childCount() - 1);
}

// The card spot of a fan: the child "card" of the table's template object named like the seat
// (a seat marker), else the seat's own child "card".
float alphaOfNode(const Platform::BVNodePtr& node)
{
    // Reads the node's own group only and counts a node without one, or a null node, as opaque.
    auto g = node ? node->component<Platform::BVCanvasGroup>() : nullptr;
    return g ? g->alpha() : 1.0f;
}

Platform::BVNodePtr fanSpot(const Platform::BVNodePtr& game, const Platform::BVNodePtr& seat)
{
    if (!seat)
        return nullptr;
    Platform::BVNodePtr spot;
    // Names are compared in lower case, so a marker may differ from the seat in capitals.
    const std::string want = Views::BVVObject::lower(seat->name());
    if (game)
        game->visit(true, [&](const Platform::BVNode& at) {
            // The seat itself bears the same name and is passed over, as is a namesake without the
            // template component. Returning true carries the search on.
            if (&at == seat.get() || Views::BVVObject::lower(at.name()) != want || !at.component<Views::BVVTemplate>())
                return true;
            spot = partOf(std::const_pointer_cast<Platform::BVNode>(at.shared_from_this()), "card");
            // The search stops at the first marker that has a "card" child; one without it lets
            // the search continue.
            return !spot;
        });
    return spot ? spot : partOf(seat, "card");
}

std::string pointText(BVVector2 p)
{
    char buf[64];
    // snprintf cuts the text to the buffer, so huge coordinates shorten the log line and do not
    // overrun it.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

} // namespace BV::Game::Cards
