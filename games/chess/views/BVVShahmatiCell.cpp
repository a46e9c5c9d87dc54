/*
 * Finds or builds the cell's template and passes the marks of the last move from a cell to its
 * board. The cell keeps no mark state here, since only the board can see which other cell must
 * give up the mark.
 */
#include "games/chess/views/BVVShahmatiCell.h"

#include "games/chess/views/BVVShahmatiBoard.h"
#include "games/chess/views/BVVShahmatiShahmata.h"

#include "game/views/BVVSelf.h"

namespace BV::Game::Shahmati {

Platform::BVTemplatePtr BVVShahmatiCell::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        return Board::buildSquareCellNode<BVVShahmatiCell>(templateName, BVVShahmatiShahmata::registerTemplate(),
                                                           {{"skin_select", "chess_cell_select"},
                                                            {"skin_path", "chess_cell_path"},
                                                            {"skin_path_select", "chess_cell_path"}});
    });
}

void BVVShahmatiCell::onAwake()
{
    BVVSquareCell::onAwake();
    m_name = "shahmata_cell";
}

void BVVShahmatiCell::setPathBegin()
{
    // The cast gives null when the cell has no board or sits on another kind of board, and the
    // mark is then skipped.
    if (auto b = std::dynamic_pointer_cast<BVVShahmatiBoard>(board()))
        b->markPathBegin(selfOf(this));
}

void BVVShahmatiCell::setPathEnd()
{
    if (auto b = std::dynamic_pointer_cast<BVVShahmatiBoard>(board()))
        b->markPathEnd(selfOf(this));
}

} // namespace BV::Game::Shahmati
