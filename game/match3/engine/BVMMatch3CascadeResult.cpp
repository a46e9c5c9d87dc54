/*
 * Takes over a stage's boards and combinations by value and stamps the stage level on each
 * combination it holds.
 */
#include "game/match3/engine/BVMMatch3CascadeResult.h"

namespace BV::Game::Match3 {

BVMMatch3CascadeResult::BVMMatch3CascadeResult(int32_t level, std::vector<BVMMatch3Combination> combs,
                                               BVMMatch3Board boardStart, BVMMatch3Board boardEmptiness,
                                               std::optional<BVMMatch3Board> boardFill, std::vector<int32_t> insteadSteps)
    : m_level(level), m_combs(std::move(combs)), m_boardStart(std::move(boardStart)),
      m_boardEmptiness(std::move(boardEmptiness)), m_boardFill(std::move(boardFill)),
      m_insteadSteps(std::move(insteadSteps))
{
    // The stamp goes on the snapshot's own copies; a combination the caller copied in keeps its
    // earlier level.
    for (BVMMatch3Combination& c : m_combs)
        c.cascadeLevelSet(m_level);
}

} // namespace BV::Game::Match3
