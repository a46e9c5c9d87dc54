#pragma once
// BVVShashkiBoard: the checkers board view on the square board: its cells, turned for the black
// player, and the corner decoration of the corners game's layout. Main thread only.

#include "game/board/views/BVVSquareBoard.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Shashki {

class BVMShashkiBoard;

class BVVShashkiBoard : public Board::BVVSquareBoard {
public:
    static constexpr const char* templateName = "BVVShashkiBoard";

    BVVShashkiBoard() : BVVSquareBoard("BVVShashkiBoard") {}
    static Platform::BVTemplatePtr registerTemplate();

    // Shows the decoration of layout 1 to 3, or none for any other number.
    void showCorners(int32_t layout);

    std::shared_ptr<BVMShashkiBoard> shashkiModel() const;

    std::shared_ptr<Platform::BVGraphic> m_corners1, m_corners2, m_corners3;

protected:
    void onAwake() override;
    void onStart() override;
    bool isOwnCell(const std::shared_ptr<Board::BVVBoardCell>& cell) const override;
    bool turnSlowly() const override;
};

} // namespace BV::Game::Shashki
