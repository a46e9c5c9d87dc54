#include "games/checkers/views/BVVShashkiCell.h"

#include "games/checkers/views/BVVShashkiShashka.h"

#include "game/board/BVMBoard.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoard.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVNode.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVKit.h"

#include <cmath>

namespace BV::Game::Shashki {

namespace Kit = Views::Kit;

namespace {
// The inverse of an affine map; none for a degenerate one (a cell scaled to nothing).
bool invert(const Platform::BVAffine& m, Platform::BVAffine& out)
{
    const float det = m.a * m.d - m.b * m.c;
    if (det == 0.0f)
        return false;
    out.a = m.d / det;
    out.b = -m.b / det;
    out.c = -m.c / det;
    out.d = m.a / det;
    out.tx = -(out.a * m.tx + out.c * m.ty);
    out.ty = -(out.b * m.tx + out.d * m.ty);
    return true;
}

struct Skin {
    const char* name;
    const char* sprite;
};
constexpr Skin kSkins[] = {{"skin", "checkers_cell_select"},
                           {"skin_select", "checkers_cell_select"},
                           {"skin_path", "checkers_cell_path"},
                           {"skin_path_select", "checkers_cell_path"}};

Platform::BVNodePtr buildCell()
{
    auto root = Platform::BVNode::make(BVVShashkiCell::templateName);
    root->transform().setSizeDelta({40.0f, 40.0f});
    auto cell = root->addComponent<BVVShashkiCell>();
    // Presses on the cell's own pictures reach the table's touch routing.
    BVVGameTemplates::passTouches(root);
    cell->m_shashkaTemplate = BVVShashkiShashka::registerTemplate();
    for (const auto& s : kSkins) {
        auto n = root->addChild(s.name);
        Kit::fill(n);
        Kit::image(n, s.sprite)->setRaycastTarget(false);
    }
    return root;
}
} // namespace

Platform::BVTemplatePtr BVVShashkiCell::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildCell);
}

void BVVShashkiCell::onAwake()
{
    BVVBoardCell::onAwake();
    for (const char* st : {"none", "none_select", "path", "path_select"})
        stateAdd(st);
    for (const auto& s : kSkins)
        skinFind(s.name, s.name);
    skinAdd("skin", "none_select");
    skinAdd("skin_select", "none_select");
    skinAdd("skin_path", "path");
    skinAdd("skin_path", "path_select");
    skinAdd("skin_select", "path_select");
    stateChange("none");
}

void BVVShashkiCell::onStart()
{
    BVVBoardCell::onStart();
    eventSign(screenEvent, &BVVShashkiCell::onScreen);
    syncPieces(true);
}

void BVVShashkiCell::onScreen(const Common::BVEventPtr&)
{
    rebuildPieces();
}

void BVVShashkiCell::rebuildPieces()
{
    syncPieces(true);
}

void BVVShashkiCell::onFrame()
{
    syncPieces(false);
    showState();
}

void BVVShashkiCell::onPathMark()
{
    showState();
}

void BVVShashkiCell::showState()
{
    auto m = model();
    // A legal destination shows its light while the path is built (touch screens have no
    // hover to show it on).
    const bool lit = m && m->active();
    const std::string s = std::string(m_pathMark ? "path" : "none") + (lit ? "_select" : "");
    if (s != stateCurrent())
        stateChange(s);
}

void BVVShashkiCell::syncPieces(bool always)
{
    auto m = model();
    if (!m)
        return;
    const auto& pieces = m->shashkas();
    const bool has = pieces && !pieces->empty();
    if (has && !always && m_shashkas.size() == pieces->size()) {
        bool same = true;
        for (size_t i = 0; i < pieces->size() && same; ++i) {
            auto v = m_shashkas[i];
            auto vm = v ? v->model() : nullptr;
            same = vm && vm->id() == (*pieces)[i]->id();
        }
        if (same)
            return;
    }
    if (!has) {
        auto old = std::move(m_shashkas);
        m_shashkas.clear();
        for (auto& v : old)
            if (auto p = std::dynamic_pointer_cast<Board::BVVShashka>(v); p && p->node())
                p->destroy();
        return;
    }
    // A moving piece's view was moved into this list before the model changed, so this runs
    // for a new layout or a capture, never for a move.
    m_shashkas.clear();
    for (const auto& piece : *pieces) {
        auto view = std::dynamic_pointer_cast<Board::BVVShashka>(Board::BVVShashka::shashka(m_shashkaTemplate, m_owner));
        if (!view || !view->node())
            continue;
        piece->setView(view);
        view->setModel(piece);
        m_shashkas.push_back(view);
        auto n = view->node();
        n->setParent(node());
        n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        n->transform().setSizeDelta({0.0f, 0.0f});
        n->transform().setRotation(0.0f);
        const auto r = shashkaRect();
        n->transform().setAnchoredPosition({r.x, r.y});
        view->update(); // drawn as its piece from the first frame
    }
}

Board::BVBoardPoint BVVShashkiCell::shashkaRect()
{
    auto n = node();
    auto m = model();
    if (!n || !m)
        return {};
    const auto rect = n->localRect();
    const float h = rect.height, w = rect.width;
    const float a = h - w;
    const float s = (a - w) / 14.0f;
    const auto count = static_cast<float>(m_shashkas.size());
    const int32_t number = m->id();
    Board::BVBoardPoint p;
    if ((number <= 30 && number != 26) || number == 27)
        p.y = -a / 2.0f + (count > 1 ? s * (count - 1) : 0.0f);
    else
        p.y = a / 2.0f - (count > 1 ? s * (count - 1) : 0.0f);
    return p;
}

void BVVShashkiCell::stateChange(const std::string& name)
{
    BVVBoardCell::stateChange(name);
    for (auto& v : m_shashkas)
        if (auto p = std::dynamic_pointer_cast<Board::BVVShashka>(v); p && p->node())
            p->node()->setSiblingIndex(static_cast<int32_t>(node()->children().size()) - 1);
}

bool BVVShashkiCell::hitTest(BVVPoint3 point)
{
    auto n = node();
    auto m = model();
    if (!m_active || !n || !m)
        return false;
    Platform::BVAffine inv;
    if (!invert(n->worldMatrix(), inv))
        return false;
    const float scale = uiScale();
    const auto p = inv.apply({point.x * scale, point.y * scale});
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

void BVVShashkiCell::onTouch()
{
    // The board view extends the path on an active cell and drops it on another; nothing else
    // runs here (the path's steps are queued by the board model).
    BVVBoardCell::onTouch();
}

} // namespace BV::Game::Shashki
