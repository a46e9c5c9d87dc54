#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"

#include "core/BVCommon.h"
#include "game/slots/BVMSlotConfig.h"

#include <algorithm>

namespace BV::Slot::Bonus {

const std::array<const char*, 6> BVSlotColorRoulette::kCombinations = {"1,2,3", "2,3,1", "3,2,1",
                                                                       "1,3,2", "2,1,3", "3,1,2"};
const std::array<int32_t, BVSlotColorRoulette::kSectors> BVSlotColorRoulette::kColors = {2, 3, 2, 3, 1, 3,
                                                                                        2, 3, 2, 3, 1, 3};
const std::array<int32_t, BVSlotColorRoulette::kSectors> BVSlotColorRoulette::kSymbols = {3, 4, 3, 2, 7, 2,
                                                                                         4, 2, 3, 2, 9, 2};

int32_t BVSlotColorRoulette::sectorFor(int32_t color, int32_t value)
{
    for (int32_t i = 0; i < kSectors; ++i)
        if (kColors[static_cast<size_t>(i)] == color && kSymbols[static_cast<size_t>(i)] == value)
            return i;
    return 0;
}

std::vector<int32_t> BVSlotColorRoulette::combination(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(kCombinations.size()))
        return {};
    return combination(std::string(kCombinations[static_cast<size_t>(index)]));
}

std::vector<int32_t> BVSlotColorRoulette::combination(const std::string& order)
{
    std::vector<int32_t> out;
    if (order.empty())
        return out;
    for (const std::string& c : Common::BVCommon::stringToArray(order, ","))
        out.push_back(Game::Slots::slotParseInt(c).value_or(0));
    return out;
}

std::vector<bool> BVSlotColorRoulette::coffinsClosing(const std::vector<int32_t>& combs, int32_t color)
{
    std::vector<bool> out;
    for (int32_t c : combs)
        out.push_back(c != color);
    return out;
}

std::array<std::string, 3> BVSlotColorRoulette::cells(const std::string& text)
{
    std::array<std::string, 3> out = {"0", "0", "0"};
    if (text.empty())
        return out;
    const auto parts = Common::BVCommon::stringToArray(text, ",");
    for (size_t i = 0; i < out.size() && i < parts.size(); ++i)
        out[i] = parts[i];
    return out;
}

bool BVSlotColorRoulette::lightFrame()
{
    if (!m_isLight)
        return false;
    if (m_LightSpeedCount <= m_LightSpeed) {
        ++m_LightSpeedCount;
        return false;
    }
    m_LightSpeedCount = 0;
    const int32_t n = static_cast<int32_t>(kCombinations.size());
    m_LightSelect = draw ? std::clamp(draw(n), 0, n - 1) : 0;
    return true;
}

void BVSlotColorRoulette::reset(int32_t rest)
{
    m_isLight = false;
    m_LightSpeed = 20;
    m_LightSpeedCount = 0;
    m_LightSelect = 0;
    m_isSpin = false;
    speed = 2;
    v0 = a = v = t1 = t2 = timeBraking = 0.0f;
    m_symbolReelIndex = 0;
    angle = static_cast<float>(std::clamp(rest, 0, kSectors - 1) * kSectorAngle);
}

void BVSlotColorRoulette::spin(int32_t sector)
{
    m_symbolReelIndex = std::clamp(sector, 0, kSectors - 1);
    v0 = 0.31f;
    a = v0 * v0 / 720.0f;
    t1 = static_cast<float>(m_symbolReelIndex * kSectorAngle + 360);
    t2 = static_cast<float>(m_symbolReelIndex * kSectorAngle + 718);
    timeBraking = 0.0f;
    m_isSpin = true;
}

void BVSlotColorRoulette::clickStop()
{
    speed = 1;
    // Before the result there is no T1 yet: the wheel brakes when it gets to the new one.
    if (m_isSpin)
        angle = t1;
}

bool BVSlotColorRoulette::wheelFrame(float dtMs)
{
    if (!m_isSpin)
        return false;
    if (angle < t1 || speed == 2) {
        angle += dtMs * v0;
        return false;
    }
    if (angle < t2) {
        timeBraking += dtMs;
        v = v0 - timeBraking * a;
        if (v <= 0.0f)
            v = v0 / 10.0f;
        angle += dtMs * v;
        return false;
    }
    angle = static_cast<float>(m_symbolReelIndex * kSectorAngle);
    m_isSpin = false;
    return true;
}

} // namespace BV::Slot::Bonus
