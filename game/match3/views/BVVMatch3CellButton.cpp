#include "game/match3/views/BVVMatch3CellButton.h"

#include "game/match3/engine/BVMMatch3Model.h"
#include "game/match3/exchange/MState.h"
#include "game/match3/views/BVVMatch3Cell.h"
#include "game/match3/views/IBVVMatch3Field.h"
#include "game/match3/views/BVVMatch3Field.h"

#include "core/BVRuntime.h"
#include "platform/scene/BVNode.h"

#include <cmath>

namespace BV::Game::Match3 {

namespace {

struct DragSlot {
    std::weak_ptr<BVVMatch3Cell> cell;
    // The dragged cell's own button: it knows the cell's start place.
    std::weak_ptr<BVVMatch3CellButton> button;
};

DragSlot& dragSlot()
{
    return *Common::BVRuntime::current().slotOr<DragSlot>([] { return std::make_shared<DragSlot>(); });
}

} // namespace

std::shared_ptr<BVVMatch3Cell> BVVMatch3CellButton::cellDrag()
{
    auto c = dragSlot().cell.lock();
    if (c && c->isGone()) {
        dragSlot().cell.reset();
        return nullptr;
    }
    return c;
}

void BVVMatch3CellButton::cellDragSet(const std::shared_ptr<BVVMatch3Cell>& cell) { dragSlot().cell = cell; }

void BVVMatch3CellButton::find()
{
    auto n = node();
    if (!n)
        return;
    if (!m_cell)
        m_cell = n->componentInParent<BVVMatch3Cell>();
    if (!m_field && m_cell)
        m_field = m_cell->field();
    if (!m_match3 && m_field)
        m_match3 = m_field->match3Window();
}

void BVVMatch3CellButton::onStart() { find(); }

// A new press: whatever the last gesture was, this one may be a tap (the window sends no click
// after a drag, so a flag left from it would eat the next tap).
void BVVMatch3CellButton::onPointerDown(const Platform::BVPointerEvent&) { m_dragged = false; }

void BVVMatch3CellButton::onPointerClick(const Platform::BVPointerEvent&)
{
    // A gesture that moved the gem is no tap.
    if (m_dragged) {
        m_dragged = false;
        return;
    }
    find();
    if (m_cell)
        m_cell->click();
}

bool BVVMatch3CellButton::isDragOfMine() const
{
    if (!MState::isWait() || !m_cell)
        return false;
    auto d = cellDrag();
    return d && d->uniqueName() == m_cell->uniqueName();
}

float BVVMatch3CellButton::distance(const Platform::BVPointerEvent& e) const
{
    return std::fabs(e.position.x - m_positionBegin.x) + std::fabs(e.position.y - m_positionBegin.y);
}

void BVVMatch3CellButton::backToStart()
{
    if (!m_cell)
        return;
    if (auto n = m_cell->obj()->node())
        n->transform().setAnchoredPosition(m_cellPositionBegin);
}

void BVVMatch3CellButton::onBeginDrag(const Platform::BVPointerEvent& e)
{
    find();
    if (!MState::isWait() || !m_cell)
        return;
    m_dragged = true;
    // From the press, not from where the drag began past its threshold: on a small field that
    // threshold is most of a cell, and a drag to the next gem would end too short to swap.
    m_positionBegin = e.pressPosition;
    if (auto n = m_cell->obj()->node())
        m_cellPositionBegin = n->transform().anchoredPosition();
    m_cell->bringToFront();
    if (auto other = cellDrag(); other && other.get() != m_cell.get())
        if (auto b = dragSlot().button.lock())
            b->backToStart();
    cellDragSet(m_cell);
    dragSlot().button = node() ? node()->component<BVVMatch3CellButton>() : nullptr;
}

void BVVMatch3CellButton::onDrag(const Platform::BVPointerEvent& e)
{
    if (!isDragOfMine())
        return;
    if (auto n = m_cell->obj()->node()) {
        auto parent = n->parent();
        auto s = parent ? parent->lossyScale() : Platform::BVVector2{1.0f, 1.0f};
        float sx = s.x != 0.0f ? s.x : 1.0f;
        float sy = s.y != 0.0f ? s.y : 1.0f;
        n->transform().setAnchoredPosition({m_cellPositionBegin.x + (e.position.x - m_positionBegin.x) / sx,
                                            m_cellPositionBegin.y + (e.position.y - m_positionBegin.y) / sy});
    }
    if (distance(e) > 50.0f)
        swapAttempt(e.position.x - m_positionBegin.x, e.position.y - m_positionBegin.y);
}

void BVVMatch3CellButton::onEndDrag(const Platform::BVPointerEvent& e)
{
    if (!isDragOfMine())
        return;
    if (distance(e) > 7.0f)
        swapAttempt(e.position.x - m_positionBegin.x, e.position.y - m_positionBegin.y);
    else
        backToStart();
}

void BVVMatch3CellButton::onDrop(const Platform::BVPointerEvent& e)
{
    if (!isDragOfMine())
        return;
    if (distance(e) > 10.0f)
        swapAttempt(e.position.x - m_positionBegin.x, e.position.y - m_positionBegin.y);
    else
        backToStart();
}

void BVVMatch3CellButton::swapAttempt(float dx, float dy)
{
    if (std::fabs(dx) + std::fabs(dy) <= 3.0f || m_cell->isFeatureFreezing()) {
        backToStart();
        return;
    }
    int32_t tx = m_cell->posX();
    int32_t ty = m_cell->posY();
    if (std::fabs(dx) > std::fabs(dy))
        tx += dx > 0.0f ? 1 : -1;
    else
        ty += dy > 0.0f ? -1 : 1;
    // The window's engine, reached through the field that plays on it.
    auto* field = dynamic_cast<BVVMatch3Field*>(m_field);
    BVMMatch3Model* model = field ? field->model() : nullptr;
    int32_t w = model ? model->width() : 0;
    int32_t h = model ? model->height() : 0;
    if (!model || tx < 0 || ty < 0 || tx >= w || ty >= h || model->get(tx, ty).isFeatureFreezing()) {
        backToStart();
        return;
    }
    cellDragSet(nullptr);
    if (m_field)
        m_field->swapCells(m_cell->posX(), m_cell->posY(), tx, ty);
}

} // namespace BV::Game::Match3
