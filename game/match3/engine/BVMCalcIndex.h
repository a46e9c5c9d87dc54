#pragma once
// BVMCalcIndex: the three start positions in the cached colour ring for one move, computed from
// the swap, the move number and the parts of the log and user ids. The script server computes
// the same figures, so the precisions and the order of operations are fixed: the constants are
// single-precision floats widened to double, and everything else is double except one term.

#include <array>
#include <cstdint>
#include <string>

namespace BV::Game::Match3 {

class BVMCalcIndex {
public:
    float x1 = 13.0f, x2 = 17.0f, x3 = 21.0f, x4 = 11.0f, x5 = 1.62f, x6 = 2.43f;
    double m_length = 150.0;

    // The last 5 characters of an id longer than 5 characters, else the id.
    void userIdSet(int64_t userId);
    // The last 9 characters of a longer text, as a number (0 when it is none).
    void logIdSet(const std::string& logId);
    int32_t userIdPart() const { return m_userIdPart; }
    int32_t logIdPart() const { return m_logIdPart; }

    std::array<int32_t, 3> calcIndex(int32_t swap, int32_t step) const;
    std::array<int32_t, 3> calcIndexFromAllParam(int32_t swap, int32_t step, int32_t logId, int32_t userId) const;
    bool operator==(const BVMCalcIndex&) const = default;

private:
    int32_t m_userIdPart = 0;
    int32_t m_logIdPart = 0;
};

} // namespace BV::Game::Match3
