#pragma once
// BVVShahmatiBoard: the chess board view on the square board: its 64 cells under "Desk",
// turned by 180 degrees while the bottom side plays black (at once in the first round, later
// over 1 s after 3 s) with the cells and pieces upright. Main thread only.

#include "game/board/views/BVVSquareBoard.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Shahmati {

class BVMShahmatiBoard;

class BVVShahmatiBoard : public Board::BVVSquareBoard {
public:
    static constexpr const char* templateName = "BVVShahmatiBoard";

    BVVShahmatiBoard() : BVVSquareBoard("BVVShahmatiBoard") {}
    static Platform::BVTemplatePtr registerTemplate();

    // The last move has one origin and one destination mark: a new one takes the place of the
    // old, which shows nothing again unless it is the other mark now.
    void markPathBegin(const std::shared_ptr<Board::BVVBoardCell>& cell);
    void markPathEnd(const std::shared_ptr<Board::BVVBoardCell>& cell);

    std::shared_ptr<BVMShahmatiBoard> m_shahmatiModel;

protected:
    void onStart() override;
    void onDestroy() override;
    bool isOwnCell(const std::shared_ptr<Board::BVVBoardCell>& cell) const override;
    bool turnSlowly() const override;
};

} // namespace BV::Game::Shahmati
