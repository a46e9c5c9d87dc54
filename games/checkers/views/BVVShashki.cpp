#include "games/checkers/views/BVVShashki.h"

#include "games/checkers/BVMShashkiConvention.h"

namespace BV::Game::Shashki {

namespace {
constexpr const char* kGridClass = "BVVGrid"; // the table window's settings grid

// The table's settings grid among the view's nodes: the node that carries the grid's view.
Platform::BVNodePtr findGrid(const Platform::BVNodePtr& from)
{
    for (const auto& c : from ? from->children() : std::vector<Platform::BVNodePtr>{}) {
        for (const auto& comp : c->components())
            if (comp && comp->typeName() == kGridClass)
                return c;
        if (auto deeper = findGrid(c))
            return deeper;
    }
    return nullptr;
}
} // namespace

Platform::BVTemplatePtr BVVShashki::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, [] {
        return Board::buildSquareGameNode<BVVShashki>(templateName, BVVShashkiBoard::registerTemplate(),
                                                      BVVShashkiPanel::registerTemplate());
    });
}

void BVVShashki::onStart()
{
    BVVSquareGameOf::onStart();
    showCorners();
}

void BVVShashki::onEnterAsPlayer()
{
    onEnter();
    showCorners();
    moveGrid();
}

// The settings grid's container goes under the board's, so the grid shows over the board.
void BVVShashki::moveGrid()
{
    auto group = m_board && m_board->node() ? m_board->node()->parent() : nullptr;
    auto grid = group ? findGrid(node()) : nullptr;
    auto container = grid ? grid->parent() : nullptr;
    if (!container || container == group || container == node())
        return;
    for (auto p = group; p; p = p->parent())
        if (p == container)
            return; // the board's own ancestor: it stays where it is
    container->setParent(group);
}

void BVVShashki::onEnterAsWatcher()
{
    onEnter();
    showCorners();
}

void BVVShashki::onRoundBegin(bool begin)
{
    BVVSquareGameOf::onRoundBegin(begin);
    if (begin)
        showCorners();
}

void BVVShashki::onRoundEnd(const BVMGameRoundResultPtr& result)
{
    if (m_board)
        m_board->showCorners(0);
    BVVSquareGameOf::onRoundEnd(result);
}

void BVVShashki::showCorners()
{
    if (!m_board)
        return;
    auto model = table();
    auto options = model ? std::dynamic_pointer_cast<Convention::BVMShashkiConvention>(model->m_convention) : nullptr;
    const bool on = model && model->isUgolki() && model->isRoundRun() && options;
    m_board->showCorners(on ? options->m_layout : 0);
}

} // namespace BV::Game::Shashki
