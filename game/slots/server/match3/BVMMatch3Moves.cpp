/*
 * Finds moves by trying swaps on the engine's own board and undoing them, so a search needs a
 * board that nothing else reads or changes meanwhile. possibleMoves runs its passes from the most
 * to the least wanted kind of move and returns the first hit; tryLegal does the trial and the
 * undo. possibleCombinations does its own exchange and describes the resulting runs through
 * possibleForCell. Scans look at the right and lower neighbour of a cell, which covers each
 * adjacent pair once.
 */
#include "game/slots/server/match3/BVMMatch3Moves.h"

#include <array>
#include <utility>

namespace BV::Slot::Match3 {

using Game::Match3::BVMMatch3Cell;
using Comb = Game::Match3::BVMMatch3Combination;

// Linear coordinates count row by row: on a board 8 wide, cell 3,2 is 3 + 2 * 8 = 19.
BVMMatch3Move BVMMatch3Moves::moveOf(const Engine& e, int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    return {fx + fy * e.width(), sx + sy * e.width(), fx, fy, sx, sy};
}

void BVMMatch3Moves::exchange(Engine& e, int32_t fx, int32_t fy, int32_t sx, int32_t sy)
{
    // Both cells are copied before either is written; with references, the first setCell would
    // change what the second one still needs. Calling exchange twice with the same cells restores
    // their colours and features.
    const BVMMatch3Cell f = e.get(fx, fy);
    const BVMMatch3Cell s = e.get(sx, sy);
    e.setCell(fx, fy, s.color(), s.feature());
    e.setCell(sx, sy, f.color(), f.feature());
}

template <class After>
bool BVMMatch3Moves::tryLegal(Engine& e, int32_t fx, int32_t fy, int32_t sx, int32_t sy, int32_t size, After after)
{
    if (!e.board().contains(fx, fy) || !e.board().contains(sx, sy))
        return false;
    // A legal swap stays exchanged on the engine's board; a refused one is put back by it.
    if (!e.isSwapBalls(fx, fy, sx, sy, size))
        return false;
    // Asked before the undo, because the callback examines the board with the swap in place.
    const bool ok = after();
    // While the engine is in cell-delete mode no exchange back is made.
    if (!e.isCellDel())
        exchange(e, fx, fy, sx, sy);
    return ok;
}

// Returns a move for the first lightning, column by column, that has a usable neighbour; later
// lightnings are not compared with it.
std::optional<BVMMatch3Move> BVMMatch3Moves::lightningPairing(Engine& e)
{
    for (int32_t x = 0; x < e.width(); ++x)
        for (int32_t y = 0; y < e.height(); ++y) {
            if (!e.get(x, y).isFeatureLightning())
                continue;
            // Below, right, above, left: the first of the most frequent colours wins.
            const std::array<std::pair<int32_t, int32_t>, 4> around{{{x, y + 1}, {x + 1, y}, {x, y - 1}, {x - 1, y}}};
            int32_t best = -1, bestCount = -1;
            for (int32_t i = 0; i < 4; ++i) {
                const auto [nx, ny] = around[static_cast<size_t>(i)];
                // The cell is fetched before the bounds test, so get has to accept coordinates
                // just off the board; nearInRun relies on the same.
                const BVMMatch3Cell& n = e.get(nx, ny);
                // Outside the board, empty or another lightning: no move.
                if (!e.board().contains(nx, ny) || n.color() == 0 || n.isFeatureLightning())
                    continue;
                int32_t count = 0;
                for (const BVMMatch3Cell& c : e.board().cells())
                    count += c.color() == n.color();
                // Strictly greater, so a tie keeps the earlier neighbour: with 9 cells of the
                // colour below, 12 of the one to the right and 12 of the one to the left, the
                // right one is chosen.
                if (count > bestCount)
                    best = i, bestCount = count;
            }
            if (best >= 0)
                return moveOf(e, x, y, around[static_cast<size_t>(best)].first, around[static_cast<size_t>(best)].second);
        }
    return std::nullopt;
}

// Looks through the 5 x 5 square centred on the cell, clipped to the board: for 0,0 just columns
// and rows 0 to 2 count. The bomb or line must itself lie in a run, not merely be close to one.
bool BVMMatch3Moves::nearInRun(const Engine& e, int32_t x, int32_t y, bool bomb)
{
    for (int32_t cx = x - 2; cx <= x + 2; ++cx)
        for (int32_t cy = y - 2; cy <= y + 2; ++cy) {
            const BVMMatch3Cell& c = e.get(cx, cy);
            if (!e.board().contains(cx, cy))
                continue;
            const bool kind = bomb ? c.isFeatureBomb() : (c.isFeatureHorLine() || c.isFeatureVertLine());
            if (kind && e.isCombinationForCell(cx, cy, Engine::TRIPLET_BALLS_SIZE))
                return true;
        }
    return false;
}

std::optional<BVMMatch3Move> BVMMatch3Moves::possibleMoves(Engine& e, bool advanced)
{
    const auto yes = [] { return true; };
    if (advanced) {
        if (e.steps() == 1)
            if (auto m = lightningPairing(e))
                return m;
        // This pass alone starts from the bottom row; the later ones go column by column from the
        // top left.
        for (int32_t y = e.height() - 1; y >= 0; --y)
            for (int32_t x = 0; x < e.width(); ++x)
                for (const auto& [sx, sy] : {std::pair{x + 1, y}, std::pair{x, y + 1}})
                    if (tryLegal(e, x, y, sx, sy, Engine::QUINTET_BALLS_SIZE, yes))
                        return moveOf(e, x, y, sx, sy);
        for (int32_t x = 0; x < e.width(); ++x)
            for (int32_t y = 0; y < e.height(); ++y)
                for (const auto& [sx, sy] : {std::pair{x + 1, y}, std::pair{x, y + 1}})
                    if (tryLegal(e, x, y, sx, sy, Engine::QUARTET_BALLS_SIZE, yes))
                        return moveOf(e, x, y, sx, sy);
        // Bombs come before lines for one cell only: a line found at an earlier cell still wins
        // over a bomb at a later one. The square searched is centred on x,y, not on the other cell
        // of the swap.
        for (int32_t x = 0; x < e.width(); ++x)
            for (int32_t y = 0; y < e.height(); ++y)
                for (bool bomb : {true, false})
                    for (const auto& [sx, sy] : {std::pair{x, y + 1}, std::pair{x + 1, y}})
                        if (tryLegal(e, x, y, sx, sy, Engine::TRIPLET_BALLS_SIZE,
                                     [&, x = x, y = y, bomb = bomb] { return nearInRun(e, x, y, bomb); }))
                            return moveOf(e, x, y, sx, sy);
        if (auto m = lightningPairing(e))
            return m;
    }
    // The plain search, and also the last resort of the advanced one when no preferred move was
    // found.
    for (int32_t x = 0; x < e.width(); ++x)
        for (int32_t y = 0; y < e.height(); ++y)
            for (const auto& [sx, sy] : {std::pair{x + 1, y}, std::pair{x, y + 1}})
                if (tryLegal(e, x, y, sx, sy, Engine::TRIPLET_BALLS_SIZE, yes))
                    return moveOf(e, x, y, sx, sy);
    return std::nullopt;
}

std::optional<Comb> BVMMatch3Moves::possibleForCell(const Engine& e, int32_t x, int32_t y)
{
    const BVMMatch3Cell& c = e.get(x, y);
    if (c.isFeatureLightning() || c.color() == 0 || c.isNotCell())
        return std::nullopt;
    const int32_t color = c.color();
    // Plain names, not structured bindings: the lambdas below capture them.
    const auto rl = e.countEqualsBalls(x, y, color, 1, 0);
    const auto du = e.countEqualsBalls(x, y, color, 0, 1);
    const int32_t R = rl.first, L = rl.second, D = du.first, U = du.second;
    const int32_t H = L + 1 + R, V = U + 1 + D;
    const int32_t w = e.width();
    // With L = 1 and R = 2, H is 4 and the type is QUARTET; runs longer than five still count as
    // QUINTET.
    const auto typeOf = [](int32_t n) {
        return n >= Engine::QUINTET_BALLS_SIZE ? Comb::QUINTET
               : n == Engine::QUARTET_BALLS_SIZE ? Comb::QUARTET
                                                 : Comb::TRIPLET;
    };
    const auto across = [&](Comb& comb) {
        for (int32_t i = 1; i <= L; ++i)
            comb.coordAdd(x - i + y * w);
        for (int32_t i = 0; i <= R; ++i)
            comb.coordAdd(x + i + y * w);
    };
    const auto down = [&](Comb& comb) {
        for (int32_t i = 1; i <= U; ++i)
            comb.coordAdd(x + (y - i) * w);
        for (int32_t i = 0; i <= D; ++i)
            comb.coordAdd(x + (y + i) * w);
    };
    constexpr int32_t three = Engine::TRIPLET_BALLS_SIZE;
    // Tested before the straight runs, so H = 5 with V = 3 gives TL, not QUINTET.
    if (H >= three && V >= three) {
        Comb comb(1, Comb::TL, false, false);
        across(comb);
        down(comb);
        return comb;
    }
    if (H >= three) {
        for (int32_t i = -L; i <= R; ++i) {
            const auto [dn, up] = e.countEqualsBalls(x + i, y, color, 0, 1);
            // Another cell of this run also has a run across it, so the shape is a crossing at
            // that cell and this one reports nothing. The cell itself, i = 0, is skipped because
            // its own V is already known to be below three.
            if (i != 0 && up + 1 + dn >= three)
                return std::nullopt;
        }
        Comb comb(1, typeOf(H), false, false);
        across(comb);
        return comb;
    }
    if (V >= three) {
        for (int32_t i = -U; i <= D; ++i) {
            const auto [rt, lt] = e.countEqualsBalls(x, y + i, color, 1, 0);
            if (i != 0 && lt + 1 + rt >= three)
                return std::nullopt;
        }
        Comb comb(1, typeOf(V), false, false);
        down(comb);
        return comb;
    }
    return std::nullopt;
}

std::optional<BVMMatch3PairCombinations> BVMMatch3Moves::possibleCombinations(Engine& e)
{
    for (int32_t x = 0; x < e.width(); ++x)
        for (int32_t y = 0; y < e.height(); ++y)
            for (const auto& [sx, sy] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (!e.board().contains(sx, sy))
                    continue;
                exchange(e, x, y, sx, sy);
                constexpr int32_t three = Engine::TRIPLET_BALLS_SIZE;
                const bool runs = e.isCombinationForCell(x, y, three) || e.isCombinationForCell(sx, sy, three);
                BVMMatch3PairCombinations pair;
                if (runs) {
                    pair.first = possibleForCell(e, x, y);
                    pair.second = possibleForCell(e, sx, sy);
                }
                // Undone before any exit from the loop body, whether or not the swap formed a run.
                exchange(e, x, y, sx, sy);
                if (!runs)
                    continue;
                // Adds the cell the ball comes from. On a board 8 wide, swapping 2,0 with 3,0 adds
                // 3 to the first combination and 2 to the second. Either side may be empty.
                if (pair.first)
                    pair.first->coordAdd(sx + sy * e.width());
                if (pair.second)
                    pair.second->coordAdd(x + y * e.width());
                return pair;
            }
    return std::nullopt;
}

} // namespace BV::Slot::Match3
