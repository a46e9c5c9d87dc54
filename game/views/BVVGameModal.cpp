/*
 * Drives delayed shows, planned hides and the countdown of game modals. The timed calls only
 * record m_timeShow and m_timeHide in milliseconds, where 0 means not set; onTick compares them
 * with the clock and calls doShowModal or doHideModal, which make the change and call the hooks.
 */
#include "game/views/BVVGameModal.h"

#include "game/views/BVVGame.h"

#include "ui/modals/BVVModalManager.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/views/BVVSelf.h"

#include <cstdio>

namespace BV::Game {

namespace {

// Seconds to whole milliseconds, cut off rather than rounded: 1.5 gives 1500.
int64_t ms(double seconds) { return static_cast<int64_t>(seconds * 1000.0); }

} // namespace

void BVVGameModal::onCreate()
{
    BVVModal::onCreate();
    // With any other context m_owner stays empty and owner() returns null.
    if (auto ref = std::dynamic_pointer_cast<BVVGameRef>(context()))
        m_owner = ref->game;
    auto name = uniqueEvent("timer");
    eventSign(name, &BVVGameModal::onTick);
    eventSchedule(name, 0, tickMs, tickMs);
    m_shows = false;
}

void BVVGameModal::onAwake()
{
    BVVModal::onAwake();
    if (timerLabel)
        timerLabel->setText("");
    if (timerLabel2)
        timerLabel2->setText("");
}

void BVVGameModal::onHardBackButtonPress()
{
    auto keep = selfOf(this);
    if (auto game = owner())
        game->exit();
}

void BVVGameModal::setData(Common::BVObjectPtr data)
{
    m_data = std::move(data);
    onSetData();
}

void BVVGameModal::showModal()
{
    showModal(0.0);
    doShowModal();
}

void BVVGameModal::showModal(double delay)
{
    if (!isCreate())
        create();
    int64_t t = Common::BVCommon::now();
    m_timeShow = t + ms(delay);
    m_timeHide = 0;
    // Already on screen: the elapsed time passed to onTimer starts again from now.
    if (m_shows && m_timeShow != 0 && m_timeShow <= t)
        m_time = t;
}

void BVVGameModal::showModal(double delay, double period)
{
    if (!isCreate())
        create();
    int64_t t = Common::BVCommon::now();
    m_timeShow = t + ms(delay);
    // Called at 10000 with delay 0.5 and period 3, it plans the show for 10500 and the hide for
    // 13500.
    m_timeHide = m_timeShow + ms(period);
    if (m_shows && m_timeShow != 0 && m_timeShow <= t && (t < m_timeHide || m_timeHide == 0))
        m_time = t;
}

void BVVGameModal::hideModal()
{
    // Recorded first because doHideModal returns early when nothing is shown; a delayed show still
    // waiting is then called off, as onTick finds the hide time passed.
    hideModal(0.0);
    doHideModal();
}

void BVVGameModal::hideModal(double delay) { m_timeHide = Common::BVCommon::now() + ms(delay); }

void BVVGameModal::doShowModal()
{
    if (!isCreate())
        create();
    auto manager = modalManager();
    // If the manager refuses, m_shows stays false and a planned show is tried again on the next
    // tick.
    if (m_shows || !manager || !manager->modalShow(std::static_pointer_cast<Views::BVVModal>(selfOf(this))))
        return;
    int64_t t = Common::BVCommon::now();
    if (m_timeShow != 0)
        m_timeShow = t;
    // A show at or after its planned hide cancels that hide.
    if (m_timeHide != 0 && m_timeHide <= t)
        m_timeHide = 0;
    m_time = t;
    m_shows = true;
    onShowModal();
}

void BVVGameModal::doHideModal()
{
    if (!m_shows)
        return;
    m_timeHide = Common::BVCommon::now();
    // Cleared before the hook, so a hide called from onHideModal returns at once.
    m_shows = false;
    onHideModal();
    auto keep = std::static_pointer_cast<Views::BVVModal>(selfOf(this));
    if (auto manager = modalManager())
        manager->modalHide(keep);
}

bool BVVGameModal::isWillShow() const
{
    return m_shows || m_timeHide == 0 || m_timeHide >= Common::BVCommon::now();
}

void BVVGameModal::onTick(const Common::BVEventPtr&)
{
    int64_t t = Common::BVCommon::now();
    if (m_timeShow != 0 && t >= m_timeShow && (t < m_timeHide || m_timeHide == 0) && !m_shows)
        doShowModal();
    if (m_timeHide != 0 && t >= m_timeHide && (m_timeShow < t || m_timeShow == 0) && m_shows) {
        // The hide retires this view; keep it alive through its own time-out hook.
        auto keep = selfOf(this);
        doHideModal();
        onTimer();
        return;
    }
    // With no planned hide m_timeHide is 0, below t, so there is no countdown.
    if (!m_shows || m_timeHide < t)
        return;
    char text[32];
    // Whole seconds left, rounded down: 4250 ms shows as 0:04.
    std::snprintf(text, sizeof text, "0:%02lld", static_cast<long long>((m_timeHide - t) / 1000));
    if (timerLabel)
        timerLabel->setText(text);
    if (timerLabel2)
        timerLabel2->setText(text);
    onTimer(t - m_time, m_timeHide - m_timeShow);
}

} // namespace BV::Game
