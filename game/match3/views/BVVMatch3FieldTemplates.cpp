/*
 * Builds the node trees of the match-3 board in code and hands them out as named templates. Each
 * template getter goes through get(), which registers a builder under its name the first time and
 * returns the registered template afterwards. buildField assembles the board from the cell, sweep,
 * blast and bullet templates and wires their components into the field's members. The anchored
 * flag picks one of two layouts: fixed units on a board scaled by BoardFit, or fractions of a
 * board sized by BoardSquare. In both, the cells container has its pivot on the centre of the top
 * left cell.
 */
#include "game/match3/views/BVVMatch3FieldTemplates.h"

#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/BVVMatch3CellButton.h"
#include "game/match3/views/BVVMatch3Explosion.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "game/match3/views/BVVMatch3FieldCorner.h"
#include "game/match3/views/BVVMatch3Line.h"

#include "game/casino/BVVAnimHandler.h"
#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Match3::BVVMatch3FieldTemplates {

namespace Kit = Views::Kit;
using Platform::BVAnimationClip;
using Platform::BVAnimator;
using Platform::BVNode;
using Platform::BVNodePtr;

namespace {

constexpr int32_t kSide = 7;

// Keeps the board square at its pitch and scales it to the largest square of its parent.
class BoardFit : public Platform::BVComponent {
public:
    BoardFit() : BVComponent("BVVMatch3BoardFit") {}
    void sceneUpdate() override { fit(); }
    void sceneStart() override { fit(); }

private:
    void fit()
    {
        auto n = node();
        auto p = n ? n->parent() : nullptr;
        if (!p)
            return;
        auto r = p->localRect();
        float side = kPitch * static_cast<float>(kSide);
        // Seven cells are 917 units a side, so a parent of 1834 by 1000 gives 1000 / 917, about
        // 1.09; the shorter side decides and the board stays whole.
        float s = std::min(r.width, r.height) / side;
        // A parent without a size would shrink the board to nothing, so the last scale is kept
        // until there is a real rectangle.
        if (s <= 0.0f)
            return;
        auto& t = n->transform();
        // This runs every frame, so the transform is written only on a change. Both axes get the
        // same value, which is why comparing x is enough.
        if (t.localScale().x != s)
            t.setLocalScale({s, s});
    }
};

// Keeps the board the largest square of its parent by its size (the cells stretch with it).
class BoardSquare : public Platform::BVComponent {
public:
    BoardSquare() : BVComponent("BVVMatch3BoardSquare") {}
    void sceneUpdate() override { fit(); }
    void sceneStart() override { fit(); }

private:
    void fit()
    {
        auto n = node();
        auto p = n ? n->parent() : nullptr;
        if (!p)
            return;
        auto r = p->localRect();
        float side = std::min(r.width, r.height);
        auto& t = n->transform();
        // Unlike BoardFit, this changes the size and leaves the scale alone, so children anchored
        // by fractions stretch with the board.
        if (side > 0.0f && (t.sizeDelta().x != side || t.sizeDelta().y != side))
            t.setSizeDelta({side, side});
    }
};

// One cell as a fraction of the board, about 0.143; the anchored layout counts in this where the
// plain one counts in kPitch.
constexpr float kStep = 1.0f / static_cast<float>(kSide);

// Spans its parent's rectangle between two corners given as fractions.
void span(const BVNodePtr& n, Platform::BVVector2 min, Platform::BVVector2 max)
{
    n->transform().setAnchors(min, max);
    n->transform().setPivot({0.5f, 0.5f});
    // With the anchors apart, a size delta of zero makes the rectangle equal to the one between
    // them. A fixed size set earlier, as by centred(), has to be cleared or it would be added on
    // top.
    n->transform().setSizeDelta({0.0f, 0.0f});
    n->transform().setAnchoredPosition({0.0f, 0.0f});
}

BVNodePtr centred(const std::string& name, float w, float h)
{
    auto n = BVNode::make(name);
    n->transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->transform().setPivot({0.5f, 0.5f});
    n->transform().setSizeDelta({w, h});
    return n;
}

// A picture over the middle of the cell, `share` of its side.
std::shared_ptr<Views::BVVObject> overlay(const BVNodePtr& parent, const std::string& name, const std::string& sprite,
                                          float share)
{
    auto n = BVNode::make(name);
    // The margin on each side: a share of 0.6 gives 0.2, so the picture spans 0.2 to 0.8 of the
    // cell both ways.
    float m = (1.0f - share) / 2.0f;
    span(n, {m, m}, {1.0f - m, 1.0f - m});
    parent->addChild(n);
    auto img = Kit::image(n, sprite);
    // The overlays lie above the gem, which carries the button, so they must let the pointer
    // through to it.
    img->setRaycastTarget(false);
    return n->addComponent<Views::BVVObject>();
}

BVNodePtr buildCell(bool anchored)
{
    auto n = centred("cell", kPitch, kPitch);
    // Replaces the fixed size by the top left cell's rectangle: x from 0 to 1/7 and y from 6/7 to
    // 1, as y grows upwards.
    if (anchored)
        span(n, {0.0f, 1.0f - kStep}, {kStep, 1.0f});
    auto cell = n->addComponent<BVVMatch3Cell>();
    auto a = n->addComponent<BVAnimator>();
    a->addState("idle", BVAnimationClip{"idle", 1.0f, true});
    a->addState("lightning", BVAnimationClip{"lightning", 1.0f, true});
    a->addState("chest", BVAnimationClip{"chest", 1.0f, true});
    a->addState("disappear", BVAnimationClip{"disappear", BVVMatch3Cell::kDisappearTime, false});
    a->addState("lightning_disappear", BVAnimationClip{"lightning_disappear", BVVMatch3Cell::kDisappearTime, false});
    a->addState("chest_open", BVAnimationClip{"chest_open", BVVMatch3Cell::kChestOpenTime, false});

    auto gem = BVNode::make("gem");
    // 122 / 131 leaves about 0.034 on each side, which is 4.5 units in a cell of full pitch.
    const float m = (1.0f - kGem / kPitch) / 2.0f;
    span(gem, {m, m}, {1.0f - m, 1.0f - m});
    n->addChild(gem);
    Kit::image(gem, "match3_gem_1");
    gem->addComponent<Views::BVVObject>();
    gem->addComponent<BVVMatch3CellButton>();

    const float gemShare = kGem / kPitch;
    // The bomb is not kept in a member of the cell as the line, frost and cursor are; its node
    // name is what identifies it.
    overlay(n, "bomb", "match3_bomb", gemShare * 0.6f);
    cell->m_line = overlay(n, "line", "match3_line_hor", gemShare);
    if (auto ln = cell->m_line->node()) {
        auto la = ln->addComponent<BVAnimator>();
        la->addState("hor", BVAnimationClip{"hor", 1.0f, true});
        la->addState("vert", BVAnimationClip{"vert", 1.0f, true});
    }
    cell->m_freezing = overlay(n, "frost", "match3_frost", gemShare);
    if (auto fn = cell->m_freezing->node())
        fn->addComponent<BVAnimator>()->addState("defrosting", BVAnimationClip{"defrosting", 0.3f, false});
    cell->m_cursor = overlay(n, "cursor", "match3_select", 1.0f);
    return n;
}

BVNodePtr buildEffect(const std::string& name, const std::string& sprite, float w, float h,
                      const std::vector<std::string>& states, float length, bool line)
{
    auto n = centred(name, w, h);
    auto img = Kit::image(n, sprite);
    img->setRaycastTarget(false);
    if (line)
        n->addComponent<BVVMatch3Line>();
    else
        n->addComponent<BVVMatch3Explosion>();
    auto a = n->addComponent<BVAnimator>();
    for (const auto& s : states)
        a->addState(s, BVAnimationClip{s, length, false});
    return n;
}

BVNodePtr buildBullet()
{
    auto n = centred("bullet", 64.0f, 28.0f);
    auto img = Kit::image(n, "match3_bullet");
    img->setRaycastTarget(false);
    n->addComponent<Views::BVVObject>();
    auto a = n->addComponent<BVAnimator>();
    a->addState("fly", BVAnimationClip{"fly", 0.2f, true});
    return n;
}

// F must have the members filled in below, such as m_cell and m_lineHor. The anchored flag is a
// run-time value, so both branches have to compile for either field class.
template <class F>
BVNodePtr buildField(const std::string& name, bool anchored)
{
    auto n = BVNode::make(name);
    // Over the whole area the window gives it.
    n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    n->transform().setPivot({0.5f, 0.5f});
    n->transform().setSizeDelta({0.0f, 0.0f});
    n->transform().setAnchoredPosition({0.0f, 0.0f});
    auto f = n->addComponent<F>();
    n->addComponent<Casino::BVVAnimHandler>();

    float side = kPitch * static_cast<float>(kSide);
    auto board = centred("board", side, side);
    n->addChild(board);
    if (anchored)
        board->addComponent<BoardSquare>();
    else
        board->addComponent<BoardFit>();
    Kit::image(board, "match3_grid");
    board->addComponent<Platform::BVRectMask>();

    // The cells' origin: the centre of the top left cell (the anchored cells' container spans
    // the board, its pivot on that centre).
    auto cells = BVNode::make("cells");
    if (anchored) {
        span(cells, {0.0f, 0.0f}, {1.0f, 1.0f});
        // The pivot is (1/14, 13/14) of the board.
        cells->transform().setPivot({kStep / 2.0f, 1.0f - kStep / 2.0f});
    } else {
        cells->transform().setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cells->transform().setPivot({0.5f, 0.5f});
        cells->transform().setSizeDelta({0.0f, 0.0f});
        cells->transform().setAnchoredPosition({kPitch / 2.0f, -kPitch / 2.0f});
    }
    board->addChild(cells);

    auto cellNode = (anchored ? cellCornerTemplate() : cellTemplate())->build();
    cells->addChild(cellNode);
    f->m_cell = cellNode->component<BVVMatch3Cell>();
    // Three cells, 393 units: the way from the centre of the first cell to that of the middle one
    // in a row or column.
    float mid = kPitch * static_cast<float>(kSide / 2);
    auto hor = lineHorTemplate()->build();
    cells->addChild(hor);
    auto vert = lineVertTemplate()->build();
    cells->addChild(vert);
    auto blast = explosionTemplate()->build();
    cells->addChild(blast);
    auto bullet = bulletTemplate()->build();
    cells->addChild(bullet);
    auto shadow = centred("shadow", side, side);
    cells->addChild(shadow);
    if (anchored) {
        span(hor, {0.0f, 1.0f - kStep}, {1.0f, 1.0f});
        span(vert, {0.0f, 0.0f}, {kStep, 1.0f});
        // Three cells by three around the top left one: x from -1/7 to 2/7 and y from 5/7 to 8/7,
        // so part of it lies outside the board.
        span(blast, {-kStep, 1.0f - 2.0f * kStep}, {2.0f * kStep, 1.0f + kStep});
        // Both anchors sit on one point, so the bullet keeps its 64 by 28 size while the cells
        // stretch.
        bullet->transform().setAnchors({kStep / 2.0f, 1.0f - kStep / 2.0f}, {kStep / 2.0f, 1.0f - kStep / 2.0f});
        span(shadow, {0.0f, 0.0f}, {1.0f, 1.0f});
        // The cast lets this branch compile for the plain field too. The corner field gets its
        // cell step as a fraction of the container, not in units.
        if (auto* corner = dynamic_cast<BVVMatch3FieldCorner*>(f.get())) {
            corner->m_cellBetweenX = kStep;
            corner->m_cellBetweenY = kStep;
        }
    } else {
        hor->transform().setAnchoredPosition({mid, 0.0f});
        vert->transform().setAnchoredPosition({0.0f, -mid});
        shadow->transform().setAnchoredPosition({mid, -mid});
    }
    f->m_lineHor = hor->component<BVVMatch3Line>();
    f->m_lineVert = vert->component<BVVMatch3Line>();
    f->m_explosion = blast->component<BVVMatch3Explosion>();
    f->m_bullet = bullet->component<Views::BVVObject>();
    // The shade lies among the cells, so that a chest brought to the front is drawn above it.
    Kit::backdrop(shadow, Views::Style::scrim)->setRaycastTarget(false);
    f->m_shadow = shadow->addComponent<Views::BVVObject>();
    shadow->setActive(false);

    // The pieces start inactive, so a freshly built field shows just its grid.
    for (auto& t : {cellNode, hor, vert, blast, bullet})
        t->setActive(false);
    return n;
}

// The first registration of a name wins: if the current library already holds it, b is dropped and
// the existing template is returned. Calling a getter again is therefore harmless.
Platform::BVTemplatePtr get(const char* name, Platform::BVTemplate::Builder b)
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(name))
        return t;
    return lib.add(name, std::move(b));
}

} // namespace

Platform::BVTemplatePtr cellTemplate() { return get(cell, [] { return buildCell(false); }); }
Platform::BVTemplatePtr cellCornerTemplate() { return get(cellCorner, [] { return buildCell(true); }); }

Platform::BVTemplatePtr lineHorTemplate()
{
    return get(lineHor, [] {
        return buildEffect("line_hor", "match3_sweep_hor", kPitch * static_cast<float>(kSide), 70.0f, {"hor", "vert"},
                           0.35f, true);
    });
}

Platform::BVTemplatePtr lineVertTemplate()
{
    return get(lineVert, [] {
        return buildEffect("line_vert", "match3_sweep_vert", 70.0f, kPitch * static_cast<float>(kSide), {"hor", "vert"},
                           0.35f, true);
    });
}

Platform::BVTemplatePtr explosionTemplate()
{
    return get(explosion, [] {
        return buildEffect("explosion", "match3_blast", kPitch * 3.0f, kPitch * 3.0f, {"explosion"}, 0.4f, false);
    });
}

Platform::BVTemplatePtr bulletTemplate() { return get(bullet, buildBullet); }

Platform::BVTemplatePtr fieldTemplate()
{
    return get(field, [] { return buildField<BVVMatch3Field>("match3_field", false); });
}

Platform::BVTemplatePtr fieldCornerTemplate()
{
    // Both fields give their root node the same name; the library name tells the two templates
    // apart.
    return get(fieldCorner, [] { return buildField<BVVMatch3FieldCorner>("match3_field", true); });
}

void registerTemplates()
{
    // The order does not matter, because buildField fetches its parts through these same getters.
    for (auto make : {cellTemplate, cellCornerTemplate, lineHorTemplate, lineVertTemplate, explosionTemplate,
                      bulletTemplate, fieldTemplate, fieldCornerTemplate})
        make();
}

} // namespace BV::Game::Match3::BVVMatch3FieldTemplates
