/*
 * Turns a phase's length into three scale captions and its remaining time into the width of a
 * strip. ratioFor() gives the share of time gone, and applyRatio() sets that share of the full
 * width.
 */
#include "game/casino/BVVCasinoTimer.h"

#include "platform/scene/BVGraphics.h"

#include <algorithm>

namespace BV::Game::Casino {

std::string BVVCasinoTimer::scaleText(int32_t full, int32_t div, const std::string& min, const std::string& sec)
{
    // For 90 seconds, mark 1 gives 1 and 30, "1 min 30 sec"; mark 2 gives "45 sec"; mark 4 gives
    // "22 sec", the half second being cut off.
    const int32_t m = full / (60 * div);
    const int32_t r = full / div - m * 60;
    const int32_t limit = 60 * div - 1;
    if (full > limit) {
        std::string out = std::to_string(m) + " " + min;
        if (r >= 1)
            out += " " + std::to_string(r) + " " + sec;
        return out;
    }
    return std::to_string(r) + " " + sec;
}

void BVVCasinoTimer::setLabels(int32_t full, const std::string& minKey, const std::string& secKey)
{
    const auto min = localizable(minKey);
    const auto sec = localizable(secKey);
    const std::pair<std::shared_ptr<Platform::BVLabel>*, int32_t> marks[] = {{&m_text1, 1}, {&m_text2, 2}, {&m_text3, 4}};
    for (const auto& [label, div] : marks)
        if (*label)
            (*label)->setText(scaleText(full, div, min, sec));
}

void BVVCasinoTimer::clearLabels()
{
    for (auto* label : {&m_text1, &m_text2, &m_text3})
        if (*label)
            (*label)->setText("");
}

float BVVCasinoTimer::ratioFor(double left, double full)
{
    // A phase without length counts as over. Otherwise 12 left of 30 gives 0.6.
    if (full <= 0.0)
        return 1.0f;
    return static_cast<float>(std::clamp(1.0 - left / full, 0.0, 1.0));
}

float BVVCasinoTimer::fullWidth() const
{
    if (m_placer)
        return std::max(0.0f, m_placer->localRect().width);
    return m_fullWidth;
}

void BVVCasinoTimer::measureStrip()
{
    // Must run before applyRatio() changes the strip, or a shortened width would be taken as full.
    if (m_strip)
        m_fullWidth = m_strip->transform().sizeDelta().x;
}

float BVVCasinoTimer::stripWidth() const
{
    return m_strip ? m_strip->transform().sizeDelta().x : 0.0f;
}

void BVVCasinoTimer::applyRatio(float ratio)
{
    if (!m_strip)
        return;
    auto& t = m_strip->transform();
    m_ratio = std::clamp(ratio, 0.0f, 1.0f);
    const float width = fullWidth() * m_ratio;
    const float old = t.sizeDelta().x;
    // The left edge stays where it is: the pivot's share of the change moves the position.
    auto pos = t.anchoredPosition();
    // Growing from 100 to 200 with a pivot of 0.5 moves the position by 50.
    pos.x += (width - old) * t.pivot().x;
    t.setSizeDelta({width, t.sizeDelta().y});
    t.setAnchoredPosition(pos);
}

} // namespace BV::Game::Casino
