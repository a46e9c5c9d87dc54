/*
 * Makes a piece's view under a board, copies the model's active flag for touches, and animates
 * moves between cells. The callback of a move is stored in m_moveEnd and handed to its caller
 * through moveDone, which both the end of the animation and destroy reach. A view is made first
 * and given its model afterwards, so update and onStart have to work without one.
 */
#include "game/board/views/BVVShashka.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVBoardLink.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/board/views/BVVBoardParts.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"

#include "core/BVCommon.h"

namespace BV::Game::Board {

BVVShashka::BVVShashka(const char* className)
    : BVVActiveObject(className)
{
}

// A null parent drops even a given board, which leads to the logged null return.
std::shared_ptr<BVVShashka> BVVShashka::shashka(
    const Platform::BVTemplatePtr& tmpl, BVVGame* parent, std::shared_ptr<BVVBoard> board)
{
    // A cell knows its board: the search through the table's scene is only for callers that do not.
    if (!parent)
        board = nullptr;
    else if (!board || !board->node())
        board = parent->findFirst<BVVBoard>();
    // A view exists only if there was a board, so the test below may use board once view has
    // passed.
    auto n = board && tmpl ? tmpl->build() : nullptr;
    auto view = n ? n->component<BVVShashka>() : nullptr;
    if (!view || !board->node()) {
        BV::Common::BVCommon::log("BVVShashka",
            "shashka: " + std::string(!board ? "no board view in the game view" : "no piece view in the template"));
        return nullptr;
    }
    joinBoard(n, view, view->m_board, board, parent);
    return view;
}

void BVVShashka::setModel(const BVMShashkaPtr& model)
{
    linkModel(*this, m_model, model);
}

void BVVShashka::update()
{
    // Without a model the flag keeps its last value.
    if (auto m = model())
        m_active = m->active();
    onFrame();
}

std::shared_ptr<BVVBoardCell> BVVShashka::cellView() const
{
    auto m = model();
    auto c = m ? m->cell() : nullptr;
    return c ? std::dynamic_pointer_cast<BVVBoardCell>(c->view()) : nullptr;
}

void BVVShashka::performMove(
    std::function<void()> onMoveEnd, const IBVVBoardCellPtr& newParent, float x, float y, float duration, float delay)
{
    auto n = node();
    auto dest = newParent ? newParent->transform() : nullptr;
    // The callback runs on failure too, so that a caller waiting for the end of the move is not
    // left waiting.
    if (!n || !dest) {
        logErr("performMove: nothing to move or no cell to move to");
        if (onMoveEnd)
            onMoveEnd();
        return;
    }
    // Over everything on the board: the piece's holder, then the destination's holders. Only
    // nodes inside the board are reordered; what lies around the board keeps its order.
    auto boardNode = board() ? board()->node() : nullptr;
    auto raise = [&](const Platform::BVNodePtr& at) {
        if (at && (!boardNode || isBelow(at, boardNode)))
            toFront(at);
    };
    // The old holder is raised first: where it is a sibling of one of the destination's holders,
    // the destination's ends up in front, and the piece travels with that one.
    if (auto p = n->parent())
        raise(p->parent());
    auto p1 = dest->parent();
    auto p2 = p1 ? p1->parent() : nullptr;
    auto p3 = p2 ? p2->parent() : nullptr;
    raise(p3);
    raise(p2);
    raise(p1);
    raise(dest);

    // Taken before the parent changes, because the local position then counts from another node
    // and the piece would jump.
    const auto centre = worldCentreOf(n);
    n->setParent(dest);
    placeCentreAt(n, centre);
    // From here isMoving is true if a callback was given, and a cell that syncs its pieces leaves
    // a kept view's position alone.
    m_moveEnd = std::move(onMoveEnd);
    BVVObject::onMoveEnd = [this](Platform::BVComponent*) { moveDone(); };
    moveTo(x, y, duration, delay, moveMethod);
    bringToFront();
}

void BVVShashka::moveDone()
{
    // Emptied before the call, so that a callback which destroys the view or starts another move
    // meets no stale callback here.
    auto done = std::move(m_moveEnd);
    m_moveEnd = nullptr;
    if (done)
        done();
}

void BVVShashka::onCreate()
{
    BVVActiveObject::onCreate();
    m_active = true;
}

void BVVShashka::onStart()
{
    BVVActiveObject::onStart();
    if (auto m = model())
        m_active = m->active();
    onFrame();
}

void BVVShashka::destroy()
{
    // The callback and onDestroy below run outside code, which may come back here; the flag makes
    // a second call do nothing.
    if (m_destroying)
        return;
    m_destroying = true;
    auto keep = selfOf(this);
    // A move cut short is over: its step ends now rather than at the queue's time bound.
    BVVObject::onMoveEnd = nullptr;
    // The callback and onDestroy run before the model and the board are unlinked, so both can
    // still be reached from them.
    moveDone();
    clear();
    onDestroy();
    unlinkModel(m_model, static_cast<const IBVVShashka*>(this));
    leaveBoard(*this, m_board, keep);
}

void BVVShashka::onTouch()
{
    if (auto b = board())
        b->shashkaTouch(selfOf(this));
}

} // namespace BV::Game::Board
