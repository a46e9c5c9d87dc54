// The colour supply: the cached ring, the three previews of a move and the server's pick.

#include "game/match3/engine/BVMMatch3Model.h"

#include "core/BVCommon.h"

#include <algorithm>

namespace BV::Game::Match3 {

using Common::BVCommon;
using Cell = BVMMatch3Cell;

// Chooses the ring getData() deals from: a non-empty list is taken as it is under either supply;
// otherwise the ServerList supply leaves the ring empty and CachedRing fills one with random
// colours. m_currentIndex is not reset here.
void BVMMatch3Model::fillCachedColor(const std::optional<std::vector<int32_t>>& cachedColors)
{
    if (cachedColors && !cachedColors->empty()) {
        m_cachedArray = *cachedColors;
        return;
    }
    if (m_profile->supply == BVMMatch3Profile::Supply::ServerList) {
        // No list of our own: the refill must follow the server's.
        m_cachedArray = cachedColors.value_or(std::vector<int32_t>{});
        if (m_cachedArray.empty())
            BVCommon::log("match3", "the server sent no colour list");
        return;
    }
    if (cachedColors)
        BVCommon::log("match3", "the cached colours are an empty list: a list of our own serves");
    // Colours 1 to the colour count, the last one included, so that every colour falls.
    m_cachedArray.clear();
    for (int32_t i = 0; i < kCachedLength; ++i)
        m_cachedArray.push_back(m_random(1, m_colors + 1));
}

std::pair<int32_t, Cell::FEATURE> BVMMatch3Model::getData()
{
    // An empty ring deals colour 0 with no feature, and the modulo below never divides by zero.
    if (m_cachedArray.empty())
        return {0, Cell::None};
    const int32_t n = static_cast<int32_t>(m_cachedArray.size());
    // The index may come from a longer earlier ring, so it is wrapped before reading: index 7 in a
    // ring of 5 reads entry 2 and leaves 3 for the next draw.
    m_currentIndex = positionInRing(m_currentIndex);
    const int32_t v = m_cachedArray[static_cast<size_t>(m_currentIndex)];
    m_currentIndex = (m_currentIndex + 1) % n;
    const Cell c = Cell::fromCode(v);
    return {c.color(), c.feature()};
}

int32_t BVMMatch3Model::positionInRing(int32_t position) const
{
    const int32_t n = static_cast<int32_t>(m_cachedArray.size());
    if (n == 0)
        return 0;
    const int32_t p = position % n;
    // In C++ the remainder keeps the sign of the dividend: -1 % 5 is -1, which becomes 4, the last
    // entry.
    return p < 0 ? p + n : p;
}

// Plays m_swap from a chosen ring position. Board and index are both set back first, so a preview
// and the real play of one position start alike. m_boardStartSwap and m_swap must be set before
// the call.
void BVMMatch3Model::playFrom(int32_t position, bool isShow)
{
    m_currentIndex = positionInRing(position);
    m_board = m_boardStartSwap;
    swapBalls(m_swap.fx, m_swap.fy, m_swap.sx, m_swap.sy, isShow, false);
}

// Joins the decimal digits of the coordinates into one number: (1,2) to (1,3) gives 1213. Parsing
// in 64 bits and clamping keeps an overlong result within int32_t.
int32_t BVMMatch3Model::swapValue(int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    const int64_t v = BVCommon::stringToLong(std::to_string(fx) + std::to_string(fy) + std::to_string(sx) +
                                             std::to_string(sy));
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Plays a swap by trying it from three ring positions, ranking the outcomes by score and replaying
// the chosen one with isShow set. A swap that isSwapBalls() rejects returns false before any
// preview, though m_boardStart has already been set.
bool BVMMatch3Model::swapBallsWithDifficulty(int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    m_boardStart = m_board;
    if (!isSwapBalls(fx, fy, sx, sy, TRIPLET_BALLS_SIZE))
        return false;
    m_boardStartSwap = m_board;
    const BVMMatch3Board afterSwap = m_board;
    m_swap = {fx, fy, sx, sy};

    // Counts moves from 1, while `entry` below counts from 0: with m_steps 20 and m_step 18 this
    // is move 3 and entry 2.
    const int32_t move = m_steps - m_step + 1;
    std::array<int32_t, 3> positions = m_calcIndex.calcIndex(swapValue(fx, fy, sx, sy), move);
    std::sort(positions.begin(), positions.end());

    m_lastVariants.clear();
    for (int32_t position : positions) {
        // Set again on each pass so that every preview starts from the same board, whatever the
        // play before it left here.
        m_boardStartSwap = afterSwap;
        playFrom(position, false);
        m_lastVariants.push_back({position, m_scoreStep});
    }
    // Lowest score first, ties by position: 30 at 7, 10 at 12 and 30 at 3 become 10 at 12, 30 at
    // 3, 30 at 7, so pick 1 plays position 3.
    std::sort(m_lastVariants.begin(), m_lastVariants.end());

    // Without a list, or with one too short for this move, pick 0 stands: the lowest-scoring
    // outcome.
    int32_t pick = 0;
    const int32_t entry = m_steps - m_step;
    if (m_variants && entry >= 0 && static_cast<int32_t>(m_variants->size()) >= entry + 1)
        pick = (*m_variants)[static_cast<size_t>(entry)];
    if (pick < 0 || pick > 2) {
        BVCommon::log("match3", "variant " + std::to_string(pick) + " of move " + std::to_string(move) +
                                    " names no outcome: the nearest one plays");
        pick = std::clamp(pick, 0, 2);
    }
    m_boardStartSwap = afterSwap;
    playFrom(m_lastVariants[static_cast<size_t>(pick)].index, true);
    return true;
}

} // namespace BV::Game::Match3
