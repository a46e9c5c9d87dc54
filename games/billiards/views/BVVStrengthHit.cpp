/*
 * Shows the stroke's strength in two views, an upright gauge that takes drags and a flat bar
 * without input. A drag goes through the cue: the handlers keep a fractional strength in
 * m_hitDrag, pass whole values to the cue's strengthSet and call its hit on release. What is drawn
 * arrives separately, through the strength events into hitSet, which stores the value and calls
 * place to lay out the bands. The turn events decide how bright the gauge looks, while the flat
 * bar takes no notice of turns.
 */
#include "games/billiards/views/BVVStrengthHit.h"

#include "games/billiards/BVBilliardsStrength.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/views/BVVKiy.h"

#include "core/BVEvent.h"
#include "platform/engine/BVEngineTime.h"

#include <algorithm>

namespace BV::Game::Billiards {

namespace {

// A band across the gauge from `bottom` up, `high` tall.
void band(const Platform::BVNodePtr& n, float bottom, float high)
{
    if (!n)
        return;
    // The node spans its parent's width and is anchored to the bottom edge, so both offsets count
    // up from there. A negative height collapses to an empty band.
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    t.setPivot({0.5f, 0.0f});
    t.setOffsetMin({0.0f, bottom});
    t.setOffsetMax({0.0f, bottom + std::max(0.0f, high)});
}

Platform::BVColor grey(float k, float q) { return {k, k, k, q}; }

// The bar's own colour (gold) shaded by the look's grey and alpha.
Platform::BVColor bar(float k, float q) { return {0.957f * k, 0.769f * k, 0.227f * k, q}; }

} // namespace

void BVVStrengthHit::onCreate()
{
    // The limits must be read before hitSetMin, which derives the resting strength from them.
    // Without such a pair as context the defaults 6 and 100 stay.
    if (auto pair = std::dynamic_pointer_cast<BVStrengthPair>(context())) {
        m_strengthMin = pair->m_min;
        m_strengthMax = pair->m_max;
    }
    hitSetMin(false);
    // Comes after hitSetMin because hitSet paints the bar at full brightness; in the reverse order
    // an idle gauge would start out lit.
    activate(false, false);
    eventSign(BVEB::eStrengthSet, &BVVStrengthHit::onStrengthSet);
    eventSign(BVEB::eStrengthSetOther, &BVVStrengthHit::onStrengthSetOther);
    eventSign(BVEB::eBallMoveStart, &BVVStrengthHit::onBallMoveStart);
    eventSign(BVEB::eTurnOfferMy, &BVVStrengthHit::onTurnOfferMy);
    eventSign(BVEB::eTurnSend, &BVVStrengthHit::onTurnSend);
    eventSign(BVEB::eDrawHitEnd, &BVVStrengthHit::onDrawHitEnd);
    eventSign(BVEB::eShowGame, &BVVStrengthHit::onShowGame);
    eventSign(BVEB::eGameEnd, &BVVStrengthHit::onGameEnd);
}

void BVVStrengthHit::onRetire()
{
    eventUnsign(BVEB::eStrengthSet, &BVVStrengthHit::onStrengthSet);
    eventUnsign(BVEB::eStrengthSetOther, &BVVStrengthHit::onStrengthSetOther);
    eventUnsign(BVEB::eBallMoveStart, &BVVStrengthHit::onBallMoveStart);
    eventUnsign(BVEB::eTurnOfferMy, &BVVStrengthHit::onTurnOfferMy);
    eventUnsign(BVEB::eTurnSend, &BVVStrengthHit::onTurnSend);
    eventUnsign(BVEB::eDrawHitEnd, &BVVStrengthHit::onDrawHitEnd);
    eventUnsign(BVEB::eShowGame, &BVVStrengthHit::onShowGame);
    eventUnsign(BVEB::eGameEnd, &BVVStrengthHit::onGameEnd);
}

void BVVStrengthHit::sceneLayout()
{
    auto n = node();
    if (!n)
        return;
    // The offset is a margin at both ends: a node 230 high with offsets of 15 gives a length of
    // 200. The floor of 1 keeps the length positive for the drag conversion too.
    const float size = std::max(1.0f, n->localRect().height - 2 * m_offset);
    if (size != m_size) {
        m_size = size;
        place();
    }
}

// The gauge fills from its top down as the cue is pulled back: the bar is as long as the
// strength, the cue marker goes down with it.
void BVVStrengthHit::place()
{
    // With size 200, offset 15 and strength 50, total is 230 and the bar is 15 + 100 = 115 long,
    // so it covers 115 to 230. The lower zone hangs from the same top end: a minimum of 6 shades
    // 15 + 10 = 25, from 205 up.
    const float top = m_offset + m_size;
    const float total = top + m_offset;
    const float bar = m_offset + m_size * static_cast<float>(std::max(m_shown, 0)) / 100.0f;
    band(m_bg, total - bar, bar);
    const float low = m_offset + m_size * static_cast<float>(m_strengthMin - 1) / 100.0f;
    band(m_min, total - low, low);
    // The upper zone grows from the bottom: a maximum of 80 shades 40 of 200. At 100 it would be
    // empty, so its node is switched off.
    const float high = m_size * (1.0f - static_cast<float>(m_strengthMax) / 100.0f);
    band(m_max, 0.0f, high);
    if (m_max)
        m_max->setActive(m_strengthMax < 100);
    // This is the bar's lower end computed directly, 115 in the same example; the marker is 6 high
    // and centred on it.
    const float marker = m_offset + (1.0f - static_cast<float>(std::max(m_shown, 0)) / 100.0f) * m_size;
    band(m_kiy, marker - 3.0f, 6.0f);
}

// The resting value lies one below the weakest strength that strikes, 5 for a minimum of 6. With a
// minimum of 0 it would be -1, which hitSet ignores.
void BVVStrengthHit::hitSetMin(bool history) { hitSet(m_strengthMin - 1, history); }

void BVVStrengthHit::hitSet(int32_t hit, bool history)
{
    // A negative strength changes nothing here, neither the history flag nor the colour; the
    // indicator's hitSet treats it differently.
    if (hit < 0)
        return;
    m_shown = hit;
    m_history = history;
    if (m_bgImage)
        m_bgImage->setColor(history ? bar(0.5f, 0.7f) : bar(1.0f, 1.0f));
    place();
}

// The bar is at full brightness only when active and not waiting for the player's own stroke. The
// marker depends on `a` alone.
void BVVStrengthHit::activate(bool a, bool beforeMyHit)
{
    if (m_kiyImage)
        m_kiyImage->setColor(a ? grey(1.0f, 1.0f) : grey(0.5f, 1.0f));
    if (m_bgImage)
        m_bgImage->setColor(a ? (beforeMyHit ? bar(0.5f, 0.75f) : bar(1.0f, 1.0f)) : bar(0.5f, 0.75f));
}

void BVVStrengthHit::onTurnOfferMy(const Common::BVEventPtr& e)
{
    m_turn = e ? e->dataAs<Common::BVData>() : nullptr;
    // The turn is remembered whatever its id, but the gauge lights up only for an id of 1 or more.
    // An event without a record clears the turn.
    m_isTurn = m_turn != nullptr;
    if (m_turn && m_turn->attrInt("id") >= 1)
        activate(true, true);
}

void BVVStrengthHit::onTurnSend(const Common::BVEventPtr&)
{
    m_isTurn = false;
    m_turn = nullptr;
    activate(false, false);
}

void BVVStrengthHit::onGameEnd(const Common::BVEventPtr&) { activate(false, false); }

void BVVStrengthHit::onDrawHitEnd(const Common::BVEventPtr&)
{
    // A turn offered while the stroke was still being drawn is kept in m_isTurn, so the gauge
    // wakes for it here instead of going idle.
    if (!m_isTurn)
        activate(false, false);
    else if (m_turn && m_turn->attrInt("id") >= 1)
        activate(true, true);
}

void BVVStrengthHit::onShowGame(const Common::BVEventPtr&)
{
    if (m_isTurn && m_turn && m_turn->attrInt("id") > 0)
        activate(true, false);
}

void BVVStrengthHit::onStrengthSet(const Common::BVEventPtr& e)
{
    if (auto v = e ? e->dataAs<BVStrengthValue>() : nullptr)
        hitSet(v->m_value, false);
}

void BVVStrengthHit::onStrengthSetOther(const Common::BVEventPtr& e)
{
    if (auto v = e ? e->dataAs<BVStrengthValue>() : nullptr)
        hitSet(v->m_value, true);
}

void BVVStrengthHit::onBallMoveStart(const Common::BVEventPtr&)
{
    std::weak_ptr<Platform::BVNode> alive = node();
    BVVStrengthHit* self = this;
    // The delayed call holds a plain pointer to the view and touches it only while the node still
    // locks, so the view must live as long as its node.
    Platform::BVEngineTime::current()->invoke(alive, "afterHit", 0.1, [self, alive] {
        if (alive.lock() && self->m_bgImage)
            self->m_bgImage->setColor(bar(0.5f, 0.7f));
    });
}

void BVVStrengthHit::onBeginDrag(const Platform::BVPointerEvent&)
{
    auto kiy = m_kiyTable.lock();
    // A drag counts only if the cue is sighting and in turn at its start; later moves and the
    // release do nothing otherwise.
    m_dragging = kiy && kiy->isSight() && kiy->m_isTurn;
    if (!m_dragging)
        return;
    // Starts from the cue's present strength, raised to the minimum: a cue at 0 with a minimum of
    // 6 starts at 6.
    m_hitDrag = static_cast<float>(std::max(kiy->m_hit, m_strengthMin));
}

void BVVStrengthHit::onDrag(const Platform::BVPointerEvent& e)
{
    auto kiy = m_kiyTable.lock();
    if (!m_dragging || !kiy || !kiy->isSight())
        return;
    // The fraction is carried in m_hitDrag from move to move, so slow drags add up instead of
    // being rounded away. The cue hears of it only when the whole number changes.
    m_hitDrag = BVStrengthLimits{m_strengthMin, m_strengthMax}.drag(m_hitDrag, e.delta.y, m_size);
    const int32_t hit = strengthRound(m_hitDrag);
    if (hit != kiy->m_hit)
        kiy->strengthSet(hit);
}

void BVVStrengthHit::onEndDrag(const Platform::BVPointerEvent&)
{
    auto kiy = m_kiyTable.lock();
    const bool was = m_dragging;
    // Cleared before the checks below, so a drag whose cue has gone or lost its sight does not
    // stay open.
    m_dragging = false;
    if (!was || !kiy || !kiy->isSight())
        return;
    // Both the dragged value and the cue's own strength must reach the minimum, since the cue's
    // value may have been changed elsewhere during the drag.
    if (m_hitDrag >= static_cast<float>(m_strengthMin) && kiy->m_hit >= m_strengthMin) {
        kiy->hit();
        activate(false, false);
    }
}

// ---- BVVKiyIndicator

namespace {

// A band along the indicator from `left`, `wide` long.
void strip(const Platform::BVNodePtr& n, float left, float wide)
{
    if (!n)
        return;
    // Anchored to the left edge and stretched over the full height, so the offsets count to the
    // right.
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    t.setPivot({0.0f, 0.5f});
    t.setOffsetMin({left, 0.0f});
    t.setOffsetMax({left + std::max(0.0f, wide), 0.0f});
}

} // namespace

void BVVKiyIndicator::onCreate()
{
    if (auto pair = std::dynamic_pointer_cast<BVStrengthPair>(context())) {
        m_strengthMin = pair->m_min;
        m_strengthMax = pair->m_max;
    }
    hitSetMin(false);
    eventSign(BVEB::eStrengthSet, &BVVKiyIndicator::onStrengthSet);
    eventSign(BVEB::eStrengthSetOther, &BVVKiyIndicator::onStrengthSetOther);
    eventSign(BVEB::eBallMoveStart, &BVVKiyIndicator::onBallMoveStart);
}

// All three: a retired indicator must not fade on the next stroke.
void BVVKiyIndicator::onRetire()
{
    eventUnsign(BVEB::eStrengthSet, &BVVKiyIndicator::onStrengthSet);
    eventUnsign(BVEB::eStrengthSetOther, &BVVKiyIndicator::onStrengthSetOther);
    eventUnsign(BVEB::eBallMoveStart, &BVVKiyIndicator::onBallMoveStart);
}

void BVVKiyIndicator::sceneLayout()
{
    auto n = node();
    if (!n)
        return;
    const float size = std::max(1.0f, n->localRect().width);
    if (size != m_size) {
        m_size = size;
        place();
    }
}

void BVVKiyIndicator::place()
{
    // With length 100, offset 1 and strength 50 the bar is 51 wide and the marker covers 49 to
    // 100, overlapping it by 2. At strength 100 the bar would be 101, hence the limit to m_size.
    strip(m_bg, 0.0f, std::min(m_size, barWidth()));
    const float marker = std::clamp(markerWidth(), 0.0f, m_size);
    strip(m_kiy, m_size - marker, marker);
    strip(m_min, 0.0f, std::min(m_size, minWidth()));
    const float high = m_size * maxFill();
    strip(m_max, m_size - high, high);
    if (m_max)
        m_max->setActive(m_strengthMax < 100);
    // The fade is applied on each placement, so a change of m_history shows as soon as place runs.
    if (m_bgImage)
        m_bgImage->setColor(bar(1.0f, alpha()));
}

void BVVKiyIndicator::hitSetMin(bool history) { hitSet(m_strengthMin - 1, history); }

void BVVKiyIndicator::hitSet(int32_t hit, bool history)
{
    m_history = history;
    // A negative strength keeps the shown value but still takes the history flag, which lets a
    // caller fade the bar without moving it.
    if (hit >= 0)
        m_shown = hit;
    place();
}

void BVVKiyIndicator::onStrengthSet(const Common::BVEventPtr& e)
{
    if (auto v = e ? e->dataAs<BVStrengthValue>() : nullptr)
        hitSet(v->m_value, false);
}

void BVVKiyIndicator::onStrengthSetOther(const Common::BVEventPtr& e)
{
    if (auto v = e ? e->dataAs<BVStrengthValue>() : nullptr)
        hitSet(v->m_value, true);
}

void BVVKiyIndicator::onBallMoveStart(const Common::BVEventPtr&)
{
    std::weak_ptr<Platform::BVNode> alive = node();
    BVVKiyIndicator* self = this;
    Platform::BVEngineTime::current()->invoke(alive, "afterHit", 0.1, [self, alive] {
        // The -1 fades the bar and leaves the strength of the stroke just played readable.
        if (alive.lock())
            self->hitSet(-1, true);
    });
}

} // namespace BV::Game::Billiards
