#pragma once
// BVVShahmati: the chess table view on the square board's table view (board and panel while the
// user plays or watches, the colours of the two sides, no round-end window) with the promotion
// prompt. Main thread only.

#include "games/chess/BVMShahmati.h"
#include "games/chess/views/BVVShahmatiBoard.h"
#include "games/chess/views/BVVShahmatiPanel.h"

#include "game/board/views/BVVSquareGame.h"

#include <memory>

namespace BV::Game::Shahmati {

class BVVShahmati : public Board::BVVSquareGameOf<BVMShahmati, BVShahmatiSeat, BVVShahmatiBoard, BVVShahmatiPanel>,
                    public IBVVShahmati {
public:
    static constexpr const char* templateName = "BVVShahmati";

    BVVShahmati() : BVVSquareGameOf("BVVShahmati") {}
    static Platform::BVTemplatePtr registerTemplate();

    // ---- IBVVShahmati
    void clearLastMove() override { clearLastMarks(); }
    void showChangeFigure(const std::shared_ptr<Modal::BVMShahmatiChangeFigure>& choice) override;
};

} // namespace BV::Game::Shahmati
