#pragma once
// BVVSquareBoard: the view of an 8-by-8 board (checkers, chess): it builds the 64 cell views
// into its "Desk" grid (child "row-column" for cell row * 8 + column), and turns the board by
// 180 degrees for the black side (at once in the first round, over 1 s after 3 s later) while
// the cells stay upright. A game's board view derives from it for its template and its model.
// Main thread only.

#include "game/board/views/BVVBoard.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"

#include <memory>
#include <string>

namespace BV::Game::Board {

class BVVSquareBoard : public BVVBoard {
public:
    static constexpr int32_t side = 8;

    explicit BVVSquareBoard(const char* className) : BVVBoard(className) {}

    // "row-column" of a cell number.
    static std::string cellName(int32_t number);

    // Turns the board to the model's colour (black: turned).
    void onFrame() override;
    void onDestroy() override;
    // The cells take the board's turn so that their pieces stay upright.
    void doOnRotateEnd();

    Platform::BVTemplatePtr m_cellTemplate;

protected:
    void onStart() override;
    // Whether a cell view made from the template is the game's own; the first that is not
    // ends the building (logged), leaving the later cells without views.
    virtual bool isOwnCell(const std::shared_ptr<BVVBoardCell>& cell) const = 0;
    // Whether a turn is animated: after the table's first round.
    virtual bool turnSlowly() const = 0;

private:
    // Whether every cell got its view.
    bool buildCells();
    bool m_built = false;
};

// A board template's root: the board picture and its "Desk" of 64 holders in rows, row 0 at the
// top, each holder drawn with the light or the dark cell picture.
void dressSquareBoard(const Platform::BVNodePtr& root, float size, const char* board, const char* light,
                      const char* dark);

template <class T>
Platform::BVNodePtr buildSquareBoardNode(const char* name, float size, const char* board, const char* light,
                                         const char* dark)
{
    auto root = Platform::BVNode::make(name);
    root->addComponent<T>();
    dressSquareBoard(root, size, board, light, dark);
    return root;
}

} // namespace BV::Game::Board
