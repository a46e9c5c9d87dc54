#pragma once
// BVMMatch3Model: the match-3 engine of one table. It holds the live board, the round's counters
// and the colour supply as plain values (a model can be copied, and two compare equal when their
// boards, counters and supplies do), checks a swap, plays a move through all its cascade stages
// and the super game, and hands every stage's snapshot to its sink at once, so that views can
// queue a whole move before the first animation plays. The sink is called synchronously on the
// caller's thread and must not change the model. Rules that differ between games come from the
// profile; the rest is shared.

#include "game/match3/engine/BVMCalcIndex.h"
#include "game/match3/engine/BVMMatch3Board.h"
#include "game/match3/engine/BVMMatch3CascadeResult.h"
#include "game/match3/engine/BVMMatch3Combination.h"
#include "game/match3/engine/BVMMatch3Profile.h"
#include "game/match3/engine/BVMMatch3Records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Match3 {

// What the model publishes: an event name with a stage snapshot, a number or nothing.
struct BVMMatch3Event {
    std::string name;
    std::optional<BVMMatch3CascadeResult> snapshot;
    std::optional<int32_t> value;
};
using BVMMatch3Sink = std::function<void(const BVMMatch3Event&)>;

class BVMMatch3Model {
public:
    enum Booster : int32_t { CellDell = 1, Line = 2, Bomb = 3, Lightning = 4, SwapFar = 5, Steps = 6 };

    static constexpr int32_t CLEAR_FIELD_WIN = 2000;
    static constexpr int32_t TRIPLET_BALLS_SIZE = 3;
    static constexpr int32_t QUARTET_BALLS_SIZE = 4;
    static constexpr int32_t QUINTET_BALLS_SIZE = 5;
    static constexpr int32_t kCachedLength = 150;
    // The most cells a side of the board has: the field lays out seven by seven.
    static constexpr int32_t kSideMost = 7;
    // Deeper than any real move goes; a ring that keeps refilling runs ends the move here.
    static constexpr int32_t kCascadeLevelLimit = 500;

    // Board rows, each a row of cell value codes: grid[y][x].
    using Grid = std::vector<std::vector<int32_t>>;
    // An integer from `low` (included) to `high` (excluded).
    using Random = std::function<int32_t(int32_t low, int32_t high)>;

    explicit BVMMatch3Model(const BVMMatch3Profile& profile = BVMMatch3Profile::script());

    // ---- Owner's links
    void sinkSet(BVMMatch3Sink sink) { m_sink = std::move(sink); }
    void randomSet(Random random) { m_random = std::move(random); }
    // Whether the round ends with the super game (the round state's flag).
    void superGameSet(bool superGame) { m_superGame = superGame; }
    bool superGame() const { return m_superGame; }
    // The controller's points per price unit.
    void pointWinSet(int32_t pointWin) { m_pointWin = pointWin; }
    int32_t pointWin() const { return m_pointWin; }
    const BVMMatch3Profile& profile() const { return *m_profile; }

    // ---- Round
    void initBaseParam(int32_t w, int32_t h, int32_t c, int32_t steps);
    void initParam(float pr, int32_t step, int32_t score, const std::optional<Grid>& brd,
                   const std::optional<std::vector<int32_t>>& cachedColors,
                   const std::optional<std::vector<int32_t>>& variants);
    // Lays the grid, or without one generates a board that offers a move.
    void initBoard(const std::optional<Grid>& board = std::nullopt);

    // ---- Moves
    bool swapBallsWithDifficulty(int32_t fx, int32_t fy, int32_t sx, int32_t sy);
    // The decimal texts of the four numbers one after another, as one integer: (3,4)-(3,5) is 3435.
    static int32_t swapValue(int32_t fx, int32_t fy, int32_t sx, int32_t sy);
    // With a server list supply a shown swap stops after its own stage's fall and waits: the
    // owner sets the answer's position, score, steps and chest, then calls swapContinue.
    bool swapBalls(int32_t fx, int32_t fy, int32_t sx, int32_t sy, bool isShow, bool isCheckSwap);
    void swapContinue(bool isShow);
    // A swap's own stage is waiting for the server's answer.
    bool isAwaitingServer() const { return m_awaitingServer; }
    bool isSwapBalls(int32_t fx, int32_t fy, int32_t sx, int32_t sy, int32_t size);
    bool isNeighbours(int32_t fx, int32_t fy, int32_t sx, int32_t sy) const;
    // The first legal swap, column by column: with the right neighbour, then the lower one.
    std::optional<Swap> possibleMove();
    bool possibleMoves() { return possibleMove().has_value(); }

    // ---- Fall and refill
    void shiftEmptiness();
    int32_t downShift(int32_t x, int32_t y, int32_t shift);
    int32_t randomFillEmptiness();
    bool isNextCascade() const;

    // ---- Super game
    int32_t calcDoubleResult();
    void calcPlusSuperResult();

    // ---- Detection and removal on the live board and the current stage's list
    bool formCombinationsForCell(int32_t x, int32_t y, bool swapCell);
    bool formCombinationsForLightning(int32_t fx, int32_t fy, int32_t sx, int32_t sy);
    void formExplosion(int32_t x, int32_t y);
    void addNextExplosion(int32_t x, int32_t y);
    void formLines(int32_t x, int32_t y);
    void sortCombinations();
    void removeCombinations();
    void removeCombinationsForDouble();
    int32_t scoreCascadeCalc(bool isShow);
    bool isCombinationForCell(int32_t x, int32_t y, int32_t size) const;
    // (up, down): equal cells stepping by (dx, dy), then by (−dx, −dy).
    std::pair<int32_t, int32_t> countEqualsBalls(int32_t x, int32_t y, int32_t color, int32_t dx, int32_t dy) const;
    bool removedCombContainsType1(int32_t coord) const;
    bool removedCombContains(int32_t coord, BVMMatch3Combination::TYPE type) const;
    bool removedCombContainsByIndex(int32_t coord, BVMMatch3Combination::TYPE type, int32_t index) const;
    bool removedCombContainsRow(int32_t y) const;
    bool removedCombContainsColumn(int32_t x) const;
    const std::vector<BVMMatch3Combination>& removedComb() const { return m_removedComb; }

    // ---- Scores
    // The server's "scores" list; a list shorter than the table keeps the built-in scores of
    // the missing types.
    void setScores(const std::vector<int32_t>& scores);
    // The "scores" attribute: integers separated by "," (a part that is no number reads as 0).
    void setScores(const std::string& scores);
    const BVMMatch3Scoring& scoring() const { return m_scoring; }
    int32_t MULTI(int32_t count) const { return BVMMatch3Combination::MULTI(m_scoring, count); }

    // ---- Colour supply
    void fillCachedColor(const std::optional<std::vector<int32_t>>& cachedColors);
    std::pair<int32_t, BVMMatch3Cell::FEATURE> getData();
    BVMCalcIndex& calcIndexer() { return m_calcIndex; }
    const std::vector<int32_t>& cachedArray() const { return m_cachedArray; }
    const std::optional<std::vector<int32_t>>& variants() const { return m_variants; }
    int32_t currentIndex() const { return m_currentIndex; }
    void currentIndexSet(int32_t index) { m_currentIndex = index; }
    // The three outcomes of the last move played with its previews, weakest first.
    const std::vector<Variant>& lastVariants() const { return m_lastVariants; }

    // ---- Boosters (no operation of the game gives any)
    void cellDel(int32_t x, int32_t y);
    void setBoosterSwapFar(bool b);
    // Arms cell delete (and disarms swap far) while a cell-delete booster is counted.
    void setBoosterCellDel(bool b);
    int32_t boosterCount(int32_t id) const;
    void boosterCountSet(int32_t id, int32_t count);
    // One more of that kind; answers the new count (0 for no kind).
    int32_t boosterAdd(int32_t id);
    int32_t boosterCellDelCount() const { return boosterCount(CellDell); }
    int32_t boosterLineCount() const { return boosterCount(Line); }
    int32_t boosterBombCount() const { return boosterCount(Bomb); }
    int32_t boosterLightningCount() const { return boosterCount(Lightning); }
    int32_t boosterSwapFarCount() const { return boosterCount(SwapFar); }
    int32_t boosterStepsCount() const { return boosterCount(Steps); }
    void boosterUse(int32_t) {}
    void stepPlus(int32_t count);

    // ---- Chest bonus and instead steps
    void calcInsteadSteps();
    bool isChestDown() const { return m_isChestArtifact || m_isChestScore; }
    bool isChestArtifact() const { return m_isChestArtifact; }
    bool isChestScore() const { return m_isChestScore; }
    int32_t chestScore() const { return m_chestScore; }
    int32_t chestScoreResult() const { return m_chestScoreResult; }
    bool isInsteadSteps() const { return m_isInsteadSteps; }
    int32_t insteadSteps() const { return m_insteadSteps; }
    void insteadStepsSet(int32_t steps) { m_insteadSteps = steps; }
    // The chest the server's answer reports delivered: as an artifact, as points, and the points.
    void chestSet(bool artifact, bool score, int32_t scoreResult);
    void stepSet(int32_t step) { m_step = step; }
    int32_t scoreServer() const { return m_scoreServer; }
    void scoreServerSet(int32_t score) { m_scoreServer = score; }

    // ---- Accessors
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int32_t colors() const { return m_colors; }
    int32_t steps() const { return m_steps; }
    int32_t step() const { return m_step; }
    float price() const { return m_price; }
    int32_t score() const { return m_score; }
    int32_t scoreStep() const { return m_scoreStep; }
    int32_t scoreEndStep() const { return m_scoreEndStep; }
    int32_t multi() const { return m_multi; }
    int32_t countRemovedComb() const { return m_countRemovedComb; }
    int32_t cascadeLevel() const { return m_cascadeLevel; }
    int32_t indexStep() const { return m_indexStep; }
    const Swap& swap() const { return m_swap; }
    const BVMMatch3Board& board() const { return m_board; }
    const BVMMatch3Board& boardStart() const { return m_boardStart; }
    const BVMMatch3Board& boardStartSwap() const { return m_boardStartSwap; }
    const BVMMatch3Board& boardEmptinessFirst() const { return m_boardEmptinessFirst; }
    BVMMatch3Board boardEndStep() const { return m_hasEndStep ? m_boardEndStep : m_board; }
    bool isInitOutBoard() const { return m_isInitOutBoard; }
    bool isSwapFar() const { return m_isSwapFar; }
    bool isCellDel() const { return m_isCellDel; }
    const BVMMatch3Cell& get(int32_t x, int32_t y) const { return m_board.get(x, y); }
    const BVMMatch3Cell& get(int32_t coord) const { return m_board.get(coord + 1); }
    void setCell(int32_t x, int32_t y, int32_t color, BVMMatch3Cell::FEATURE feature);
    void clearBoard() { m_board.clear(); }
    float win() const { return m_price * static_cast<float>(m_score); }

    // Boards, counters and supply; the links (sink, random source) are not compared.
    bool operator==(const BVMMatch3Model& other) const;

private:
    int32_t nextId() { return ++m_countRemovedComb; }
    // Adds points without overflowing the counter.
    static void addPoints(int32_t& counter, int64_t points);
    // Appends a combination and answers its place in the list.
    size_t combAppend(BVMMatch3Combination::TYPE type, bool isSwap, bool isDouble = false);
    // Adds a cell to the combination at `at` and fires the cell's bomb or line.
    void takeCell(size_t at, int32_t x, int32_t y);
    int32_t coordOf(int32_t x, int32_t y) const { return x + y * m_width; }
    void publish(const std::string& name, std::optional<BVMMatch3CascadeResult> snapshot = std::nullopt,
                 std::optional<int32_t> value = std::nullopt);
    // One stage of the whole board: detection, order, removal, score and fall. False when it
    // changed nothing, so that a stage repeating itself for ever (a run of chests) ends the loop.
    bool cascadeStage(bool isShow);
    void playFrom(int32_t position, bool isShow);
    int32_t positionInRing(int32_t position) const;
    void layGenerated();
    // The bombs of the steps left and the blasts of every line and bomb of the board.
    void insteadStepsBombs(std::vector<int32_t>& bombs);

    const BVMMatch3Profile* m_profile;
    BVMMatch3Sink m_sink;
    Random m_random;
    bool m_superGame = false;
    int32_t m_pointWin = 0;

    int32_t m_width = 7;
    int32_t m_height = 7;
    int32_t m_colors = 4;
    float m_price = 1.0f;
    int32_t m_steps = 1;
    int32_t m_step = 1;
    bool m_hasBoard = false;
    BVMMatch3Board m_board;
    BVMMatch3Board m_boardStart;
    BVMMatch3Board m_boardStartSwap;
    BVMMatch3Board m_boardEmptinessFirst;
    BVMMatch3Board m_boardEndStep;
    bool m_hasEndStep = false;
    // The current later stage's boards before its removal and after it.
    BVMMatch3Board m_stageStart;
    BVMMatch3Board m_stageEmptiness;
    Swap m_swap;
    int32_t m_cascadeLevel = 0;
    std::vector<BVMMatch3Combination> m_removedComb;
    int32_t m_countRemovedComb = 0;
    int32_t m_score = 0;
    int32_t m_scoreStep = 0;
    int32_t m_scoreEndStep = 0;
    int32_t m_multi = 1;
    bool m_isSwapFar = false;
    bool m_isCellDel = false;
    bool m_isInitOutBoard = false;
    BVMMatch3Scoring m_scoring;
    std::array<int32_t, 7> m_boosters{};

    std::vector<int32_t> m_cachedArray;
    int32_t m_currentIndex = 0;
    int32_t m_indexStep = 0;
    std::optional<std::vector<int32_t>> m_variants;
    BVMCalcIndex m_calcIndex;
    std::vector<Variant> m_lastVariants;

    int32_t m_insteadSteps = 0;
    bool m_isInsteadSteps = false;
    bool m_awaitingServer = false;
    int32_t m_scoreServer = 0;
    bool m_isChestArtifact = false;
    bool m_isChestScore = false;
    int32_t m_chestScore = 0;
    int32_t m_chestScoreResult = 0;
};

} // namespace BV::Game::Match3
