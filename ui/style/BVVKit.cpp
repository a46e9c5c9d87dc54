/*
 * Places scene nodes through their transforms and dresses them with layout groups, images, labels
 * and buttons. Pictures for backdrop, image and button all come through sprite(), which reads a
 * kit file on the first request for its name and then hands out the same record for the rest of
 * that runtime. A file that cannot be read still yields a record, marked missing, so callers
 * always have a sprite to set and image() can pick a tint that suits a bare shape.
 */
#include "ui/style/BVVKit.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/scene/BVSvgRoot.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace BV::Views::Kit {

using Platform::BVLabel;

BVNodePtr part(const BVNodePtr& parent, const std::string& name) { return parent->addChild(name); }

// The anchors span the parent, so the offsets are insets; right and top are negated because they
// point inward from the far edges. With left and right at 16, a 320-unit parent gives a width of
// 288.
void fill(const BVNodePtr& n, float left, float bottom, float right, float top)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    t.setPivot({0.5f, 0.5f});
    t.setOffsetMin({left, bottom});
    t.setOffsetMax({-right, -top});
}

// The width is given as a difference from the parent's: a side of 16 makes it -32, so 288 units in
// a 320-unit parent. The offset is negated because y points up and the band must move down from
// the top edge.
void topBand(const BVNodePtr& n, float height, float offset, float side)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    t.setPivot({0.5f, 1.0f});
    t.setSizeDelta({-2.0f * side, height});
    t.setAnchoredPosition({0.0f, -offset});
}

void bottomBand(const BVNodePtr& n, float height, float offset, float side)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    t.setPivot({0.5f, 0.0f});
    t.setSizeDelta({-2.0f * side, height});
    t.setAnchoredPosition({0.0f, offset});
}

// Using the anchor as pivot keeps the node inside its parent at corners and edges: with anchor {1,
// 1} and offset {-8, -8}, its top right corner sits 8 units in from the parent's.
void place(const BVNodePtr& n, BVVector2 anchor, BVVector2 size, BVVector2 offset)
{
    auto& t = n->transform();
    t.setAnchors(anchor, anchor);
    t.setPivot(anchor);
    t.setSizeDelta(size);
    t.setAnchoredPosition(offset);
}

void prefer(const BVNodePtr& n, float width, float height)
{
    // An element already on the node is reused, so a later call replaces the sizes asked for
    // earlier.
    auto e = n->component<Platform::BVLayoutElement>();
    if (!e)
        e = n->addComponent<Platform::BVLayoutElement>();
    e->preferredWidth = width;
    e->preferredHeight = height;
}

namespace {
std::shared_ptr<Platform::BVLayoutGroup> stack(const BVNodePtr& n, Platform::BVLayoutGroup::Axis axis, float spacing,
                                               float padding, bool fitContent)
{
    // Adds a new group on each call, so a node should go through column or row once.
    auto g = n->addComponent<Platform::BVLayoutGroup>(axis);
    g->spacing = spacing;
    for (float& p : g->padding)
        p = padding;
    g->fitContent = fitContent;
    return g;
}
} // namespace

std::shared_ptr<Platform::BVLayoutGroup> column(const BVNodePtr& n, float spacing, float padding, bool fitContent)
{
    return stack(n, Platform::BVLayoutGroup::Axis::Vertical, spacing, padding, fitContent);
}

std::shared_ptr<Platform::BVLayoutGroup> row(const BVNodePtr& n, float spacing, float padding, bool fitContent)
{
    return stack(n, Platform::BVLayoutGroup::Axis::Horizontal, spacing, padding, fitContent);
}

std::shared_ptr<Platform::BVGridLayoutGroup> grid(const BVNodePtr& n, BVVector2 cell, float spacing, int32_t columns)
{
    auto g = n->addComponent<Platform::BVGridLayoutGroup>();
    g->cellSize = cell;
    g->spacing = {spacing, spacing};
    g->columns = columns;
    return g;
}

namespace {

// The kit's sprite records of one client, read once per name.
struct KitSprites {
    std::map<std::string, Platform::BVSpritePtr> made;
};

// A name is a file name of the kit folder: no separators, no dots, nothing to escape.
bool plainName(const std::string& name)
{
    // Checked before the name becomes part of a path, so the lookup stays within the kit folder:
    // "icon_sound" passes, while "a/b", "a.svg" and an empty name do not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

Platform::BVSpritePtr readSprite(const std::string& name)
{
    // This size holds until the picture is read and gives its own; a missing sprite keeps it.
    auto s = Platform::BVSprite::named(name, 64.0f, 64.0f);
    s->textureName = "kit/" + name + ".svg";
    // The borders are in UI units; the renderers count them in sprite pixels at 100 a unit.
    s->pixelsPerUnit = 100.0f;
    // Stands when the folder has no such file; the two checks below replace it with their own
    // reason.
    std::string why = "no such picture";
    auto& folder = Common::BVRuntime::current().resources();
    std::optional<std::string> text;
    if (!plainName(name))
        why = "not a kit name";
    else if (!folder)
        why = "no resources folder";
    else
        text = folder->loadText(s->textureName);
    if (text) {
        if (auto root = Platform::BVSvgRoot::read(*text, &why)) {
            s->rect = {0.0f, 0.0f, root->width, root->height};
            std::copy(std::begin(root->border), std::end(root->border), std::begin(s->border));
            s->tone = root->tone;
            return s;
        }
    }
    // Logged once: the record is kept, so the name is not looked up again.
    Common::BVCommon::log(std::string("BVVKit"), "kit sprite \"" + name + "\" missing: " + why, std::string("yellow"));
    s->missing = true;
    return s;
}

} // namespace

Platform::BVSpritePtr sprite(const std::string& name)
{
    auto& runtime = Common::BVRuntime::current();
    auto cache = runtime.slotOr<KitSprites>([] { return std::make_shared<KitSprites>(); });
    // A reference into the map, so the assignment below fills the cache itself. The record is
    // shared by every image of that name: changing one of its fields would change them all.
    auto& s = cache->made[name];
    if (!s)
        s = readSprite(name);
    return s;
}

std::shared_ptr<Platform::BVImageGraphic> backdrop(const BVNodePtr& n, Platform::BVColor colour)
{
    auto i = n->addComponent<Platform::BVImageGraphic>();
    i->setSprite(sprite("plain"));
    i->setColor(colour);
    return i;
}

// The sprite is fetched before the tint is settled, as a missing one may change it: the default
// white sums to 3.0, above 2.7, and becomes Style::surface with its alpha kept, while
// Style::primary, at about 1.28, stays.
std::shared_ptr<Platform::BVImageGraphic> image(const BVNodePtr& n, const std::string& spriteName,
                                                Platform::BVColor tint)
{
    auto i = n->addComponent<Platform::BVImageGraphic>();
    auto s = sprite(spriteName);
    i->setSprite(s);
    // Without its picture the image is a plain shape in the tint: never a white one, which
    // white text would vanish on.
    if (s->missing && tint.r + tint.g + tint.b > 2.7f)
        tint = {Style::surface.r, Style::surface.g, Style::surface.b, tint.a};
    i->setColor(tint);
    if (s && (s->border[0] + s->border[1] + s->border[2] + s->border[3]) > 0.0f)
        i->setType(Platform::BVImageGraphic::Type::Sliced);
    return i;
}

std::shared_ptr<BVLabel> label(const BVNodePtr& n, float size, Platform::BVColor colour, BVLabel::Alignment align,
                               BVLabel::Overflow overflow)
{
    auto l = n->component<BVLabel>();
    if (!l)
        l = n->addComponent<BVLabel>();
    l->setFontSize(size);
    l->setColor(colour);
    l->setAlignment(align);
    l->setOverflow(overflow);
    l->setMinFontSize(Style::textMin);
    // Text takes no presses, so a label laid over a button does not catch those meant for it.
    l->setRaycastTarget(false);
    return l;
}

std::shared_ptr<Platform::BVButton> button(const BVNodePtr& n, ButtonKind kind)
{
    Platform::BVColor tint = Style::primary;
    const char* face = Style::Sprite::button;
    switch (kind) {
    case ButtonKind::Primary: break;
    case ButtonKind::Secondary: tint = Style::secondary; break;
    case ButtonKind::Danger: tint = Style::danger; break;
    case ButtonKind::Flat: tint = {0.0f, 0.0f, 0.0f, 0.0f}; break;
    }
    // An image the template already put here keeps its sprite and tint, so the kind shows only on
    // a node without one. Flat still gets an image, with zero alpha.
    if (!n->component<Platform::BVImageGraphic>())
        image(n, face, tint);
    auto b = n->component<Platform::BVButton>();
    if (!b)
        b = n->addComponent<Platform::BVButton>();
    b->setSpriteState({nullptr, sprite(Style::Sprite::buttonPressed), nullptr, sprite(Style::Sprite::buttonDisabled)});
    return b;
}

} // namespace BV::Views::Kit
