#pragma once
// BVVShashki: the checkers table view on the square board's table view (board and panel while
// the user plays or watches, the colours of the two sides, no round-end window) with the corner
// decoration of the corners game. Main thread only.

#include "games/checkers/BVMShashki.h"
#include "games/checkers/views/BVVShashkiBoard.h"
#include "games/checkers/views/BVVShashkiPanel.h"

#include "game/board/views/BVVSquareGame.h"

#include <memory>

namespace BV::Game::Shashki {

class BVVShashki : public Board::BVVSquareGameOf<BVMShashki, BVShashkiSeat, BVVShashkiBoard, BVVShashkiPanel>,
                   public IBVVShashki {
public:
    static constexpr const char* templateName = "BVVShashki";

    BVVShashki() : BVVSquareGameOf("BVVShashki") {}
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVShashki
    void clearLastMove() override { clearLastMarks(); }

    void onEnterAsPlayer() override;
    void onEnterAsWatcher() override;
    void onRoundBegin(bool begin) override;
    void onRoundEnd(const BVMGameRoundResultPtr& result) override;

protected:
    void onStart() override;

private:
    void showCorners();
    void moveGrid();
};

} // namespace BV::Game::Shashki
