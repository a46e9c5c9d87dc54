/*
 * Shows the cue stick and the aim marks, sends the local player's stroke and animates strokes by
 * either side. An offer leads through offerShown to showSight, which places the stick and lets
 * raySet draw the line to the first ball or cushion. Aiming changes m_angle and strength changes
 * m_hit; hit() sends both and switches from aiming to the animation, which sceneUpdate advances
 * until hideAfter removes the stick. While m_isSight is set, sceneUpdate only handles the space
 * key, so it must be cleared before an animation can run. An offer that comes before the table is
 * ready waits for the table event.
 */
#include "games/billiards/views/BVVKiy.h"

#include "games/billiards/BVBilliardsAim.h"
#include "games/billiards/BVBilliardsStrength.h"
#include "games/billiards/BVBilliardsWire.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/BVMBilliardsPlace.h"
#include "games/billiards/views/BVVBallMovement.h"
#include "games/billiards/views/BVVHitStrength.h"

#include "core/BVEvent.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVInput.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Billiards {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int32_t kSpace = 32;

double now() { return Platform::BVEngineTime::current()->time(); }

void showNode(const Platform::BVNodePtr& n, bool on)
{
    // Changes the state only when it differs, since sceneUpdate calls this on every update while
    // the stick is hidden.
    if (n && n->activeSelf() != on)
        n->setActive(on);
}

// A segment from `a` to `b` in its parent's lower-left frame, `thick` across.
void segment(const Platform::BVNodePtr& n, Platform::BVVector2 a, Platform::BVVector2 b, float thick)
{
    if (!n)
        return;
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // The pivot is the middle of the left end, so the turn is about `a`. From (10, 10) to (13, 14)
    // the length is 5 and the rotation about 53 degrees.
    t.setPivot({0.0f, 0.5f});
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    t.setSizeDelta({std::max(0.5f, len), thick});
    t.setAnchoredPosition(a);
    t.setRotation(std::atan2(b.y - a.y, b.x - a.x) * 180.0f / kPi);
}

void centre(const Platform::BVNodePtr& n, Platform::BVVector2 p, float size)
{
    if (!n)
        return;
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.5f, 0.5f});
    t.setSizeDelta({std::max(0.5f, size), std::max(0.5f, size)});
    t.setAnchoredPosition(p);
}

} // namespace

void BVVKiy::onCreate()
{
    if (auto pair = std::dynamic_pointer_cast<BVStrengthPair>(context())) {
        m_strengthMin = pair->m_min;
        m_strengthMax = pair->m_max;
    }
    m_isShow = m_isSight = m_isMyHit = m_isMyKiyAnim = m_isOtherKiyAnim = m_isTurn = false;
    m_hit = 0;
    m_idCueBall = BVMBilliardsParam::idCueBall();
    strengthText("", m_strengthColour);
    showNode(m_kiy, false);
    showNode(m_ray, false);
    showNode(m_sight, false);
    showNode(m_ghost, false);
    eventSign(BVEB::eTurnOfferMy, &BVVKiy::onTurnOfferMy);
    eventSign(BVEB::eTurnMake, &BVVKiy::onTurnMake);
    eventSign(BVEB::eDrawHitEnd, &BVVKiy::onDrawHitEnd);
    eventSign(BVEB::eShowGame, &BVVKiy::onShowGame);
    eventSign(BVEB::eGameEnd, &BVVKiy::onGameEnd);
}

void BVVKiy::onRetire()
{
    eventUnsign(BVEB::eTurnOfferMy, &BVVKiy::onTurnOfferMy);
    eventUnsign(BVEB::eTurnMake, &BVVKiy::onTurnMake);
    eventUnsign(BVEB::eDrawHitEnd, &BVVKiy::onDrawHitEnd);
    eventUnsign(BVEB::eShowGame, &BVVKiy::onShowGame);
    eventUnsign(BVEB::eGameEnd, &BVVKiy::onGameEnd);
    // This event is signed only while an offer waits for the table, so retiring during that wait
    // must remove it too.
    eventUnsign(BVEB::eChangeTableEdgeAndKiy, &BVVKiy::onChangeTableEdgeAndKiy);
}

// ---- Offers and results

void BVVKiy::onTurnOfferMy(const Common::BVEventPtr& e)
{
    // The offer is stored before the checks below, so that onDrawHitEnd can show one that came
    // during a stroke.
    m_turn = e ? e->dataAs<Common::BVData>() : nullptr;
    m_isTurn = m_turn != nullptr;
    auto t = table();
    if (!m_turn || (t && t->isDrawHitAnKiy()))
        return;
    if (m_turn->attrInt("id") > 0) {
        // The ball's place on screen needs a table that is ready. Until then the offer waits for
        // the table event.
        if (t && t->isInit())
            offerShown(false);
        else
            eventSign(BVEB::eChangeTableEdgeAndKiy, &BVVKiy::onChangeTableEdgeAndKiy);
    }
}

void BVVKiy::offerShown(bool keepAngle)
{
    // Several events call this whether or not an offer is pending, so the check is made again
    // here.
    if (!m_isTurn || !m_turn || m_turn->attrInt("id") <= 0)
        return;
    m_ballOn = m_turn->attrInt("ball_on");
    m_idCueBall = m_turn->attrInt("id");
    // Unaimed, the cue points along the cue ball's id read as radians.
    showSight(keepAngle ? m_angle : static_cast<float>(m_idCueBall));
}

void BVVKiy::onDrawHitEnd(const Common::BVEventPtr&) { offerShown(false); }

void BVVKiy::onChangeTableEdgeAndKiy(const Common::BVEventPtr&)
{
    // The wait is for one event only; later table changes must not reset the player's aim through
    // this handler.
    eventUnsign(BVEB::eChangeTableEdgeAndKiy, &BVVKiy::onChangeTableEdgeAndKiy);
    offerShown(false);
}

// Coming back to the game keeps the angle already aimed, unlike a new offer or the end of a drawn
// stroke.
void BVVKiy::onShowGame(const Common::BVEventPtr&) { offerShown(true); }

void BVVKiy::onGameEnd(const Common::BVEventPtr&) { hideKiy(); }

void BVVKiy::onTurnMake(const Common::BVEventPtr& e)
{
    auto u = e ? e->dataAs<Common::BVData>() : nullptr;
    auto cue = u ? u->node("turn.cue") : nullptr;
    if (!cue)
        return;
    // The local stroke was already animated by hit(), so its result must not start a second
    // animation. The mark is cleared half a second later, and results that come before then are
    // ignored as well.
    if (m_isMyHit) {
        std::weak_ptr<Platform::BVNode> alive = node();
        BVVKiy* self = this;
        Platform::BVEngineTime::current()->invoke(alive, "isMyHitReset", 0.5, [self, alive] {
            if (alive.lock())
                self->m_isMyHit = false;
        });
        return;
    }
    // The text holds the angle in degrees and the velocity, split by a comma. Without a comma the
    // whole text is the angle and the velocity is 0.
    const std::string data = cue->attrStr("data").value_or("");
    const auto comma = data.find(',');
    const double degrees = toFloat(data.substr(0, comma));
    const double velocity = comma == std::string::npos ? 0 : toFloat(data.substr(comma + 1));
    m_hitLast = std::clamp(strengthOfVelocity(velocity), 0, 100);
    // The stroke's cue ball: the first ball of the timeline's first event.
    const std::string first = u->attrStr("turn.collision.data0").value_or("");
    const auto eq = first.find('=');
    // A text such as "12=3,7" gives ball 3. With no "=" or no positive number, the last known cue
    // ball is used.
    int32_t id = eq == std::string::npos ? 0 : toInt(first.substr(eq + 1, first.find(',', eq) - eq - 1));
    if (id <= 0)
        id = m_idCueBall;
    auto t = table();
    if (t)
        t->ballAnglesSet(id);
    // Without this, sceneUpdate would return before it reaches the animation.
    m_isShow = true;
    // The factor turns degrees into radians, 90 into about 1.5708.
    placeKiyNearBall(static_cast<float>(degrees * 0.017453292), id);
    showNode(m_ray, false);
    showNode(m_sight, false);
    showNode(m_ghost, false);
    m_isSight = false;
    m_isOtherKiyAnim = true;
    m_otherSentFull = false;
    m_timeStartHit = now();
    m_timeKiyAnim = timeKiyAnim(m_hitLast, false);
}

// ---- Aiming

void BVVKiy::showSight(float angle)
{
    m_isShow = true;
    // Must be set before raySet(), which hides the line and marks when no sight is active.
    m_isSight = true;
    if (auto t = table())
        t->ballAnglesSet(m_idCueBall);
    showKiy();
    showNode(m_ray, true);
    // Sets m_angle, from which raySet() then works out the line.
    placeKiyNearBall(angle, m_idCueBall);
    raySet();
}

void BVVKiy::showKiy()
{
    m_isShow = true;
    strengthText("", m_strengthColour);
    showNode(m_kiy, true);
}

void BVVKiy::hideKiy()
{
    m_isShow = false;
    m_isSight = false;
    // Ends a running animation too, so a game that ends in mid-stroke leaves nothing for
    // sceneUpdate to move.
    m_isMyKiyAnim = m_isOtherKiyAnim = false;
    showNode(m_kiy, false);
    showNode(m_ray, false);
    showNode(m_sight, false);
    showNode(m_ghost, false);
}

void BVVKiy::placeKiyNearBall(float angle, int32_t id)
{
    // The angle is kept even when the ball or the table is missing. The ray is left to the
    // callers, because the stick is not yet in place here.
    angleSet(angle, false);
    auto t = table();
    const auto* b = t ? t->ball(id) : nullptr;
    if (!b || !m_kiy)
        return;
    const auto p = t->localFrame().serverToScreenPoint(b->x, b->y);
    m_kiy->transform().setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    m_kiy->transform().setAnchoredPosition({p.x, p.y});
    // The stick's end stands m_x0 from the ball's centre plus 2 for each unit of strength: with
    // m_x0 at 10 and a strength of 30, that is 70.
    stickAt(m_x0 + 2.0f * static_cast<float>(m_hit));
}

// Takes the stick's distance from the ball at zero strength. The scene is redrawn only while
// aiming; otherwise the new distance serves the next placement.
void BVVKiy::setKiyZero(float px)
{
    m_x0 = px;
    if (m_isSight) {
        placeKiyNearBall(m_angle, m_idCueBall);
        raySet();
    }
}

void BVVKiy::stickAt(float x)
{
    if (!m_stick)
        return;
    auto& t = m_stick->transform();
    t.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.setPivot({0.0f, 0.5f});
    // The stick: a third of the table long, a little thinner than a ball.
    const float full = std::max(40.0f, 24.0f * m_x0), thick = std::max(3.0f, 0.7f * m_x0);
    // The full size is restored before measuring, or a stick once shortened could never grow back.
    // An m_x0 of 10 gives 240 by 7.
    t.setSizeDelta({full, thick});
    t.setAnchoredPosition({x, 0.0f});
    // Drawn back far or aimed at a near cushion, it stops at the table's own area rather than
    // lie over the column and the slider beside it: shortened, or gone while no part fits.
    auto table = m_ballMovement.lock();
    auto area = table ? table->node() : nullptr;
    if (!area)
        return;
    const auto r = area->worldRect();
    const auto c = m_stick->worldCorners();
    // Corners 0 and 1 are the end at the ball, and corner 0 to corner 3 runs along the stick, so
    // `world` is its length in world units.
    const float ux = c[3].x - c[0].x, uy = c[3].y - c[0].y, world = std::hypot(ux, uy);
    if (!(world > 0))
        return;
    // How far each long edge runs from the ball's end before it leaves the area.
    auto exit = [&](Platform::BVVector2 from) {
        // An end that already lies outside the area leaves no room, and the stick is hidden.
        if (from.x < r.x || from.x > r.x + r.width || from.y < r.y || from.y > r.y + r.height)
            return 0.0f;
        float run = world;
        // The room on this side is scaled to a distance along the stick: with 60 free, ux at 120
        // and a length of 240, the edge is met after 120.
        if (ux > 0)
            run = std::min(run, (r.x + r.width - from.x) / ux * world);
        if (ux < 0)
            run = std::min(run, (r.x - from.x) / ux * world);
        if (uy > 0)
            run = std::min(run, (r.y + r.height - from.y) / uy * world);
        if (uy < 0)
            run = std::min(run, (r.y - from.y) / uy * world);
        return std::max(run, 0.0f);
    };
    // The edge that leaves first decides. Dividing by the world length and multiplying by `full`
    // turns the run into the stick's own units.
    const float fits = std::min(exit(c[0]), exit(c[1])) / world * full;
    const bool shown = fits >= 1.0f;
    if (m_stick->activeSelf() != shown)
        m_stick->setActive(shown);
    // The pivot is at the ball's end, so only the far end is cut.
    if (shown && fits < full)
        t.setSizeDelta({fits, thick});
}

float BVVKiy::screenAngle(float angle) const
{
    auto t = table();
    // A portrait table is drawn a quarter turn round, so table angles are turned back by 90
    // degrees for the screen. angleToPos adds the same quarter turn the other way.
    return t && t->isPortrait() ? angle - kPi / 2 : angle;
}

void BVVKiy::angleSet(float angle, bool isRaySet)
{
    m_angle = normalizeAngle(angle);
    // The stick extends from its pivot, and the added 180 degrees puts it behind the ball: an aim
    // to the right, angle 0, lays it to the left.
    if (m_kiy)
        m_kiy->transform().setRotation(screenAngle(m_angle) * 180.0f / kPi + 180.0f);
    // Turned, the stick may meet another edge of the table.
    if (m_stick)
        stickAt(m_stick->transform().anchoredPosition().x);
    if (isRaySet)
        raySet();
}

BVPoint2 BVVKiy::cuePoint() const
{
    auto t = table();
    const auto* b = t ? t->ball(m_idCueBall) : nullptr;
    return b ? t->serverToScreenPoint(b->x, b->y) : BVPoint2{};
}

void BVVKiy::angleToPos(BVPoint2 posTo, bool isRaySet)
{
    const auto k = cuePoint();
    const float dx = posTo.x - k.x, dy = posTo.y - k.y;
    // A point exactly on the cue ball has no direction and gives angle 0.
    float a = dx == 0 && dy == 0 ? 0.0f : std::atan2(dy, dx);
    auto t = table();
    // Pointing straight up on a portrait screen gives 90 + 90 = 180 degrees on the table, which
    // screenAngle turns back into 90.
    if (t && t->isPortrait())
        a += kPi / 2;
    angleSet(a, isRaySet);
}

void BVVKiy::sightChange(float dif)
{
    auto t = table();
    if (!t)
        return;
    // The shared calculation below reads each ball's angles as seen from the cue ball, so they are
    // brought up to date first.
    t->ballAnglesSet(m_idCueBall);
    angleSet(Billiards::sightChange(t->balls(), m_angle, dif, m_idCueBall, BVMBilliardsParam::d()), true);
}

void BVVKiy::raySet()
{
    auto t = table();
    const auto* cue = t ? t->ball(m_idCueBall) : nullptr;
    // Nothing can be drawn without a ready table, a cue ball and an active sight, and marks from
    // an earlier aim must not remain.
    if (!t || !cue || !t->isInit() || !m_isSight) {
        showNode(m_ray, false);
        showNode(m_sight, false);
        showNode(m_ghost, false);
        return;
    }
    const float W = BVMBilliardsParam::width(), H = BVMBilliardsParam::height();
    const float d = BVMBilliardsParam::d(), r = BVMBilliardsParam::r();
    // Angles count with y upward while the table's y runs the other way, hence the minus: an aim
    // of 90 degrees gives dy = -1.
    const float dx = std::cos(m_angle), dy = -std::sin(m_angle);
    // The balls' intervals from where they stand now: a layout or a placement that came after
    // the sight was shown moved them (and a stale set met no ball where the ray crossed one).
    t->ballAnglesSet(m_idCueBall);
    const auto* target = t->ballDirection(m_angle, m_idCueBall);
    float run = 0;
    if (target) {
        // A ball's interval may run across zero. If it starts at 6.2 and the aim is 0.1, a full
        // turn is added, about 6.38, so that the two can be compared.
        const float a = m_angle < target->a ? m_angle + 2 * kPi : m_angle;
        run = distanceBitokCollision(*target, a, d);
    } else {
        // To the cushion the aim meets first.
        run = 1e9f;
        // The cue ball's centre stops one radius short of the cushion. With 100 left to that line
        // and dx at 0.5, the run is 200. Nearly parallel directions are skipped to avoid dividing
        // by almost zero.
        if (dx > 1e-6f)
            run = std::min(run, (W - r - cue->x) / dx);
        if (dx < -1e-6f)
            run = std::min(run, (r - cue->x) / dx);
        if (dy > 1e-6f)
            run = std::min(run, (H - r - cue->y) / dy);
        if (dy < -1e-6f)
            run = std::min(run, (r - cue->y) / dy);
        // A ball touching or slightly over the line would give a negative run and a ray pointing
        // backwards.
        run = std::max(run, 0.0f);
    }
    const auto& f = t->localFrame();
    const auto from = f.serverToScreenPoint(cue->x, cue->y);
    const auto to = f.serverToScreenPoint(cue->x + dx * run, cue->y + dy * run);
    // The ball's radius in pixels: a table drawn 1000 wide for a W of 2000 turns a radius of 20
    // into 10.
    const float rho = f.tableWidthInScreenPx() * r / W;
    showNode(m_ray, true);
    segment(m_ray, {from.x, from.y}, {to.x, to.y}, std::max(1.5f, rho * 0.18f));
    showNode(m_ghost, target != nullptr);
    showNode(m_sight, target != nullptr);
    if (!target) {
        // With no ball in the way the number returns to its plain colour, or it would keep that of
        // the last target.
        m_strengthColour = kStrengthPlain;
        strengthText(m_strength ? m_strength->text() : std::string(), m_strengthColour);
        return;
    }
    // The ghost has a ball's diameter and lies at the end of the ray, where the cue ball meets the
    // target.
    centre(m_ghost, {to.x, to.y}, 2.0f * rho);
    const auto tp = f.serverToScreenPoint(target->x, target->y);
    centre(m_sight, {tp.x, tp.y}, 2.6f * rho);
    // The sight's colour: the ball on (snooker), a ball of my group (pool), else white.
    const auto look = sightLook(*target);
    if (m_sightImage)
        m_sightImage->setColor({look.sight.r, look.sight.g, look.sight.b, look.sight.a});
    // The strength keeps its number; its colour says what the sight says.
    m_strengthColour = {look.label.r, look.label.g, look.label.b, look.label.a};
    strengthText(m_strength ? m_strength->text() : std::string(), m_strengthColour);
}

BVVKiy::SightLook BVVKiy::sightLook(const BVVBall& target) const
{
    SightLook look;
    if (BVMBilliardsParam::isGameSnooker()) {
        look.sight = snookerSightColor(target.color, m_ballOn);
        // The label takes the sight's colour at 40 percent of its brightness, fully opaque.
        look.label = {0.4f * look.sight.r, 0.4f * look.sight.g, 0.4f * look.sight.b, 1.0f};
    } else if (BVMBilliardsParam::isGamePool8()) {
        auto t = table();
        auto m = t ? t->m_billiards.lock() : nullptr;
        // Null when there is no model or no own place of this type. Every target then counts as
        // legal.
        auto* my = m ? dynamic_cast<BVMBilliardsPlace*>(m->placeMy().get()) : nullptr;
        const bool legal = !my || poolTargetLegal(target.id, my->isSolids(), my->isStripes(), my->ballsCount());
        look.sight = legal ? BVColor{1, 1, 1, 1} : BVColor{0.75f, 0.6f, 0.75f, 0.26f};
        // An illegal aim's grey is darkened a little so the number still reads on its plate.
        const auto& grey = Views::Style::hintOnField;
        look.label = legal ? BVColor{0.0f, 0.05f, 0.22f, 1.0f} : BVColor{grey.r, grey.g, grey.b, 1.0f};
    } else {
        look.label = {kStrengthPlain.r, kStrengthPlain.g, kStrengthPlain.b, kStrengthPlain.a};
    }
    return look;
}

// ---- Strength and stroke

void BVVKiy::strengthText(const std::string& text, Platform::BVColor colour)
{
    // The plate shows only with a number on it.
    if (m_strengthPlate)
        m_strengthPlate->setActive(!text.empty());
    if (!m_strength)
        return;
    m_strength->setText(text);
    m_strength->setColor(colour);
}

void BVVKiy::strengthSet(int32_t hit)
{
    // Without a turn the slider and the space key cannot move the stick.
    if (!m_isTurn)
        return;
    m_hit = std::clamp(hit, 0, 100);
    // A strength of 5 or less leaves the text empty, which also hides the plate; 6 is the first
    // number shown.
    strengthText(m_hit > 5 ? std::to_string(m_hit) : std::string(), m_strengthColour);
    stickAt(m_x0 + 2.0f * static_cast<float>(m_hit));
    eventSend(BVEB::eStrengthSet, std::make_shared<BVStrengthValue>(m_hit));
}

// Makes no check of its own: the slider's handlers and the space key test the turn and the minimum
// first.
void BVVKiy::hit()
{
    // The strength is kept for the record and the animation before m_hit is cleared, so the next
    // offer starts with the stick at its zero distance.
    m_hitLast = m_hit;
    m_hit = 0;
    m_spaceDown = false;
    // Set before the send, so that onTurnMake knows the stroke as the local one even if the result
    // comes at once.
    m_isMyHit = true;
    eventSend(BVEB::eTurnSend, strokeRecord(m_idCueBall, m_hitLast, m_angle));
    m_isTurn = false;
    m_turn = nullptr;
    m_isMyKiyAnim = true;
    m_isSight = false;
    showNode(m_ray, false);
    showNode(m_sight, false);
    showNode(m_ghost, false);
    m_timeStartHit = now();
    m_timeKiyAnim = timeKiyAnim(m_hitLast, true);
    std::weak_ptr<Platform::BVNode> alive = node();
    BVVKiy* self = this;
    // The number stays readable for 1.2 s after the stroke.
    Platform::BVEngineTime::current()->invoke(alive, "hideStrengthText", 1.2, [self, alive] {
        if (alive.lock())
            self->strengthText("", self->m_strengthColour);
    });
}

void BVVKiy::hideAfter(double seconds)
{
    std::weak_ptr<Platform::BVNode> alive = node();
    BVVKiy* self = this;
    Platform::BVEngineTime::current()->invoke(alive, "hideKiy", seconds, [self, alive] {
        // The flags are checked when the delay ends, so a new offer or stroke begun meanwhile
        // keeps its stick.
        if (alive.lock() && !self->m_isSight && !self->m_isMyKiyAnim && !self->m_isOtherKiyAnim)
            self->hideKiy();
    });
}

void BVVKiy::sceneUpdate()
{
    if (!m_isShow) {
        showNode(m_kiy, false);
        return;
    }
    // The stick stands back 2 pixels a unit of strength.
    const float unit = 1.0f;
    if (m_isSight) {
        auto* scene = node() ? node()->scene() : nullptr;
        if (scene) {
            auto& in = scene->input();
            if (in.getKeyDown(kSpace))
                m_spaceDownStart = now();
            // Strength starts to build only after the key has been held for 0.3 s; a shorter press
            // does nothing.
            if (in.getKey(kSpace) && now() - m_spaceDownStart > 0.3)
                m_spaceDown = true;
            if (m_spaceDown && m_isTurn && in.getKey(kSpace)) {
                // One unit is added per update, up to the maximum. Through a slider with a minimum
                // of 6, the first step from 0 snaps to 5 and the next gives 6.
                const int32_t next = std::min(m_hit + 1, m_strengthMax);
                // Through the slider where it shows: its value change sets the strength.
                auto slider = m_slider.lock();
                auto sliderNode = slider && slider->m_slider ? slider->m_slider->node() : nullptr;
                if (sliderNode && sliderNode->activeInHierarchy())
                    slider->m_slider->setValue(static_cast<float>(next));
                else
                    strengthSet(next);
            }
            if (in.getKeyUp(kSpace)) {
                // A start far in the future keeps the hold test false until the next press sets a
                // real time.
                m_spaceDownStart = 1e9;
                // Decided before the charge mark is cleared. Letting go below the minimum does not
                // strike, and the strength reached so far remains.
                const bool strike = m_spaceDown && m_isTurn && m_hit >= m_strengthMin;
                m_spaceDown = false;
                if (strike)
                    hit();
            }
        }
        return;
    }
    const double t = now() - m_timeStartHit;
    auto forward = [&](double since) {
        // The part of the way covered grows ever faster. At strength 50 the pull is 100, so after
        // 0.1 s it is (5 + 12) / 100 and the stick still stands 83 back. The lower bound of 1
        // avoids dividing by zero at strength 0.
        const double pull = 2.0 * std::max(m_hitLast, 1);
        const double f = std::min((50 * since + 1200 * since * since) / pull, 1.0);
        stickAt(static_cast<float>((1 - f) * 2.0 * m_hitLast * unit) + m_x0);
    };
    if (m_isMyKiyAnim) {
        // The local stick was already drawn back while the strength was chosen, so it moves
        // forward at once.
        forward(t);
        if (t > m_timeKiyAnim) {
            m_isMyKiyAnim = false;
            hideAfter(0.15);
        }
    } else if (m_isOtherKiyAnim) {
        if (t < m_timeKiyBackAnim) {
            // Another player's stick is first drawn back evenly. Halfway through at strength 40 it
            // stands 40 back and the value sent is about 20.
            stickAt(m_x0 + static_cast<float>(t / m_timeKiyBackAnim) * 2.0f * static_cast<float>(m_hitLast) * unit);
            eventSend(BVEB::eStrengthSetOther,
                      std::make_shared<BVStrengthValue>(strengthRound(t / m_timeKiyBackAnim * m_hitLast)));
        } else {
            // Updates rarely fall on the exact end of the draw, so the full strength is sent once
            // when the stick turns forward.
            if (!m_otherSentFull) {
                m_otherSentFull = true;
                eventSend(BVEB::eStrengthSetOther, std::make_shared<BVStrengthValue>(m_hitLast));
            }
            // The forward movement counts its time from the end of the draw.
            forward(t - m_timeKiyBackAnim);
        }
        // Here the time counts from the start, so the limit covers the draw back as well as the
        // stroke.
        if (t > m_timeKiyAnim) {
            m_isOtherKiyAnim = false;
            eventSend(BVEB::eStrengthSetOther, std::make_shared<BVStrengthValue>(m_hitLast));
            hideAfter(0.15);
        }
    }
}

} // namespace BV::Game::Billiards
