/*
 * Moves the match-3 window's bars in answer to game events: the combination multiplier, the rating
 * and the points won. The multiplier views share one base, which limits the value and decides what
 * to show, while its two subclasses do the drawing through the hide, show and bar overrides. The
 * rating and points views look up their window once on creation and read the current figures
 * through it. Handlers are signed in onCreate and unsigned in onRetire, and layout values that
 * later get overwritten are saved before the first change.
 */
#include "games/match3/window/BVVMatch3Progress.h"

#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/BVEM.h"
#include "game/match3/exchange/BVMatch3Texts.h"
#include "games/match3/window/BVMatch3Nodes.h"
#include "games/match3/window/BVVMatch3Side.h"
#include "games/match3/window/BVWMatch3.h"
#include "game/match3/exchange/IBVAMatch3.h"

#include "core/BVEvent.h"

#include <algorithm>
#include <cmath>

namespace BV::Game::Match3 {

using Common::BVEventPtr;

namespace {

constexpr int32_t kEaseInOut = static_cast<int32_t>(Platform::BVTweenMethod::EaseInOut);
constexpr int32_t kBounceOut = static_cast<int32_t>(Platform::BVTweenMethod::BounceOut);

void setActive(const Platform::BVNodePtr& n, bool on)
{
    if (n)
        n->setActive(on);
}

} // namespace

// ---- Multiplier bars

void BVVMatch3ProgressBase::onCreate()
{
    hideProgress();
    eventSign(BVEM::eAnimCombStart, &BVVMatch3ProgressBase::onAnimCombStart);
    eventSign(BVEM::eAnimProgressMultiEnd, &BVVMatch3ProgressBase::onAnimProgressMultiEnd);
    eventSign(BVEM::eAnimChestTitle, &BVVMatch3ProgressBase::onAnimChestTitle);
}

// Mirrors the signs in onCreate one for one; a handler added there needs its unsign here.
void BVVMatch3ProgressBase::onRetire()
{
    eventUnsign(BVEM::eAnimCombStart, &BVVMatch3ProgressBase::onAnimCombStart);
    eventUnsign(BVEM::eAnimProgressMultiEnd, &BVVMatch3ProgressBase::onAnimProgressMultiEnd);
    eventUnsign(BVEM::eAnimChestTitle, &BVVMatch3ProgressBase::onAnimChestTitle);
}

int32_t BVVMatch3ProgressBase::whole() const
{
    return static_cast<int32_t>(std::floor(m_multi));
}

// Badges are indexed by the multiplier itself, so slot 3 belongs to x3. A slot may be empty, and
// callers rely on this check before they index.
bool BVVMatch3ProgressBase::hasBadge(int32_t i) const
{
    return i >= 0 && i < static_cast<int32_t>(m_multies.size()) && m_multies[static_cast<size_t>(i)];
}

// Clears every badge first, so that the overrides, which call this before anything else, leave
// just the one for the current whole multiplier lit.
void BVVMatch3ProgressBase::showProgress()
{
    for (auto& b : m_multies)
        setActive(b, false);
}

void BVVMatch3ProgressBase::onAnimCombStart(const BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    BVWMatch3* w = windowAbove(node());
    BVMMatch3Model* model = w ? w->model() : nullptr;
    if (v && v->combination && model)
        animTo(v->combination->multiAsFloat(model->scoring()));
}

// Below 1 the whole bar is hidden; above 5 the value is held at 5. showProgress has to run before
// barOff, because it switches on the parts that barOff then hides again at exactly 1.
void BVVMatch3ProgressBase::animTo(float multi)
{
    m_multi = multi;
    if (m_multi < 1.0f) {
        hideProgress();
        return;
    }
    m_multi = std::min(m_multi, 5.0f);
    showProgress();
    if (m_multi == 1.0f)
        barOff();
    else
        bar();
    const int32_t n = whole();
    // Only a whole multiplier pops its badge: 3.0 animates badge 3, while 3.5 just leaves it
    // showing. The exact float comparison also holds at the cap of 5.
    if (m_multi == static_cast<float>(n) && hasBadge(n)) {
        auto badge = animatorOf(m_multies[static_cast<size_t>(n)]);
        badge->scaleTo(0.2f, 0.2f);
        badge->scaleTo(1.0f, 1.0f, 0.25f, 0.0f, kEaseInOut);
        // After growing to full size the badge settles at 0.6. The handler clears itself first, so
        // the end of that second tween does not start another.
        badge->onScaleEnd = [](Views::BVVObject* view) {
            view->onScaleEnd = nullptr;
            view->scaleTo(0.6f, 0.6f, 0.1f, 0.0f, kEaseInOut);
        };
    }
}

void BVVMatch3Progress::onCreate()
{
    if (m_scaler)
        m_width = m_scaler->localRect().width;
    // The resting x is saved because bar() overwrites the position; offsets are counted from this
    // value and so do not add up from call to call.
    if (m_up)
        m_upPosX = m_up->transform().anchoredPosition().x;
    BVVMatch3ProgressBase::onCreate();
}

void BVVMatch3Progress::hideProgress()
{
    setActive(m_starter, false);
    setActive(m_scaler, false);
    setActive(m_up, false);
    for (auto& b : m_multies)
        setActive(b, false);
}

void BVVMatch3Progress::showProgress()
{
    BVVMatch3ProgressBase::showProgress();
    setActive(m_starter, true);
    setActive(m_scaler, true);
    setActive(m_up, true);
    if (hasBadge(whole()))
        setActive(m_multies[static_cast<size_t>(whole())], true);
}

// The layout as built stands for x2. At 2.0 the scale is 1 and the marker sits at its resting x;
// at 3.5 the scale is 2.5 and the marker lies 1.5 widths further on, at the end of the stretched
// bar.
void BVVMatch3Progress::bar()
{
    if (m_scaler)
        m_scaler->transform().setLocalScale({m_multi - 1.0f, 1.0f});
    if (m_up) {
        auto p = m_up->transform().anchoredPosition();
        m_up->transform().setAnchoredPosition({m_upPosX + (m_multi - 2.0f) * m_width, p.y});
    }
}

void BVVMatch3Progress::barOff()
{
    setActive(m_scaler, false);
    setActive(m_up, false);
}

void BVVMatch3ProgressCorner::hideProgress()
{
    setActive(m_scaler, false);
    for (auto& b : m_multies)
        setActive(b, false);
}

// Without a badge for the whole multiplier the bar stays hidden too.
void BVVMatch3ProgressCorner::showProgress()
{
    BVVMatch3ProgressBase::showProgress();
    const bool valid = hasBadge(whole());
    setActive(m_scaler, valid);
    if (valid)
        setActive(m_multies[static_cast<size_t>(whole())], true);
}

void BVVMatch3ProgressCorner::bar()
{
    if (!m_scaler)
        return;
    // Spreads multipliers 1 to 5 over the full track: 2 fills 0.25, 3 fills 0.5 and 5 fills 1.
    const float fill = (m_multi - 1.0f) * 0.25f;
    m_scaler->transform().setAnchorMax(m_vertical ? Platform::BVVector2{1.0f, fill} : Platform::BVVector2{fill, 1.0f});
}

void BVVMatch3ProgressCorner::barOff()
{
    setActive(m_scaler, false);
}

// ---- Rating bar

void BVVMatch3ProgressBet::onCreate()
{
    m_match3 = windowAbove(node());
    m_scalerObj = m_scaler ? animatorOf(m_scaler) : nullptr;
    setActive(m_backActive, false);
    eventSign(BVEM::eScriptInit, &BVVMatch3ProgressBet::onScriptInit);
    eventSign(BVEM::eServerFinishEnd, &BVVMatch3ProgressBet::onServerFinishEnd);
}

void BVVMatch3ProgressBet::onRetire()
{
    eventUnsign(BVEM::eScriptInit, &BVVMatch3ProgressBet::onScriptInit);
    eventUnsign(BVEM::eServerFinishEnd, &BVVMatch3ProgressBet::onServerFinishEnd);
}

// The bar is full at about 0.6 of the rating limit: with the fallback limit of 100000, a rating of
// 30000 fills half of it.
void BVVMatch3ProgressBet::scaleTo(double rating, bool anim)
{
    IBVAMatch3* c = m_match3 ? m_match3->lgaMatch3() : nullptr;
    const double limit = c ? c->ratingLimit() : 100000.0;
    // The single-precision share widened, as the scale has always been drawn.
    const double full = limit * static_cast<double>(0.6f);
    const double shown = std::min(rating, full);
    if (m_scaler && full > 0)
        m_scaler->transform().setAnchorMax({static_cast<float>(shown / full), 1.0f});
    // Compares the capped values, so a bar that is already full neither sounds nor bounces when
    // the rating climbs further. The margin of 0.5 ignores tiny rises.
    if (anim && shown - m_rating > 0.5 && m_scalerObj) {
        if (auto* sounds = m_match3 ? m_match3->sounds() : nullptr)
            sounds->playRatingPlus();
        m_scalerObj->scaleTo(0.95f, 1.0f);
        m_scalerObj->scaleTo(1.0f, 1.0f, 0.5f, 0.0f, kBounceOut);
        setActive(m_backActive, true);
        auto back = std::weak_ptr<Platform::BVNode>(m_backActive);
        m_scalerObj->onScaleEnd = [back](Views::BVVObject* view) {
            view->onScaleEnd = nullptr;
            if (auto b = back.lock())
                b->setActive(false);
        };
    }
    m_rating = shown;
}

void BVVMatch3ProgressBet::onScriptInit(const BVEventPtr&)
{
    // Sets the starting rating without animation, which gives the next server result a value to be
    // compared with.
    IBVAMatch3* c = m_match3 ? m_match3->lgaMatch3() : nullptr;
    scaleTo(c ? c->ratingMax() : 0.0, false);
}

void BVVMatch3ProgressBet::onServerFinishEnd(const BVEventPtr&)
{
    IBVAMatch3* c = m_match3 ? m_match3->lgaMatch3() : nullptr;
    scaleTo(c ? c->ratingMax() : 0.0, true);
}

// ---- Points progress

std::string BVVMatch3ProgressWin::points(double amount, bool showNull)
{
    return BVMatch3Texts::points(amount, showNull);
}

float BVVMatch3ProgressWin::price() const
{
    IBVAMatch3* c = m_match3 ? m_match3->lgaMatch3() : nullptr;
    return c ? c->price() : 0.0f;
}

void BVVMatch3ProgressWin::onCreate()
{
    m_match3 = windowAbove(node());
    // The anchors must be saved before reset() below, which puts the cursor back on them.
    if (m_cursor) {
        m_cursorAnchorMin = m_cursor->transform().anchorMin();
        m_cursorAnchorMax = m_cursor->transform().anchorMax();
    }
    m_points = 0;
    m_pointwin = m_match3 && m_match3->model() ? m_match3->model()->pointWin() : 100;
    reset();
    // Comes after reset(), which blanks the text. The label shows the window's win although
    // m_points starts at 0.
    if (m_txtPoints)
        m_txtPoints->setText(points(m_match3 ? m_match3->win() : 0.0f));
    eventSign(BVEM::eAnimCombStart, &BVVMatch3ProgressWin::onAnimCombStart);
    eventSign(BVEM::eAnimTotalClear, &BVVMatch3ProgressWin::onAnimTotalClear);
    eventSign(BVEM::eAnimTurnEnd, &BVVMatch3ProgressWin::onAnimTurnEnd);
    eventSign(BVEM::eTitleShowEnd, &BVVMatch3ProgressWin::onTitleShowEnd);
    eventSign(BVEM::eStartEnd, &BVVMatch3ProgressWin::onStartEnd);
}

void BVVMatch3ProgressWin::onRetire()
{
    eventUnsign(BVEM::eAnimCombStart, &BVVMatch3ProgressWin::onAnimCombStart);
    eventUnsign(BVEM::eAnimTotalClear, &BVVMatch3ProgressWin::onAnimTotalClear);
    eventUnsign(BVEM::eAnimTurnEnd, &BVVMatch3ProgressWin::onAnimTurnEnd);
    eventUnsign(BVEM::eTitleShowEnd, &BVVMatch3ProgressWin::onTitleShowEnd);
    eventUnsign(BVEM::eStartEnd, &BVVMatch3ProgressWin::onStartEnd);
}

void BVVMatch3ProgressWin::tint(bool reached)
{
    setActive(m_animCursor, reached);
    setActive(m_animBack, reached);
    const Platform::BVColor grey{0.7f, 0.7f, 0.7f, 1.0f};
    const Platform::BVColor white{1.0f, 1.0f, 1.0f, 1.0f};
    if (m_back)
        m_back->setColor(reached ? white : grey);
    if (m_backSteps)
        m_backSteps->setColor(reached ? white : grey);
    if (m_cursorBack)
        m_cursorBack->setColor(reached ? white : Platform::BVColor{0.75f, 0.75f, 0.75f, 1.0f});
}

void BVVMatch3ProgressWin::reset()
{
    tint(false);
    if (m_txtPoints)
        m_txtPoints->setText("");
    m_points = 0;
    if (m_cursor)
        m_cursor->transform().setAnchors(m_cursorAnchorMin, m_cursorAnchorMax);
}

// A ratio of 1 means the points have reached price times m_pointwin, and it shifts the cursor
// anchors by 0.5. With a price of 0.5 and 100 points to win the line is 50, so 75 gives a ratio of
// 1.5 and a shift of 0.75. A price of 0 keeps the cursor at its start.
void BVVMatch3ProgressWin::cursorAndBackSet()
{
    IBVAMatch3* c = m_match3 ? m_match3->lgaMatch3() : nullptr;
    const float line = price() * static_cast<float>(m_pointwin);
    float ratio = line > 0 ? m_points / line : 0.0f;
    // One-step mode is tested first and so takes precedence over super game support.
    const float cap = c && c->isOneStep() ? 3.0f : (c && c->isSupportSuperGame() ? 2.41f : 2.0f);
    ratio = std::min(ratio, cap);
    // The cursor runs along the track that lies across the window.
    if (m_cursor)
        m_cursor->transform().setAnchors({m_cursorAnchorMin.x + ratio * 0.5f, m_cursorAnchorMin.y},
                                         {m_cursorAnchorMax.x + ratio * 0.5f, m_cursorAnchorMax.y});
    // This only switches the highlight on; going back to grey is left to tint(false), by way of
    // reset().
    if (line > 0 && m_points >= line) {
        setActive(m_animCursor, true);
        setActive(m_animBack, true);
        const Platform::BVColor white{1.0f, 1.0f, 1.0f, 1.0f};
        for (auto& img : {m_back, m_backSteps, m_cursorBack})
            if (img && img->color().r < 0.99f)
                img->setColor(white);
    }
}

void BVVMatch3ProgressWin::onAnimCombStart(const BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    BVMMatch3Model* model = m_match3 ? m_match3->model() : nullptr;
    IBVAMatch3* c = m_match3 ? m_match3->lgaMatch3() : nullptr;
    if (!v || !v->combination || !model)
        return;
    const float old = m_points;
    // The running total may not pass the window's win, whatever the combinations add up to.
    const float next = std::min(m_points + price() * static_cast<float>(v->combination->score(model->scoring())),
                                m_match3->win());
    m_points = next;
    if (m_txtPoints)
        m_txtPoints->setText(points(m_points));
    float gameWin = price() * static_cast<float>(m_pointwin);
    // With super game support the event needs twice the line, while cursorAndBackSet lights the
    // bar at the single line.
    if (c && c->isSupportSuperGame())
        gameWin *= 2.0f;
    // Checks the crossing, not the level, so later combinations do not send it again. With a
    // threshold of 200, going from 180 to 210 sends it and going from 210 to 230 does not.
    if (next >= gameWin && old < gameWin)
        eventSend(BVEM::eAnimGamewin);
    cursorAndBackSet();
}

void BVVMatch3ProgressWin::onAnimTotalClear(const BVEventPtr& e)
{
    auto v = e ? e->dataAs<BVMatch3Value>() : nullptr;
    const double bonus = v && v->number ? *v->number : 0.0;
    // The bonus is a score, so the price converts it to the unit of m_points; a missing number
    // adds nothing.
    m_points += price() * static_cast<float>(bonus);
    if (m_txtPoints)
        m_txtPoints->setText(points(m_match3 ? m_match3->win() : 0.0f));
    cursorAndBackSet();
}

// Refreshes the label alone; m_points and the cursor stay where the combinations left them.
void BVVMatch3ProgressWin::onAnimTurnEnd(const BVEventPtr&)
{
    if (m_txtPoints)
        m_txtPoints->setText(points(m_match3 ? m_match3->win() : 0.0f));
}

void BVVMatch3ProgressWin::onStartEnd(const BVEventPtr&)
{
    // Progress of two full lines or more is kept. With a price of 1 and 100 points to win, 150 is
    // reset and 200 stays.
    if (m_points < price() * 2.0f * static_cast<float>(m_pointwin))
        reset();
}

// Jumps straight to the window's win instead of adding up combinations, and sends no eAnimGamewin
// even when the line is passed.
void BVVMatch3ProgressWin::pointsSet()
{
    m_points = m_match3 ? m_match3->win() : 0.0f;
    if (m_txtPoints)
        m_txtPoints->setText(points(m_points));
    cursorAndBackSet();
}

} // namespace BV::Game::Match3
