/*
 * Lets the player place the cue ball by touch when an offered turn comes with the ball in hand.
 * The offer is kept in m_turn until the table is ready and no hit is being drawn; then
 * checkCueBallInHand computes the permitted area and shows the marker. While m_isShow is set,
 * sceneUpdate feeds the first touch through the area's limits to showAt, which records the point
 * in m_at and tests whether it is free. Letting go on a free spot calls send, which converts the
 * point to table units, emits the turn and clears the state, so one offer gives at most one
 * placement.
 */
#include "games/billiards/views/BVVCueBall.h"

#include "games/billiards/BVBilliardsWire.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/views/BVVBallMovement.h"
#include "games/billiards/views/BVVBilliards.h"

#include "core/BVEvent.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVTouchInput.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Billiards {

// ---- The area's marks

BVPlacementMarks BVPlacementMarks::make(BVPlacementMode mode, bool portrait, BVPoint2 min, BVPoint2 max, float w,
                                        float h, float rho)
{
    // w is the table's long side and h its short side in both orientations. The marks x and y run
    // along and across the table, so upright x is measured on the screen's vertical axis and y on
    // the horizontal one.
    BVPlacementMarks m;
    m.mode = mode;
    m.portrait = portrait;
    m.min = min;
    m.max = max;
    m.rho = rho;
    switch (mode) {
    case BVPlacementMode::D:
        // The baulk end is at the right sideways, at the bottom upright.
        m.x = portrait ? min.y + w / 5 : min.x + 4 * w / 5;
        // The D's diameter is d, and r2 is its squared radius, (d / 2) squared. Sideways with min
        // at 0, w 1000 and h 480: x is 800, y is 240, d is 160 and r2 is 6400, a radius of 80.
        m.y = portrait ? min.x + h / 2 : min.y + h / 2;
        m.d = h / 3;
        m.r2 = (h / 6) * (h / 6);
        break;
    case BVPlacementMode::All:
    case BVPlacementMode::Home: m.x = portrait ? min.y + w / 4 : min.x + 3 * w / 4; break;
    case BVPlacementMode::None: break;
    }
    return m;
}

BVPoint2 BVPlacementMarks::start() const
{
    // A quarter of d from the line is half the radius, so the marker starts well inside the D.
    if (mode == BVPlacementMode::D)
        return portrait ? BVPoint2{y, x - d / 4} : BVPoint2{x + d / 4, y};
    return portrait ? BVPoint2{(min.x + max.x) / 2, x - d / 4} : BVPoint2{x + d / 4, (min.y + max.y) / 2};
}

BVPoint2 BVPlacementMarks::placeToPos(BVPoint2 p) const
{
    // A point pushed back from a cushion lands this much further in than the ball's radius: with
    // min.x 0 and rho 10, a p.x of 4 becomes 10.5.
    const float e = 0.5f;
    if (!portrait) {
        switch (mode) {
        case BVPlacementMode::D: {
            // Off the flat side of the D the point goes to the baulk line, limited to the D's
            // diameter.
            if (p.x < x)
                return {x, std::clamp(p.y, y - d / 2, y + d / 2)};
            const float dx = p.x - x, dy = p.y - y, dist2 = dx * dx + dy * dy;
            if (dist2 <= r2)
                return p;
            // Projects an outside point onto the arc along the line to the centre; c is the
            // squared sideways part. With r2 100, dx 12 and dy 16, dist2 is 400 and c is 64,
            // giving x + 6 and y + 7.9. The 0.1 pulls the point slightly inwards, and max keeps
            // rounding from putting a negative number under the root. dist2 exceeds r2 here, so it
            // cannot be zero.
            const float c = r2 * dy * dy / dist2;
            return {x + std::sqrt(std::max(r2 - c, 0.0f)), dy > 0.1f ? y + std::sqrt(c) - 0.1f : y - std::sqrt(c) + 0.1f};
        }
        case BVPlacementMode::All:
            if (p.x < min.x + rho)
                p.x = min.x + rho + e;
            [[fallthrough]];
        case BVPlacementMode::Home:
            // Only Home is held at the line; All arrives through the fallthrough and may use the
            // full length.
            if (mode == BVPlacementMode::Home && p.x < x)
                p.x = x;
            if (p.x > max.x - rho)
                p.x = max.x - rho - e;
            if (p.y < min.y + rho)
                p.y = min.y + rho + e;
            if (p.y > max.y - rho)
                p.y = max.y - rho - e;
            return p;
        case BVPlacementMode::None: return {x + r2 / 2, y};
        }
        return p;
    }
    switch (mode) {
    case BVPlacementMode::D: {
        // Upright the D opens downwards, so points above the line are the ones moved onto it.
        if (p.y > x)
            return {std::clamp(p.x, y - d / 2, y + d / 2), x};
        const float dx = p.x - y, dy = p.y - x, dist2 = dx * dx + dy * dy;
        if (dist2 <= r2)
            return p;
        // Same projection with the axes exchanged: a is the squared part across the table, and the
        // root of the rest is taken downwards from the line.
        const float a = r2 * dx * dx / dist2;
        return {dx > 0.1f ? y + std::sqrt(a) - 0.1f : y - std::sqrt(a) + 0.1f, x - std::sqrt(std::max(r2 - a, 0.0f))};
    }
    case BVPlacementMode::Home:
    case BVPlacementMode::All:
        if (p.x < min.x + rho)
            p.x = min.x + rho + e;
        if (p.x > max.x - rho)
            p.x = max.x - rho - e;
        if (mode == BVPlacementMode::Home) {
            // The line is the upper bound for Home, so only All needs the check against max.y.
            if (p.y > x)
                p.y = x;
            if (p.y < min.y + rho)
                p.y = min.y + rho + e;
        } else {
            if (p.y < min.y + rho)
                p.y = min.y + rho + e;
            if (p.y > max.y - rho)
                p.y = max.y - rho - e;
        }
        return p;
    case BVPlacementMode::None: return {0, 0};
    }
    return p;
}

// ---- The component

void BVVCueBall::onCreate()
{
    m_billiards = std::dynamic_pointer_cast<BVMBilliards>(context());
    m_isShow = false;
    m_isAvailable = true;
    m_isTouch = false;
    // m_isShow has to be false by now, because hideBall clears the hint only then.
    hideBall();
    eventSign(BVEB::eTurnOfferMy, &BVVCueBall::onTurnOfferMy);
    eventSign(BVEB::eDrawHitEnd, &BVVCueBall::onDrawHitEnd);
    eventSign(BVEB::eGameEnd, &BVVCueBall::onGameEnd);
}

void BVVCueBall::onRetire()
{
    eventUnsign(BVEB::eTurnOfferMy, &BVVCueBall::onTurnOfferMy);
    eventUnsign(BVEB::eDrawHitEnd, &BVVCueBall::onDrawHitEnd);
    eventUnsign(BVEB::eGameEnd, &BVVCueBall::onGameEnd);
    // This subscription is made on demand and may still be pending when the component retires.
    eventUnsign(BVEB::eChangeTableEdgeAndKiy, &BVVCueBall::onChangeTableEdgeAndKiy);
}

void BVVCueBall::onTurnOfferMy(const Common::BVEventPtr& e)
{
    m_turn = e ? e->dataAs<Common::BVData>() : nullptr;
    m_isTurn = m_turn != nullptr;
    auto t = m_ballMovement.lock();
    // During a replay the offer is only remembered; onDrawHitEnd picks it up through m_isTurn.
    if (!m_turn || (t && t->isDrawHitAnKiy()))
        return;
    if (t && t->isInit())
        checkCueBallInHand();
    else
        eventSign(BVEB::eChangeTableEdgeAndKiy, &BVVCueBall::onChangeTableEdgeAndKiy);
}

void BVVCueBall::onChangeTableEdgeAndKiy(const Common::BVEventPtr&)
{
    // Serves one waiting offer only; the next offer that comes too early subscribes again.
    eventUnsign(BVEB::eChangeTableEdgeAndKiy, &BVVCueBall::onChangeTableEdgeAndKiy);
    checkCueBallInHand();
}

void BVVCueBall::onDrawHitEnd(const Common::BVEventPtr&)
{
    // send clears m_isTurn, so the replay that follows a placement does not reopen it.
    if (m_isTurn)
        checkCueBallInHand();
}

void BVVCueBall::onGameEnd(const Common::BVEventPtr&)
{
    m_isTurn = false;
    m_turn = nullptr;
    m_isShow = false;
    hideBall();
}

std::string BVVCueBall::hintFor(BVPlacementMode mode, bool available) const
{
    if (mode == BVPlacementMode::None)
        return {};
    // A blocked spot takes precedence over the text that explains the area.
    if (!available)
        return localizable("billiards.game.place_taken", "Another ball is there: move the cue ball to a free spot");
    switch (mode) {
    case BVPlacementMode::D:
        return localizable("billiards.game.place_d", "Cue ball in hand: drag it inside the D and let go");
    case BVPlacementMode::Home:
        return localizable("billiards.game.place_home", "Cue ball in hand: place it behind the line");
    case BVPlacementMode::All:
        return localizable("billiards.game.place_all", "Cue ball in hand: place it anywhere on the table");
    case BVPlacementMode::None: break;
    }
    return {};
}

void BVVCueBall::hint(const std::string& text)
{
    if (auto s = m_status.lock())
        s->setHint(text);
}

// The area as drawn: the D's half disc on the baulk line (turned down the table upright), the end
// behind the head string; the whole table needs no mark.
void BVVCueBall::showArea()
{
    auto t = m_ballMovement.lock();
    if (!t || !m_area)
        return;
    const auto& m = m_marks;
    auto& tr = m_area->transform();
    tr.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    if (m.mode == BVPlacementMode::D) {
        const BVPoint2 c = m.portrait ? BVPoint2{m.y, m.x} : BVPoint2{m.x, m.y};
        // Converts the centre and a point one radius away, so the square's side is the D's
        // diameter in local units whatever the scale between the two spaces.
        const auto lc = t->toLocal(c), le = t->toLocal({c.x + m.d / 2, c.y});
        const float side = 2.0f * std::abs(le.x - lc.x);
        tr.setPivot({0.5f, 0.5f});
        tr.setSizeDelta({side, side});
        tr.setAnchoredPosition(lc);
        // The pivot is the middle of the baulk line, so the turn keeps the flat side on it.
        tr.setRotation(m.portrait ? -90.0f : 0.0f);
        if (m_areaImage)
            m_areaImage->setSprite(Views::Kit::sprite("billiards_area_d"));
        m_area->setActive(true);
        return;
    }
    if (m.mode == BVPlacementMode::Home) {
        // Sideways the end runs from the line to max.x, upright from min.y up to the line.
        const BVPoint2 a = m.portrait ? BVPoint2{m.min.x, m.min.y} : BVPoint2{m.x, m.min.y};
        const BVPoint2 b = m.portrait ? BVPoint2{m.max.x, m.x} : BVPoint2{m.max.x, m.max.y};
        const auto la = t->toLocal(a), lb = t->toLocal(b);
        tr.setPivot({0.0f, 0.0f});
        // Undoes the turn an upright D may have left on the same node.
        tr.setRotation(0.0f);
        tr.setSizeDelta({std::abs(lb.x - la.x), std::abs(lb.y - la.y)});
        tr.setAnchoredPosition({std::min(la.x, lb.x), std::min(la.y, lb.y)});
        if (m_areaImage)
            m_areaImage->setSprite(Views::Kit::sprite("billiards_area"));
        m_area->setActive(true);
        return;
    }
    m_area->setActive(false);
}

void BVVCueBall::checkCueBallInHand()
{
    auto t = m_ballMovement.lock();
    if (!t || !m_turn)
        return;
    const auto mode = placementMode(BVMBilliardsParam::handle() == "pool_9" ? "pool_9" : BVMBilliardsParam::handle(),
                                    m_turn->attrInt("cue_ball_in_hand"));
    // The turn carries no ball in hand, so nothing is shown and the offer stays stored.
    if (mode == BVPlacementMode::None)
        return;
    m_marks = BVPlacementMarks::make(mode, t->isPortrait(), t->tablePointMin(), t->tablePointMax(),
                                     t->tableWidthInScreenPx(), t->tableHeightInScreenPx(), t->radiusInScreenPoint());
    // Both m_marks and m_isShow must be set before showAt, which reads the mode and updates the
    // hint only while shown.
    m_isShow = true;
    m_isTouch = false;
    m_tracking = false;
    t->m_hideId = BVMBilliardsParam::idCueBall();
    showArea();
    // The start point passes through the same limits as a touch.
    showAt(m_marks.placeToPos(m_marks.start()));
    // Needed even after showAt, which writes the hint only when availability changes or the marker
    // has no sprite yet.
    hint(hintFor(mode, m_isAvailable));
}

void BVVCueBall::showAt(BVPoint2 p)
{
    auto t = m_ballMovement.lock();
    if (!t || !m_ball)
        return;
    // Kept in screen coordinates; send receives this point on release.
    m_at = p;
    const auto local = t->toLocal(p);
    // The ball's radius in local units, by the ratio of the drawn width to the real one; the
    // marker is made slightly wider than the ball's diameter.
    const float rho = t->localFrame().tableWidthInScreenPx() * BVMBilliardsParam::r() / BVMBilliardsParam::width();
    const float size = (m_marks.mode == BVPlacementMode::Home ? 2.05f : 2.1f) * rho;
    auto& tr = m_ball->transform();
    tr.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    tr.setPivot({0.5f, 0.5f});
    tr.setSizeDelta({size, size});
    tr.setAnchoredPosition(local);
    m_ball->setActive(true);
    const bool available = t->isAvailable(p.x, p.y, BVMBilliardsParam::idCueBall());
    if (available != m_isAvailable || !m_ballImage || m_ballImage->sprite() == nullptr) {
        m_isAvailable = available;
        if (m_ballImage)
            m_ballImage->setSprite(Views::Kit::sprite(available ? "billiards_marker" : "billiards_marker_blocked"));
        if (m_isShow)
            hint(hintFor(m_marks.mode, available));
    }
}

BVPoint2 BVVCueBall::placeToPos(BVPoint2 pos)
{
    const auto p = m_marks.placeToPos(pos);
    showAt(p);
    return p;
}

void BVVCueBall::hideBall()
{
    if (m_area)
        m_area->setActive(false);
    // During a placement the hint belongs to it and is left alone.
    if (!m_isShow)
        hint("");
    if (m_ball) {
        m_ball->setActive(false);
        m_ball->transform().setAnchoredPosition({-2000.0f, -2000.0f});
    }
}

void BVVCueBall::send(BVPoint2 screen)
{
    auto t = m_ballMovement.lock();
    if (!t || !m_isShow || !m_isAvailable)
        return;
    const float W = BVMBilliardsParam::width(), H = BVMBilliardsParam::height(), r = BVMBilliardsParam::r();
    // The limit is applied again in table units, after the conversion from the screen.
    const auto p = placementLimit(m_marks.mode, t->screenToServerPoint(screen.x, screen.y), W, H, r);
    // The state is cleared before the event goes out, so a repeated call stops at the m_isShow
    // check above.
    m_isShow = false;
    m_isTouch = false;
    m_isTurn = false;
    m_turn = nullptr;
    // The server's answer puts the ball on the table (the marker stands there until then).
    t->m_hideId = 0;
    hint("");
    if (m_area)
        m_area->setActive(false);
    eventSend(BVEB::eTurnSend, placementRecord(p.x, p.y));
    std::weak_ptr<Platform::BVNode> alive = node();
    BVVCueBall* self = this;
    // The marker outlives the send by 0.3. It then stays if a new placement has begun meanwhile,
    // and self is touched only if the node still exists.
    Platform::BVEngineTime::current()->invoke(alive, "hideBall", 0.3, [self, alive] {
        if (alive.lock() && !self->m_isShow)
            self->hideBall();
    });
}

void BVVCueBall::sceneUpdate()
{
    if (!m_isShow)
        return;
    auto t = m_ballMovement.lock();
    auto input = Platform::BVTouchInput::current();
    if (!t || !input)
        return;
    const auto n = t->node();
    const auto whole = n ? n->worldRect() : Platform::BVRect{};
    auto over = [&](Platform::BVVector2 p) {
        return p.x >= whole.x && p.x <= whole.x + whole.width && p.y >= whole.y && p.y <= whole.y + whole.height;
    };
    const auto& touches = input->touches();
    if (!touches.empty()) {
        // Only the first touch counts; further fingers are ignored.
        const auto& touch = touches.front();
        // A new touch (it may have gone down and up within this frame): it moves the marker only
        // when it began over the table, so a seat's or the window's button stays a button.
        if (!m_tracking && (touch.phase == Platform::BVTouchPhase::Began || touch.phase == Platform::BVTouchPhase::Ended)) {
            m_tracking = true;
            // Subtracting the delta gives where the touch was before this frame's movement. The
            // test is made once per touch, so a drag that starts outside the table never takes the
            // marker along.
            m_isTouch = over({touch.position.x - touch.deltaPosition.x, touch.position.y - touch.deltaPosition.y});
        }
        if (m_isTouch && (touch.phase == Platform::BVTouchPhase::Began || touch.phase == Platform::BVTouchPhase::Moved ||
                          touch.phase == Platform::BVTouchPhase::Ended))
            placeToPos({touch.position.x, touch.position.y});
        if (touch.phase == Platform::BVTouchPhase::Ended || touch.phase == Platform::BVTouchPhase::Canceled) {
            m_tracking = false;
            // Saved before m_isTouch is reset. The final position was applied just above, so
            // m_isAvailable already describes the release point; on a blocked spot the marker
            // stays for another try, and a cancelled touch sends nothing.
            const bool release = m_isTouch && touch.phase == Platform::BVTouchPhase::Ended;
            m_isTouch = false;
            if (release && m_isAvailable)
                send(m_at);
        }
        return;
    }
    m_tracking = false;
    // The touch vanished without an Ended or Canceled phase being seen, so it is treated as a
    // release at the last point shown.
    if (m_isTouch) {
        m_isTouch = false;
        if (m_isAvailable)
            send(m_at);
    }
}

} // namespace BV::Game::Billiards
