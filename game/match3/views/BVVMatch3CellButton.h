#pragma once
// BVVMatch3CellButton: the pointer handler on a gem. A tap asks the field to select the cell;
// a drag carries the gem under the pointer and, far enough towards a neighbour, asks the field
// to swap the two. One drag at a time per client: the dragged cell is held weakly in the
// client's runtime, so a cell that goes ends the drag with it. Main thread only.

#include "platform/scene/BVControls.h"

#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Match3 {

class BVVMatch3Cell;
class BVWMatch3;
class IBVVMatch3Field;

class BVVMatch3CellButton : public Views::BVVObject, public Platform::BVPointerHandler {
public:
    BVVMatch3CellButton() : BVVObject("BVVMatch3CellButton") {}

    void onStart() override;

    bool handlesDrag() const override { return true; }
    void onPointerDown(const Platform::BVPointerEvent& e) override;
    void onPointerClick(const Platform::BVPointerEvent& e) override;
    void onBeginDrag(const Platform::BVPointerEvent& e) override;
    void onDrag(const Platform::BVPointerEvent& e) override;
    void onEndDrag(const Platform::BVPointerEvent& e) override;
    void onDrop(const Platform::BVPointerEvent& e) override;

    // The cell being dragged in this client, or null.
    static std::shared_ptr<BVVMatch3Cell> cellDrag();
    static void cellDragSet(const std::shared_ptr<BVVMatch3Cell>& cell);

    BVVMatch3Cell* cell() const { return m_cell.get(); }

private:
    bool isDragOfMine() const;
    float distance(const Platform::BVPointerEvent& e) const;
    void swapAttempt(float dx, float dy);
    void backToStart();
    void find();

    std::shared_ptr<BVVMatch3Cell> m_cell;
    IBVVMatch3Field* m_field = nullptr;
    BVWMatch3* m_match3 = nullptr;
    Platform::BVVector2 m_positionBegin;
    Platform::BVVector2 m_cellPositionBegin;
    bool m_dragged = false;
};

} // namespace BV::Game::Match3
