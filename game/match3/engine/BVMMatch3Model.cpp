// The round, the move and its cascade loop, the fall, the super game and the boosters.

#include "game/match3/engine/BVMMatch3Model.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <tuple>

namespace BV::Game::Match3 {

using Common::BVCommon;
using Comb = BVMMatch3Combination;
using Cell = BVMMatch3Cell;

// Random excludes `high`, so the default source hands getRnd high - 1 as its upper bound. The
// profile is kept as a pointer: it must outlive the model, and copies of a model share it. The
// scoring is the model's own, so setScores can change it without touching the profile.
BVMMatch3Model::BVMMatch3Model(const BVMMatch3Profile& profile)
    : m_profile(&profile), m_random([](int32_t low, int32_t high) { return BVCommon::getRnd(low, high - 1); }),
      m_scoring(profile.scoring)
{
}

// Builds the event only when a sink is set. Snapshots are passed by value, so a caller that still
// needs its boards or its combination list keeps them.
void BVMMatch3Model::publish(const std::string& name, std::optional<BVMMatch3CascadeResult> snapshot,
                             std::optional<int32_t> value)
{
    if (m_sink)
        m_sink(BVMMatch3Event{name, std::move(snapshot), value});
}

// Writes straight to the live board: no detection runs and no event is published.
void BVMMatch3Model::setCell(int32_t x, int32_t y, int32_t color, Cell::FEATURE feature)
{
    m_board.setCell(x, y, color, feature);
}

// ---- Round

void BVMMatch3Model::initBaseParam(int32_t w, int32_t h, int32_t c, int32_t steps)
{
    // The sides are held at 1 or more, which also keeps the division by m_width valid where a
    // coordinate is split back into x and y.
    m_width = std::max(w, 1);
    m_height = std::max(h, 1);
    m_colors = std::max(c, 1);
    m_steps = steps;
    // Only a board of another size is replaced here. Before the first round there is none yet, and
    // initParam or initBoard creates it from these sides.
    if (m_hasBoard && (m_board.width() != m_width || m_board.height() != m_height))
        m_board = BVMMatch3Board(m_width, m_height);
}

// Starts a round with the sides and colours that initBaseParam stored, so that call comes first.
// Without `brd` the live board is left as it is, and without `variants` the earlier ones stay.
void BVMMatch3Model::initParam(float pr, int32_t step, int32_t score, const std::optional<Grid>& brd,
                               const std::optional<std::vector<int32_t>>& cachedColors,
                               const std::optional<std::vector<int32_t>>& variants)
{
    m_price = pr;
    m_step = step;
    m_score = score;
    m_isChestArtifact = false;
    m_isChestScore = false;
    m_chestScoreResult = 0;
    m_isInsteadSteps = false;
    m_insteadSteps = 0;
    m_awaitingServer = false;
    m_removedComb.clear();
    m_countRemovedComb = 0;
    if (variants)
        m_variants = variants;
    if (!m_hasBoard) {
        m_board = BVMMatch3Board(m_width, m_height);
        m_hasBoard = true;
    }
    // The supply is filled before the board is laid, so that whatever draws from it afterwards
    // works with this round's colours.
    fillCachedColor(cachedColors);
    if (brd)
        initBoard(brd);
}

void BVMMatch3Model::initBoard(const std::optional<Grid>& board)
{
    // Repeats the size check because initBoard is public and can be called without initParam.
    if (!m_hasBoard || m_board.width() != m_width || m_board.height() != m_height) {
        m_board = BVMMatch3Board(m_width, m_height);
        m_hasBoard = true;
    }
    m_board.clear();
    if (board) {
        const Grid& grid = *board;
        // Set to false by a wrong number of rows or by a row of the wrong length. Surplus rows and
        // cells are ignored. On a 7 x 7 table, a grid of six rows fills rows 0 to 5 and leaves row
        // 6 as clear() left it.
        bool sized = static_cast<int32_t>(grid.size()) == m_height;
        for (int32_t y = 0; y < m_height; ++y) {
            const bool hasRow = y < static_cast<int32_t>(grid.size());
            if (hasRow && static_cast<int32_t>(grid[static_cast<size_t>(y)].size()) != m_width)
                sized = false;
            for (int32_t x = 0; x < m_width; ++x)
                if (hasRow && x < static_cast<int32_t>(grid[static_cast<size_t>(y)].size()))
                    *m_board.cell(x, y) = Cell::fromCode(grid[static_cast<size_t>(y)][static_cast<size_t>(x)]);
        }
        if (!sized)
            BVCommon::log("match3", "board of the wrong size for " + std::to_string(m_width) + " x " +
                                        std::to_string(m_height) + ": the missing cells are empty");
        m_isInitOutBoard = true;
    } else {
        layGenerated();
        m_isInitOutBoard = false;
    }
    publish(m_profile->events.fillBoard);
}

// Fills the cleared board row by row and tests each cell as soon as it is set, redrawing while it
// completes a combination. A full board is kept only if possibleMoves finds a legal swap on it.
void BVMMatch3Model::layGenerated()
{
    // A ring that can only complete combinations, or never gives a board with a move, would
    // lay for ever: each cell draws at most once round the ring and the board is laid again a
    // bounded number of times, and then the last board stays.
    const int32_t ring = std::max(static_cast<int32_t>(m_cachedArray.size()), 1);
    constexpr int32_t kLayings = 64;
    for (int32_t laying = 0;; ++laying) {
        m_board.clear();
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x)
                for (int32_t draw = 0; draw < ring; ++draw) {
                    const auto [color, feature] = getData();
                    m_board.setCell(x, y, color, feature);
                    // The test appends what it finds to the list that moves also use, so the list
                    // is emptied before each test and again after the laying.
                    m_removedComb.clear();
                    if (!formCombinationsForCell(x, y, false))
                        break;
                    if (draw == ring - 1)
                        BVCommon::log("match3", "board generation: no value of the ring fits cell " +
                                                    std::to_string(x) + "," + std::to_string(y));
                }
        m_removedComb.clear();
        if (possibleMoves())
            return;
        if (laying == kLayings - 1) {
            BVCommon::log("match3", "board generation: no board with a move after " + std::to_string(kLayings) +
                                        " layings; the last one stays");
            return;
        }
    }
}

// ---- Moves

bool BVMMatch3Model::isNeighbours(int32_t fx, int32_t fy, int32_t sx, int32_t sy) const
{
    if (!m_board.contains(sx, sy) || !m_board.contains(fx, fy))
        return false;
    // Exactly one coordinate may differ, and by one: (3,3) and (3,4) are neighbours, while (3,3)
    // and (4,4), or a cell and itself, are not.
    return (sy == fy && (sx == fx + 1 || sx == fx - 1)) || (sx == fx && (sy == fy + 1 || sy == fy - 1));
}

// Changes the board as a side effect. After true the two cells stay swapped, except in cell-delete
// mode, where nothing is swapped; after false the board is as before. Callers that only want the
// answer must swap back themselves, as possibleMove does.
bool BVMMatch3Model::isSwapBalls(int32_t fx, int32_t fy, int32_t sx, int32_t sy, int32_t size)
{
    if (!m_board.occupied(fx, fy) || !m_board.occupied(sx, sy))
        return false;
    // Has to come before the neighbour test: cellDel passes the same cell twice, and a cell is not
    // its own neighbour.
    if (m_isCellDel)
        return true;
    if (!m_isSwapFar && !isNeighbours(fx, fy, sx, sy))
        return false;
    m_board.swap(fx, fy, sx, sy);
    // A swap with exactly one lightning is legal without any combination. With two or none, at
    // least one of the two cells must complete one. The cells are read after the swap, so each
    // test sees its cell's new content.
    const bool oneLightning = m_board.get(fx, fy).isFeatureLightning() != m_board.get(sx, sy).isFeatureLightning();
    if (oneLightning || isCombinationForCell(fx, fy, size) || isCombinationForCell(sx, sy, size))
        return true;
    m_board.swap(fx, fy, sx, sy);
    return false;
}

// Plays the move's first stage: detection, removal, score and fall. With isCheckSwap false the
// board must already hold the swapped cells, because only isSwapBalls swaps them. A true answer
// means the move was accepted, not that its cascades have been played.
bool BVMMatch3Model::swapBalls(int32_t fx, int32_t fy, int32_t sx, int32_t sy, bool isShow, bool isCheckSwap)
{
    // These counters are reset before the check, so a refused swap clears them too, while the last
    // move's combinations and boards stay.
    m_cascadeLevel = 0;
    m_countRemovedComb = 0;
    m_isInsteadSteps = false;
    m_chestScoreResult = 0;
    m_multi = 1;
    m_scoreStep = 0;
    if (isCheckSwap && !isSwapBalls(fx, fy, sx, sy, TRIPLET_BALLS_SIZE))
        return false;
    // Taken before anything is refilled, so it marks the supply position at which this move began.
    m_indexStep = m_currentIndex;
    m_swap = {fx, fy, sx, sy};
    m_cascadeLevel = 1;
    m_removedComb.clear();
    // The board already holds the swapped cells here. m_boardStartSwap keeps that state, and
    // m_boardStart gets the position before the move by swapping the cells back in a copy.
    m_boardStartSwap = m_board;
    m_boardStart = m_board;
    m_boardStart.swap(fx, fy, sx, sy);

    if (m_isCellDel) {
        // Cell delete takes the first cell alone and skips the search for runs.
        const size_t at = combAppend(Comb::ONE_CELL, true);
        m_removedComb[at].coordAdd(coordOf(fx, fy));
    } else if (!formCombinationsForLightning(fx, fy, sx, sy)) {
        // Both cells are searched before the results are combined, since a short-circuit would
        // skip the second cell's combination. The combo mark is set only when each of the two
        // cells formed one.
        const bool first = formCombinationsForCell(fx, fy, true);
        const bool second = formCombinationsForCell(sx, sy, true);
        if (first && second)
            for (Comb& c : m_removedComb)
                if (c.isSwap())
                    c.comboSet(true);
    }
    sortCombinations();
    removeCombinations();
    scoreCascadeCalc(isShow);
    // Must be copied between the removal and the fall, as this is the board with its holes that
    // the snapshots show.
    m_boardEmptinessFirst = m_board;
    shiftEmptiness();
    // The profile decides when a shown move is paid for: here, or at the end of swapContinue for
    // ShownMove. A move that is not shown costs no step.
    if (isShow && m_profile->moveUse == BVMMatch3Profile::MoveUse::AtSwap)
        --m_step;
    if (isShow)
        publish(m_profile->events.swap,
                BVMMatch3CascadeResult(1, m_removedComb, m_boardStartSwap, m_boardEmptinessFirst, std::nullopt));
    if (isShow && m_profile->supply == BVMMatch3Profile::Supply::ServerList) {
        m_awaitingServer = true;
        return true;
    }
    swapContinue(isShow);
    return true;
}

// Works on the board as the last refill left it and does not refill it. Both callers read
// m_stageStart and m_stageEmptiness for their snapshots right after the call, as the next stage
// overwrites them.
bool BVMMatch3Model::cascadeStage(bool isShow)
{
    m_removedComb.clear();
    m_stageStart = m_board;
    for (int32_t x = 0; x < m_width; ++x)
        for (int32_t y = 0; y < m_height; ++y)
            formCombinationsForCell(x, y, false);
    sortCombinations();
    removeCombinations();
    scoreCascadeCalc(isShow);
    m_stageEmptiness = m_board;
    shiftEmptiness();
    // Compared before any refill, so newly drawn cells cannot pass for a change.
    return !(m_board == m_stageStart);
}

// Plays the rest of a move whose first stage swapBalls has already removed and let fall. The first
// pass (k = 0, level 1) therefore only refills; the next (k = 1, level 2) runs cascadeStage first
// and then refills, and so on until no run is left.
void BVMMatch3Model::swapContinue(bool isShow)
{
    m_awaitingServer = false;
    for (int32_t k = 0;;) {
        const int32_t level = k + 1;
        m_cascadeLevel = level;
        bool changed = true;
        if (k >= 1)
            changed = cascadeStage(isShow);
        randomFillEmptiness();
        if (isShow) {
            // Level 1 shows the boards saved by swapBalls and later levels show those of
            // cascadeStage. In both cases the last board is the one after the refill.
            if (level == 1)
                publish(m_profile->events.cascadeFirst,
                        BVMMatch3CascadeResult(1, m_removedComb, m_boardStartSwap, m_boardEmptinessFirst, m_board));
            else
                publish(m_profile->events.cascade,
                        BVMMatch3CascadeResult(level, m_removedComb, m_stageStart, m_stageEmptiness, m_board));
        }
        // Cell delete lasts for one move. Left armed, it would make isSwapBalls accept any two
        // occupied cells.
        m_isCellDel = false;
        if (!changed) {
            BVCommon::log("match3", "cascade level " + std::to_string(level) +
                                        " changed nothing (a run of cells that stay): the move ends here");
            break;
        }
        if (!isNextCascade())
            break;
        if (level >= kCascadeLevelLimit) {
            BVCommon::log("match3", "cascade level " + std::to_string(level) + " reached: the move ends here");
            break;
        }
        k = level;
    }
    m_isSwapFar = false;
    // Uses the count for the whole move: swapBalls sets it to zero, and the later stages only
    // empty the list, not the count.
    m_multi = MULTI(m_countRemovedComb);
    if (isShow && m_profile->moveUse == BVMMatch3Profile::MoveUse::ShownMove)
        --m_step;
    // The end board and end score are taken before the super game, which goes on changing both.
    m_boardEndStep = m_board;
    m_hasEndStep = true;
    if (isShow && m_profile->supply == BVMMatch3Profile::Supply::ServerList) {
        if (m_score != m_scoreServer)
            BVCommon::log("match3", "Warning!!! score model != score from server !!! " + std::to_string(m_score) +
                                        " _ " + std::to_string(m_scoreServer));
        // The server's score replaces the model's own, and a difference is only logged. This comes
        // before the super game, whose points are added on top.
        m_score = m_scoreServer;
    }
    m_scoreEndStep = m_score;
    // Relies on the step having been taken off already, either at the swap or just above, so that
    // the last move is seen as step 0.
    if (m_step == 0 && m_superGame && m_profile->roundEnd == BVMMatch3Profile::RoundEnd::SuperGameAtLastMove) {
        calcDoubleResult();
        calcPlusSuperResult();
    }
    if (isShow)
        publish(m_profile->events.turnEnd, std::nullopt, m_multi);
}

// Tries each pair by really swapping it on the live board, which is why the method is not const.
std::optional<Swap> BVMMatch3Model::possibleMove()
{
    for (int32_t x = 0; x < m_width; ++x)
        for (int32_t y = 0; y < m_height; ++y)
            for (const auto& [sx, sy] : {std::pair{x + 1, y}, std::pair{x, y + 1}})
                if (isSwapBalls(x, y, sx, sy, TRIPLET_BALLS_SIZE)) {
                    // An accepted swap is still on the board and has to be undone. In cell-delete
                    // mode nothing was swapped, so swapping here would disturb the board.
                    if (!m_isCellDel)
                        m_board.swap(x, y, sx, sy);
                    return Swap{x, y, sx, sy};
                }
    return std::nullopt;
}

// ---- Fall and refill

int32_t BVMMatch3Model::downShift(int32_t x, int32_t y, int32_t shift)
{
    // Goes upwards from row y so that each cell is read before it is overwritten. With y = 2 and
    // shift = 2, rows 2, 1 and 0 move to 4, 3 and 2, rows 0 and 1 are cleared, and the result is
    // 4.
    for (int32_t r = y; r >= 0; --r)
        if (r + shift < m_height)
            *m_board.cell(x, r + shift) = m_board.get(x, r);
    // With a shift larger than the number of moved rows only those rows are cleared: y = 0 and
    // shift = 3 clears row 0 alone. The rows between were the gap.
    for (int32_t r = 0; r < std::min(shift, y + 1); ++r)
        m_board.cell(x, r)->clear();
    return y + shift;
}

// Scans each column from the bottom. At a hole it finds the nearest occupied cell above and moves
// everything from there up down by the gap. From the top, A, hole, B, hole, hole becomes hole,
// hole, A, hole, B, and then hole, hole, hole, A, B.
void BVMMatch3Model::shiftEmptiness()
{
    for (int32_t x = 0; x < m_width; ++x)
        for (int32_t y = m_height - 1; y >= 0; --y) {
            if (!m_board.get(x, y).isEmpty())
                continue;
            int32_t top = y;
            while (top >= 0 && m_board.get(x, top).isEmpty())
                --top;
            if (top < 0)
                break;
            // downShift returns the row just filled, which is y again, so the scan goes on one row
            // above it.
            y = downShift(x, top, y - top);
        }
}

int32_t BVMMatch3Model::randomFillEmptiness()
{
    if (m_profile->supply == BVMMatch3Profile::Supply::ServerList) {
        // The server's list is the only supply: without it the cells stay empty.
        const int32_t n = static_cast<int32_t>(m_cachedArray.size());
        if (n == 0 || m_currentIndex < 0 || m_currentIndex >= n) {
            BVCommon::log("match3", "refill: position " + std::to_string(m_currentIndex) + " lies outside the " +
                                        std::to_string(n) + " colours of the server's list; the board is not refilled");
            return 0;
        }
    }
    int32_t filled = 0;
    // The order, column by column and from the top down, decides which cell gets which value of
    // the supply. Another order would give a different board from the same list.
    for (int32_t x = 0; x < m_width; ++x)
        for (int32_t y = 0; y < m_height; ++y)
            if (m_board.get(x, y).isEmpty()) {
                const auto [color, feature] = getData();
                m_board.setCell(x, y, color, feature);
                ++filled;
            }
    return filled;
}

bool BVMMatch3Model::isNextCascade() const
{
    for (int32_t x = 0; x < m_width; ++x)
        for (int32_t y = 0; y < m_height; ++y)
            if (isCombinationForCell(x, y, TRIPLET_BALLS_SIZE))
                return true;
    return false;
}

// ---- Super game

int32_t BVMMatch3Model::calcDoubleResult()
{
    // Fires the special cells left on the board in three passes: lines, bombs, then lightnings.
    // There is no refill, so the board only loses cells. The points go to m_score as each blast is
    // formed, and the sum is also returned.
    m_removedComb.clear();
    const BVMMatch3Board start = m_board;
    // Summed in 64 bits and clamped on return, so that many large scores cannot overflow.
    int64_t sum = 0;
    const auto scoreLast = [&] {
        const int32_t s = m_removedComb.back().score(m_scoring);
        addPoints(m_score, s);
        sum += s;
    };
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x) {
            Cell* c = m_board.cell(x, y);
            if (c->isFeatureVertLine())
                m_removedComb[combAppend(Comb::VERT_LINE, false, true)].columnSet(x, m_width, m_height);
            else if (c->isFeatureHorLine())
                m_removedComb[combAppend(Comb::HOR_LINE, false, true)].rowSet(y, m_width);
            else
                continue;
            scoreLast();
            // Only the firing cell is cleared at once. The rest of its blast stays until
            // removeCombinationsForDouble, so a line or bomb lying in another's path is still
            // found by the scan and fires too.
            c->clear();
        }
    static constexpr int32_t around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x) {
            Cell* c = m_board.cell(x, y);
            if (!c->isFeatureBomb())
                continue;
            const size_t at = combAppend(Comb::BOMB, false, true);
            m_removedComb[at].coordAdd(coordOf(x, y));
            // Neighbours off the board are left out: a bomb in a corner takes four cells, itself
            // and three others.
            for (const auto& d : around)
                if (m_board.contains(x + d[0], y + d[1]))
                    m_removedComb[at].coordAdd(coordOf(x + d[0], y + d[1]));
            scoreLast();
            c->clear();
        }
    // Removal comes before the count below, so the colours are ranked by what the lines and bombs
    // left standing.
    removeCombinationsForDouble();

    std::vector<ColorCount> ranking;
    for (int32_t color = 1; color <= m_colors; ++color)
        ranking.push_back({0, color});
    // Colour c is counted in entry c - 1, and cells with a colour outside 1 to m_colors are
    // skipped to stay within the ranking.
    for (const Cell& c : m_board.cells())
        if (c.color() >= 1 && c.color() <= m_colors)
            ++ranking[static_cast<size_t>(c.color() - 1)].count;
    std::sort(ranking.begin(), ranking.end());
    size_t next = 0;
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x) {
            Cell* c = m_board.cell(x, y);
            if (!c->isFeatureLightning())
                continue;
            // Each lightning takes the next colour of the ranking, so no colour is used twice.
            // With four colours a fifth lightning gets none: it is cleared without a combination
            // or points.
            if (next < ranking.size() && ranking[next].count > 0) {
                const int32_t color = ranking[next++].color;
                c->setColor(color);
                const size_t at = combAppend(Comb::LIGHTNING, false, true);
                m_removedComb[at].coordAdd(coordOf(x, y));
                for (int32_t cx = 0; cx < m_width; ++cx)
                    for (int32_t cy = 0; cy < m_height; ++cy) {
                        const Cell& o = m_board.get(cx, cy);
                        // Other lightnings are left out, as each gets its own turn in this scan.
                        if (o.color() == color && !o.isFeatureLightning())
                            m_removedComb[at].coordAdd(coordOf(cx, cy));
                    }
                scoreLast();
            }
            c->clear();
        }
    removeCombinationsForDouble();
    const BVMMatch3Board emptiness = m_board;
    shiftEmptiness();
    if (!m_removedComb.empty())
        publish(m_profile->events.doubleResult,
                BVMMatch3CascadeResult(m_cascadeLevel, m_removedComb, start, emptiness, m_board));
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Alternates cascades without refill and calcDoubleResult, because the fall after each can form
// new runs. Levels count on from the move's own, so the limit covers both together.
void BVMMatch3Model::calcPlusSuperResult()
{
    while (isNextCascade()) {
        const BVMMatch3Board before = m_board;
        while (isNextCascade()) {
            ++m_cascadeLevel;
            const bool changed = cascadeStage(true);
            publish(m_profile->events.cascade,
                    BVMMatch3CascadeResult(m_cascadeLevel, m_removedComb, m_stageStart, m_stageEmptiness, m_board));
            if (!changed || m_cascadeLevel >= kCascadeLevelLimit)
                break;
        }
        calcDoubleResult();
        // A whole round that leaves the board as it was would repeat for ever, so it ends the
        // loop, as does the level limit.
        if (m_board == before || m_cascadeLevel >= kCascadeLevelLimit) {
            BVCommon::log("match3", "super game: a run of cells that stay is left on the board");
            break;
        }
    }
    // The bonus is added to the total and to the move's own score. m_scoreEndStep was taken
    // earlier and does not include it.
    if (m_board.allEmpty()) {
        addPoints(m_score, CLEAR_FIELD_WIN);
        addPoints(m_scoreStep, CLEAR_FIELD_WIN);
        publish(m_profile->events.totalClear, std::nullopt, CLEAR_FIELD_WIN);
    }
}

// ---- Boosters, chest and instead steps

int32_t BVMMatch3Model::boosterCount(int32_t id) const
{
    return id >= 0 && id < static_cast<int32_t>(m_boosters.size()) ? m_boosters[static_cast<size_t>(id)] : 0;
}

void BVMMatch3Model::boosterCountSet(int32_t id, int32_t count)
{
    if (id >= 0 && id < static_cast<int32_t>(m_boosters.size()))
        m_boosters[static_cast<size_t>(id)] = count;
}

void BVMMatch3Model::cellDel(int32_t x, int32_t y)
{
    if (boosterCellDelCount() > 0) {
        m_isCellDel = true;
        m_isSwapFar = false;
    }
    // The cell is passed as both ends of the swap. When neither booster mode is armed, the
    // neighbour test refuses such a pair and nothing is removed.
    swapBalls(x, y, x, y, true, true);
}

void BVMMatch3Model::setBoosterSwapFar(bool b)
{
    if (!b) {
        m_isSwapFar = false;
    } else if (boosterSwapFarCount() > 0) {
        // Only one of the two modes may be armed: isSwapBalls tests cell delete first, so swap far
        // would have no effect beside it. With no such booster counted, the request changes
        // nothing.
        m_isSwapFar = true;
        m_isCellDel = false;
    }
}

void BVMMatch3Model::setBoosterCellDel(bool b)
{
    if (!b) {
        m_isCellDel = false;
    } else if (boosterCellDelCount() > 0) {
        m_isCellDel = true;
        m_isSwapFar = false;
    }
}

void BVMMatch3Model::stepPlus(int32_t count)
{
    // Raises the moves left and the round's total together. The event carries the number added,
    // not the new total.
    m_step += count;
    m_steps += count;
    publish(m_profile->events.stepPlus, std::nullopt, count);
}

int32_t BVMMatch3Model::boosterAdd(int32_t id)
{
    // The Booster values index the array directly, so slot 0 belongs to no booster and id 0 is
    // refused like an id past the end.
    if (id <= 0 || id >= static_cast<int32_t>(m_boosters.size()))
        return 0;
    return ++m_boosters[static_cast<size_t>(id)];
}

void BVMMatch3Model::chestSet(bool artifact, bool score, int32_t scoreResult)
{
    m_isChestArtifact = artifact;
    m_isChestScore = score;
    m_chestScoreResult = scoreResult;
}

// Publishes its event for any kind of round end; without bombs to place, the combination and bomb
// lists are empty. Nothing is removed or scored here, so the same board, with its new bombs,
// stands for all three snapshots.
void BVMMatch3Model::calcInsteadSteps()
{
    m_removedComb.clear();
    m_countRemovedComb = 0;
    std::vector<int32_t> bombs;
    if (m_profile->roundEnd == BVMMatch3Profile::RoundEnd::InsteadStepsBombs && m_insteadSteps != 0)
        insteadStepsBombs(bombs);
    publish(m_profile->events.insteadSteps,
            BVMMatch3CascadeResult(m_cascadeLevel, m_removedComb, m_board, m_board, m_board, bombs));
}

void BVMMatch3Model::insteadStepsBombs(std::vector<int32_t>& bombs)
{
    m_isInsteadSteps = true;
    // Drawn from the cells still free (no feature; the last column and row never take one), so
    // a board short of them places what fits instead of drawing for ever.
    std::vector<int32_t> free;
    // On a 7 x 7 board this leaves at most 36 candidates, the upper left 6 x 6 cells.
    for (int32_t y = 0; y + 1 < m_height; ++y)
        for (int32_t x = 0; x + 1 < m_width; ++x)
            if (!m_board.get(x, y).isFeature())
                free.push_back(coordOf(x, y));
    for (int32_t i = 0; i < m_insteadSteps; ++i) {
        if (free.empty()) {
            BVCommon::log("match3", "steps into bombs: no free cell for " + std::to_string(m_insteadSteps - i) +
                                        " of the " + std::to_string(m_insteadSteps) + " steps left");
            break;
        }
        // The clamp keeps the index valid whatever source randomSet installed. The drawn cell is
        // then erased from the list, so it cannot be picked twice.
        const int32_t at = std::clamp(m_random(0, static_cast<int32_t>(free.size())), 0,
                                      static_cast<int32_t>(free.size()) - 1);
        const int32_t coord = free[static_cast<size_t>(at)];
        free.erase(free.begin() + at);
        // Reverses coordOf: at width 7, coordinate 17 is x = 3, y = 2.
        m_board.cell(coord % m_width, coord / m_width)->setFeatureBomb();
        bombs.push_back(coord);
    }
    // Runs after the bombs are placed, so the lists cover old and new special cells alike. The
    // blasts are only recorded and the cells stay on the board.
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x) {
            const Cell& c = m_board.get(x, y);
            if (c.isFeatureVertLine())
                m_removedComb[combAppend(Comb::VERT_LINE, false)].columnSet(x, m_width, m_height);
            else if (c.isFeatureHorLine())
                m_removedComb[combAppend(Comb::HOR_LINE, false)].rowSet(y, m_width);
        }
    static constexpr int32_t around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int32_t y = 0; y < m_height; ++y)
        for (int32_t x = 0; x < m_width; ++x) {
            if (!m_board.get(x, y).isFeatureBomb())
                continue;
            const size_t at = combAppend(Comb::BOMB, false);
            m_removedComb[at].coordAdd(coordOf(x, y));
            for (const auto& d : around)
                if (m_board.contains(x + d[0], y + d[1]))
                    m_removedComb[at].coordAdd(coordOf(x + d[0], y + d[1]));
        }
    // The steps left have been turned into bombs, so none remain, even when there was not room for
    // all of them.
    m_step = 0;
}

// ---- Scores

void BVMMatch3Model::setScores(const std::vector<int32_t>& scores)
{
    if (!m_profile->scoresFromServer)
        return;
    const BVMMatch3Scoring& builtIn = m_profile->scoring;
    if (scores.size() < builtIn.scores.size())
        BVCommon::log("match3", "scores: " + std::to_string(scores.size()) + " of " +
                                    std::to_string(builtIn.scores.size()) +
                                    " entries; the missing types keep their built-in scores");
    // Starts again from the built-in table, so no value of an earlier list survives. With five
    // built-in scores, a list of three replaces entries 0 to 2 and keeps 3 and 4, while a list of
    // six also appends entry 5.
    m_scoring.scores = builtIn.scores;
    for (size_t i = 0; i < scores.size(); ++i) {
        if (i < m_scoring.scores.size())
            m_scoring.scores[i] = scores[i];
        else
            m_scoring.scores.push_back(scores[i]);
    }
}

void BVMMatch3Model::setScores(const std::string& scores)
{
    std::vector<int32_t> values;
    for (const std::string& part : BVCommon::stringToArray(scores, ","))
        values.push_back(BVCommon::stringToInt(part));
    setScores(values);
}

bool BVMMatch3Model::operator==(const BVMMatch3Model& o) const
{
    // Ties references, so no board is copied. The profile is compared by address: equal rules in
    // two separate profile objects still make the models differ. The current stage's boards, the
    // server's score, the waiting flag and the chest fields are left out, and a new field counts
    // only once it is added here.
    const auto tie = [](const BVMMatch3Model& m) {
        return std::tie(m.m_profile, m.m_superGame, m.m_pointWin, m.m_width, m.m_height, m.m_colors, m.m_price,
                        m.m_steps, m.m_step, m.m_board, m.m_boardStart, m.m_boardStartSwap, m.m_boardEmptinessFirst,
                        m.m_boardEndStep, m.m_hasEndStep, m.m_swap, m.m_cascadeLevel, m.m_removedComb,
                        m.m_countRemovedComb, m.m_score, m.m_scoreStep, m.m_scoreEndStep, m.m_multi, m.m_isSwapFar,
                        m.m_isCellDel, m.m_isInitOutBoard, m.m_scoring, m.m_boosters, m.m_cachedArray,
                        m.m_currentIndex, m.m_indexStep, m.m_variants, m.m_calcIndex, m.m_lastVariants,
                        m.m_insteadSteps, m.m_isInsteadSteps);
    };
    return tie(*this) == tie(o);
}

} // namespace BV::Game::Match3
