#pragma once
// BVVNardiBoard: the backgammon board view: it lays the cell views into the board template
// (child "Cell N" for each cell, "RevCell 0" and "RevCell 25" for the trays of a turned board),
// turns the board by 180 degrees for the black side (at once in the first round, over 1 s after
// 3 s later) while the point markings stay upright, and carries the doubling cube. Main thread
// only.

#include "game/board/views/BVVBoard.h"

#include "platform/media/BVMediaViews.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Nardi {

class BVMNardi;
class BVMNardiBoard;
class BVVNardiCell;

class BVVNardiBoard : public Board::BVVBoard {
public:
    static constexpr const char* templateName = "BVVNardiBoard";
    static constexpr const char* screenEvent = "/event/application/screen";

    BVVNardiBoard() : BVVBoard("BVVNardiBoard") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onFrame() override;
    void onDestroy() override;
    void showRazmetka() override;
    void doOnRotateBegin();
    void doOnRotateEnd();

    std::shared_ptr<BVVNardiCell> whiteBearOffCell() const;
    std::shared_ptr<BVVNardiCell> blackBearOffCell() const;
    std::shared_ptr<BVVNardiCell> whiteBarCell() const;
    std::shared_ptr<BVVNardiCell> blackBarCell() const;

    std::shared_ptr<BVMNardiBoard> nardiModel() const;
    std::shared_ptr<BVMNardi> nardi() const;

    // The next ordinary move plays no sound: the settling move that follows a hit. Per board,
    // so that two tables never share it.
    bool m_skip = false;

    Platform::BVNodePtr razmetka_1_12, razmetka_13_24, razmetka;
    Platform::BVTemplatePtr m_cellTemplate;
    std::shared_ptr<Platform::BVLabel> backDaveText;
    Platform::BVNodePtr m_dave;
    // Keeps the board in its proportions inside its spot on a screen at least twice as wide as
    // high; elsewhere the board fills its spot, which the table lays out in those proportions.
    std::shared_ptr<Platform::BVAspectRatioFitter> fitter;

protected:
    void onAwake() override;
    void onStart() override;

    void onScreen(const Common::BVEventPtr& e);

private:
    void buildCells();
    // The trays under "Cell" or "RevCell" as the board's colour says.
    void placeTrays();
    void markingsTo(const Platform::BVNodePtr& parent);
    std::shared_ptr<BVVNardiCell> nardiCell(int32_t number) const;
    bool m_built = false;
};

} // namespace BV::Game::Nardi
