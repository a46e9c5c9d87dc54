#pragma once
// BVMMatch3CascadeResult: the snapshot of one cascade stage that the engine publishes: its own
// copies of the stage's combinations and of the boards before the removal, after it and after
// the fall and refill. Later stages never change a snapshot.

#include "game/match3/engine/BVMMatch3Board.h"
#include "game/match3/engine/BVMMatch3Combination.h"

#include <optional>
#include <vector>

namespace BV::Game::Match3 {

class BVMMatch3CascadeResult {
public:
    BVMMatch3CascadeResult() = default;
    BVMMatch3CascadeResult(int32_t level, std::vector<BVMMatch3Combination> combs, BVMMatch3Board boardStart,
                           BVMMatch3Board boardEmptiness, std::optional<BVMMatch3Board> boardFill,
                           std::vector<int32_t> insteadSteps = {});

    int32_t level() const { return m_level; }
    const std::vector<BVMMatch3Combination>& combinations() const { return m_combs; }
    const BVMMatch3Board& boardStart() const { return m_boardStart; }
    const BVMMatch3Board& boardEmptiness() const { return m_boardEmptiness; }
    // Absent in the snapshot of the swap itself.
    const std::optional<BVMMatch3Board>& boardFill() const { return m_boardFill; }
    const std::vector<int32_t>& insteadSteps() const { return m_insteadSteps; }
    bool operator==(const BVMMatch3CascadeResult&) const = default;

private:
    int32_t m_level = 0;
    std::vector<BVMMatch3Combination> m_combs;
    BVMMatch3Board m_boardStart;
    BVMMatch3Board m_boardEmptiness;
    std::optional<BVMMatch3Board> m_boardFill;
    std::vector<int32_t> m_insteadSteps;
};

} // namespace BV::Game::Match3
