#include "games/checkers/views/BVVShashkiBoard.h"

#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiBoard.h"
#include "games/checkers/views/BVVShashkiCell.h"

#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"

namespace BV::Game::Shashki {

namespace Kit = Views::Kit;

namespace {
constexpr float kSide = 320.0f; // the board's size in the template; the table view stretches it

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
    // Row 0 is white's last row: drawn at the top for the white player.
    auto root = Board::buildSquareBoardNode<BVVShashkiBoard>(BVVShashkiBoard::templateName, kSide, "checkers_board",
                                                             "checkers_cell_light", "checkers_cell_dark");
    root->component<BVVShashkiBoard>()->m_cellTemplate = BVVShashkiCell::registerTemplate();
    // The three starting corners of the corners game (white's pieces begin in the lower left).
    auto desk = root->find("Desk");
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
    BVVSquareBoard::onAwake();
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
    if (auto m = model())
        m->m_delBeforeMove = false; // in checkers the capture follows the move of the same touch
    BVVSquareBoard::onStart();
}

bool BVVShashkiBoard::isOwnCell(const std::shared_ptr<Board::BVVBoardCell>& cell) const
{
    return static_cast<bool>(std::dynamic_pointer_cast<BVVShashkiCell>(cell));
}

bool BVVShashkiBoard::turnSlowly() const
{
    auto m = shashkiModel();
    auto game = m ? m->shashki() : nullptr;
    return game && game->m_partiya > 0;
}

} // namespace BV::Game::Shashki
