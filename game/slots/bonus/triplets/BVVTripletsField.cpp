/*
 * Lays a model's board out as a grid of cell views, scrolls it down while a game runs and passes
 * the model's triplets on to the views. initField() first clears the previous game, then places
 * the field, builds a view per cell and starts listening. From then on sceneUpdate() moves the
 * field each frame until clear() stops it. Views hold the model's own cells, so selection marks
 * are shared, while triplets are matched to views by column and row.
 */
#include "game/slots/bonus/triplets/BVVTripletsField.h"

#include "core/BVEvent.h"
#include "game/slots/kit/BVES.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

namespace BV::Game::Slots::Triplets {

// Fetches the shared pointer through the node, for the weak links the cells keep; null when there
// is no node.
std::shared_ptr<BVVTripletsField> BVVTripletsField::self() const
{
    auto n = node();
    return n ? n->component<BVVTripletsField>() : nullptr;
}

void BVVTripletsField::onCreate()
{
    BVVObject::onCreate();
    // Remembers the resting height once. The start and null positions are both computed from it,
    // so scrolling does not build up between games.
    if (auto n = node())
        m_y0 = n->transform().anchoredPosition().y;
    if (m_cell) {
        if (auto c = m_cell->component<BVVTripletsCell>())
            c->m_field = self();
        m_cell->setActive(false);
    }
}

float BVVTripletsField::fieldY() const
{
    auto n = node();
    return n ? n->transform().anchoredPosition().y : 0.0f;
}

void BVVTripletsField::setStartPosition()
{
    if (auto n = node()) {
        auto p = n->transform().anchoredPosition();
        // A negative offset raises the field: y -1700 at 0.5 screen units per board unit puts it
        // 850 above m_y0, from where it scrolls down.
        p.y = m_y0 - static_cast<float>(m_model ? m_model->y() : 0) * m_unit;
        n->transform().setAnchoredPosition(p);
    }
}

void BVVTripletsField::setNullPosition()
{
    if (auto n = node()) {
        auto p = n->transform().anchoredPosition();
        p.y = m_y0;
        n->transform().setAnchoredPosition(p);
    }
}

void BVVTripletsField::moveField(float distance)
{
    if (auto n = node()) {
        auto p = n->transform().anchoredPosition();
        p.y -= distance * m_unit;
        n->transform().setAnchoredPosition(p);
    }
}

void BVVTripletsField::initField(const std::shared_ptr<BVMTripletsModel>& model)
{
    // Runs even when the new model is null, leaving an empty, idle field. It also ends the earlier
    // listening, so starting again does not sign the handler twice.
    clear();
    m_model = model;
    if (!m_model || !m_cell)
        return;
    setStartPosition();
    const int32_t width = std::max(m_model->width(), 0), height = std::max(m_model->height(), 0);
    // The full grid is sized up front because createAndSetCell() stores each view by index without
    // a range check.
    m_cells.assign(static_cast<size_t>(width), std::vector<std::shared_ptr<BVVTripletsCell>>(static_cast<size_t>(height)));
    m_cell->setActive(true);
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            createAndSetCell(m_model->getCell(column, row), column, row);
    m_cell->setActive(false);
    m_isGame = true;
    eventSign(BVES::eModelTriplet, &BVVTripletsField::onModelTriplet);
}

std::shared_ptr<BVVTripletsCell> BVVTripletsField::createAndSetCell(const BVMTripletsCellPtr& cell, int32_t x, int32_t y)
{
    auto parent = m_cell ? m_cell->parent() : nullptr;
    if (!parent)
        return nullptr;
    auto view = BVVTripletsCell::build(parent, "Cell" + std::to_string(x) + "_" + std::to_string(y));
    auto n = view->node();
    const auto& t = m_cell->transform();
    n->transform().setPivot(t.pivot());
    n->transform().setSizeDelta(t.sizeDelta());
    n->transform().setRotation(t.rotation());
    // Steps are fractions of the parent, as they are added to anchors. With 0.125 between columns,
    // column 3 moves by 0.375; rows are subtracted, so row 0 is at the top.
    const Platform::BVVector2 shift{static_cast<float>(x) * m_cellBetweenX, -static_cast<float>(y) * m_cellBetweenY};
    // Both anchors move by the same amount, which keeps the template's stretch.
    n->transform().setAnchors({t.anchorMin().x + shift.x, t.anchorMin().y + shift.y},
                              {t.anchorMax().x + shift.x, t.anchorMax().y + shift.y});
    n->transform().setAnchoredPosition({0.0f, 0.0f});
    // Set before the view can be tapped, as select() needs the field to clear other colours.
    view->m_field = self();
    view->create();
    view->setCell(cell);
    view->setPosition(x, y);
    n->setActive(true);
    m_cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = view;
    return view;
}

std::shared_ptr<BVVTripletsCell> BVVTripletsField::cellAt(int32_t x, int32_t y) const
{
    // Negatives are refused before the casts, which would turn them into huge indexes.
    if (x < 0 || y < 0 || static_cast<size_t>(x) >= m_cells.size() || static_cast<size_t>(y) >= m_cells[static_cast<size_t>(x)].size())
        return nullptr;
    return m_cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void BVVTripletsField::onModelTriplet(const Common::BVEventPtr& e)
{
    auto cells = e ? e->dataAs<BVTripletsCells>() : nullptr;
    if (!cells)
        return;
    // The model sends these cells still coloured, and disappear() has to read that colour now.
    // Cells without a view are skipped.
    for (const auto& cell : cells->m_value)
        if (auto view = cell ? cellAt(cell->x(), cell->y()) : nullptr)
            view->disappear();
}

void BVVTripletsField::deselectBesides(int32_t color)
{
    for (auto& column : m_cells)
        for (auto& view : column)
            if (view && view->color() != color && view->m_cell && view->m_cell->isSelect())
                view->deselect();
}

void BVVTripletsField::clear()
{
    setNullPosition();
    for (auto& column : m_cells)
        for (auto& view : column)
            if (view) {
                view->retire(false);
                view->destroy();
            }
    // Dropped only after the loop: these shared pointers keep each view alive while its destroy()
    // runs.
    m_cells.clear();
    m_isGame = false;
    eventUnsign(BVES::eModelTriplet, &BVVTripletsField::onModelTriplet);
}

void BVVTripletsField::sceneUpdate()
{
    if (!m_isGame)
        return;
    // Stays 0 when there is neither a frame source nor a scene, so the field stands still.
    float seconds = 0.0f;
    if (m_frameSeconds)
        seconds = m_frameSeconds();
    else if (auto n = node(); n && n->scene())
        seconds = static_cast<float>(n->scene()->deltaTime()) / 1000.0f;
    // Scaling by time keeps the speed independent of the frame rate: a 16 ms frame moves 110 *
    // 0.016 = 1.76 board units, which moveField() turns into screen units.
    moveField(kSpeed * seconds);
}

} // namespace BV::Game::Slots::Triplets
