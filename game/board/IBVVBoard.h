#pragma once
// The views of the board, its cells and its pieces as the board model reaches them. Models
// hold their views weakly; a view holds its model weakly too (the game model owns the board).

#include "game/board/BVBoardTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace BV::Platform {
class BVNode;
}

namespace BV::Game::Board {

// Where a piece rests inside its cell, in the cell's local units.
struct BVBoardPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

class IBVVBoard {
public:
    virtual ~IBVVBoard() = default;
    virtual BVMBoardPtr model() const = 0;
    virtual void setModel(const BVMBoardPtr& model) = 0;
    virtual void update() = 0;
    virtual void setRotate(bool rotate) = 0;
    virtual bool rotate() const = 0;
};

class IBVVBoardCell {
public:
    virtual ~IBVVBoardCell() = default;
    virtual std::shared_ptr<Platform::BVNode> transform() const = 0;
    virtual BVMBoardCellPtr model() const = 0;
    virtual void setModel(const BVMBoardCellPtr& model) = 0;
    // The views of the pieces on the cell, bottom first, in step with the model's list.
    virtual std::vector<IBVVShashkaPtr> shashkas() const = 0;
    virtual void setShashkas(std::vector<IBVVShashkaPtr> shashkas) = 0;
    virtual void update() = 0;
    virtual BVBoardPoint shashkaRect() = 0;
    virtual float x() const = 0;
    virtual float y() const = 0;
};

class IBVVShashka {
public:
    virtual ~IBVVShashka() = default;
    virtual BVMShashkaPtr model() const = 0;
    virtual void setModel(const BVMShashkaPtr& model) = 0;
    virtual void onStepBegin() = 0;
    virtual void onStepGo() = 0;
    // Moves the piece under the cell view to (x, y) in that cell's units over duration seconds
    // after delay seconds, then calls onMoveEnd once.
    virtual void performMove(std::function<void()> onMoveEnd, const IBVVBoardCellPtr& newParent, float x, float y,
        float duration, float delay)
        = 0;
    virtual void onStepEnd() = 0;
    virtual void update() = 0;
};

} // namespace BV::Game::Board
