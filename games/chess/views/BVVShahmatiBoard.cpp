#include "games/chess/views/BVVShahmatiBoard.h"

#include "games/chess/BVMShahmati.h"
#include "games/chess/BVMShahmatiBoard.h"
#include "games/chess/views/BVVShahmatiCell.h"

namespace BV::Game::Shahmati {

namespace {
constexpr float kSide = 320.0f; // the board's size in the template; the table view stretches it
}

Platform::BVTemplatePtr BVVShahmatiBoard::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        // Row 0 is Black's back rank: at the top while White sits at the bottom.
        auto root = Board::buildSquareBoardNode<BVVShahmatiBoard>(templateName, kSide, "chess_board",
                                                                  "chess_cell_light", "chess_cell_dark");
        root->component<BVVShahmatiBoard>()->m_cellTemplate = BVVShahmatiCell::registerTemplate();
        return root;
    });
}

void BVVShahmatiBoard::onStart()
{
    // The model first: the base's start turns the board by it and builds the cells.
    m_shahmatiModel = std::dynamic_pointer_cast<BVMShahmatiBoard>(model());
    BVVSquareBoard::onStart();
}

void BVVShahmatiBoard::onDestroy()
{
    BVVSquareBoard::onDestroy();
    m_shahmatiModel = nullptr;
}

void BVVShahmatiBoard::markPathBegin(const std::shared_ptr<Board::BVVBoardCell>& cell)
{
    if (!cell)
        return;
    auto old = m_pathBegin.lock();
    m_pathBegin = cell;
    cell->setPathMark(true);
    const auto ends = pathEnd();
    if (old && old != cell && (ends.empty() || ends.front() != old))
        old->setPathMark(false);
}

void BVVShahmatiBoard::markPathEnd(const std::shared_ptr<Board::BVVBoardCell>& cell)
{
    if (!cell)
        return;
    const auto ends = pathEnd();
    m_pathEnd.assign(1, cell);
    cell->setPathMark(true);
    for (const auto& old : ends)
        if (old != cell && old != m_pathBegin.lock())
            old->setPathMark(false);
}

bool BVVShahmatiBoard::isOwnCell(const std::shared_ptr<Board::BVVBoardCell>& cell) const
{
    return static_cast<bool>(std::dynamic_pointer_cast<BVVShahmatiCell>(cell));
}

bool BVVShahmatiBoard::turnSlowly() const
{
    auto game = m_shahmatiModel ? m_shahmatiModel->shahmati() : nullptr;
    return game && game->m_partiya != 0;
}

} // namespace BV::Game::Shahmati
