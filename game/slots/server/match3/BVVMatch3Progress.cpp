/*
 * Turns the combination events of a match-3 turn into two gauges. The multiplier bar is hidden
 * until a combination starts, is set anew for each one and is hidden again by the end and chest
 * title events. The double-win gauge keeps its own running total between initProgress, which takes
 * the model and signs the events, and clear, which unsigns them. Its cursor is placed from anchors
 * saved in onCreate, so that has to run before the first initProgress.
 */
#include "game/slots/server/match3/BVVMatch3Progress.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVMSlotUtil.h"
#include "game/slots/server/match3/BVMatch3Events.h"
#include "game/match3/exchange/IBVAMatch3.h"
#include "platform/scene/BVGraphics.h"

#include <algorithm>
#include <cmath>

namespace BV::Slot::Match3 {

using Game::Match3::BVMatch3Value;
using Game::Slots::BVMSlotUtil;

namespace {
void active(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}
} // namespace

// ---- Multiplier bar

void BVVMatch3Progress::onCreate()
{
    hideProgress();
    eventSign(BVEM::eAnimCombStart, &BVVMatch3Progress::onAnimCombStart);
    eventSign(BVEM::eAnimProgressMultiEnd, &BVVMatch3Progress::onHide);
    eventSign(BVEM::eAnimChestTitle, &BVVMatch3Progress::onHide);
}

void BVVMatch3Progress::onRetire() { eventUnsignAll(); }

void BVVMatch3Progress::hideProgress()
{
    active(m_starter, false);
    active(m_scaler, false);
    active(m_up, false);
    for (const auto& m : m_multies)
        active(m, false);
}

void BVVMatch3Progress::onAnimCombStart(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    if (!v || !v->combination)
        return;
    animTo(v->combination->multiAsFloat(Game::Match3::BVMMatch3Profile::server().scoring));
}

// Sets every part from m alone. At a height of 400 a unit is 100, so m = 2.5 scales the bar to
// 1.5, puts the marker at 100 + 0.5 x 100 = 150 and shows the mark of entry 2. Without a height
// yet, the last unit stays in use.
void BVVMatch3Progress::animTo(float m)
{
    m_multi = m;
    // A unit is a quarter of the bar's height (1 to 5), the marker at the bar's end.
    if (auto n = node(); n && n->localRect().height > 0.0f) {
        m_width = n->localRect().height / 4.0f;
        m_upPosX = m_width;
    }
    active(m_starter, true);
    active(m_scaler, true);
    active(m_up, true);
    for (const auto& mark : m_multies)
        active(mark, false);
    const auto whole = static_cast<size_t>(std::floor(m));
    // A multiplier past the end of the list shows no mark, though the bar still grows with it.
    const Platform::BVNodePtr mark = whole < m_multies.size() ? m_multies[whole] : nullptr;
    active(mark, true);
    // At exactly 1 the bar's length would be zero, so only the starter and the mark stay.
    if (m == 1.0f) {
        active(m_scaler, false);
        active(m_up, false);
    } else {
        // The bar stands upright beside the board: it grows upwards, one unit a multiplier step.
        if (m_scaler)
            m_scaler->transform().setLocalScale({1.0f, m - 1.0f});
        if (m_up)
            m_up->transform().setAnchoredPosition({0.0f, m_upPosX + (m - 2.0f) * m_width});
    }
    // A whole multiplier's mark pops: 0.2, up to 1, then settles at 0.6.
    if (mark && m == std::floor(m))
        if (auto obj = mark->component<Views::BVVObject>()) {
            obj->scaleTo(0.2f, 0.2f);
            obj->scaleTo(1.0f, 1.0f, 0.25f, 0.0f, 3);
            obj->scaleTo(0.6f, 0.6f, 0.1f, 0.25f, 3);
        }
}

// ---- Double-win gauge

void BVVMatch3ProgressDouble::onCreate()
{
    // cursorAt adds its offset to these saved anchors, not to the current ones, so repeated calls
    // don't add up.
    if (m_cursor) {
        m_startMin = m_cursor->transform().anchorMin();
        m_startMax = m_cursor->transform().anchorMax();
    }
}

void BVVMatch3ProgressDouble::cursorAt(float f)
{
    m_share = f;
    if (!m_cursor)
        return;
    // Up the gauge: half its height at the target, the whole of it at twice the target.
    m_cursor->transform().setAnchors({m_startMin.x, m_startMin.y + f * 0.5f}, {m_startMax.x, m_startMax.y + f * 0.5f});
}

void BVVMatch3ProgressDouble::initProgress(const std::shared_ptr<BVMMatch3Model>& model)
{
    show();
    m_model = model;
    m_points = 0;
    // Without a model the target is 0, which keeps the cursor at its start and eAnimDoublewin
    // unsent.
    m_doublewin = model ? model->doublewin() : 0;
    active(m_animCursor, false);
    active(m_animBack, false);
    if (m_txtPoints)
        m_txtPoints->setText(model ? BVMSlotUtil::points(model->win(), false) : std::string());
    cursorAt(0.0f);
    eventSign(BVEM::eAnimCombStart, &BVVMatch3ProgressDouble::onAnimCombStart);
    eventSign(BVEM::eAnimTurnEnd, &BVVMatch3ProgressDouble::onAnimTurnEnd);
}

void BVVMatch3ProgressDouble::clear()
{
    active(m_animCursor, false);
    active(m_animBack, false);
    if (m_txtPoints)
        m_txtPoints->setText("");
    cursorAt(0.0f);
    eventUnsign(BVEM::eAnimCombStart, &BVVMatch3ProgressDouble::onAnimCombStart);
    eventUnsign(BVEM::eAnimTurnEnd, &BVVMatch3ProgressDouble::onAnimTurnEnd);
}

void BVVMatch3ProgressDouble::onAnimCombStart(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    if (!v || !v->combination || !m_model)
        return;
    // Kept to tell below whether this combination crossed the target. With 500 points, price 10
    // and score 30 the sum is 800, cut to 700 if that is the model's win.
    const int64_t previous = m_points;
    // Never ahead of the model's own total.
    m_points = std::min(previous + m_model->price() * v->combination->score(m_model->engine().scoring()), m_model->win());
    if (m_txtPoints)
        m_txtPoints->setText(BVMSlotUtil::points(m_points, false));
    // Without a target the ratio means nothing: the cursor stays at its start.
    const float f = m_doublewin > 0 ? std::min(static_cast<float>(m_points) / static_cast<float>(m_doublewin), 2.0f)
                                    : 0.0f;
    cursorAt(f);
    if (m_doublewin > 0 && m_points >= m_doublewin) {
        active(m_animCursor, true);
        active(m_animBack, true);
        // Only the crossing is announced: with a target of 1000, going from 900 to 1100 sends the
        // event, going on to 1200 doesn't.
        if (previous < m_doublewin)
            eventSend(BVEM::eAnimDoublewin);
    }
}

void BVVMatch3ProgressDouble::onAnimTurnEnd(const Common::BVEventPtr&)
{
    // Only the label takes the model's total; m_points and the cursor stay where the combinations
    // left them.
    if (m_txtPoints && m_model)
        m_txtPoints->setText(BVMSlotUtil::points(m_model->win(), false));
}

} // namespace BV::Slot::Match3
