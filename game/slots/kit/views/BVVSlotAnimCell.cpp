/*
 * Plays winning combinations on the animators that lie over the reel cells. animCells lets
 * leadCell pick one cell, starts it and the wild cells through animSlot, and hands that cell's
 * image to the remaining cells, whose BVVSlotAnimRepeat copies it in late update. BVVSlotCellPulse
 * turns the running animator's time into scale and alpha, and a clip's start call comes back
 * through onCreate's listener as an event. A combination has to be stopped before its cells serve
 * another one, because a mirroring cell gets its own animator back through sceneDisable. build
 * makes the node these components rely on.
 */
#include "game/slots/kit/views/BVVSlotAnimCell.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/kit/BVSlotValue.h"
#include "platform/scene/BVControls.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Slots {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// One pulse of a cell, in seconds of game time.
constexpr float kPulseSeconds = 0.8f;
constexpr float kPi = 3.14159265f;

// Uses the fractional part of t, so a time that runs past 1 repeats the pulse: 2.25 gives 0.25 and
// a value of about 0.71. The result is 0 at both ends and 1 in the middle; an infinite or NaN time
// counts as rest.
float pulseOf(float t)
{
    const float f = std::isfinite(t) ? t - std::floor(t) : 0.0f;
    return std::sin(kPi * f);
}
} // namespace

// ---------------------------------------------------------------- cell

void BVVSlotAnimCell::animStartBubble() { eventSend(BVES::eAnimStartBubble, slotBox<int32_t>(m_coord)); }

void BVVSlotAnimCell::onCreate()
{
    auto n = node();
    auto a = n ? n->component<Platform::BVAnimator>() : nullptr;
    m_animator = a;
    if (!a)
        return;
    // The listener holds a bare `this`, so it tests the token before it touches the object.
    // onRetire removes it by the stored key.
    auto token = this->token();
    m_clipKey = a->onClipEvent.add([this, token](const std::string& function) {
        if (!token.expired() && function == clipStart)
            animStartBubble();
    });
}

void BVVSlotAnimCell::onRetire()
{
    if (auto a = m_animator.lock())
        a->onClipEvent.remove(m_clipKey);
    m_animator.reset();
    BVVObject::onRetire();
}

// 7 gives "07" and 12 gives "12"; a negative number is not padded. build and animSlot both name
// states through this, so a change of format has to suit both.
std::string BVVSlotAnimCell::twoDigits(int32_t n) { return (n >= 0 && n <= 9 ? "0" : "") + std::to_string(n); }

bool BVVSlotAnimCell::animSlot(const std::shared_ptr<Platform::BVAnimator>& animator, int32_t symbol, int32_t combId,
                               const std::string& ending, const std::vector<int32_t>& combs, bool isTransition)
{
    if (!animator || !animator->isActiveAndEnabled() || !animator->hasState(stateIdle))
        return false;
    if (std::find(combs.begin(), combs.end(), combId) != combs.end())
        return animator->play("comb_" + twoDigits(combId));
    if (isTransition) {
        // `ending` has no effect in this mode. Only the number is set, and the result is true even
        // if no transition matches the symbol.
        animator->setInteger("id", symbol);
        return true;
    }
    return animator->play(twoDigits(symbol) + ending);
}

int32_t BVVSlotAnimCell::leadCell(const Cells& cells, const BVMSlotSpinResultComb& rc, bool fromStart)
{
    const int32_t n = rc.cellCount();
    for (int32_t k = 0; k < n; ++k) {
        // With cells 1, 5, 9 and 9 wild, the search from the end passes 9 and returns 5; from the
        // start it returns 1. Without a `wild` function the first cell visited is the lead.
        const int32_t cell = rc.cell(fromStart ? k : n - 1 - k);
        if (!cells.wild || !cells.wild(cell))
            return cell;
    }
    return rc.cell(0);
}

void BVVSlotAnimCell::animCells(const Cells& cells, const BVMSlotSpinResultComb& rc, bool fromStart,
                                const std::string& ending, const std::string* winLabel)
{
    auto at = [&](int32_t cell) { return cells.animator ? cells.animator(cell) : nullptr; };
    auto symbolAt = [&](int32_t cell) { return cells.symbol ? cells.symbol(cell) : 0; };
    auto wild = [&](int32_t cell) { return cells.wild && cells.wild(cell); };
    auto started = [&](int32_t cell) {
        if (cells.started)
            cells.started(cell);
    };
    // Has to run before animSlot, which refuses an animator on an inactive node.
    auto activate = [](const std::shared_ptr<Platform::BVAnimator>& a) {
        if (a && a->node())
            a->node()->setActive(true);
    };
    const int32_t lead = leadCell(cells, rc, fromStart);
    auto leadAnimator = at(lead);
    auto donor = leadAnimator && leadAnimator->node() ? leadAnimator->node()->component<Platform::BVImageGraphic>()
                                                      : nullptr;
    // The first pass starts the lead and the wild cells, so the lead has been started before the
    // second pass attaches mirrors to its image.
    for (int32_t cell : rc.cells) {
        auto a = at(cell);
        activate(a);
        if (cell == lead || wild(cell)) {
            animSlot(a, symbolAt(cell), rc.id, ending, cells.combs, cells.isTransition);
            started(cell);
        }
    }
    for (int32_t k = 0; k < rc.cellCount(); ++k) {
        const int32_t cell = rc.cell(k);
        auto a = at(cell);
        activate(a);
        // The middle is the cell count halved and rounded down: index 1 of three cells, 2 of four.
        // The empty text on the others clears a win left there earlier; without `winLabel` the
        // labels stay as they are.
        if (auto l = winLabel && a && a->node() ? a->node()->componentInChildren<Platform::BVLabel>(true) : nullptr)
            l->setText(k == rc.cellCount() / 2 ? *winLabel : std::string());
        if (cell == lead || wild(cell))
            continue;
        // Mirroring needs both the repeat component and the lead's image. If either is missing the
        // cell plays its own symbol, without `ending`.
        auto repeat = a && a->node() ? a->node()->component<BVVSlotAnimRepeat>() : nullptr;
        if (repeat && donor)
            repeat->donorSet(donor);
        else
            animSlot(a, symbolAt(cell), rc.id, "", cells.combs, cells.isTransition);
        started(cell);
    }
}

void BVVSlotAnimCell::stopCells(const Cells& cells, const std::optional<BVMSlotSpinResultComb>& last)
{
    if (!last)
        return;
    // `last` itself stays set, so replacing or clearing it is up to the caller. `stopped` is
    // called even for a cell that has no animator.
    for (int32_t cell : last->cells) {
        stop(cells.animator ? cells.animator(cell) : nullptr);
        if (cells.stopped)
            cells.stopped(cell);
    }
}

void BVVSlotAnimCell::cycleStep(const Cells& cells, std::optional<BVMSlotSpinResultComb>& last, int32_t& index,
                                const std::vector<BVMSlotSpinResultComb>& combs, int32_t multiplier)
{
    const int32_t count = static_cast<int32_t>(combs.size());
    if (count == 0)
        return;
    // An index out of range, such as 7 with only 3 combinations, restarts at 0.
    if (index < 0 || index >= count)
        index = 0;
    const auto rc = combs[static_cast<size_t>(index)];
    // The index moves before the comparison below, so a combination on the same cells uses up its
    // turn without a restart. Of 3 combinations, index 2 is taken now and 0 is next.
    index = (index + 1) % count;
    if (last && last->cells == rc.cells)
        return;
    // Stopping comes first because deactivating the old cells returns mirrors to their own
    // animators. A former mirror that becomes the lead would otherwise still have its animator
    // disabled, and animSlot would refuse it.
    stopCells(cells, last);
    // The cast makes the product 64 bits wide before the multiplication. A multiplier below 1
    // counts as 1, so a win of 250 with multiplier 0 stays 250.
    const std::string label = BVMSlotUtil::moneyShort(static_cast<int64_t>(rc.win) * std::max(multiplier, 1));
    animCells(cells, rc, false, "c", &label);
    last = rc;
}

void BVVSlotAnimCell::stop(const std::shared_ptr<Platform::BVAnimator>& animator)
{
    if (!animator)
        return;
    // The transitions made in build start at symbol 1, so 0 matches none of them. The id is
    // cleared before idle is played because a symbol left in it could lead the animator out of
    // idle again.
    animator->setInteger("id", 0);
    animator->play(stateIdle);
    auto n = animator->node();
    if (!n)
        return;
    if (auto l = n->componentInChildren<Platform::BVLabel>(true))
        l->setText("");
    n->setActive(false);
}

void BVVSlotAnimCell::doubleTake(const std::shared_ptr<Platform::BVAnimator>& a)
{
    if (!a)
        return;
    if (auto n = a->node())
        n->setActive(true);
    a->setEnabled(true);
}

void BVVSlotAnimCell::freezeStart(const std::shared_ptr<Platform::BVAnimator>& lightning,
                                  const std::shared_ptr<Platform::BVAnimator>& cell,
                                  std::shared_ptr<Platform::BVAnimator>& remembered,
                                  const std::shared_ptr<Platform::BVAnimator>& atP, int32_t symbol)
{
    if (!lightning || !lightning->node())
        return;
    // Without a cell the lightning is still shown, at the place it already had.
    if (cell && cell->node()) {
        const auto& from = cell->node()->transform();
        auto& to = lightning->node()->transform();
        to.setAnchors(from.anchorMin(), from.anchorMax());
        to.setAnchoredPosition(from.anchoredPosition());
        to.setOffsetMin(from.offsetMin());
        to.setOffsetMax(from.offsetMax());
    }
    lightning->node()->setActive(true);
    // The double animator taken first is kept: a later call moves the lightning but leaves the
    // symbol alone. freezeRest does not clear `remembered`, so the caller has to empty it before
    // another animator can be taken.
    if (remembered || !atP)
        return;
    remembered = atP;
    doubleTake(atP);
    atP->setInteger("id", symbol);
}

void BVVSlotAnimCell::freezeRest(const std::shared_ptr<Platform::BVAnimator>& doubleAnimator,
                                 const std::shared_ptr<Platform::BVAnimator>& lightning)
{
    if (doubleAnimator) {
        doubleAnimator->play(stateIdle);
        if (auto n = doubleAnimator->node())
            n->setActive(false);
    }
    if (lightning && lightning->node())
        lightning->node()->setActive(false);
}

Platform::BVNodePtr BVVSlotAnimCell::buildLightning(const Platform::BVNodePtr& parent, const std::string& name)
{
    auto n = parent->addChild(name);
    Kit::fill(n);
    auto image = Kit::image(n, "slot_lightning");
    image->setRaycastTarget(false);
    auto a = n->addComponent<Platform::BVAnimator>();
    // Its only state, as long as it is shown; the bolt stands at full strength over the pulse below.
    a->addState(stateFlash, {stateFlash, kPulseSeconds / 2.0f, true, {}});
    n->setActive(false);
    return n;
}

Platform::BVNodePtr BVVSlotAnimCell::build(const Platform::BVNodePtr& parent, const std::string& name,
                                           int32_t symbols)
{
    auto n = parent->addChild(name);
    auto glow = Kit::image(n, Style::Sprite::cellSelected, {Style::gold.r, Style::gold.g, Style::gold.b, BVVSlotCellPulse::glowRest});
    glow->setRaycastTarget(false);
    // The combination's win on one of its cells, on all-ways machines.
    auto label = n->addChild("Label");
    Kit::fill(label);
    Kit::label(label, Style::textBody, Style::gold);
    auto a = n->addComponent<Platform::BVAnimator>();
    a->addState(stateIdle, {stateIdle, 1.0f, true, {}});
    // With `symbols` = 2 this adds 01, 01c, 02 and 02c. Only the plain states get a transition on
    // "id"; the "c" states are started by name, through animSlot's `ending`. Each clip calls
    // clipStart at time 0, the name onCreate's listener waits for.
    for (int32_t s = 1; s <= symbols; ++s) {
        const std::string state = twoDigits(s);
        a->addState(state, {state, kPulseSeconds, true, {{0.0f, clipStart}}});
        a->addState(state + "c", {state + "c", kPulseSeconds, true, {{0.0f, clipStart}}});
        a->addTransition({"", state, {{"id", Platform::BVAnimator::Condition::Mode::Equals, s}}, false});
    }
    n->addComponent<BVVSlotAnimCell>();
    // The repeat and pulse components follow the image and the animator because their sceneAwake
    // looks both up on this node.
    n->addComponent<BVVSlotAnimRepeat>();
    n->addComponent<BVVSlotCellPulse>();
    // Active as built: the repeat component wakes with it; the machine deactivates the cells.
    return n;
}

// ---------------------------------------------------------------- repeat

void BVVSlotAnimRepeat::sceneAwake()
{
    auto n = node();
    m_image = n ? n->component<Platform::BVImageGraphic>() : nullptr;
    m_animator = n ? n->component<Platform::BVAnimator>() : nullptr;
    m_isDonor = false;
    // The animator stays off from waking until donorUnset. The node's first deactivation gets
    // there through sceneDisable, so a cell activated later can play.
    if (m_animator)
        m_animator->setEnabled(false);
}

void BVVSlotAnimRepeat::donorSet(const std::shared_ptr<Platform::BVImageGraphic>& donor)
{
    m_donor = donor;
    m_isDonor = true;
    if (m_animator)
        m_animator->setEnabled(false);
}

void BVVSlotAnimRepeat::donorUnset()
{
    m_isDonor = false;
    m_donor.reset();
    if (m_animator)
        m_animator->setEnabled(true);
}

// Ends mirroring with the deactivation, so the cell's next use starts with its own animator and
// keeps no donor alive.
void BVVSlotAnimRepeat::sceneDisable() { donorUnset(); }

void BVVSlotAnimRepeat::sceneLateUpdate()
{
    if (!m_isDonor || !m_donor || !m_image)
        return;
    // The donor's pulse is held in its alpha and scale, so copying colour and scale carries it
    // over. The position stays the cell's own.
    m_image->setSprite(m_donor->sprite());
    m_image->setColor(m_donor->color());
    auto from = m_donor->node();
    auto to = node();
    if (from && to)
        to->transform().setLocalScale(from->transform().localScale());
}

// ---------------------------------------------------------------- pulse

float BVVSlotCellPulse::scaleAt(float t) { return 1.0f + (scaleTop - 1.0f) * pulseOf(t); }

// At t = 0.25 the pulse is about 0.71, which gives an alpha of about 0.38.
float BVVSlotCellPulse::glowAt(float t) { return glowRest + (glowTop - glowRest) * pulseOf(t); }

void BVVSlotCellPulse::sceneAwake()
{
    auto n = node();
    m_image = n ? n->component<Platform::BVImageGraphic>() : nullptr;
    m_animator = n ? n->component<Platform::BVAnimator>() : nullptr;
}

void BVVSlotCellPulse::sceneLateUpdate()
{
    auto n = node();
    if (!n)
        return;
    // A mirroring cell shows its donor's frame.
    if (auto r = n->component<BVVSlotAnimRepeat>(); r && r->m_isDonor)
        return;
    // A cell that is idle, disabled or without a state takes t = 0, which writes scale 1 and alpha
    // 0.2 and so removes what the last pulse left.
    const bool playing = m_animator && m_animator->isEnabled() && !m_animator->currentState().empty() &&
                         m_animator->currentState() != BVVSlotAnimCell::stateIdle;
    const float t = playing ? m_animator->normalizedTime() : 0.0f;
    n->transform().setLocalScale({scaleAt(t), scaleAt(t)});
    if (m_image)
        m_image->setAlpha(glowAt(t));
}

} // namespace BV::Game::Slots
