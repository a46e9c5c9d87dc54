#pragma once
// BVVSquareGameOf: the table view of a two-player game on the square board (checkers, chess):
// the board view and the side panel built when the user sits down or starts watching (none
// for a waiter) and destroyed when the user leaves, the seats' colours given to the board
// (turned so that the left side plays from the bottom) and the panel, no game toolbar and no
// round-end window. M is the game's model (with m_board and m_panel), S its seats' colour part,
// B and P its board and panel views. The view owns the board and panel views; the model is held
// weakly. Main thread only.

#include "game/board/views/BVVBoardTable.h"
#include "game/board/views/BVVSidePanel.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"

#include "platform/scene/BVNode.h"
#include "platform/scene/BVTemplate.h"
#include "ui/style/BVVKit.h"

#include <memory>

namespace BV::Game::Board {

template <class M, class S, class B, class P>
class BVVSquareGameOf : public BVVGame {
public:
    explicit BVVSquareGameOf(const char* className) : BVVGame(className) {}

    void onSetModel(const BVMGamePtr& model) override
    {
        BVVGame::onSetModel(model);
        m_table = std::dynamic_pointer_cast<M>(model);
    }
    void onDestroy() override
    {
        leave();
        m_gameModel = nullptr;
        BVVGame::onDestroy();
    }
    void onEnterAsPlayer() override { onEnter(); }
    void onEnterAsWatcher() override { onEnter(); }
    void onLeaveAsWaiter() override { leave(); }
    void onLeaveAsPlayer() override { leave(); }
    void onLeaveAsWatcher() override { leave(); }
    void onRoundBegin(bool begin) override
    {
        if (begin)
            setColor();
    }
    // The model has exchanged the colours by now: the board turns to the new ones.
    void onRoundEnd(const BVMGameRoundResultPtr&) override
    {
        if (m_gameModel && m_gameModel->m_panel)
            m_gameModel->m_panel->clean();
        setColor();
    }
    std::shared_ptr<BVVGameModal> modalRoundEnd(const BVMGameRoundResultPtr&) override { return nullptr; }

    // Builds the board and the panel (once).
    void onEnter()
    {
        if (m_board)
            return;
        m_gameModel = m_table.lock();
        if (!m_gameModel || !m_gameModel->m_board || !node()) {
            logErr("the table view has no model to show");
            return;
        }
        m_board = BVVBoardTable::board<B>(*this, m_boardTemplate);
        if (!m_board) {
            logErr("no board view of this game in the board template");
            return;
        }
        m_board->setModel(m_gameModel->m_board);
        setColor();
        if (auto place = BVVBoardTable::panelSpot(*this)) {
            m_panel = BVVSidePanel::panel<P>(m_panelTemplate, this, place);
            if (m_panel) {
                m_panel->node()->setParent(place);
                Views::Kit::fill(m_panel->node());
                m_panel->setModel(m_gameModel->m_panel);
            }
        }
        m_board->update();
    }
    // The seat view on the left (mine, or the lower one) and on the right, or none.
    std::shared_ptr<BVVGamePlace> placeLeft() const { return BVVBoardTable::placeLeft(*this); }
    std::shared_ptr<BVVGamePlace> placeRight() const { return BVVBoardTable::placeRight(*this); }
    // The left seat's colour to the board and the panel, the right seat's to the panel.
    void setColor()
    {
        if (auto model = m_table.lock())
            BVVBoardTable::setColors<S>(*this, model->m_board.get(), model->m_panel.get());
        if (m_board)
            m_board->update();
    }
    // The last move's marks show nothing again.
    void clearLastMarks()
    {
        if (m_board)
            m_board->clearPathMarks();
    }

    std::shared_ptr<M> m_gameModel;
    std::shared_ptr<B> m_board;
    std::shared_ptr<P> m_panel;
    Platform::BVTemplatePtr m_boardTemplate, m_panelTemplate;

protected:
    void onStart() override
    {
        BVVGame::onStart();
        m_gameModel = m_table.lock();
        m_doesShowToolbar = false;
    }
    void leave()
    {
        if (m_board)
            m_board->destroy();
        m_board = nullptr;
        if (m_panel)
            m_panel->destroy();
        m_panel = nullptr;
    }
    std::shared_ptr<M> table() const { return m_table.lock(); }

private:
    std::weak_ptr<M> m_table;
};

// A table template's root with the view T (its layer holding the spots of the board and the
// panel) and the board's and panel's templates.
template <class T>
Platform::BVNodePtr buildSquareGameNode(const char* name, const Platform::BVTemplatePtr& board,
                                        const Platform::BVTemplatePtr& panel)
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<T>(name, &n);
    view->m_boardTemplate = board;
    view->m_panelTemplate = panel;
    BVVBoardTable::addSpots(n, view->m_gameLayer);
    return n;
}

} // namespace BV::Game::Board
