#include "game/board/views/BVVSquareCell.h"

#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoard.h"
#include "game/board/views/BVVShashka.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

#include <cmath>

namespace BV::Game::Board {

namespace Kit = Views::Kit;


void dressSquareCell(const Platform::BVNodePtr& root, BVVSquareCell& cell, const Platform::BVTemplatePtr& pieceTemplate,
                     std::initializer_list<BVSquareSkin> skins)
{
    root->transform().setSizeDelta({40.0f, 40.0f});
    BVVGameTemplates::passTouches(root);
    cell.m_shashkaTemplate = pieceTemplate;
    for (const auto& s : skins) {
        auto n = root->addChild(s.name);
        Kit::fill(n);
        Kit::image(n, s.sprite)->setRaycastTarget(false);
    }
}

void BVVSquareCell::onAwake()
{
    BVVBoardCell::onAwake();
    for (const char* st : {"none", "none_select", "path", "path_select"})
        stateAdd(st);
    for (const char* skin : {"skin_select", "skin_path", "skin_path_select"})
        skinFind(skin, skin);
    skinAdd("skin_select", "none_select");
    skinAdd("skin_path", "path");
    skinAdd("skin_path", "path_select");
    skinAdd("skin_select", "path_select");
    stateChange("none");
}

void BVVSquareCell::onStart()
{
    BVVBoardCell::onStart();
    eventSign(screenEvent, &BVVSquareCell::onScreen);
    syncPieces(true);
}

void BVVSquareCell::onScreen(const Common::BVEventPtr&)
{
    rebuildPieces();
}

void BVVSquareCell::rebuildPieces()
{
    syncPieces(true);
}

void BVVSquareCell::onFrame()
{
    piecesChanged();
    showState();
}

void BVVSquareCell::onPathMark()
{
    showState();
}

void BVVSquareCell::showState()
{
    auto m = model();
    // A legal destination shows its light while the path is built (touch screens have no
    // hover to show it on).
    const bool lit = m && m->active();
    const std::string s = std::string(m_pathMark ? "path" : "none") + (lit ? "_select" : "");
    if (s != stateCurrent())
        stateChange(s);
}

void BVVSquareCell::syncPieces(bool always)
{
    auto m = model();
    if (!m)
        return;
    const auto& pieces = m->shashkas();
    const bool has = pieces && !pieces->empty();
    if (!has) {
        auto old = std::move(m_shashkas);
        m_shashkas.clear();
        for (auto& v : old)
            if (auto p = std::dynamic_pointer_cast<BVVShashka>(v); p && p->node())
                p->destroy();
        return;
    }
    // Nothing changed: every piece is shown, in its order, by its own view.
    if (!always && m_shashkas.size() == pieces->size()) {
        bool same = true;
        for (size_t i = 0; i < pieces->size() && same; ++i) {
            auto v = std::dynamic_pointer_cast<BVVShashka>(m_shashkas[i]);
            same = v && v->node() && v->model() == (*pieces)[i];
        }
        if (same)
            return;
    }
    // A piece whose view this cell already shows keeps it, placed at its new place in the stack;
    // only pieces without one get a new view. A moving piece's view was moved into this list
    // before the model changed, so a move keeps every view; pieces put on or taken off one by
    // one make no view for the others.
    auto old = std::move(m_shashkas);
    m_shashkas.clear();
    for (const auto& piece : *pieces) {
        std::shared_ptr<BVVShashka> view;
        if (!always)
            for (auto& v : old)
                if (v && v == piece->view())
                    if (auto p = std::dynamic_pointer_cast<BVVShashka>(v); p && p->node() && p->model() == piece) {
                        view = p;
                        v = nullptr;
                        break;
                    }
        const bool kept = view != nullptr;
        if (!view) {
            view = BVVShashka::shashka(m_shashkaTemplate, m_owner, board());
            if (!view || !view->node())
                continue;
            piece->setView(view);
            view->setModel(piece);
        }
        m_shashkas.push_back(view);
        if (kept && view->isMoving())
            continue;
        auto n = view->node();
        n->setParent(node());
        n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        n->transform().setSizeDelta({0.0f, 0.0f});
        n->transform().setRotation(0.0f);
        const auto r = shashkaRect();
        n->transform().setAnchoredPosition({r.x, r.y});
        view->update(); // drawn as its piece from the first frame
    }
    dropLeftOver(old);
}

BVBoardPoint BVVSquareCell::shashkaRect()
{
    auto n = node();
    auto m = model();
    if (!n || !m)
        return {};
    // On a square cell a is 0: one piece rests at the centre, as every piece does here.
    const auto rect = n->localRect();
    const float h = rect.height, w = rect.width;
    const float a = h - w;
    const float s = (a - w) / 14.0f;
    const auto count = static_cast<float>(m_shashkas.size());
    const int32_t number = m->id();
    BVBoardPoint p;
    if (number <= 30 && number != 26)
        p.y = -a / 2.0f + (count > 1 ? s * (count - 1) : 0.0f);
    else
        p.y = a / 2.0f - (count > 1 ? s * (count - 1) : 0.0f);
    return p;
}

void BVVSquareCell::stateChange(const std::string& name)
{
    BVVBoardCell::stateChange(name);
    for (auto& v : m_shashkas)
        if (auto p = std::dynamic_pointer_cast<BVVShashka>(v); p && p->node())
            p->node()->setSiblingIndex(static_cast<int32_t>(node()->children().size()) - 1);
}

bool BVVSquareCell::hitTest(BVVPoint3 point)
{
    auto n = node();
    auto m = model();
    if (!m_active || !n || !m)
        return false;
    const float scale = uiScale();
    const auto local = localPoint({point.x * scale, point.y * scale});
    if (!local)
        return false;
    const auto p = *local;
    const auto r = n->localRect();
    const float cx = r.x + r.width / 2.0f, cy = r.y + r.height / 2.0f;
    float left = r.width / 2.0f, right = r.width / 2.0f;
    const int32_t number = m->id();
    if (number == 1 || number == 24)
        left += r.width / 4.0f;
    if (number == 12 || number == 13) {
        left += r.width / 4.0f;
        right += r.width / 2.0f;
    }
    return p.x >= cx - left && p.x <= cx + right && std::fabs(p.y - cy) <= 0.53f * r.height;
}

} // namespace BV::Game::Board
