#pragma once
// BVVNardiCell: the view of one backgammon cell (a point, a bar or a tray): the checker views of
// the cell stacked from its base so that fifteen fill a point, the count on the top checker, and
// the mark of a legal destination where the chosen checker would land. Main thread only.

#include "game/board/views/BVVBoardCell.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Nardi {

class BVVNardiBoard;

class BVVNardiCell : public Board::BVVBoardCell {
public:
    static constexpr const char* templateName = "BVVNardiCell";
    static constexpr const char* screenEvent = "/event/application/screen";

    BVVNardiCell() : BVVBoardCell("BVVNardiCell") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onFrame() override;
    Board::BVBoardPoint shashkaRect() override;
    void stateChange(const std::string& name) override;
    bool hitTest(BVVPoint3 point) override;
    bool hitTestAux(BVVPoint3) override { return false; }
    // Checkers placed before the table's layout settled move to their slots of the new size.
    void sceneLayout() override;

    // Whether every checker view shows a checker of this cell (none came from another).
    bool equalsTwoShashkasArray() const;
    // 1 for the tray farther from the viewer, 0 for every other cell.
    int32_t bearOffColumn() const;
    // 1 for the lower row (points 1 to 12 and black's bar), 0 for the upper one.
    int32_t row() const;
    // The hit area about the cell's centre: offset, half width and half height.
    struct TouchRect {
        float ox = 0.0f, hw = 0.0f, hh = 0.0f;
    };
    TouchRect touchRect() const;
    std::shared_ptr<BVVNardiBoard> nardiBoard() const;

    Platform::BVTemplatePtr m_shashkaTemplate;
    // The cell's own words; the template's stand-in is emptied when the view wakes.
    std::shared_ptr<Platform::BVLabel> m_text;

protected:
    void onAwake() override;
    void onStart() override;

    void syncPiecesNow() override;

private:
    void onScreen(const Common::BVEventPtr& e);
    // Makes the checkers' views from the model: all of them, or only those not shown in order yet.
    void rebuild(bool whole = true);
    // Each checker view at its slot for the cell's present size.
    void placeCheckers();
    void showCount();
    void showMark();
    bool turned() const;
    Platform::BVVector2 m_placedFor{};
};

} // namespace BV::Game::Nardi
