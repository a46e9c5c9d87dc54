/*
 * Shows one backgammon cell as a stack of checker views with a count on the top one and a mark
 * while the cell is active for a chosen checker, and tests presses against it. Each frame compares
 * the model's checkers with m_shashkas: an empty model destroys the views, another difference goes
 * to piecesChanged, and rebuild makes or reuses views to match. Slots are not stored: shashkaRect
 * derives one from the current length of m_shashkas, so layout code has to grow that list one view
 * at a time. Count and mark read the same list and therefore follow a rebuild.
 */
#include "games/backgammon/views/BVVNardiCell.h"

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVMNardiConvention.h"
#include "games/backgammon/views/BVVNardiBoard.h"
#include "games/backgammon/views/BVVNardiShashka.h"

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoardParts.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <cmath>

namespace BV::Game::Nardi {

namespace Kit = Views::Kit;

namespace {
// Registering the checker template here means a cell built from this template already holds what
// rebuild needs to make checkers. The pictures and the label are not raycast targets, so they
// don't take presses themselves.
Platform::BVNodePtr buildCell()
{
    auto root = Platform::BVNode::make(BVVNardiCell::templateName);
    root->transform().setSizeDelta({36.0f, 160.0f});
    auto cell = root->addComponent<BVVNardiCell>();
    // Presses on the cell's own pictures reach the table's touch routing.
    BVVGameTemplates::passTouches(root);
    cell->m_shashkaTemplate = BVVNardiShashka::registerTemplate();
    for (const auto& [name, sprite] : {std::pair{"XWhite", "nardi_mark_white"}, std::pair{"XRed", "nardi_mark_black"}}) {
        auto n = root->addChild(name);
        Kit::place(n, {0.5f, 0.5f}, {36.0f, 36.0f});
        Kit::image(n, sprite)->setRaycastTarget(false);
    }
    auto text = root->addChild("Text");
    Kit::place(text, {0.5f, 0.5f}, {36.0f, 24.0f});
    cell->m_text = Kit::label(text, Views::Style::textSmall, Views::Style::text);
    cell->m_text->setText("00");
    cell->m_text->setRaycastTarget(false);
    return root;
}

bool isTray(int32_t n) { return n == 0 || n == 25; }
} // namespace

Platform::BVTemplatePtr BVVNardiCell::registerTemplate()
{
    // The lookup by name makes repeated calls return the template already registered instead of
    // adding a second one.
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildCell);
}

void BVVNardiCell::onAwake()
{
    BVVBoardCell::onAwake();
    // A copy of the template may wake without m_text set, so the label is found again by its child
    // name.
    if (auto n = node(); n && !m_text)
        if (auto text = n->find("Text"))
            m_text = text->component<Platform::BVLabel>();
    if (m_text)
        m_text->setText("");
    for (const char* st : {"none", "active_white", "active_black"})
        stateAdd(st);
    // Each skin name is bound to a child first and then to the state that shows it. The child XRed
    // carries the black mark's picture, hence its pairing with active_black.
    skinFind("skin_active_white", "XWhite");
    skinFind("skin_active_black", "XRed");
    skinAdd("skin_active_white", "active_white");
    skinAdd("skin_active_black", "active_black");
    stateChange("none");
}

void BVVNardiCell::onStart()
{
    BVVBoardCell::onStart();
    eventSign(screenEvent, &BVVNardiCell::onScreen);
}

std::shared_ptr<BVVNardiBoard> BVVNardiCell::nardiBoard() const { return std::dynamic_pointer_cast<BVVNardiBoard>(board()); }

bool BVVNardiCell::turned() const
{
    auto b = board();
    return b && b->m_rotate;
}

// Without a model the id falls back to 0, which gives the upper row.
int32_t BVVNardiCell::row() const
{
    auto m = model();
    const int32_t n = m ? m->id() : 0;
    return (n >= 1 && n <= 12) || n == 27 ? 1 : 0;
}

// A white viewer's far tray is 25 and a black viewer's is 0. With no board model the viewer counts
// as white.
int32_t BVVNardiCell::bearOffColumn() const
{
    auto m = model();
    auto b = board();
    auto bm = b ? b->model() : nullptr;
    if (!m || !isTray(m->id()))
        return 0;
    const bool white = !bm || bm->isWhite();
    return m->id() == (white ? 25 : 0) ? 1 : 0;
}

// Returns the centre of the topmost checker's slot, relative to the cell's centre, for as many
// views as m_shashkas holds now. An empty list gives the same base slot as a single checker.
Board::BVBoardPoint BVVNardiCell::shashkaRect()
{
    auto n = node();
    auto m = model();
    if (!n || !m)
        return {};
    const auto rect = n->localRect();
    const float w = rect.width, h = rect.height;
    // A checker is a square of side w, so its centre can travel h - w while staying inside the
    // cell, from -a/2 to a/2.
    const float a = h - w;
    const auto count = static_cast<float>(m_shashkas.size());
    const float more = count > 1.0f ? count - 1.0f : 0.0f;
    Board::BVBoardPoint p;
    const int32_t number = m->id();
    if (!isTray(number)) {
        // Fifteen checkers have fourteen steps between them, and one checker's width is kept free
        // past the last for the mark. At 36 by 160, a is 124 and d about 6.29: in the lower row
        // the first sits at -62, the fifteenth at 26, and a mark one width further at 62, just
        // inside. The bars 26 and 27 take this branch too.
        const float d = (a - w) / 14.0f;
        p.y = row() == 1 ? -a / 2.0f + d * more : a / 2.0f - d * more;
        return p;
    }
    // A tray leaves room for the doubling cube when the short game plays with it.
    auto b = nardiBoard();
    auto game = b ? b->nardi() : nullptr;
    auto options = game ? std::dynamic_pointer_cast<Convention::BVMNardiConvention>(game->m_convention) : nullptr;
    const bool cube = game && game->isShort() && options && options->m_dave;
    // The cube costs one more checker width: at 36 by 160 the step drops from about 6.29 to 52 /
    // 14, about 3.71.
    const float d = cube ? (a - 2.0f * w) / 14.0f : (a - w) / 14.0f;
    const bool t = turned();
    // The factor 3 allows for the mirroring below. For a black viewer on a turned board, tray 0
    // starts at 3a/2 and a - p.y brings it to -a/2, its lower end; the step's sign flips as well,
    // so the stack grows upward.
    const float f = number == 25 ? 1.0f : (t ? 3.0f : -1.0f);
    p.y = a * f / 2.0f + (t ? -d * more : d * more);
    if (bearOffColumn() == 1)
        p.y = a - p.y;
    return p;
}

// Compares each piece's id with the cell's number, not the order or the number of pieces. An empty
// list passes, which is why callers compare sizes as well.
bool BVVNardiCell::equalsTwoShashkasArray() const
{
    auto m = model();
    if (!m)
        return false;
    const int32_t number = m->id();
    for (const auto& v : m_shashkas) {
        auto piece = v ? v->model() : nullptr;
        if (!piece || piece->id() != number)
            return false;
    }
    return true;
}

void BVVNardiCell::onScreen(const Common::BVEventPtr&)
{
    // A whole rebuild gives every checker a fresh view at the new size. The count is then put
    // back, which a lone checker doesn't need.
    rebuild();
    if (m_shashkas.size() >= 2)
        showCount();
}

void BVVNardiCell::rebuild(bool whole)
{
    auto m = model();
    auto n = node();
    if (!m || !n)
        return;
    const auto& pieces = m->shashkas();
    // Unless the whole stack is made again, a checker whose view this cell already shows keeps
    // it, placed at its new place in the stack: checkers put on or taken off one by one make no
    // view for the others.
    auto old = std::move(m_shashkas);
    // A moved-from vector has no guaranteed contents, so it is cleared before the loop counts on
    // it starting empty.
    m_shashkas.clear();
    if (!pieces) {
        dropLeftOver(old);
        return;
    }
    const float w = n->localRect().width;
    for (const auto& piece : *pieces) {
        std::shared_ptr<Board::BVVShashka> view;
        if (!whole)
            for (auto& v : old)
                if (v && v == piece->view())
                    if (auto p = std::dynamic_pointer_cast<Board::BVVShashka>(v); p && p->node() && p->model() == piece) {
                        view = p;
                        // Emptying the entry keeps the reused view out of what dropLeftOver
                        // receives at the end.
                        v = nullptr;
                        break;
                    }
        const bool kept = view != nullptr;
        if (!view) {
            view = Board::BVVShashka::shashka(m_shashkaTemplate, m_owner, board());
            if (!view || !view->node())
                continue;
            view->setModel(piece);
        }
        // The view has to join the list before shashkaRect is called, since the list's length
        // selects its slot: the third view pushed gets two steps from the base.
        m_shashkas.push_back(view);
        if (kept) {
            // Shown as a fresh view would be: no count (the top's comes after) and upright.
            if (auto c = std::dynamic_pointer_cast<BVVNardiShashka>(view))
                c->showCount(0);
            // A checker in flight keeps its parent and position so its animation isn't disturbed,
            // yet it stays in the list, so those after it leave its slot free.
            if (view->isMoving())
                continue;
        }
        auto pn = view->node();
        pn->setParent(n);
        auto& t = pn->transform();
        // Anchored across the cell's full width with a height of w, the checker stays square.
        t.setAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        t.setSizeDelta({0.0f, w});
        t.setRotation(0.0f);
        const auto r = shashkaRect();
        t.setAnchoredPosition({r.x, r.y});
        view->update();
    }
    dropLeftOver(old);
    m_placedFor = {n->localRect().width, n->localRect().height};
}

void BVVNardiCell::sceneLayout()
{
    BVVBoardCell::sceneLayout();
    auto n = node();
    // Exact comparison is enough, as m_placedFor holds values read from the same rectangle. An
    // empty cell has nothing to move.
    if (n && !m_shashkas.empty() && (n->localRect().width != m_placedFor.x || n->localRect().height != m_placedFor.y))
        placeCheckers();
}

void BVVNardiCell::placeCheckers()
{
    auto n = node();
    if (!n)
        return;
    // The list is emptied and refilled so that shashkaRect yields each view's own slot in turn.
    // With the full list in place, every checker would land on the top slot.
    const auto all = std::move(m_shashkas);
    m_shashkas.clear();
    const float w = n->localRect().width;
    for (const auto& v : all) {
        m_shashkas.push_back(v);
        auto p = std::dynamic_pointer_cast<Board::BVVShashka>(v);
        auto pn = p ? p->node() : nullptr;
        if (!pn || p->isMoving())
            continue;
        pn->transform().setSizeDelta({0.0f, w});
        const auto r = shashkaRect();
        pn->transform().setAnchoredPosition({r.x, r.y});
    }
    m_placedFor = {n->localRect().width, n->localRect().height};
}

void BVVNardiCell::onFrame()
{
    auto m = model();
    if (!m)
        return;
    const auto& pieces = m->shashkas();
    if (!pieces || pieces->empty()) {
        // The views are moved to a local list first, so m_shashkas is already empty while they are
        // being destroyed.
        auto old = std::move(m_shashkas);
        m_shashkas.clear();
        for (auto& v : old)
            if (auto p = std::dynamic_pointer_cast<Board::BVVShashka>(v); p && p->node())
                p->destroy();
    } else if (m_shashkas.size() != pieces->size() || !equalsTwoShashkasArray()) {
        // A moving checker's view joined this list before the model changed, so only a new
        // layout or a checker taken off changes the views: at the frame, or when they are read.
        piecesChanged();
    } else {
        showCount();
    }
    showMark();
}

// Brings the views up to date without waiting for onFrame, reusing those that still fit. An empty
// model is left to onFrame, which destroys the views.
void BVVNardiCell::syncPiecesNow()
{
    auto m = model();
    if (!m)
        return;
    const auto& pieces = m->shashkas();
    if (!pieces || pieces->empty() || (m_shashkas.size() == pieces->size() && equalsTwoShashkasArray()))
        return;
    // The order matters: rebuild clears the counts and rotation of reused views, and showMark
    // needs the final stack height.
    rebuild(false);
    showCount();
    showMark();
}

void BVVNardiCell::showCount()
{
    const size_t n = m_shashkas.size();
    if (n == 0)
        return;
    auto top = std::dynamic_pointer_cast<BVVNardiShashka>(m_shashkas.back());
    if (!top)
        return;
    if (n > 1) {
        top->showCount(static_cast<int32_t>(n));
        // The number reads upright on a turned board.
        if (auto tn = top->node())
            tn->transform().setRotation(turned() ? 180.0f : 0.0f);
        // When a stack grows from 2 to 3, the former top still shows its 2 and has to be cleared.
        // For a stack of two this isn't needed, because the lower checker showed no count while it
        // was alone.
        if (n > 2)
            if (auto below = std::dynamic_pointer_cast<BVVNardiShashka>(m_shashkas[n - 2]))
                below->showCount(0);
    } else {
        top->showCount(0);
    }
}

void BVVNardiCell::showMark()
{
    auto m = model();
    auto b = board();
    auto bm = b ? b->model() : nullptr;
    auto chosen = bm ? std::dynamic_pointer_cast<BVMNardiShashka>(bm->m_shashka) : nullptr;
    std::string state = "none";
    if (chosen && m && m->active())
        state = chosen->isWhite() ? "active_white" : chosen->isBlack() ? "active_black" : "none";
    // Changing state only on a difference avoids reordering the checkers every frame. The position
    // below is still refreshed each frame, since the stack may have changed under the same mark.
    if (state != stateCurrent())
        stateChange(state);
    if (state == "none")
        return;
    auto skinView = skin(state == "active_white" ? "skin_active_white" : "skin_active_black");
    auto sn = skinView ? skinView->node() : nullptr;
    auto n = node();
    if (!sn || !n)
        return;
    const float w = n->localRect().width;
    auto at = shashkaRect();
    // An empty cell shows the mark on its base slot. On a point with checkers it moves one checker
    // width past the top one, downward in the upper row and upward in the lower.
    if (!m_shashkas.empty()) {
        if (isTray(m->id()))
            at.y += bearOffColumn() == 1 ? -w : (turned() ? -w : w);
        else
            at.y += row() == 0 ? -w : w;
    }
    sn->transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    sn->transform().setSizeDelta({w, w});
    sn->transform().setAnchoredPosition({at.x, at.y});
}

void BVVNardiCell::stateChange(const std::string& name)
{
    // Runs after the base class has switched the skins. Going from the base of the stack upward
    // leaves the top checker in front of the others.
    BVVBoardCell::stateChange(name);
    // The checkers cover the mark.
    for (auto& v : m_shashkas)
        if (auto p = std::dynamic_pointer_cast<Board::BVVShashka>(v); p && p->node())
            Board::toFront(p->node());
}

BVVNardiCell::TouchRect BVVNardiCell::touchRect() const
{
    auto n = node();
    auto m = model();
    if (!n || !m)
        return {};
    const auto r = n->localRect();
    const float w = r.width, h = r.height;
    switch (m->id()) {
    case 0:
    case 25:
        return {0.0f, w / 2.0f, h / 2.0f};
    case 1:
    case 24:
        return {w / 8.0f, 0.625f * w, 0.53f * h};
    case 12:
    case 13:
        return {-w / 8.0f, 0.875f * w, 0.53f * h};
    default:
        return {0.0f, w / 2.0f, 0.53f * h};
    }
}

bool BVVNardiCell::hitTest(BVVPoint3 point)
{
    auto n = node();
    if (!m_active || !n || !model())
        return false;
    const auto r = n->localRect();
    // Without this check a cell not laid out yet would have an area of zero size that still
    // accepts a press exactly at its centre.
    if (r.width <= 0.0f || r.height <= 0.0f)
        return false;
    const float scale = uiScale();
    const auto local = localPoint({point.x * scale, point.y * scale});
    if (!local)
        return false;
    // The rectangle's origin is its corner, so half its size is added to measure from the centre,
    // as touchRect expects.
    const Platform::BVVector2 p {local->x - (r.x + r.width / 2.0f), local->y - (r.y + r.height / 2.0f)};
    const auto t = touchRect();
    return std::fabs(p.x + t.ox) <= t.hw && std::fabs(p.y) <= t.hh;
}

} // namespace BV::Game::Nardi
