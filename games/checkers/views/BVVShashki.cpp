#include "games/checkers/views/BVVShashki.h"

#include "games/checkers/BVMShashkiConvention.h"
#include "games/checkers/views/BVVShashkiBoard.h"
#include "games/checkers/views/BVVShashkiPanel.h"

#include "game/board/views/BVVBoardTable.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"


namespace BV::Game::Shashki {

namespace Kit = Views::Kit;

namespace {
Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVShashki>(BVVShashki::templateName, &n);
    view->m_boardTemplate = BVVShashkiBoard::registerTemplate();
    view->m_panelTemplate = BVVShashkiPanel::registerTemplate();
    Board::BVVBoardTable::addSpots(n, view->m_gameLayer);
    return n;
}
} // namespace

Platform::BVTemplatePtr BVVShashki::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

void BVVShashki::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    m_table = std::dynamic_pointer_cast<BVMShashki>(model);
}

void BVVShashki::onStart()
{
    BVVGame::onStart();
    m_shashki = m_table.lock();
    m_doesShowToolbar = false;
    showCorners();
}

void BVVShashki::build()
{
    if (m_board)
        return;
    m_shashki = m_table.lock();
    if (!m_shashki || !m_shashki->m_board || !node()) {
        logErr("the table view has no model to show");
        return;
    }
    m_board = Board::BVVBoardTable::board<BVVShashkiBoard>(*this, m_boardTemplate);
    if (!m_board) {
        logErr("no checkers board view in the board template");
        return;
    }
    m_board->setModel(m_shashki->m_board);
    setColor();
    if (auto place = Board::BVVBoardTable::panelSpot(*this)) {
        m_panel = Board::BVVSidePanel::panel<BVVShashkiPanel>(m_panelTemplate, this, place);
        if (m_panel) {
            m_panel->node()->setParent(place);
            Kit::fill(m_panel->node());
            m_panel->setModel(m_shashki->m_panel);
        }
    }
    m_board->update();
    showCorners();
}

void BVVShashki::leave()
{
    if (m_board)
        m_board->destroy();
    m_board = nullptr;
    if (m_panel)
        m_panel->destroy();
    m_panel = nullptr;
}

void BVVShashki::onDestroy()
{
    leave();
    m_shashki = nullptr;
    BVVGame::onDestroy();
}

void BVVShashki::clearLastMove()
{
    if (m_board)
        m_board->clearPathMarks();
}

void BVVShashki::onRoundBegin(bool begin)
{
    if (!begin)
        return;
    setColor();
    showCorners();
}

void BVVShashki::onRoundEnd(const BVMGameRoundResultPtr&)
{
    if (m_shashki && m_shashki->m_panel)
        m_shashki->m_panel->clean();
    if (m_board)
        m_board->showCorners(0);
    setColor();
}

void BVVShashki::showCorners()
{
    if (!m_board)
        return;
    auto model = m_table.lock();
    auto options = model ? std::dynamic_pointer_cast<Convention::BVMShashkiConvention>(model->m_convention) : nullptr;
    const bool on = model && model->isUgolki() && model->isRoundRun() && options;
    m_board->showCorners(on ? options->m_layout : 0);
}

std::shared_ptr<BVVGamePlace> BVVShashki::placeLeft() const
{
    return Board::BVVBoardTable::placeLeft(*this);
}

std::shared_ptr<BVVGamePlace> BVVShashki::placeRight() const
{
    return Board::BVVBoardTable::placeRight(*this);
}

void BVVShashki::setColor()
{
    auto model = m_table.lock();
    if (model)
        Board::BVVBoardTable::setColors<BVShashkiSeat>(*this, model->m_board.get(), model->m_panel.get());
}

} // namespace BV::Game::Shashki
