#pragma once
// BVVShashkiBoard: the checkers board view: it builds the 64 cell views into its "Desk" grid
// (child "row-column" for each cell), turns the board by 180 degrees for the black player (at
// once in the first round, over 1 s after 3 s later) while the cells stay upright, and shows
// the corner decoration of the corners game's layout. Main thread only.

#include "game/board/views/BVVBoard.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Shashki {

class BVMShashkiBoard;

class BVVShashkiBoard : public Board::BVVBoard {
public:
    static constexpr const char* templateName = "BVVShashkiBoard";
    static constexpr float turnDuration = 1.0f;
    static constexpr float turnDelay = 3.0f;

    BVVShashkiBoard() : BVVBoard("BVVShashkiBoard") {}
    static Platform::BVTemplatePtr registerTemplate();

    void onFrame() override;
    void onDestroy() override;
    // The cells take the board's turn so that their pieces stay upright.
    void doOnRotateEnd();
    // Shows the decoration of layout 1 to 3, or none for any other number.
    void showCorners(int32_t layout);

    std::shared_ptr<BVMShashkiBoard> shashkiModel() const;

    Platform::BVTemplatePtr m_cellTemplate;
    std::shared_ptr<Platform::BVGraphic> m_corners1, m_corners2, m_corners3;

protected:
    void onAwake() override;
    void onStart() override;

private:
    void buildCells();
    bool m_built = false;
};

} // namespace BV::Game::Shashki
