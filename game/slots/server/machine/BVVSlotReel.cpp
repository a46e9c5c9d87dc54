/*
 * Runs one reel column by feeding machine events to a BVSlotReelMotion and drawing the images it
 * returns onto the cells. Each frame steps the motion, and show() then redraws every cell from the
 * motion plus three overlays kept here: m_looks, m_hidden and m_tintAll. Row looks and hidden rows
 * count only while the motion is at rest. Rows are numbered from 1 but cells from 0, so cell i
 * shows row i + 1.
 */
#include "game/slots/server/machine/BVVSlotReel.h"

#include "core/BVEvent.h"
#include "game/casino/BVKitShared.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/server/machine/BVWSlot.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"

#include <cmath>

namespace BV::Slot::Slots {

using Game::Slots::BVES;
using Game::Slots::BVSlotReelMotion;
using Game::Slots::slotBox;
using Game::Slots::slotUnbox;
using PicKind = BVSlotReelMotion::Picture::Kind;

namespace {
constexpr const char* kAnimStart = "/event/slot/anim/start";
constexpr const char* kAnimStop = "/event/slot/anim/stop";
// The first delay and every later step of the growth are scheduled under this one name, so a
// single cancelInvoke() stops the sequence wherever it stands.
constexpr const char* kGrow = "expandingGrow";
} // namespace

void BVVSlotReel::onCreate()
{
    auto owner = m_slot.lock();
    for (auto n = node() ? node()->parent() : nullptr; n && !owner; n = n->parent())
        owner = n->component<BVWSlot>();
    m_slot = owner;
    m_model = owner ? owner->m_modelSlot : nullptr;
    // Leaving here means no motion and no event subscriptions, and sceneUpdate() then does nothing
    // for this reel.
    if (!m_model || m_slots.size() < 2) {
        logErr("slot reel " + std::to_string(m_id) + " has no machine or fewer than two cells");
        return;
    }
    BVSlotReelMotion::Settings settings{m_speed, m_preOtkat, m_postOtkat, m_startDelay, m_stoppingDelay};
    BVSlotReelMotion::Machine machine;
    // The motion's callbacks capture weak pointers and a copied id, so they keep neither the model
    // nor the machine alive and return a plain default once those are gone.
    std::weak_ptr<BVMSlotModel> model = m_model;
    int32_t id = m_id;
    // Draws start at index 1. The symbol at index 0 is returned only when the reel has a single
    // symbol or there is no random source; a missing or empty reel gives 0.
    machine.draw = [model, id]() -> int32_t {
        auto m = model.lock();
        auto reel = m ? m->reel(id) : nullptr;
        auto rnd = Platform::BVRandom::current();
        if (!reel || reel->symbolCount() < 2 || !rnd)
            return reel && reel->symbolCount() > 0 ? reel->symbol(0) : 0;
        return reel->symbol(rnd->range(1, reel->symbolCount()));
    };
    machine.expandingSymbol = [model] {
        auto m = model.lock();
        return m ? m->symbolExpanding() : 0;
    };
    std::weak_ptr<BVWSlot> slot = m_slot;
    machine.hasPicture = [slot](int32_t s) {
        auto c = slot.lock();
        // A machine that reports 0 symbols accepts any id. With 11 symbols, ids 1 to 11 pass while
        // 0 and 12 fail.
        return c && (c->symbols() == 0 || (s >= 1 && s <= c->symbols()));
    };
    machine.warn = [](const std::string& text) { BVES::LogWarning(text); };
    m_motion = std::make_unique<BVSlotReelMotion>(m_id, settings, std::move(machine));

    // Two hidden spares above the window, copies of the last cell.
    auto last = m_slots.back();
    // Read before the spares are appended, so the motion and the span below see the window's rows
    // alone.
    std::vector<float> rows;
    for (const auto& c : m_slots)
        rows.push_back(c->node()->transform().anchoredPosition().y);
    for (int i = 0; i < 2; ++i) {
        auto parent = last->node()->parent();
        if (!parent)
            break;
        // The spare copies the shape but no position or sprite, since show() sets both from the
        // motion's images. `last` is its own shared pointer, so the push_back below may reallocate
        // m_slots without harming it.
        auto n = parent->addChild(last->node()->name() + "_spare" + std::to_string(i));
        const auto& t = last->node()->transform();
        n->transform().setAnchors(t.anchorMin(), t.anchorMax());
        n->transform().setPivot(t.pivot());
        n->transform().setSizeDelta(t.sizeDelta());
        n->transform().setRotation(t.rotation());
        auto spare = n->addComponent<Platform::BVImageGraphic>();
        spare->setPreserveAspect(last->preserveAspect());
        m_slots.push_back(spare);
    }
    m_cellHeight = last->node()->transform().sizeDelta().y;
    // Turns the distance between the first and last row into the height of the whole window. Rows
    // at 200, 0 and -200 are 400 apart, and 400 * 3 / 2 = 600, three pitches of 200.
    if (rows.size() >= 2)
        m_span = std::abs(rows.front() - rows.back()) * static_cast<float>(rows.size()) /
                 static_cast<float>(rows.size() - 1);
    m_motion->create(rows, m_slots.front()->node()->transform().anchoredPosition().x, column(m_model->result()));
    show();

    // eStopping is not signed here because onSpinStart() signs it anew for each spin.
    eventSign(BVES::eLinesChange, &BVVSlotReel::onLinesChange);
    eventSign(BVES::eSpinStart, &BVVSlotReel::onSpinStart);
    eventSign(BVES::eSpinResult, &BVVSlotReel::onSpinResult);
    eventSign(BVES::eSpinStop, &BVVSlotReel::onSpinStop);
    eventSign(BVES::eAnimActive, &BVVSlotReel::onAnimActive);
    eventSign(kAnimStart, &BVVSlotReel::onAnimStart);
    eventSign(kAnimStop, &BVVSlotReel::onAnimStop);
    eventSign(BVES::eAnimPassive, &BVVSlotReel::onAnimPassive);
    eventSign(BVES::eAnimBigwin, &BVVSlotReel::onAnimPassive);
    eventSign(BVES::eMatch3InitEnd, &BVVSlotReel::onReelNormal);
    eventSign(BVES::eGambleStart, &BVVSlotReel::onReelNormal);
    eventSign(BVES::eBonusStart, &BVVSlotReel::onReelNormal);
    eventSign(BVES::eBonusEnd, &BVVSlotReel::onBonusEnd);
    eventSign(BVES::eShowShadow, &BVVSlotReel::onShowShadow);
    eventSign(BVES::eShowExpanding, &BVVSlotReel::onShowExpanding);
}

void BVVSlotReel::onRetire()
{
    // Any pending growth step is cancelled before the motion goes, because such a step redraws
    // through m_motion.
    if (auto time = Platform::BVEngineTime::current())
        time->cancelInvoke(Game::Casino::sharedOf(this), kGrow);
    m_motion.reset();
}

std::vector<int32_t> BVVSlotReel::column(const BVMSlotSpinResultPtr& r) const
{
    return r ? r->reel(m_id) : std::vector<int32_t>{};
}

Platform::BVSpritePtr BVVSlotReel::spriteOf(const BVSlotReelMotion::Picture& p) const
{
    auto slot = m_slot.lock();
    if (!slot)
        return nullptr;
    // Small and Double fall back to the plain symbol when the machine lacks the special picture.
    // Shadow and Expanding have no fallback and may return null.
    switch (p.kind) {
    case PicKind::Normal:
        return slot->symbol(p.symbol);
    case PicKind::Small:
        return slot->symbolSmall(p.symbol) ? slot->symbolSmall(p.symbol) : slot->symbol(p.symbol);
    case PicKind::Shadow:
        return slot->symbolShadow(p.symbol);
    case PicKind::Expanding:
        return slot->symbolExpanding(p.symbol);
    case PicKind::Double:
        return slot->symbolDouble(p.symbol) ? slot->symbolDouble(p.symbol) : slot->symbol(p.symbol);
    case PicKind::None:
        break;
    }
    return nullptr;
}

// The factor that fits the rows into the node's present height: with a span of 600 and a node 300
// high it is 0.5, so a row at y 200 is drawn at 100. Heights of 1 or less leave the scale at 1.
float BVVSlotReel::rowScale() const
{
    if (m_fitRows && m_span > 1.0f && node() && node()->localRect().height > 1.0f)
        return node()->localRect().height / m_span;
    return 1.0f;
}

void BVVSlotReel::show()
{
    const auto& images = m_motion->images();
    const float scale = rowScale();
    for (size_t i = 0; i < images.size() && i < m_slots.size(); ++i) {
        const auto& im = images[i];
        auto& cell = m_slots[i];
        const RowLook* look = nullptr;
        // While the reel moves, the looks stay stored but are not drawn.
        if (m_motion->state() == BVSlotReelMotion::State::None)
            if (auto it = m_looks.find(static_cast<int32_t>(i) + 1); it != m_looks.end())
                look = &it->second;
        cell->node()->transform().setAnchoredPosition({im.x, im.y * scale});
        if (m_fitRows) {
            auto size = cell->node()->transform().sizeDelta();
            // Scaled from the height saved at creation, not from the current one; otherwise a
            // factor of 0.5 would shrink a 200 cell to 100, then 50, with each redraw.
            cell->node()->transform().setSizeDelta({size.x, m_cellHeight * scale});
        }
        // The row look's picture goes first, then the motion's overlay, then its base picture.
        cell->setSprite(spriteOf(look && look->picture ? look->picture : im.over ? im.over : im.base));
        // A tint set in the look decides alone, even when it is false: such a row stays bright
        // while m_tintAll greys the others. Without one, the motion's tint or m_tintAll applies,
        // the latter to the first three cells only.
        bool tint = look && look->tint ? *look->tint : im.tint || (m_tintAll && i < 3);
        cell->setColor(tint ? Platform::BVColor{0.5f, 0.5f, 0.5f, 1.0f} : Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f});
        bool hidden = m_motion->state() == BVSlotReelMotion::State::None &&
                      m_hidden.count(static_cast<int32_t>(i) + 1) > 0;
        // A look makes its cell visible even if the motion has the image inactive, but a hidden
        // row stays off in either case.
        cell->node()->setActive((im.active || look) && !hidden);
    }
    afterShow();
}

void BVVSlotReel::sceneUpdate()
{
    BVVObject::sceneUpdate();
    if (!m_motion || isRetire())
        return;
    auto time = Platform::BVEngineTime::current();
    bool rested = m_motion->step(time ? time->deltaTime() : 0.0f);
    // onRested() runs before the redraw, so what it changes appears in the same frame. eReelStop
    // goes out after it, when the cells already show the resting column.
    if (rested)
        onRested();
    show();
    if (rested)
        eventSend(BVES::eReelStop, slotBox<int32_t>(m_id));
}

void BVVSlotReel::applyTint()
{
    if (m_motion && m_model)
        m_motion->applyTint(m_model->isLinesAll(), m_model->linesCurrent());
}

void BVVSlotReel::onLinesChange(const Common::BVEventPtr&)
{
    applyTint();
    show();
}

// Clears what the last win left behind, including growth still waiting on the timer, which would
// otherwise put expanding pictures into the new spin. The motion starts from the previous result's
// column.
void BVVSlotReel::onSpinStart(const Common::BVEventPtr&)
{
    if (!m_motion)
        return;
    eventSign(BVES::eStopping, &BVVSlotReel::onStopping);
    m_hidden.clear();
    m_tintAll = false;
    m_looks.clear();
    if (auto time = Platform::BVEngineTime::current())
        time->cancelInvoke(Game::Casino::sharedOf(this), kGrow);
    m_motion->spinStart(column(m_model->resultPrev()), m_model->isActionBet());
    show();
}

void BVVSlotReel::onSpinResult(const Common::BVEventPtr& e)
{
    auto r = e ? std::dynamic_pointer_cast<BVMSlotSpinResult>(e->m_data) : nullptr;
    if (m_motion && r)
        m_motion->result(column(r));
}

// Takes the first eStopping of a spin and unsigns itself, so repeats are ignored until the next
// spin start. An event without a value counts as true.
void BVVSlotReel::onStopping(const Common::BVEventPtr& e)
{
    eventUnsign(BVES::eStopping, &BVVSlotReel::onStopping);
    if (m_motion)
        m_motion->stopping(slotUnbox<bool>(e ? e->m_data : nullptr, true));
}

void BVVSlotReel::onSpinStop(const Common::BVEventPtr&)
{
    if (m_motion)
        m_motion->spinStop(m_model->result() != nullptr);
}

void BVVSlotReel::onAnimActive(const Common::BVEventPtr&)
{
    if (!m_motion)
        return;
    m_tintAll = true;
    // Looks set earlier may hold an explicit bright tint that would beat m_tintAll, so the tints
    // are dropped while the pictures stay.
    dropTintOverrides();
    applyTint();
    show();
}

// The event's window index becomes a pair of reel and row. A pair with x 2 and y 1 hides row 1 on
// the reel with id 2, and other reels ignore it.
void BVVSlotReel::onAnimStart(const Common::BVEventPtr& e)
{
    auto p = m_model ? m_model->windowToPair(slotUnbox<int32_t>(e ? e->m_data : nullptr)) : std::nullopt;
    if (p && p->x == m_id) {
        m_hidden.insert(p->y);
        show();
    }
}

void BVVSlotReel::onAnimStop(const Common::BVEventPtr& e)
{
    auto p = m_model ? m_model->windowToPair(slotUnbox<int32_t>(e ? e->m_data : nullptr)) : std::nullopt;
    if (p && p->x == m_id) {
        m_hidden.erase(p->y);
        show();
    }
}

void BVVSlotReel::onAnimPassive(const Common::BVEventPtr&)
{
    if (!m_motion)
        return;
    // Unlike onReelNormal(), this ends by putting the line tint back, after reelNormal() has reset
    // the motion. The looks keep their pictures until the next spin start.
    m_hidden.clear();
    m_tintAll = false;
    dropTintOverrides();
    m_motion->reelNormal();
    applyTint();
    show();
}

void BVVSlotReel::onReelNormal(const Common::BVEventPtr&)
{
    if (!m_motion)
        return;
    // A gamble or bonus cuts the win presentation short without its cells' stops: the rows
    // they covered come back, else they stay blank after the game.
    m_hidden.clear();
    m_tintAll = false;
    dropTintOverrides();
    m_motion->reelNormal();
    show();
}

void BVVSlotReel::onBonusEnd(const Common::BVEventPtr& e)
{
    auto res = e ? std::dynamic_pointer_cast<Game::Slots::BVMSlotBonusOrGambleResult>(e->m_data) : nullptr;
    // Only the end of an expanding bonus with a symbol above 0 reaches the motion; other bonus and
    // gamble results change nothing.
    if (m_motion && res && res->id() == BVMSlotModel::BONUS_TYPE_EXPANDING && m_model->symbolExpanding() > 0)
        m_motion->expandingCache(m_model->symbolExpanding());
}

} // namespace BV::Slot::Slots

namespace BV::Slot::Slots {

// Replaces the whole look of a row, numbered from 1. An empty tint leaves the row to the motion's
// tint and m_tintAll. Nothing is redrawn here; the next show() picks it up.
void BVVSlotReel::lookRow(int32_t row, BVSlotReelMotion::Picture picture, std::optional<bool> tint)
{
    m_looks[row] = {picture, tint};
}

void BVVSlotReel::dropTintOverrides()
{
    for (auto& [row, look] : m_looks)
        look.tint.reset();
}

// The rows showing symbol `a` show its expanding picture; the others their shadow picture
// where the machine has one, else they are tinted.
void BVVSlotReel::onShowShadow(const Common::BVEventPtr& e)
{
    auto slot = m_slot.lock();
    if (!m_motion || !slot)
        return;
    const int32_t a = slotUnbox<int32_t>(e ? e->m_data : nullptr);
    for (int32_t row = 1; row <= m_motion->count(); ++row) {
        const int32_t s = m_motion->symbol(row);
        // The explicit false keeps a row bright against the line tint and m_tintAll. For a = 7
        // over symbols 7, 3, 5 with a shadow for 3 only, row 1 shows the expanding 7, row 2 the
        // shadow of 3, and row 3 its own picture tinted.
        RowLook look;
        if (s == a)
            look = {{PicKind::Expanding, a}, false};
        else if (slot->symbolShadow(s))
            look = {{PicKind::Shadow, s}, false};
        else
            look.tint = true;
        m_looks[row] = look;
    }
    show();
}

// On this reel's id: after 0.1 s, each row not already showing the expanding symbol turns
// into it, one every 0.3 s from the top.
void BVVSlotReel::onShowExpanding(const Common::BVEventPtr& e)
{
    if (!m_motion || !m_model || slotUnbox<int32_t>(e ? e->m_data : nullptr) != m_id)
        return;
    const int32_t x = m_model->symbolExpanding();
    if (x <= 0)
        return;
    // Compared with the motion's symbols, not with the looks. The 0.1 s delay is followed by
    // growRows()' own 0.3 s, so with rows 1 and 3 the pictures change at about 0.4 s and 0.7 s.
    std::vector<int32_t> rows;
    for (int32_t row = 1; row <= m_motion->count(); ++row)
        if (m_motion->symbol(row) != x)
            rows.push_back(row);
    auto time = Platform::BVEngineTime::current();
    if (!time || rows.empty())
        return;
    std::weak_ptr<BVVSlotReel> weak = Game::Casino::sharedOf(this);
    time->invoke(weak, kGrow, 0.1, [weak, rows] {
        if (auto r = weak.lock(); r && !r->isRetire())
            r->growRows(rows);
    });
}

// Changes the first row of the list after the delay and passes the rest to a new call, until an
// empty list ends the chain. Each step checks again that the reel is alive and not retired.
void BVVSlotReel::growRows(std::vector<int32_t> rows)
{
    auto time = Platform::BVEngineTime::current();
    if (rows.empty() || !time || !m_model)
        return;
    std::weak_ptr<BVVSlotReel> weak = Game::Casino::sharedOf(this);
    time->invoke(weak, kGrow, 0.3, [weak, rows] {
        auto r = weak.lock();
        if (!r || r->isRetire() || !r->m_model)
            return;
        // The expanding symbol is read from the model at each step, not carried along from the
        // start of the sequence.
        r->m_looks[rows.front()] = {{PicKind::Expanding, r->m_model->symbolExpanding()}, false};
        r->show();
        if (auto slot = r->m_slot.lock(); slot && slot->m_sounds)
            slot->m_sounds->playExpanding();
        r->growRows(std::vector<int32_t>(rows.begin() + 1, rows.end()));
    });
}

} // namespace BV::Slot::Slots
