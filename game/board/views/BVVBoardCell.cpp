#include "game/board/views/BVVBoardCell.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVBoardLink.h"
#include "game/board/views/BVVShashka.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"

#include "core/BVCommon.h"

namespace BV::Game::Board {

BVVBoardCell::BVVBoardCell(const char* className)
    : BVVActiveObject(className)
{
}

std::shared_ptr<BVVBoardCell> BVVBoardCell::cell(
    const Platform::BVTemplatePtr& tmpl, const std::shared_ptr<BVVBoard>& board, BVVGame* parent)
{
    auto n = tmpl ? tmpl->build() : nullptr;
    auto view = n ? n->component<BVVBoardCell>() : nullptr;
    if (!view || !board || !board->node()) {
        BV::Common::BVCommon::log("BVVBoardCell",
            "cell: " + std::string(!view ? "no cell view in the template" : "no board view to place it in"));
        return nullptr;
    }
    joinBoard(n, view, view->m_board, board, parent);
    return view;
}

void BVVBoardCell::setModel(const BVMBoardCellPtr& model)
{
    linkModel(*this, m_model, model);
}

void BVVBoardCell::update()
{
    if (auto m = model()) {
        m_active = m->active();
        onFrame();
    }
}

void BVVBoardCell::dropLeftOver(const std::vector<IBVVShashkaPtr>& views)
{
    // A view whose piece went with no word to it (a cell cleaned, the piece let go) goes too; one
    // whose piece lives and names it as its view moved on with it and stays.
    for (const auto& v : views) {
        auto p = std::dynamic_pointer_cast<BVVShashka>(v);
        if (!p || !p->node())
            continue;
        auto m = p->model();
        if (!m || m->view() != v)
            p->destroy();
    }
}

void BVVBoardCell::flushPieces() const
{
    if (!m_piecesDirty || m_destroying)
        return;
    // Reading the views is no change of them: only the wait for the frame is cut short.
    auto* self = const_cast<BVVBoardCell*>(this);
    self->m_piecesDirty = false;
    self->syncPiecesNow();
}

IBVVShashkaPtr BVVBoardCell::shashka() const
{
    flushPieces();
    auto m = model();
    auto top = m ? m->shashka() : nullptr;
    return top ? top->view() : nullptr;
}

void BVVBoardCell::onCreate()
{
    BVVActiveObject::onCreate();
    m_active = true;
}

void BVVBoardCell::destroy()
{
    if (m_destroying)
        return;
    m_destroying = true;
    auto keep = selfOf(this);
    clear();
    onDestroy();
    // The piece views go with the cell's node; they let their models go first.
    auto pieces = std::move(m_shashkas);
    m_shashkas.clear();
    for (auto& p : pieces)
        if (auto v = std::dynamic_pointer_cast<BVVShashka>(p))
            v->destroy();
    unlinkModel(m_model, static_cast<const IBVVBoardCell*>(this));
    leaveBoard(*this, m_board, keep);
}

void BVVBoardCell::onTouch()
{
    if (auto b = board())
        b->cellTouch(selfOf(this));
}

void BVVBoardCell::setPathBegin()
{
    if (auto b = board())
        b->setPathBegin(selfOf(this));
}

void BVVBoardCell::setPathEnd()
{
    if (auto b = board())
        b->setPathEnd(selfOf(this));
}

void BVVBoardCell::setPathMark(bool mark)
{
    m_pathMark = mark;
    onPathMark();
}

} // namespace BV::Game::Board
