/*
 * Keeps the booster toggles in step with the engine's counts and spends a booster when it is used.
 * refresh and boosterUse both read the counts and pass them to set, which draws each toggle. A
 * toggle change reaches onToggleChanged, which acts only while MState reports waiting.
 */
#include "game/slots/server/match3/BVVMatch3Boosters.h"

#include "game/slots/kit/BVSlotWidgets.h"
#include "game/slots/server/match3/BVWMatch3.h"
#include "game/slots/server/match3/MState.h"
#include "game/match3/views/BVVMatch3Field.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

namespace BV::Slot::Match3 {

void BVVMatch3Boosters::onCreate() { refresh(); }

int32_t BVVMatch3Boosters::count(int32_t kind) const
{
    auto w = m_match3.lock();
    return w && w->m_model ? w->m_model->engine().boosterCount(kind) : 0;
}

// Kinds count from 1 and the arrays from 0, so kind must lie in 1 to kKinds; kind 0 would index
// far outside.
void BVVMatch3Boosters::set(int32_t kind, int32_t n, bool offered)
{
    const auto& t = m_toggles[static_cast<size_t>(kind - 1)];
    const auto& icon = m_icons[static_cast<size_t>(kind - 1)];
    if (t) {
        t->setText(offered ? std::to_string(n) : std::string());
        t->enable(offered);
    }
    if (icon)
        icon->setColor(offered ? Platform::BVColor{1.0f, 1.0f, 1.0f, 1.0f} : Platform::BVColor{0.0f, 0.0f, 0.0f, 1.0f});
}

void BVVMatch3Boosters::refresh()
{
    // Without a coin source the coin counts as 1, so just kind 1 can be offered; with coin 3,
    // kinds 1 to 3 can.
    const int32_t coin = m_coin ? m_coin() : 1;
    for (int32_t k = 1; k <= kKinds; ++k) {
        const int32_t n = count(k);
        set(k, n, coin >= k && n >= 1);
    }
}

int32_t BVVMatch3Boosters::toggleOn() const
{
    auto n = node();
    if (!n || !n->activeInHierarchy())
        return 0;
    for (int32_t k = 1; k <= kKinds; ++k)
        if (const auto& t = m_toggles[static_cast<size_t>(k - 1)]; t && t->isOn())
            return k;
    return 0;
}

void BVVMatch3Boosters::boosterUse(int32_t kind)
{
    auto n = node();
    if (!n || !n->activeInHierarchy())
        return;
    logMsg(std::to_string(kind) + "::before boostercount=" + std::to_string(count(kind)));
    if (auto w = m_match3.lock(); w && w->m_model)
        w->m_model->engine().boosterUse(kind);
    logMsg(std::to_string(kind) + "::after boostercount=" + std::to_string(count(kind)));
    // Switching the toggles off calls onToggleChanged again, which then finds none on.
    m_inUse = true;
    for (const auto& t : m_toggles)
        if (t)
            t->setIsOn(false);
    m_inUse = false;
    // A kind outside the row still switches the toggles off above, but leaves the counts drawn as
    // they were.
    if (kind < 1 || kind > kKinds)
        return;
    const int32_t coin = m_coin ? m_coin() : 1;
    for (int32_t k = 1; k <= kKinds; ++k) {
        const int32_t c = count(k);
        set(k, c, c != 0 && coin >= k);
    }
}

void BVVMatch3Boosters::onToggleChanged()
{
    if (m_inUse || !MState::isWait() || toggleOn() == 0)
        return;
    auto w = m_match3.lock();
    if (!w)
        return;
    if (w->m_field)
        w->m_field->normal();
    // The last slot is kind 6, the extra step: it needs no cell, so the step is added and the
    // booster spent without waiting for a board click.
    if (const auto& steps = m_toggles[kKinds - 1]; steps && steps->isOn() && w->m_model) {
        w->m_model->stepPlus(1);
        boosterUse(6);
    }
}

} // namespace BV::Slot::Match3
