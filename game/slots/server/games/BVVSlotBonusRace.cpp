#include "game/slots/server/games/BVVSlotBonusRace.h"

#include "core/BVCommon.h"
#include "game/slots/BVMSlotConfig.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace BV::Slot::Bonus {

std::vector<int32_t> BVSlotRaceTrack::historyThrows(const std::string& history)
{
    std::vector<int32_t> out;
    if (history.empty())
        return out;
    for (const std::string& entry : Common::BVCommon::stringToArray(history, ",")) {
        const auto fields = Common::BVCommon::stringToArray(entry, ":");
        const auto n = fields.empty() ? std::nullopt : Game::Slots::slotParseInt(fields.front());
        out.push_back(n ? static_cast<int32_t>(*n) : 0);
    }
    return out;
}

int32_t BVSlotRaceTrack::attemptsLeft(int32_t attempts, const std::string& history)
{
    return std::max(0, attempts - static_cast<int32_t>(historyThrows(history).size()));
}

int32_t BVSlotRaceTrack::cellAfter(const std::string& history)
{
    int32_t cell = 1;
    for (int32_t t : historyThrows(history))
        cell += t;
    return cell;
}

int32_t BVSlotRaceTrack::frameStep(double dtSeconds, float speed)
{
    // The default rounding mode sends halves to the even number.
    return static_cast<int32_t>(std::nearbyint(dtSeconds * static_cast<double>(speed)));
}

void BVSlotRaceTrack::reset()
{
    m_isMove = false;
    m_chipEnd = 1;
    stepChip(1);
}

BVSlotRaceTrack::Point BVSlotRaceTrack::cell(int32_t c) const
{
    return hasCell(c) ? m_points[static_cast<size_t>(c - 1)] : m_chip;
}

void BVSlotRaceTrack::stepChip(int32_t num)
{
    if (num > 0)
        m_chipCurrent = num;
    m_chip = cell(m_chipCurrent);
}

std::vector<int32_t> BVSlotRaceTrack::wayMarkers(int32_t plus, int32_t markers) const
{
    std::vector<int32_t> out;
    for (int32_t k = 0; k < plus; ++k) {
        const int32_t i = m_chipCurrent - 1 + k;
        if (i >= 0 && i < markers)
            out.push_back(i);
    }
    return out;
}

void BVSlotRaceTrack::driveChip(int32_t plus)
{
    m_chipEnd = std::min(m_count, m_chipCurrent + plus);
    m_isMove = true;
}

void BVSlotRaceTrack::stop(bool movedLeft)
{
    m_isMove = false;
    m_scoreScaleX = movedLeft ? -1.0f : 1.0f;
    stepChip();
}

bool BVSlotRaceTrack::frame(double dtSeconds)
{
    if (!m_isMove)
        return false;
    // A chip at the finish or before a missing cell has nowhere to go: it stops where it is.
    if (m_chipCurrent >= m_count || !hasCell(m_chipCurrent + 1)) {
        stop(false);
        return true;
    }
    const float step = static_cast<float>(frameStep(dtSeconds, m_speed));
    const Point target = cell(m_chipCurrent + 1);
    const float dx = target.x - m_chip.x;
    const float dy = target.y - m_chip.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const bool left = m_chip.x > target.x;
    m_chipScaleX = left ? -m_scaleChip : m_scaleChip;
    if (d > 0.0f) {
        m_chip.x += dx * step / d;
        m_chip.y += dy * step / d;
    }
    if (step > d || d <= 0.0f) {
        ++m_chipCurrent;
        if (m_chipCurrent >= m_chipEnd) {
            stop(left);
            return true;
        }
    }
    return false;
}

} // namespace BV::Slot::Bonus
