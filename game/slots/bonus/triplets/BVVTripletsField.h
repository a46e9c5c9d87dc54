#pragma once
// BVVTripletsField: the Triplets board as cell views, laid out from the cell template's anchors
// one step per column and row, scrolling down while a game runs. Its y offset and speed are
// the game's board units (a cell kDesignCell wide), scaled to the cells' size on screen, so
// the board passes the screen alike on every device. Main thread only.

#include "game/slots/bonus/triplets/BVMTripletsModel.h"
#include "game/slots/bonus/triplets/BVVTripletsCell.h"
#include "ui/view/BVVObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace BV::Game::Slots::Triplets {

class BVVTripletsField : public Views::BVVObject {
public:
    BVVTripletsField() : BVVObject("BVVTripletsField") {}

    // Units per second the field moves down while a game runs, whatever the record's speed.
    static constexpr float kSpeed = 110.0f;
    // The width of a cell in the game's board units.
    static constexpr float kDesignCell = 120.0f;

    Platform::BVNodePtr m_cell;
    float m_cellBetweenX = 1.0f, m_cellBetweenY = 1.0f;
    std::vector<std::vector<std::shared_ptr<BVVTripletsCell>>> m_cells; // [column][row]
    std::shared_ptr<BVMTripletsModel> m_model;
    float m_y0 = 0.0f;
    bool m_isGame = false;
    // Screen units per board unit (the cell's width on screen / kDesignCell).
    float m_unit = 1.0f;
    // The frame's length in seconds (tests); else the scene's.
    std::function<float()> m_frameSeconds;

    void initField(const std::shared_ptr<BVMTripletsModel>& model);
    std::shared_ptr<BVVTripletsCell> createAndSetCell(const BVMTripletsCellPtr& cell, int32_t x, int32_t y);
    void setStartPosition();
    void setNullPosition();
    // Moves the field down by `distance` board units.
    void moveField(float distance);
    void onModelTriplet(const Common::BVEventPtr& e);
    void deselectBesides(int32_t color);
    void clear();
    // The view at [x, y], none outside the board or a game.
    std::shared_ptr<BVVTripletsCell> cellAt(int32_t x, int32_t y) const;
    float fieldY() const;

    void sceneUpdate() override;

protected:
    void onCreate() override;

private:
    std::shared_ptr<BVVTripletsField> self() const;
};

} // namespace BV::Game::Slots::Triplets
