/*
 * Ties a board's view to its model, its game view and the user's touches. The board is copied from
 * a template into the game view and then given a model, which creates it; the cell views are made
 * from the model's cells. A touch stays with one child from its start to its end, and taps come
 * back through shashkaTouch and cellTouch, which change the path kept by the model. Taking the
 * view down undoes these links in an order that tolerates calls coming back from the objects being
 * released.
 */
#include "game/board/views/BVVBoard.h"

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoardCell.h"
#include "game/board/views/BVVBoardParts.h"
#include "game/board/views/BVVShashka.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"

#include "core/BVCommon.h"

#include <map>

namespace BV::Game::Board {

using Platform::BVVector2;

BVVBoard::BVVBoard(const char* className)
    : BVVActiveObject(className)
{
}

std::shared_ptr<BVVBoard> BVVBoard::board(
    const Platform::BVTemplatePtr& tmpl, BVVGame* parent, const Platform::BVNodePtr& templatePosition)
{
    auto n = tmpl ? tmpl->build() : nullptr;
    auto host = parent ? (parent->m_gameLayer ? parent->m_gameLayer : parent->node()) : nullptr;
    auto view = n ? n->component<BVVBoard>() : nullptr;
    // The view may sit below the copy's root; it is still the whole copy that goes under the game
    // view.
    if (!view && n)
        view = n->componentInChildren<BVVBoard>(true);
    if (!view || !host) {
        BV::Common::BVCommon::log("BVVBoard",
            view ? std::string("board: no game view to place it in")
                 : "board: no board view in " + (tmpl ? tmpl->name() : std::string("a missing template")));
        return nullptr;
    }
    host->addChild(n);
    view->setGame(parent);
    // Placed after joining its parent, as the copy's world position depends on where it hangs.
    if (templatePosition)
        placeCentreAt(n, worldCentreOf(templatePosition));
    return view;
}

void BVVBoard::setModel(const BVMBoardPtr& model)
{
    auto old = m_model.lock();
    if (old == model)
        return;
    // Setting null comes this way too. In either case the call returns without storing the new
    // model.
    if (old) {
        // Replacing a model takes the view down; without a game view it only lets go.
        if (m_game)
            destroy();
        else
            m_model.reset();
        return;
    }
    if (!model)
        return;
    m_model = model;
    // Both links stand before create(), so the creation hooks can already reach the model.
    model->setView(selfOf(this));
    create();
}

void BVVBoard::update()
{
    if (m_cells)
        onFrame();
}

void BVVBoard::setGame(BVVGame* game)
{
    if (m_game == game)
        return;
    // Without a shared pointer to itself the view cannot be registered, and only m_game changes.
    auto me = selfOf(this);
    if (m_game && me)
        m_game->activeDel(me);
    m_game = game;
    if (m_game && me)
        m_game->activeAdd(me);
}

void BVVBoard::onCreate()
{
    BVVActiveObject::onCreate();
    // An empty list is not the same as none: until it exists, update() does nothing and
    // buildCellViews() returns false.
    m_cells.emplace();
}

void BVVBoard::onStart()
{
    BVVActiveObject::onStart();
    hideRazmetka();
    showRazmetka();
    if (m_cells)
        onFrame();
}

void BVVBoard::destroy()
{
    // The flag is not cleared again, so a second call returns at once, even one made from inside
    // the steps below.
    if (m_destroying)
        return;
    m_destroying = true;
    // Keeps the view alive to the end of the function, as the steps below may drop its last other
    // owner.
    auto keep = selfOf(this);
    clear();
    onDestroy();
    setGame(nullptr);
    if (auto n = node(); n && (m_rotate || n->transform().rotation() != 0.0f)) {
        // Upright before the cells go, so that nothing is left turned.
        rotateTo(0.0f);
        m_rotate = false;
    }
    if (m_cells) {
        // The list is moved out and m_cells emptied first, so a cell that calls back while being
        // destroyed finds no list to work on.
        auto cells = std::move(*m_cells);
        m_cells.reset();
        for (auto& c : cells)
            if (c)
                c->destroy();
    }
    m_currentActiveObject.reset();
    m_selectedShashka.reset();
    m_pathBegin.reset();
    m_pathEnd.clear();
    if (auto model = m_model.lock()) {
        // Emptied before the model drops its view, so that a setModel(nullptr) coming back finds
        // nothing to change and does not start over.
        m_model.reset();
        if (model->view().get() == static_cast<IBVVBoard*>(this))
            model->setView(nullptr);
    }
    m_model.reset();
    eventUnsignAll();
    if (auto n = node(); n && !n->isDestroyed())
        n->destroy();
}

// ---- Touch routing

std::shared_ptr<BVVActiveObject> BVVBoard::childAt(BVVector2 point, bool aux) const
{
    auto n = node();
    auto children = activeObjects();
    if (!n || children.empty())
        return nullptr;
    // Drawing order: a later node in the walk is drawn over an earlier one.
    std::map<const Platform::BVComponent*, int32_t> order;
    int32_t next = 0;
    n->visit(false, [&](const Platform::BVNode& at) {
        for (auto& c : at.components())
            order[c.get()] = next++;
        return true;
    });
    std::shared_ptr<BVVActiveObject> best;
    int32_t bestOrder = -1;
    const BVVPoint3 p {point.x, point.y, 0.0f};
    for (auto& c : children) {
        auto it = order.find(c.get());
        // Skips children the walk did not reach, inactive ones and those drawn below the best hit
        // so far. If a cell has order 4 and a piece 9 and both contain the point, the piece wins
        // whichever is listed first.
        if (it == order.end() || !c->isActiveAndEnabled() || it->second < bestOrder)
            continue;
        if (aux ? c->hitTestAux(p) : c->hitTest(p)) {
            best = c;
            bestOrder = it->second;
        }
    }
    return best;
}

void BVVBoard::touchesBegan(BVVector2 point)
{
    // One touch at a time: while the touched child lives, another start is ignored until the first
    // ends or is cancelled.
    if (m_currentActiveObject.lock())
        return;
    auto child = childAt(point, false);
    // The aux areas count only when no main area was hit, so a main hit wins even over an aux area
    // drawn above it.
    if (!child)
        child = childAt(point, true);
    if (!child)
        return;
    m_currentActiveObject = child;
    auto n = child->node();
    logMsg("Game object " + (n ? n->name() : std::string()) + " was selected");
    child->touchesBegan(point);
}

void BVVBoard::touchesMoved(BVVector2 point)
{
    if (auto child = m_currentActiveObject.lock())
        child->touchesMoved(point);
}

void BVVBoard::touchesEnded(BVVector2 point)
{
    auto child = m_currentActiveObject.lock();
    // Released before the child is told, so its handler already finds the board free for the next
    // touch.
    m_currentActiveObject.reset();
    if (child)
        child->touchesEnded(point);
}

void BVVBoard::touchesCancelled(BVVector2 point)
{
    auto child = m_currentActiveObject.lock();
    m_currentActiveObject.reset();
    if (child)
        child->touchesCancelled(point);
}

// ---- The user's choice

void BVVBoard::shashkaTouch(const std::shared_ptr<BVVShashka>& piece)
{
    auto board = model();
    auto m = piece ? piece->model() : nullptr;
    auto cell = m ? m->cell() : nullptr;
    if (!board || !m || m->isEmpty() || !cell) {
        logMsg("shashkaTouch: a piece with nothing to choose");
        return;
    }
    if (m->select()) {
        board->dropPath();
        m_selectedShashka.reset();
        return;
    }
    // The earlier path goes before the new piece starts its own, so that the steps of two pieces
    // do not mix.
    if (auto chosen = m_selectedShashka.lock(); chosen && chosen != piece)
        board->dropPath();
    board->stepNextShashka(cell->id());
    m_selectedShashka = piece;
    // Comes after the step, so that the offered pieces end up touchable.
    board->activateShashkas();
}

void BVVBoard::cellTouch(const std::shared_ptr<BVVBoardCell>& cell)
{
    auto board = model();
    auto m = cell ? cell->model() : nullptr;
    if (!board || !m)
        return;
    if (!m->active()) {
        board->dropPath();
        m_selectedShashka.reset();
        return;
    }
    // The first step of my path: the last move's marks go.
    if (board->m_path.size() == 1)
        clearPathMarks();
    // Must follow the size test above, since extending the path changes the count it looks at.
    board->stepNextCell(m->id());
}

// ---- Marks of the last move

void BVVBoard::setPathBegin(const std::shared_ptr<BVVBoardCell>& cell)
{
    // The first source cell is kept: later calls are ignored until clearPathMarks(), or until that
    // cell's view is gone.
    if (!cell || m_pathBegin.lock())
        return;
    m_pathBegin = cell;
    cell->setPathMark(true);
}

void BVVBoard::setPathEnd(const std::shared_ptr<BVVBoardCell>& cell)
{
    if (!cell)
        return;
    m_pathEnd.push_back(cell);
    cell->setPathMark(true);
}

void BVVBoard::clearPathMarks()
{
    if (auto begin = m_pathBegin.lock())
        begin->setPathMark(false);
    m_pathBegin.reset();
    for (auto& w : m_pathEnd)
        if (auto c = w.lock())
            c->setPathMark(false);
    m_pathEnd.clear();
}

std::vector<std::shared_ptr<BVVBoardCell>> BVVBoard::pathEnd() const
{
    // Views destroyed since they were marked are left out, so the result can be shorter than
    // m_pathEnd.
    std::vector<std::shared_ptr<BVVBoardCell>> out;
    for (auto& w : m_pathEnd)
        if (auto c = w.lock())
            out.push_back(c);
    return out;
}

bool BVVBoard::buildCellViews(const Platform::BVTemplatePtr& tmpl, const std::function<std::string(int32_t)>& holderOf,
                              const std::function<bool(const std::shared_ptr<BVVBoardCell>&)>& isOwn)
{
    auto m = model();
    auto n = node();
    if (!m || !m_cells || !n)
        return false;
    auto self = std::static_pointer_cast<BVVBoard>(selfOf(this));
    for (const auto& cell : m->m_cells) {
        auto view = BVVBoardCell::cell(tmpl, self, game());
        if (!view || !isOwn(view)) {
            logErr("buildCells: the cell template holds no cell view of this game; cells stop at " +
                   std::to_string(cell->id()));
            // Only the refused copy is taken down; the views made before it stay in m_cells.
            if (view)
                view->destroy();
            return false;
        }
        // Without a holder of that name the view stays where its making put it.
        if (auto holder = n->find(holderOf(cell->id())))
            view->node()->setParent(holder);
        auto& t = view->node()->transform();
        // Anchors from 0 to 1 with no size difference make the view fill its parent: in a holder
        // of 80 by 80 it is 80 by 80.
        t.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        t.setSizeDelta({0.0f, 0.0f});
        t.setAnchoredPosition({0.0f, 0.0f});
        // The model is set before the refresh, so that the first update already has a cell to
        // show.
        view->setModel(cell);
        view->update();
        m_cells->push_back(view);
    }
    return true;
}

bool BVVBoard::turnFor(bool black, bool slowly)
{
    // m_rotate records the side turned to, not the angle reached, so asking for the same side
    // again during a slow turn returns false.
    if (m_rotate == black || !node())
        return false;
    m_rotate = black;
    const float to = black ? 180.0f : 0.0f;
    if (slowly) {
        // The slow turn is over 4 seconds after the call: 3 of delay and 1 of turning.
        rotateTo(to, turnDuration, turnDelay, BVVShashka::moveMethod);
    } else {
        rotateTo(to);
        if (onRotateEnd)
            onRotateEnd(this);
    }
    return true;
}

std::shared_ptr<BVVBoardCell> BVVBoard::cellView(int32_t number) const
{
    // The number serves directly as the index: with 64 views, 0 to 63 are looked up, while -1 and
    // 64 give none.
    if (!m_cells || number < 0 || number >= static_cast<int32_t>(m_cells->size()))
        return nullptr;
    return (*m_cells)[static_cast<size_t>(number)];
}

} // namespace BV::Game::Board
