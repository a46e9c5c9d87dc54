#pragma once
// BVVMatch3FieldCorner: the field whose cells are placed by anchors, so that the board stretches
// with its parent; the pitch every move uses is measured on the laid-out board (two hidden copies
// of the cell template, one column right and one row down). Apart from the geometry it plays as
// the plain field does.
//
// Under the match-3 tables' event names it also plays the tables' own game: it follows every
// board the engine lays (a round's first board, a board laid again after a bet change), plays
// the super game's double result and total clear, and at the end of a game shades the board
// instead of letting it fall away; the window's round start lifts the shade. Under the
// machines' names, which carry none of those events, it builds its board at initField as the
// plain field does. Main thread only.

#include "game/match3/views/BVVMatch3Field.h"

namespace BV::Game::Match3 {

class BVVMatch3FieldCorner : public BVVMatch3Field {
public:
    BVVMatch3FieldCorner() : BVVMatch3Field("BVVMatch3FieldCorner") {}

    // Anchor step from one column (row) to the next, as fractions of the container.
    float m_cellBetweenX = 1.0f;
    float m_cellBetweenY = 1.0f;
    // Hidden copies of the cell template one column right and one row down: the pitch.
    Platform::BVNodePtr m_cellNextX;
    Platform::BVNodePtr m_cellNextY;
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;

    void initField() override;
    float cellWidth() const override;
    float cellHeight() const override;
    // Anchors every cell of the grid by its place again.
    void arrangeBoard();
    // The resize routine's check: a new screen size lays the board out again.
    void checkScreen();
    void clear() override;
    void onRetire() override;
    // The tables' own game (see above); false on the machines.
    bool playsTable() const { return m_events->modelFillBoard != nullptr; }

    void onModelFillBoard(const Common::BVEventPtr& e);
    void onModelDoubleResult(const Common::BVEventPtr& e);
    void onModelTotalClear(const Common::BVEventPtr& e);
    void onStartEnd(const Common::BVEventPtr& e);
    void onAnimTurnEnd(const Common::BVEventPtr& e) override;

    void fillBoard();
    void animDoubleResultStart(const Common::BVObjectPtr& v);
    void animFallsDouble(const Common::BVObjectPtr& v);
    void animTotalClear(int32_t score);

protected:
    void placeNode(const Platform::BVNodePtr& n, int32_t x, int32_t y) override;
    void placeSweep(const Platform::BVNodePtr& n, const Platform::BVNodePtr& tmpl, bool hor, int32_t index) override;
    void signEvents() override;
    void unsignEvents() override;
    void buildCells() override;
    void pointsAtSwap() override;
    bool keepsCell(const BVMMatch3Combination& comb, const BVVMatch3Cell& cell) const override;
    bool soundsFallAll() const override;
    float chestRise() const override { return cellHeight() / 3.0f; }
    void logLightning(int32_t x, int32_t y) override;
    bool logsClicks() const override { return !playsTable(); }
    bool logsLines() const override { return !playsTable(); }

private:
    Platform::BVNodePtr probe(float dx, float dy);
    void anchorAt(const Platform::BVNodePtr& n, float dx, float dy);
    void resizeStart();
    bool screenChanged();
};

} // namespace BV::Game::Match3
