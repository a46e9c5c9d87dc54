#include "games/chess/views/BVVShahmati.h"

#include "games/chess/views/BVVShahmatiBoard.h"
#include "games/chess/views/BVVShahmatiChangeFigure.h"
#include "games/chess/views/BVVShahmatiPanel.h"

#include "game/board/views/BVVBoardTable.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Shahmati {

namespace Kit = Views::Kit;

namespace {
Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVShahmati>(BVVShahmati::templateName, &n);
    view->m_boardTemplate = BVVShahmatiBoard::registerTemplate();
    view->m_panelTemplate = BVVShahmatiPanel::registerTemplate();
    Board::BVVBoardTable::addSpots(n, view->m_gameLayer);
    return n;
}
} // namespace

Platform::BVTemplatePtr BVVShahmati::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

void BVVShahmati::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    m_table = std::dynamic_pointer_cast<BVMShahmati>(model);
}

void BVVShahmati::onStart()
{
    BVVGame::onStart();
    m_shahmati = m_table.lock();
    m_doesShowToolbar = false;
}

void BVVShahmati::onEnter()
{
    if (m_board)
        return;
    m_shahmati = m_table.lock();
    if (!m_shahmati || !m_shahmati->m_board || !node()) {
        logErr("the table view has no model to show");
        return;
    }
    m_board = Board::BVVBoardTable::board<BVVShahmatiBoard>(*this, m_boardTemplate);
    if (!m_board) {
        logErr("no chess board view in the board template");
        return;
    }
    m_board->setModel(m_shahmati->m_board);
    setColor();
    if (auto place = Board::BVVBoardTable::panelSpot(*this)) {
        m_panel = Board::BVVSidePanel::panel<BVVShahmatiPanel>(m_panelTemplate, this, place);
        if (m_panel) {
            m_panel->node()->setParent(place);
            Kit::fill(m_panel->node());
            m_panel->setModel(m_shahmati->m_panel);
        }
    }
    m_board->update();
}

void BVVShahmati::leave()
{
    if (m_board)
        m_board->destroy();
    m_board = nullptr;
    if (m_panel)
        m_panel->destroy();
    m_panel = nullptr;
}

void BVVShahmati::onDestroy()
{
    leave();
    m_shahmati = nullptr;
    BVVGame::onDestroy();
}

void BVVShahmati::clearLastMove()
{
    if (m_board)
        m_board->clearPathMarks();
}

void BVVShahmati::showChangeFigure(const std::shared_ptr<Modal::BVMShahmatiChangeFigure>& choice)
{
    Modal::showChangeFigure(*this, choice);
}

void BVVShahmati::onRoundBegin(bool begin)
{
    if (begin)
        setColor();
}

void BVVShahmati::onRoundEnd(const BVMGameRoundResultPtr&)
{
    // The model has exchanged the colours by now: the board turns to the new ones.
    if (m_shahmati && m_shahmati->m_panel)
        m_shahmati->m_panel->clean();
    setColor();
}

std::shared_ptr<BVVGamePlace> BVVShahmati::placeLeft() const
{
    return Board::BVVBoardTable::placeLeft(*this);
}

std::shared_ptr<BVVGamePlace> BVVShahmati::placeRight() const
{
    return Board::BVVBoardTable::placeRight(*this);
}

void BVVShahmati::setColor()
{
    auto model = m_table.lock();
    if (model)
        Board::BVVBoardTable::setColors<BVShahmatiSeat>(*this, model->m_board.get(), model->m_panel.get());
    if (m_board)
        m_board->update();
}

} // namespace BV::Game::Shahmati
