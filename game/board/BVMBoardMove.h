#pragma once
// BVMBoardMove: one step of the board's queue: a piece moving from cell to cell, animated by
// its view. BVMShashkaDel: a capture step, which takes the top piece off a cell at once. A game
// derives its own steps (crowning, promotion) and sets m_begin and m_end itself.
//
// The queue (BVMBoard) owns its steps; a view's end-of-move callback holds its step weakly, so
// a step dropped by the board's clean is never touched again. A step that cannot run (a cell
// off the board, no piece to move or take) is logged and ends at once. Main thread only.

#include "game/board/BVBoardTypes.h"
#include "game/framework/BVMGameObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Game::Board {

class BVMBoardMove : public BVMGameObject {
public:
    // The duration of the animated move, in seconds.
    static constexpr float moveDuration = 0.8f;

    explicit BVMBoardMove(const char* className = "BVMBoardMove");
    BVMBoardMove(const BVMShashkaPtr& piece, const char* className = "BVMBoardMove");
    // A move of the top piece of from (or of piece, when given) to the top of to.
    BVMBoardMove(const BVMBoardCellPtr& from, const BVMBoardCellPtr& to, const BVMShashkaPtr& piece = nullptr,
        const char* className = "BVMBoardMove");

    virtual void execute();
    // The end of the move: the moved piece's view hears onStepEnd, the step is ended. Only
    // once; a later call changes nothing.
    void moveEnd();

    BVMBoardCellPtr m_cellFrom;
    BVMBoardCellPtr m_cellTo;
    bool m_begin = false;
    bool m_end = false;
    BVMShashkaPtr m_shashka;
    // When it began (the clock's milliseconds): the queue ends a step that runs too long.
    int64_t m_beginTime = 0;

protected:
    // Marks the step begun now (and its start time).
    void begin();
    // Logs why the step cannot run and ends it.
    void skip(const std::string& why);
};

class BVMShashkaDel : public BVMBoardMove {
public:
    explicit BVMShashkaDel(const BVMBoardCellPtr& cell = nullptr, const char* className = "BVMShashkaDel");

    void execute() override;

    BVMBoardCellPtr m_cell;
};

} // namespace BV::Game::Board
