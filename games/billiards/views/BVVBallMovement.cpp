/*
 * Runs the table view: it lays the table out inside its node, builds a node per ball, and moves
 * those nodes to wherever the replay says the balls are. Bus events feed the replay with a layout
 * or a shot result, and sceneUpdate() then fits the table, starts a due shot, advances the replay
 * and redraws, in that order. m_startAt links the two sides: onTurnMake() sets it to the moment
 * the cue's stroke ends, and drawHit() clears it. fit() must succeed once before drawBalls() shows
 * anything, since it fills the two frames that turn table units into positions.
 */
#include "games/billiards/views/BVVBallMovement.h"

#include "games/billiards/BVBilliardsAim.h"
#include "games/billiards/BVBilliardsWire.h"
#include "games/billiards/BVEB.h"
#include "games/billiards/BVMBilliards.h"
#include "games/billiards/views/BVVKiy.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/framework/IBVGameHost.h"
#include "platform/engine/BVEngineTime.h"
#include "ui/media/sound/ISounds.h"
#include "ui/style/BVVKit.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Billiards {

namespace Kit = Views::Kit;
using Platform::BVNodePtr;
using Platform::BVVector2;

namespace {

// The one clock for m_startAt and for the replay's start() and update(); these times are compared
// with each other, so they must not come from different clocks.
double now() { return Platform::BVEngineTime::current()->time(); }

// A node's rectangle from its parent's lower-left corner.
void rect(const BVNodePtr& n, float x, float y, float w, float h)
{
    // A null node is skipped, so fit() can pass template nodes without testing each one.
    if (!n)
        return;
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.0f, 0.0f});
    // The floor of half a unit keeps the size positive when the computed width or height is zero
    // or negative.
    t.setSizeDelta({std::max(0.5f, w), std::max(0.5f, h)});
    t.setAnchoredPosition({x, y});
}

// A node centred on a point of its parent's lower-left frame.
void centre(const BVNodePtr& n, float x, float y, float size)
{
    if (!n)
        return;
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.5f, 0.5f});
    t.setSizeDelta({std::max(0.5f, size), std::max(0.5f, size)});
    t.setAnchoredPosition({x, y});
}

} // namespace

// Maps a ball's id to its colour and tint. In snooker 1 to 15 are reds and 16 to 21 index the
// table of colours, so id 18 takes colours[2], brown. In pool 9 to 15 reuse the tints of 1 to 7
// with the stripe set, so id 9 takes pool[0], as id 1 does. Any other id, the cue ball's included,
// gives white.
BVBallLook ballLook(int32_t id, bool snooker)
{
    using C = BVVBall::Color;
    BVBallLook look;
    if (snooker) {
        struct Row {
            C color;
            Platform::BVColor tint;
        };
        static const Row colours[] = {
            {C::Yellow, {0.96f, 0.85f, 0.18f, 1}}, {C::Green, {0.10f, 0.55f, 0.22f, 1}},
            {C::Brown, {0.50f, 0.30f, 0.12f, 1}},  {C::Blue, {0.12f, 0.36f, 0.85f, 1}},
            {C::Pink, {0.96f, 0.55f, 0.70f, 1}},   {C::Black, {0.08f, 0.08f, 0.09f, 1}},
        };
        if (id >= 1 && id <= 15)
            return {C::Red, {0.80f, 0.10f, 0.12f, 1}, false};
        if (id >= 16 && id <= 21)
            return {colours[id - 16].color, colours[id - 16].tint, false};
        return {C::White, {0.97f, 0.96f, 0.92f, 1}, false};
    }
    static const Platform::BVColor pool[] = {
        {0.96f, 0.80f, 0.10f, 1}, {0.10f, 0.25f, 0.75f, 1}, {0.82f, 0.12f, 0.12f, 1}, {0.40f, 0.16f, 0.55f, 1},
        {0.95f, 0.45f, 0.08f, 1}, {0.08f, 0.50f, 0.22f, 1}, {0.50f, 0.10f, 0.12f, 1},
    };
    if (id == 8)
        return {C::Black, {0.08f, 0.08f, 0.09f, 1}, false};
    // Color::None marks pool balls that have no named colour here; the tint alone tells them
    // apart.
    if (id >= 1 && id <= 7)
        return {C::None, pool[id - 1], false};
    if (id >= 9 && id <= 15)
        return {C::None, pool[id - 9], true};
    return {C::White, {0.97f, 0.96f, 0.92f, 1}, false};
}

void BVVBallMovement::onCreate()
{
    m_billiards = std::dynamic_pointer_cast<BVMBilliards>(context());
    const bool snooker = BVMBilliardsParam::isGameSnooker();
    // Snooker has 15 reds, 6 colours and the cue ball; pool has 15 numbered balls and the cue
    // ball.
    const int32_t count = snooker ? 22 : 16;
    m_replay = std::make_shared<BVBilliardsReplay>(count, BVMBilliardsParam::width(), BVMBilliardsParam::height(),
                                                   BVMBilliardsParam::d(), snooker);
    m_replay->create();
    for (auto& b : m_replay->m_balls)
        b.color = ballLook(b.id, snooker).color;
    // The replay's callbacks hold a plain pointer to this view, so each first checks through the
    // weak node that the node still exists.
    std::weak_ptr<Platform::BVNode> alive = node();
    BVVBallMovement* self = this;
    m_replay->m_onSound = [self, alive](BVBilliardsSound s, float volume) {
        if (alive.lock())
            self->playSound(s, volume);
    };
    m_replay->m_onEnd = [self, alive] {
        if (alive.lock())
            self->eventSend(BVEB::eDrawHitEnd);
    };
    // Has to follow the replay's creation, because it makes one node for each entry of m_balls.
    makeBalls();
    // Snooker's cloth is green, pool's blue.
    if (auto cloth = m_cloth ? m_cloth->component<Platform::BVImageGraphic>() : nullptr)
        cloth->setColor(snooker ? Platform::BVColor{0.10f, 0.45f, 0.22f, 1.0f} : Platform::BVColor{0.08f, 0.33f, 0.55f, 1.0f});
    // Clearing the flag makes the next fit() lay everything out again, even if the node's
    // rectangle has not changed.
    m_isInitShadowAndKiy = false;
    m_lastRect = {};
    eventSign(BVEB::eBoardData, &BVVBallMovement::onBoardData);
    eventSign(BVEB::eTurnMake, &BVVBallMovement::onTurnMake);
}

void BVVBallMovement::onRetire()
{
    eventUnsign(BVEB::eBoardData, &BVVBallMovement::onBoardData);
    eventUnsign(BVEB::eTurnMake, &BVVBallMovement::onTurnMake);
    // Drops a shot still waiting for the cue's stroke, so it cannot start after the view is
    // retired.
    m_startAt = -1.0;
}

// Rebuilds the ball nodes in the order of m_balls, because drawBalls() pairs the two lists by
// index. Old nodes are destroyed first, so a repeated call leaves no duplicates.
void BVVBallMovement::makeBalls()
{
    for (auto& n : m_ballNodes)
        if (n)
            n->destroy();
    m_ballNodes.clear();
    if (!m_ballLayer || !m_replay)
        return;
    const bool snooker = BVMBilliardsParam::isGameSnooker();
    for (const auto& b : m_replay->m_balls) {
        auto n = Kit::part(m_ballLayer, "Ball" + std::to_string(b.id));
        const auto look = ballLook(b.id, snooker);
        // A striped ball is a white ball with a tinted band laid over it; a solid one takes the
        // tint itself. Raycasts are off so that balls do not catch presses meant for the table.
        Kit::image(n, "billiards_ball", look.stripe ? Platform::BVColor{0.97f, 0.96f, 0.92f, 1} : look.tint)
            ->setRaycastTarget(false);
        if (look.stripe) {
            auto band = Kit::part(n, "Band");
            Kit::fill(band);
            Kit::image(band, "billiards_ball_band", look.tint)->setRaycastTarget(false);
        }
        // Hidden until drawBalls() has a position for it.
        n->setActive(false);
        m_ballNodes.push_back(n);
    }
}

std::vector<BVVBall>& BVVBallMovement::balls()
{
    // Without a replay the caller still gets a valid reference, to the member list kept for this
    // purpose.
    return m_replay ? m_replay->m_balls : m_noBalls;
}

// Ids start at 1 and the list at 0, so id 1 is the first entry. An id out of range gives null. The
// pointer leads into the replay's own list, so it must not be kept after that list is replaced.
const BVVBall* BVVBallMovement::ball(int32_t id) const
{
    if (!m_replay || id < 1 || id > static_cast<int32_t>(m_replay->m_balls.size()))
        return nullptr;
    return &m_replay->m_balls[static_cast<size_t>(id - 1)];
}

void BVVBallMovement::onBoardData(const Common::BVEventPtr& e)
{
    auto board = e ? e->dataAs<Common::BVData>() : nullptr;
    if (auto data = board ? board->attrStr("data") : std::nullopt)
        placeBalls(*data);
}

void BVVBallMovement::placeBalls(const std::string& data)
{
    if (m_replay)
        m_replay->placeBalls(data);
    // Redraws at once, so the new layout does not wait for the next frame.
    drawBalls();
}

void BVVBallMovement::placeBall(int32_t id, float x, float y, float z)
{
    if (m_replay)
        m_replay->placeBall(id, x, y, z);
    drawBalls();
}

void BVVBallMovement::onTurnMake(const Common::BVEventPtr& e)
{
    auto u = e ? e->dataAs<Common::BVData>() : nullptr;
    auto turn = u ? u->node("turn") : nullptr;
    if (!turn || !m_replay)
        return;
    if (auto collision = turn->node("collision")) {
        auto fault = collision->node("fault");
        std::optional<std::string> spotting;
        // The spotting node is a sibling of the turn, not a child, so it is read from the event's
        // root data.
        if (auto s = u->node("spotting"))
            spotting = s->attrStr("colors");
        // With no fault node the replay receives reason 0 and no fault data.
        m_replay->setResult(joinCollision(collision), fault ? toInt(fault->attrStr("reason").value_or("")) : 0,
                            fault ? fault->attrStr("data") : std::nullopt, spotting);
        double delay = 0;
        if (auto cue = turn->node("cue")) {
            auto kiy = m_kiy.lock();
            if (kiy && kiy->m_isMyHit) {
                // My own stroke is already under way, so only its remainder is waited for: begun
                // at 10.0 and lasting 0.5, at 10.2 it leaves 0.3. A stroke already over gives 0.
                delay = std::max(0.0, kiy->m_timeStartHit + kiy->m_timeKiyAnim - now());
            } else {
                // For a stroke not made here the wait is the full stroke time, worked out from the
                // velocity after the first comma of the cue's data. Without a comma the velocity
                // counts as 0.
                const std::string data = cue->attrStr("data").value_or("");
                const auto comma = data.find(',');
                const double velocity = comma == std::string::npos ? 0 : toFloat(data.substr(comma + 1));
                delay = timeKiyAnim(strengthOfVelocity(velocity), false);
            }
        }
        m_startAt = now() + delay;
        m_replay->m_isDrawHitAnKiy = true;
        eventSend(BVEB::eDrawHitStart);
        // With nothing to wait for the shot starts here, after eDrawHitStart has gone out;
        // otherwise sceneUpdate() starts it when the time comes.
        if (delay <= 0)
            drawHit();
    }
    if (auto cueBall = turn->node("cue_ball")) {
        const std::string data = cueBall->attrStr("data").value_or("");
        // Expects "id,x,y". For "1,30.5,40" the commas are at 1 and 6, giving id 1, x 30.5 and y
        // 40. If the first comma is missing b becomes npos too, so the one test below covers both.
        const auto a = data.find(','), b = a == std::string::npos ? a : data.find(',', a + 1);
        if (b == std::string::npos)
            logErr("billiards: unreadable cue ball \"" + data.substr(0, 80) + "\"");
        else
            placeBall(toInt(data.substr(0, a)), static_cast<float>(toFloat(data.substr(a + 1, b - a - 1))),
                      static_cast<float>(toFloat(data.substr(b + 1))), 0);
    }
}

void BVVBallMovement::drawHit()
{
    // Cleared first, so that sceneUpdate() does not start the same shot again on the next frame.
    m_startAt = -1.0;
    if (!m_replay)
        return;
    m_replay->start(now());
    eventSend(BVEB::eBallMoveStart);
}

void BVVBallMovement::playSound(BVBilliardsSound sound, float volume)
{
    auto host = IBVGameHost::current();
    auto sounds = host ? host->sounds() : nullptr;
    if (!sounds)
        return;
    switch (sound) {
    case BVBilliardsSound::KeyKick: sounds->playBilliardKeyKick(0, volume); break;
    case BVBilliardsSound::BoardKick: sounds->playBilliardBoardKick(0, volume); break;
    case BVBilliardsSound::BallBallSoft: sounds->playBilliardBallBallSoft(0, volume); break;
    case BVBilliardsSound::BallBallSlow: sounds->playBilliardBallBallSlow(0, volume); break;
    case BVBilliardsSound::BallBallLob: sounds->playBilliardBallBallLob(0, volume); break;
    case BVBilliardsSound::Loose: sounds->playBilliardLoose(0, volume); break;
    }
}

// ---- Geometry

Platform::BVVector2 BVVBallMovement::toLocal(BVPoint2 screen) const
{
    auto n = node();
    if (!n)
        return {screen.x, screen.y};
    const auto r = n->worldRect();
    const auto s = n->lossyScale();
    // The inverse of toScreen(): with the node at x 100 and scale 2, screen x 300 becomes local
    // 100. A scale that is not positive counts as 1, which avoids dividing by zero.
    return {(screen.x - r.x) / (s.x > 0 ? s.x : 1.0f), (screen.y - r.y) / (s.y > 0 ? s.y : 1.0f)};
}

BVPoint2 BVVBallMovement::toScreen(Platform::BVVector2 local) const
{
    auto n = node();
    if (!n)
        return {local.x, local.y};
    const auto r = n->worldRect();
    const auto s = n->lossyScale();
    return {r.x + local.x * s.x, r.y + local.y * s.y};
}

float BVVBallMovement::radiusInScreenPoint() const
{
    const float W = BVMBilliardsParam::width();
    // Until the first fit() there is no frame to measure, so a fixed radius stands in.
    if (!m_isInitShadowAndKiy || W <= 0)
        return 5.0f;
    return tableWidthInScreenPx() * BVMBilliardsParam::r() / W;
}

bool BVVBallMovement::isAvailable(float sx, float sy, int32_t idBitok) const
{
    std::vector<BVBallSpot> spots;
    if (m_replay)
        for (const auto& b : m_replay->m_balls)
            spots.push_back({b.id, b.x, b.y, b.m_isGame});
    const auto p = screenToServerPoint(sx, sy);
    // The namespace must be written out, because the member of the same name would hide the free
    // function; the same holds for the two methods below. The point is already in table units
    // here, like the spots and the diameter.
    return Billiards::isAvailable(spots, p.x, p.y, idBitok, BVMBilliardsParam::d());
}

void BVVBallMovement::ballAnglesSet(int32_t idCueBall)
{
    if (m_replay)
        Billiards::ballAnglesSet(m_replay->m_balls, idCueBall, BVMBilliardsParam::d());
}

const BVVBall* BVVBallMovement::ballDirection(float angle, int32_t idCueBall) const
{
    return m_replay ? Billiards::ballDirection(m_replay->m_balls, angle, idCueBall, BVMBilliardsParam::d()) : nullptr;
}

// ---- Each frame

void BVVBallMovement::sceneUpdate()
{
    // Comes first, so that everything later in the frame uses the current geometry.
    fit();
    if (m_startAt >= 0 && now() >= m_startAt)
        drawHit();
    // The update is skipped only while a start is pending and the replay reports neither drawing
    // nor showing.
    if (m_replay && (m_replay->isDrawHit() || m_replay->isShowing() || m_startAt < 0))
        m_replay->update(now());
    drawBalls();
}

void BVVBallMovement::fit()
{
    auto n = node();
    const float W = BVMBilliardsParam::width(), H = BVMBilliardsParam::height();
    if (!n || W <= 0 || H <= 0)
        return;
    const auto world = n->worldRect();
    // The layout is redone only when the node's world rectangle moves or changes size, so on most
    // frames this is where the work ends.
    if (m_isInitShadowAndKiy && world.x == m_lastRect.x && world.y == m_lastRect.y &&
        world.width == m_lastRect.width && world.height == m_lastRect.height)
        return;
    m_lastRect = world;
    const auto local = n->localRect();
    const float rw = local.width, rh = local.height;
    // A node without a usable size is not laid out. Before the first layout the flag stays false,
    // so the next frame tries again.
    if (rw <= 1 || rh <= 1)
        return;
    // The long side runs across the place or down it, whichever draws the table larger.
    const float longSide = W + 2 * kRail, shortSide = H + 2 * kRail;
    // With W 180, H 90 and a place of 396 by 216, the sides with cushions are 198 and 108. Across
    // gives a scale of 2 and down about 1.09, so the table lies across, with a cloth of 360 by 180
    // at 18, 18. A tie also goes to across.
    const float across = std::min(rw / longSide, rh / shortSide), down = std::min(rw / shortSide, rh / longSide);
    const bool portrait = down > across;
    const float k = portrait ? down : across;
    const float cw = (portrait ? H : W) * k, ch = (portrait ? W : H) * k;
    const float cx = (rw - cw) / 2, cy = (rh - ch) / 2;
    const float rail = kRail * k;
    rect(m_rail, cx - rail, cy - rail, cw + 2 * rail, ch + 2 * rail);
    rect(m_cloth, cx, cy, cw, ch);
    if (m_shadow)
        rect(m_shadow, cx - rail - 3, cy - rail - 5, cw + 2 * rail + 6, ch + 2 * rail + 6);
    rect(m_ballLayer, 0, 0, rw, rh);
    for (auto& l : m_layers)
        rect(l, 0, 0, rw, rh);
    // The same table in two frames: m_local in the node's units places the child nodes, while
    // m_frame in screen points answers the cue and the input.
    m_local = BVBilliardsFrame{{cx, cy}, {cx + cw, cy + ch}, portrait, W, H};
    const auto lo = toScreen({cx, cy}), hi = toScreen({cx + cw, cy + ch});
    m_frame = BVBilliardsFrame{lo, hi, portrait, W, H};
    const float d = BVMBilliardsParam::d() * k;
    // The pockets in table units, in the order of m_pockets. Entries 1 and 4 are the middles of
    // the long sides and are drawn slightly smaller than the corners.
    const BVPoint2 at[6] = {{0, 0}, {W / 2, 0}, {W, 0}, {W, H}, {W / 2, H}, {0, H}};
    for (size_t i = 0; i < m_pockets.size(); ++i) {
        auto p = m_local.serverToScreenPoint(at[i].x, at[i].y);
        centre(m_pockets[i], p.x, p.y, d * (i == 1 || i == 4 ? 1.7f : 1.9f));
    }
    if (auto kiy = m_kiy.lock())
        kiy->setKiyZero(BVMBilliardsParam::r() * k);
    // Set before the event goes out, so that a listener asking isInit() or radiusInScreenPoint()
    // already gets the new geometry.
    m_isInitShadowAndKiy = true;
    eventSend(BVEB::eChangeTableEdgeAndKiy);
}

void BVVBallMovement::drawBalls()
{
    if (!m_replay || !m_isInitShadowAndKiy)
        return;
    const float W = BVMBilliardsParam::width(), H = BVMBilliardsParam::height(), d = BVMBilliardsParam::d();
    const float size = m_local.tableWidthInScreenPx() * d / W;
    // Bounded by both lists, so a difference in their lengths cannot read past either.
    for (size_t i = 0; i < m_ballNodes.size() && i < m_replay->m_balls.size(); ++i) {
        const auto& b = m_replay->m_balls[i];
        auto& n = m_ballNodes[i];
        // A ball off the cloth (the pool cue ball in hand) waits out of sight.
        const bool onTable = b.x > -d && b.x < W + d && b.y > -d && b.y < H + d;
        const bool shown = b.active && b.m_isGame && onTable && b.id != m_hideId;
        if (n->activeSelf() != shown)
            n->setActive(shown);
        if (!shown)
            continue;
        const auto p = m_local.serverToScreenPoint(b.x, b.y);
        // Sinking into a pocket, the ball grows smaller.
        const float sink = std::clamp(1.0f + b.z * 2.0f, 0.3f, 1.0f);
        // A z of -0.2 draws the ball at 0.6 of its size; from -0.35 down it stays at 0.3, and a z
        // above 0 does not enlarge it.
        centre(n, p.x, p.y, size * sink);
    }
}

} // namespace BV::Game::Billiards
