/*
 * Turns one move into three start positions by mixing the swap, the move number and the stored
 * tails of the log and user ids. userIdSet and logIdSet must run before calcIndex, which hands the
 * two stored parts to calcIndexFromAllParam; that method reads neither part itself, so it can also
 * be called with explicit ids. Changing a cast or regrouping a term can shift a floor by one and
 * so move a position.
 */
#include "game/match3/engine/BVMCalcIndex.h"

#include "core/BVCommon.h"

#include <cmath>

namespace BV::Game::Match3 {

using Common::BVCommon;

void BVMCalcIndex::userIdSet(int64_t userId)
{
    const std::string text = std::to_string(userId);
    // User 123456789 gives 56789. The minus sign counts as a character, so -12345 gives 12345,
    // while -1234 stays as it is.
    m_userIdPart = text.size() > 5 ? BVCommon::stringToInt(text.substr(text.size() - 5))
                                   : static_cast<int32_t>(userId);
}

void BVMCalcIndex::logIdSet(const std::string& logId)
{
    m_logIdPart = BVCommon::stringToInt(logId.size() > 9 ? logId.substr(logId.size() - 9) : logId);
}

std::array<int32_t, 3> BVMCalcIndex::calcIndex(int32_t swap, int32_t step) const
{
    return calcIndexFromAllParam(swap, step, m_logIdPart, m_userIdPart);
}

std::array<int32_t, 3> BVMCalcIndex::calcIndexFromAllParam(int32_t swap, int32_t step, int32_t logId,
                                                           int32_t userId) const
{
    // 32-bit arithmetic that wraps as the server's does, without undefined overflow.
    const int32_t p = static_cast<int32_t>(static_cast<uint32_t>(logId) + 100000000u);
    // With nine digits at most in a non-negative log part, p has at least nine digits, so three
    // leading ones exist. A log part of 123456789 gives p = 223456789, b = 223 and q = 6789 + 223
    // + 21 × 789 = 23581.
    const int32_t b = BVCommon::stringToInt(std::to_string(p).substr(0, 3));
    const int32_t q = static_cast<int32_t>(static_cast<uint32_t>(p % 10000) + static_cast<uint32_t>(b) +
                                           static_cast<uint32_t>(static_cast<int32_t>(x3)) * static_cast<uint32_t>(p % 1000));
    // Widened before multiplying, so a large swap times step does not overflow 32 bits.
    const double s = static_cast<double>(static_cast<int64_t>(swap) * step);
    const double d1 = x1, d2 = x2, d3 = x3, d4 = x4, d5 = x5, d6 = x6;
    const double u = userId;
    const double dq = q;
    // The one term worked out in single precision; it is widened only when t3 uses it.
    const float r = (static_cast<float>(q) / x1 + x6) * x5;

    const auto position = [this](double t) {
        // The remainder lies in 0 up to but not including 1000, so the result stays within
        // 0..m_length - 1 for a positive whole length. With length 150, t = -2500 leaves 500 and
        // gives 75.
        return static_cast<int32_t>(std::floor(std::fmod(std::fabs(t), 1000.0) * m_length / 1000.0));
    };
    const double t1 = std::floor(((s * d1 + (dq / d1 + d6) * d5 + u) / d1) * 123.0);
    const double t2 = std::floor(((s * d2 + (dq / d1 - d6) * d5 + u) / d4) * 117.0);
    const double t3 = std::floor(((s * d3 + static_cast<double>(r) + u) / d3) * 122.0);
    return {position(t1), position(t2), position(t3)};
}

} // namespace BV::Game::Match3
