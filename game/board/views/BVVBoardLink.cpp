/*
 * Puts cell and piece views on the board and takes them off again: the owner set on joining is
 * what leaving later checks and clears.
 */
#include "game/board/views/BVVBoardLink.h"

#include "game/board/views/BVVBoard.h"
#include "game/views/BVVActiveObject.h"
#include "game/views/BVVGame.h"

namespace BV::Game::Board {

void joinBoard(const Platform::BVNodePtr& n, const std::shared_ptr<BVVActiveObject>& view,
               std::weak_ptr<BVVBoard>& held, const std::shared_ptr<BVVBoard>& board, BVVGame* parent)
{
    board->node()->addChild(n);
    view->m_owner = parent;
    held = board;
    board->activeAdd(view);
}

void leaveBoard(BVVActiveObject& view, const std::weak_ptr<BVVBoard>& held, const std::shared_ptr<BVVActiveObject>& keep)
{
    // The owner marks a view still joined, so a repeated call does nothing. It also serves to find
    // the board once the weak link is empty.
    if (view.m_owner) {
        auto board = held.lock();
        if (!board)
            board = view.m_owner->findFirst<BVVBoard>();
        if (board && keep)
            board->activeDel(keep);
        view.eventUnsignAll();
        if (auto n = view.node(); n && !n->isDestroyed())
            n->destroy();
    }
    view.m_owner = nullptr;
}

} // namespace BV::Game::Board
