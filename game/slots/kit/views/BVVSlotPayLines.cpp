/*
 * Draws a machine's pay lines over its reel window and stands numbered caps at the ends of the
 * lines in play. All machine data comes through m_source, which onCreate fills from the slot or
 * its model unless another family set it first. Spin, big-win and match-3 events clear, hide or
 * show the view. Each cap holds a pointer component that calls back into the view to draw a line
 * on enter and drop it on exit. Every group can be deleted at any time, because the next draw
 * builds it again.
 */
#include "game/slots/kit/views/BVVSlotPayLines.h"

#include "core/BVCommon.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLineRenderer.h"
#include "platform/scene/BVNode.h"

#include <algorithm>
#include <vector>

namespace BV::Game::Slots {

using Platform::BVNodePtr;

namespace {

// A group scales the depth axis by this.
constexpr float kDepthScale = 150.0f;

// A line style without a colour draws in opaque white, and a given colour has its alpha forced to
// 1.
Platform::BVColor colourOf(const std::optional<BVMSlotColor>& c)
{
    if (!c)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    return {c->r, c->g, c->b, 1.0f};
}

// A node placed from its parent's lower-left corner, of the given size, pivot at its lower-left.
void fromLowerLeft(const BVNodePtr& n, Platform::BVVector2 size)
{
    auto& t = n->transform();
    // Both anchors stand on one point, so the size delta set below is the node's real size and not
    // a difference from its parent's.
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.0f, 0.0f});
    t.setSizeDelta(size);
    t.setAnchoredPosition({0.0f, 0.0f});
}

} // namespace

// Null when the machine gives no source; the callers here test for that before reading a line.
const BVMSlotLines* BVVSlotLines::lines() const { return m_source.lines ? m_source.lines() : nullptr; }

// The result is at least 1, with 5 standing in for a missing or non-positive count, because
// parentCreate and showCaps divide by it.
int32_t BVVSlotLines::reels() const
{
    const int32_t n = m_source.reels ? m_source.reels() : 0;
    return n > 0 ? n : 5;
}

void BVVSlotLines::onCreate()
{
    BVVTimed::onCreate();
    if (auto slot = m_slot.lock()) {
        m_model = slot->m_modelSlot;
        // The callbacks hold the slot weakly, so the view does not keep it alive. Once the slot is
        // gone, busy answers false and a cap may draw again.
        std::weak_ptr<BVWSlot> weak = slot;
        m_source.busy = [weak] {
            auto s = weak.lock();
            return s && s->isSpinOrStopping();
        };
#if defined(BV_DEV_TOOLS)
        m_source.bot = [weak](bool on) {
            if (auto s = weak.lock())
                s->botModeSwitch(on);
        };
#endif
    }
    // The test is on lines alone: a machine that set its own lines also keeps its own group and
    // reels. The lambdas share ownership of the model, so the pointer that lines() hands out has a
    // living model behind it.
    if (!m_source.lines && m_model) {
        auto model = m_model;
        m_source.lines = [model]() -> const BVMSlotLines* { return &model->lines(); };
        m_source.group = [model] { return model->groupCurrentList(); };
        m_source.reels = [model] { return model->reelCount(); };
    }
    eventSign(BVES::eSpinStart, &BVVSlotLines::onSpinStart);
    eventSign(BVES::eAnimBigwin, &BVVSlotLines::onBigwin);
    eventSign(BVES::eAnimBigwinEnd, &BVVSlotLines::onBigwinEnd);
    eventSign(BVES::eMatch3InitEnd, &BVVSlotLines::onMatch3Init);
    after("showCaps", 0.4, [this] { showCaps(); });
}

void BVVSlotLines::onRetire()
{
    cancelAll();
    deleteLinesNormal();
    deleteLinesActive();
    deleteLinesPassive();
    deleteCaps();
    BVVTimed::onRetire();
}

void BVVSlotLines::onSpinStart(const Common::BVEventPtr&)
{
    clear();
    // show() matters after a big win: it brings the view back even if the spin starts before the
    // end event arrives.
    show();
}

void BVVSlotLines::onBigwin(const Common::BVEventPtr&)
{
    // The lines are dropped before hiding, so that onBigwinEnd shows the window without the lines
    // of the earlier win. The caps are left in place.
    clear();
    hide();
}

void BVVSlotLines::onBigwinEnd(const Common::BVEventPtr&) { show(); }

void BVVSlotLines::onMatch3Init(const Common::BVEventPtr&) { clear(); }

// ---------------------------------------------------------------- lines

BVNodePtr BVVSlotLines::parentCreate(const char* name, BVNodePtr& group)
{
    // Lines of one kind share a group, so several passive lines can stand together. A pointer to a
    // node already destroyed counts as no group.
    if (group && !group->isDestroyed())
        return group;
    auto n = node();
    if (!n)
        return nullptr;
    const Platform::BVRect r = n->localRect();
    const float reels = static_cast<float>(this->reels());
    group = n->addChild(name);
    fromLowerLeft(group, {reels, 3.0f});
    // With a window of 500 by 300 and 5 reels the scale is 100 by 100, so the point (2.5, 1.5)
    // lands at (250, 150). The scale is worked out once, when the group is made.
    group->transform().setLocalScale({r.width / reels, r.height / 3.0f});
    return group;
}

void BVVSlotLines::showLine(const BVNodePtr& parent, int32_t id, Platform::BVColor glow, int32_t thickness)
{
    const auto* all = lines();
    const auto* line = all ? all->line(id) : nullptr;
    if (!line || !parent)
        return;
    // Turns all three groups on again, since setActiveLines(false) may have switched them off and
    // a line added to an inactive group would not show.
    setActiveLines(true);
    auto n = parent->addChild(std::to_string(id) + "_glow");
    // The reel count is read back from the group's size, so the line agrees with the scale the
    // group was built with.
    const float reels = parent->transform().sizeDelta().x;
    fromLowerLeft(n, {reels, 3.0f});
    auto r = n->addComponent<Platform::BVLineRenderer>();
    r->cornerVertices = 4;
    // A thickness of 8 gives a width of 0.08, small because the group's scale enlarges it.
    r->width = static_cast<float>(thickness) * 0.01f;
    r->setColor(glow);
    r->emissionColor = glow;
    // A line that took the pointer could cover its own cap, and the exit that followed would
    // delete the line just drawn.
    r->setRaycastTarget(false);
    r->setPositionCount(line->pointCount());
    for (int32_t i = 0; i < line->pointCount(); ++i) {
        const auto p = line->point(i);
        // The third value of a point, its depth, is not used for the drawn line; showCaps reads it
        // for the caps.
        r->setPosition(i, {p[0], p[1]});
    }
}

void BVVSlotLines::showLineNormal(int32_t id)
{
    // The data is tested before parentCreate runs, so without lines no empty group is left behind.
    if (const auto* l = lines())
        showLine(parentCreate(groupNormal, m_parentNormal), id, colourOf(l->viewLine.glow), l->viewLine.thickness);
}

void BVVSlotLines::showLineActive(int32_t id)
{
    if (const auto* l = lines())
        showLine(parentCreate(groupActive, m_parentActive), id, colourOf(l->viewWinActiv.glow),
                 l->viewWinActiv.thickness);
}

void BVVSlotLines::showLinePassive(int32_t id)
{
    if (const auto* l = lines())
        showLine(parentCreate(groupPassive, m_parentPassive), id, colourOf(l->viewWinPassiv.glow),
                 l->viewWinPassiv.thickness);
}

void BVVSlotLines::deleteGroup(BVNodePtr& group)
{
    if (group && !group->isDestroyed())
        group->destroy();
    // The caller's member is emptied through the reference, which makes parentCreate build a fresh
    // group next time.
    group = nullptr;
}

void BVVSlotLines::deleteLinesNormal() { deleteGroup(m_parentNormal); }
void BVVSlotLines::deleteLinesActive() { deleteGroup(m_parentActive); }
void BVVSlotLines::deleteLinesPassive() { deleteGroup(m_parentPassive); }
void BVVSlotLines::deleteCaps() { deleteGroup(m_parentCaps); }

void BVVSlotLines::clear()
{
    deleteLinesNormal();
    deleteLinesActive();
    deleteLinesPassive();
}

void BVVSlotLines::setActiveLines(bool b)
{
    for (const auto* g : {&m_parentNormal, &m_parentActive, &m_parentPassive})
        if (*g && !(*g)->isDestroyed())
            (*g)->setActive(b);
}

// ---------------------------------------------------------------- caps

void BVVSlotLines::AnchorsToCorners(const BVNodePtr& rect)
{
    auto parent = rect ? rect->parent() : nullptr;
    if (!parent)
        return;
    const Platform::BVRect p = parent->localRect();
    // Both sides are divisors below. Written as a negated comparison, the test turns away NaN as
    // well as zero and negative sizes.
    if (!(p.width > 0.0f) || !(p.height > 0.0f))
        return;
    auto& t = rect->transform();
    // Offsets and anchors are copied before anything is set, because moving the anchors changes
    // what the offsets mean. In a parent 400 wide, anchors at 0 with offsets 100 and 140 become
    // anchors 0.25 and 0.35 with offsets 0.
    const auto offMin = t.offsetMin(), offMax = t.offsetMax();
    const auto aMin = t.anchorMin(), aMax = t.anchorMax();
    t.setAnchors({aMin.x + offMin.x / p.width, aMin.y + offMin.y / p.height},
                 {aMax.x + offMax.x / p.width, aMax.y + offMax.y / p.height});
    t.setOffsetMin({0.0f, 0.0f});
    t.setOffsetMax({0.0f, 0.0f});
}

void BVVSlotLines::showCaps()
{
    auto n = node();
    if (!isCreate() || !n || !m_source.lines)
        return;
    const Platform::BVRect r = n->localRect();
    const float width = r.width, height = r.height;
    const float reels = static_cast<float>(this->reels());
    // The old caps go first, so a repeated call replaces them instead of doubling them.
    deleteCaps();
    m_parentCaps = n->addChild(groupCaps);
    fromLowerLeft(m_parentCaps, {width, height});
    AnchorsToCorners(m_parentCaps);
    const auto* all = lines();
    const auto ids = m_source.group ? m_source.group() : std::vector<int32_t>{};
    const bool columns = m_source.capColumns && all && all->capLine == 0;
    auto self = n->component<BVVSlotLines>();
    // Where each side's caps stand, to tell whether they fit the window's height.
    std::vector<std::pair<float, float>> spans[2];
    for (size_t k = 0; k < ids.size(); ++k) {
        const auto* line = all ? all->line(ids[k]) : nullptr;
        if (!line)
            continue;
        // `column`: where the side's column stands when the caps stand in columns.
        auto place = [&](const Platform::BVTemplatePtr& tpl, std::array<float, 3> p, int32_t offset, float column) {
            auto cap = tpl ? tpl->build() : nullptr;
            if (!cap)
                return;
            m_parentCaps->addChild(cap);
            auto& t = cap->transform();
            t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            // With a width of 500, 5 reels and an offset of 10, a point at x 5 puts its cap at
            // 510. In columns the point's x is ignored: a left offset of -20 gives -20, and a
            // right offset of 20 gives 520.
            const float x = columns ? column + static_cast<float>(offset) : width / reels * p[0] + static_cast<float>(offset);
            t.setAnchoredPosition({x, height / 3.0f * p[1]});
            // The span is measured before AnchorsToCorners below, which leaves the size delta at
            // zero. At height 300 a point at y 1.5 gives 150; a cap 40 high at scale 0.5 then
            // spans 140 to 160.
            const float y = height / 3.0f * p[1], half = t.sizeDelta().y * t.localScale().y / 2.0f;
            spans[tpl == m_capLeft ? 0 : 1].push_back({y - half, y + half});
            if (auto label = cap->componentInChildren<Platform::BVLabel>(true))
                label->setText(std::to_string(line->id));
            // A template may already carry the pointer component; a second one would react twice
            // to each event.
            auto over = cap->component<BVVSlotCapOver>();
            if (!over)
                over = cap->addComponent<BVVSlotCapOver>();
            over->idSet(line->id);
            over->m_lines = self;
            over->m_slot = m_slot;
            over->m_depth = kDepthScale * p[2] + static_cast<float>(k);
            AnchorsToCorners(cap);
        };
        // A line whose cap is neither "left" nor "right", and which does not ask for both, gets no
        // cap.
        const bool both = line->isBothCaps();
        if (both || line->cap == "left")
            place(m_capLeft, line->point(0), all->capLeft, 0.0f);
        if (both || line->cap == "right")
            place(m_capRight, line->point(line->pointCount() - 1), all->capRight, width);
    }
    // A window too low for its caps shows none rather than numbers over one another.
    for (auto& side : spans) {
        // Sorted by lower edge, so comparing neighbours is enough to find an overlap. Half a unit
        // is tolerated: after a span of 100 to 120, one starting at 119.6 passes and one at 119.4
        // does not.
        std::sort(side.begin(), side.end());
        for (size_t i = 1; i < side.size(); ++i)
            if (side[i].first < side[i - 1].second - 0.5f) {
                logWrn("pay-line caps do not fit a window " + std::to_string(static_cast<int32_t>(height)) +
                       " high: none shown");
                // An overlap on one side removes the caps of both sides.
                deleteCaps();
                return;
            }
    }
}

// ---------------------------------------------------------------- cap pointer

void BVVSlotCapOver::findLines()
{
    // A cap made by showCaps is given its view there; the climb serves one that was not, and takes
    // the nearest view above it.
    if (!m_lines.expired())
        return;
    for (auto p = node() ? node()->parent() : nullptr; p; p = p->parent())
        if (auto l = p->component<BVVSlotLines>()) {
            m_lines = l;
            m_slot = l->m_slot;
            return;
        }
}

void BVVSlotCapOver::sceneStart()
{
    findLines();
    m_time = 0.0;
}

void BVVSlotCapOver::onPointerEnter(const Platform::BVPointerEvent&)
{
    findLines();
    auto l = m_lines.lock();
    // A machine that gives no busy callback counts as standing still.
    if (!l || (l->m_source.busy && l->m_source.busy()))
        return;
    l->showLineNormal(m_id);
}

void BVVSlotCapOver::onPointerExit(const Platform::BVPointerEvent&)
{
    // No busy test here: a line drawn before the reels started must still go when the pointer
    // leaves.
    if (auto l = m_lines.lock())
        l->deleteLinesNormal();
}

void BVVSlotCapOver::onPointerDown(const Platform::BVPointerEvent&)
{
    // The clock counts milliseconds; the division turns it into the seconds that the hold limits
    // use.
    m_time = static_cast<double>(Common::BVCommon::now()) / 1000.0;
}

void BVVSlotCapOver::onPointerUp(const Platform::BVPointerEvent&)
{
#if defined(BV_DEV_TOOLS)
    const double held = static_cast<double>(Common::BVCommon::now()) / 1000.0 - m_time;
    if (held < botHoldMin || held > botHoldMax || (m_id != 1 && m_id != 2))
        return;
    if (auto l = m_lines.lock(); l && l->m_source.bot)
        l->m_source.bot(m_id == 1);
#endif
}

} // namespace BV::Game::Slots
