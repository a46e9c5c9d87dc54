#pragma once
// The move search of the machines' match-3 game: the plain search, the preferring search that
// autoplay uses (a lightning on the last step, runs of five, runs of four, runs that set off a
// bomb or a line near them, a lightning, any move) and the first pair with the combinations it
// would form. Every tried swap is undone: the board ends as it began.

#include "game/match3/engine/BVMMatch3Combination.h"
#include "game/match3/engine/BVMMatch3Model.h"

#include <cstdint>
#include <optional>

namespace BV::Slot::Match3 {

struct BVMMatch3Move {
    int32_t first = 0, second = 0; // linear coordinates
    int32_t fx = 0, fy = 0, sx = 0, sy = 0;
    bool operator==(const BVMMatch3Move&) const = default;
};

struct BVMMatch3PairCombinations {
    std::optional<Game::Match3::BVMMatch3Combination> first, second;
};

class BVMMatch3Moves {
public:
    using Engine = Game::Match3::BVMMatch3Model;

    static std::optional<BVMMatch3Move> possibleMoves(Engine& engine, bool advanced);
    static std::optional<BVMMatch3PairCombinations> possibleCombinations(Engine& engine);
    // The combination the cell's runs make as the board stands (id 1, no swap mark, no new
    // special cell), or none.
    static std::optional<Game::Match3::BVMMatch3Combination> possibleForCell(const Engine& engine, int32_t x,
                                                                             int32_t y);

private:
    static BVMMatch3Move moveOf(const Engine& e, int32_t fx, int32_t fy, int32_t sx, int32_t sy);
    // The swap judged with the engine's rules for runs of `size`, undone afterwards. `after`
    // (optional) is asked while the cells stand exchanged.
    template <class After>
    static bool tryLegal(Engine& e, int32_t fx, int32_t fy, int32_t sx, int32_t sy, int32_t size, After after);
    static std::optional<BVMMatch3Move> lightningPairing(Engine& e);
    static bool nearInRun(const Engine& e, int32_t x, int32_t y, bool bomb);
    static void exchange(Engine& e, int32_t fx, int32_t fy, int32_t sx, int32_t sy);
};

} // namespace BV::Slot::Match3
