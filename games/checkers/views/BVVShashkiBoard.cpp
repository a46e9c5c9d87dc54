#include "games/checkers/views/BVVShashkiBoard.h"

#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiBoard.h"
#include "games/checkers/views/BVVShashkiCell.h"

#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Shashki {

namespace Kit = Views::Kit;

namespace {
constexpr float kSide = 320.0f; // the board's size in the template; the table view stretches it

std::string cellName(int32_t number)
{
    return std::to_string(number / kBoardSide) + "-" + std::to_string(number % kBoardSide);
}

// The corner of a layout on the board (the three starting layouts of the corners game), from
// the lower-left cell, where white's pieces begin.
void corner(const Platform::BVNodePtr& desk, const char* name, int32_t columns, int32_t rows)
{
    auto n = desk->addChild(name);
    const float w = static_cast<float>(columns) / kBoardSide, h = static_cast<float>(rows) / kBoardSide;
    n->transform().setAnchors({0.0f, 0.0f}, {w, h});
    n->transform().setSizeDelta({0.0f, 0.0f});
    Kit::image(n, "checkers_corner")->setRaycastTarget(false);
}

Platform::BVNodePtr buildBoard()
{
    auto root = Platform::BVNode::make(BVVShashkiBoard::templateName);
    root->transform().setSizeDelta({kSide, kSide});
    auto board = root->addComponent<BVVShashkiBoard>();
    board->m_cellTemplate = BVVShashkiCell::registerTemplate();
    Kit::image(root, "checkers_board")->setRaycastTarget(false);
    auto desk = root->addChild("Desk");
    Kit::fill(desk, 8.0f, 8.0f, 8.0f, 8.0f);
    // Row 0 is white's last row: drawn at the top for the white player.
    for (int32_t n = 0; n < kCellCount; ++n) {
        const int32_t row = n / kBoardSide, column = n % kBoardSide;
        auto c = desk->addChild(cellName(n));
        const float x0 = static_cast<float>(column) / kBoardSide, y1 = 1.0f - static_cast<float>(row) / kBoardSide;
        c->transform().setAnchors({x0, y1 - 1.0f / kBoardSide}, {x0 + 1.0f / kBoardSide, y1});
        c->transform().setSizeDelta({0.0f, 0.0f});
        Kit::image(c, (row + column) % 2 ? "checkers_cell_dark" : "checkers_cell_light")->setRaycastTarget(false);
    }
    // The three starting corners of the corners game (white's pieces begin in the lower left).
    corner(desk, "Corners1", 3, 3);
    corner(desk, "Corners2", 4, 3);
    corner(desk, "Corners3", 4, 4);
    return root;
}
} // namespace

Platform::BVTemplatePtr BVVShashkiBoard::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildBoard);
}

std::shared_ptr<BVMShashkiBoard> BVVShashkiBoard::shashkiModel() const
{
    return std::dynamic_pointer_cast<BVMShashkiBoard>(model());
}

void BVVShashkiBoard::onAwake()
{
    BVVBoard::onAwake();
    auto graphic = [this](const char* name) {
        auto n = node() ? node()->find(std::string("Desk/") + name) : nullptr;
        return n ? n->component<Platform::BVGraphic>() : nullptr;
    };
    m_corners1 = graphic("Corners1");
    m_corners2 = graphic("Corners2");
    m_corners3 = graphic("Corners3");
    showCorners(0);
}

void BVVShashkiBoard::showCorners(int32_t layout)
{
    int32_t i = 1;
    for (const auto& c : {m_corners1, m_corners2, m_corners3}) {
        if (c && c->node())
            c->node()->setActive(layout == i);
        ++i;
    }
}

void BVVShashkiBoard::onStart()
{
    BVVBoard::onStart();
    if (auto m = model())
        m->m_delBeforeMove = false; // in checkers the capture follows the move of the same touch
    onRotateEnd = [](Views::BVVObject* o) {
        if (auto* b = dynamic_cast<BVVShashkiBoard*>(o))
            b->doOnRotateEnd();
    };
    buildCells();
    doOnRotateEnd();
}

void BVVShashkiBoard::buildCells()
{
    auto m = model();
    if (m_built || !m || !m_cells || !node())
        return;
    m_built = true;
    for (const auto& cell : m->m_cells) {
        auto base = Board::BVVBoardCell::cell(m_cellTemplate, std::static_pointer_cast<Board::BVVBoard>(selfOf(this)),
                                              game());
        auto view = std::dynamic_pointer_cast<BVVShashkiCell>(base);
        if (!view) {
            logErr("buildCells: the cell template holds no checkers cell view; cells stop at " +
                   std::to_string(cell->id()));
            if (base)
                base->destroy();
            return;
        }
        auto holder = node()->find("Desk/" + cellName(cell->id()));
        if (holder)
            view->node()->setParent(holder);
        auto& t = view->node()->transform();
        t.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        t.setSizeDelta({0.0f, 0.0f});
        t.setAnchoredPosition({0.0f, 0.0f});
        view->setModel(cell);
        view->update();
        m_cells->push_back(view);
    }
}

void BVVShashkiBoard::doOnRotateEnd()
{
    auto n = node();
    if (!n || !m_cells)
        return;
    const float turn = n->transform().rotation();
    for (const auto& c : *m_cells)
        if (c && c->node())
            c->node()->transform().setRotation(turn);
}

void BVVShashkiBoard::onFrame()
{
    auto m = shashkiModel();
    auto n = node();
    if (!m || !n)
        return;
    auto game = m->shashki();
    const bool animated = game && game->m_partiya > 0;
    const bool black = m->isBlack();
    if (m_rotate == black)
        return;
    m_rotate = black;
    const float to = black ? 180.0f : 0.0f;
    if (animated) {
        rotateTo(to, turnDuration, turnDelay, 3);
    } else {
        rotateTo(to);
        doOnRotateEnd();
    }
}

void BVVShashkiBoard::onDestroy()
{
    eventUnsignAll();
}

} // namespace BV::Game::Shashki
