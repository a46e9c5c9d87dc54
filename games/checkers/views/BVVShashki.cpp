/*
 * Keeps the corner decoration in step with the round. Start, entry and round begin each call
 * showCorners, which works the layout out afresh from the table model, and the round's end hides
 * it. Overrides run the base step first, except at the round's end.
 */
#include "games/checkers/views/BVVShashki.h"

#include "games/checkers/BVMShashkiConvention.h"

namespace BV::Game::Shashki {

Platform::BVTemplatePtr BVVShashki::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, [] {
        return Board::buildSquareGameNode<BVVShashki>(templateName, BVVShashkiBoard::registerTemplate(),
                                                      BVVShashkiPanel::registerTemplate());
    });
}

void BVVShashki::onStart()
{
    BVVSquareGameOf::onStart();
    showCorners();
}

void BVVShashki::onEnterAsPlayer()
{
    onEnter();
    showCorners();
    moveGrid();
}

// The settings grid's container goes under the board's, so the grid shows over the board.
void BVVShashki::moveGrid()
{
    if (m_board)
        Board::BVVBoardTable::gridUnderBoard(*this, *m_board);
}

void BVVShashki::onEnterAsWatcher()
{
    onEnter();
    showCorners();
}

void BVVShashki::onRoundBegin(bool begin)
{
    BVVSquareGameOf::onRoundBegin(begin);
    if (begin)
        showCorners();
}

void BVVShashki::onRoundEnd(const BVMGameRoundResultPtr& result)
{
    // Passing 0 hides the corners whatever isRoundRun reports at this moment.
    if (m_board)
        m_board->showCorners(0);
    BVVSquareGameOf::onRoundEnd(result);
}

void BVVShashki::showCorners()
{
    if (!m_board)
        return;
    auto model = table();
    auto options = model ? std::dynamic_pointer_cast<Convention::BVMShashkiConvention>(model->m_convention) : nullptr;
    // The cast gives null for another kind of convention, and then no corners show; with layout 2
    // in a running corners round, only "Corners2" does.
    const bool on = model && model->isUgolki() && model->isRoundRun() && options;
    m_board->showCorners(on ? options->m_layout : 0);
}

} // namespace BV::Game::Shashki
