/*
 * Turns pointer events into changes of the cue's angle and strength. The cue and the table are
 * held weakly and locked in each handler that needs them, so events that come after they are gone
 * do nothing. In both table classes onBeginDrag() sets m_isDrag, without which onDrag() ignores
 * the moves. BVVAngleTable turns the cue step by step from the last point, while
 * BVVAngleTableForWeb measures the pull from the press and strikes in onEndDrag().
 */
#include "games/billiards/views/BVVAngleTable.h"

#include "games/billiards/BVBilliardsAim.h"
#include "games/billiards/views/BVVBallMovement.h"
#include "games/billiards/views/BVVKiy.h"

#include "platform/engine/BVEngineTime.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Billiards {

namespace {
double now() { return Platform::BVEngineTime::current()->unscaledTime(); }
BVPoint2 at(const Platform::BVPointerEvent& e) { return {e.position.x, e.position.y}; }
} // namespace

void BVVAngleTable::onPointerDown(const Platform::BVPointerEvent&)
{
    // The gap is taken before m_timeDown is overwritten; the other order would give about zero.
    m_timeDownBetween = now() - m_timeDown;
    m_timeDown = now();
    m_isDown = true;
}

void BVVAngleTable::onPointerUp(const Platform::BVPointerEvent& e)
{
    m_isDown = false;
    m_timeUpBetween = now() - m_timeUp;
    m_timeUp = now();
    auto kiy = m_kiy.lock();
    auto table = m_ballMovement.lock();
    if (!kiy || !table || !kiy->isSight() || m_isDrag)
        return;
    // A tap inside the table's width aims at the point.
    if (m_timeUp - m_timeDown < kTap) {
        // The corners' order on screen is not assumed. Only x is tested, so a tap above or below
        // the table still aims.
        const float x0 = std::min(table->tablePointMin().x, table->tablePointMax().x);
        const float x1 = std::max(table->tablePointMin().x, table->tablePointMax().x);
        if (e.position.x >= x0 && e.position.x <= x1)
            kiy->angleToPos(at(e), true);
    }
}

void BVVAngleTable::onBeginDrag(const Platform::BVPointerEvent& e)
{
    auto kiy = m_kiy.lock();
    auto table = m_ballMovement.lock();
    m_pos = at(e);
    if (!kiy || !table || !kiy->isSight())
        return;
    const float left = std::min(table->tablePointMin().x, table->tablePointMax().x);
    // A drag that starts left of the table never sets m_isDrag, so its later moves are ignored
    // too.
    if (e.position.x < left)
        return;
    m_isDrag = true;
    // With the press time at zero the release measures far longer than kTap, so it is no tap even
    // if onEndDrag() has already cleared m_isDrag.
    m_timeDown = 0;
    m_angleKiy = kiy->angle();
}

void BVVAngleTable::onDrag(const Platform::BVPointerEvent& e)
{
    auto kiy = m_kiy.lock();
    if (!m_isDrag || !kiy || !kiy->isSight())
        return;
    const auto q = at(e);
    if (auto turn = dragTurn(kiy->cuePoint(), m_pos, q)) {
        kiy->angleSet(m_angleKiy + *turn, true);
        // Read back from the cue, so the next step adds to the angle it really holds.
        m_angleKiy = kiy->angle();
    }
    m_pos = q;
}

void BVVAngleTable::onEndDrag(const Platform::BVPointerEvent&) { m_isDrag = false; }

void BVVAngleTable::onPointerMove(const Platform::BVPointerEvent& e)
{
    // A mouse over the table with no button held aims where it points.
    auto kiy = m_kiy.lock();
    if (m_isDown || m_isDrag || !kiy || !kiy->isSight())
        return;
    // m_pos stays put on a skipped move, so slow moves add up: three of 0.4 pixels along one axis
    // aim on the third.
    if (std::fabs(e.position.x - m_pos.x) < 1 && std::fabs(e.position.y - m_pos.y) < 1)
        return;
    m_pos = at(e);
    kiy->angleToPos(m_pos, true);
}

void BVVAngleTableForWeb::onCreate()
{
    // Without a strength pair as context, the defaults 6 and 100 stay.
    if (auto pair = std::dynamic_pointer_cast<BVStrengthPair>(context())) {
        m_strengthMin = pair->m_min;
        m_strengthMax = pair->m_max;
    }
}

void BVVAngleTableForWeb::onPointerMove(const Platform::BVPointerEvent& e)
{
    auto kiy = m_kiy.lock();
    auto table = m_ballMovement.lock();
    if (m_isDrag || !kiy || !table || !kiy->isSight())
        return;
    if (std::fabs(e.position.x - m_pos.x) < 1 && std::fabs(e.position.y - m_pos.y) < 1)
        return;
    // Not far beyond the table's right edge (where the strength controls stand).
    const float right = std::max(table->tablePointMin().x, table->tablePointMax().x);
    if (e.position.x > right + 0.082f * table->tableWidthInScreenPx())
        return;
    m_pos = at(e);
    kiy->angleToPos(m_pos, true);
}

void BVVAngleTableForWeb::onBeginDrag(const Platform::BVPointerEvent& e)
{
    auto kiy = m_kiy.lock();
    auto table = m_ballMovement.lock();
    if (!kiy || !table || !kiy->isSight())
        return;
    m_isDrag = true;
    // Cleared so that a release without any move cannot reuse the last drag's strength.
    m_hitLast = 0;
    const BVPoint2 start{e.pressPosition.x, e.pressPosition.y};
    m_pos = start;
    // Kept in table units, like the cue ball's position that the pull is measured against.
    m_posBeginDragServer = table->screenToServerPoint(start.x, start.y);
    m_angleKiy = kiy->angle();
}

void BVVAngleTableForWeb::onDrag(const Platform::BVPointerEvent& e)
{
    auto kiy = m_kiy.lock();
    auto table = m_ballMovement.lock();
    if (!m_isDrag || !kiy || !table || !kiy->isSight())
        return;
    const auto* cue = table->ball(kiy->m_idCueBall);
    if (!cue)
        return;
    const auto m = table->screenToServerPoint(e.position.x, e.position.y);
    m_hitLast = pullStrength(m_posBeginDragServer, m, {cue->x, cue->y}, m_strengthMin, m_strengthMax);
    // A pull from 1 up to just below the minimum changes nothing: with a minimum of 6, a pull of 3
    // leaves the strength as it was, and 0 clears it.
    if (m_hitLast < 1)
        kiy->strengthSet(0);
    else if (m_hitLast >= m_strengthMin)
        kiy->strengthSet(m_hitLast);
}

void BVVAngleTableForWeb::onEndDrag(const Platform::BVPointerEvent&)
{
    auto kiy = m_kiy.lock();
    const bool was = m_isDrag;
    m_isDrag = false;
    // Both values are tested because the cue may still hold an earlier strength: pulled to 20 and
    // eased back to 3, it does not strike.
    if (was && kiy && kiy->isSight() && m_hitLast >= m_strengthMin && kiy->m_hit >= m_strengthMin)
        kiy->hit();
}

void BVVAngleRegulator::onDrag(const Platform::BVPointerEvent& e)
{
    auto kiy = m_kiy.lock();
    if (!kiy || !kiy->isSight() || std::fabs(e.delta.y) < 0.4f)
        return;
    // A move of 10 units turns the aim by 0.007 rad, and the same delta rolls the ridges.
    kiy->sightChange(e.delta.y * kPerUnit);
    m_turned += e.delta.y;
    roll();
}

void BVVAngleRegulator::roll()
{
    auto n = node();
    if (!n || m_ridges.empty())
        return;
    const float h = n->localRect().height;
    const float step = h / static_cast<float>(m_ridges.size());
    for (size_t i = 0; i < m_ridges.size(); ++i) {
        // Ridges leaving one end return at the other: with h 40, step 10 and a turn of 35, ridge 1
        // stands at 5. fmod keeps the sign, so a negative result is moved up by h.
        float y = std::fmod(static_cast<float>(i) * step + m_turned, h);
        if (y < 0)
            y += h;
        // The inner max keeps the upper bound from falling below the lower one when h is under 4,
        // which std::clamp requires.
        y = std::clamp(y, 2.0f, std::max(2.0f, h - 2.0f));
        auto& t = m_ridges[i]->transform();
        t.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        t.setPivot({0.5f, 0.5f});
        t.setOffsetMin({6.0f, y - 1.0f});
        t.setOffsetMax({-6.0f, y + 1.0f});
    }
}

} // namespace BV::Game::Billiards
