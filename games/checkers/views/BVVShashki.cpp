#include "games/checkers/views/BVVShashki.h"

#include "games/checkers/BVMShashkiConvention.h"
#include "games/checkers/views/BVVShashkiBoard.h"
#include "games/checkers/views/BVVShashkiPanel.h"

#include "game/views/BVVGamePlace.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <algorithm>
#include <limits>

namespace BV::Game::Shashki {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
constexpr float kPanelHigh = 40.0f;
constexpr float kPanelWide = 96.0f;
constexpr float kBoardMin = 240.0f;
constexpr const char* kGridClass = "BVVGrid"; // the table window's settings grid

// The table is always laid out wide (my seat in the bottom-left corner, the other in the top-right
// one, the layer over the whole felt), and the board as large as the room between them allows.
// Upright the board stands between the two seats' rows, the panel beside the other seat; held
// sideways between their columns, the panel in the free bottom-right corner.
void placeSpots(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape)
{
    auto group = layer->find("BoardGroup");
    auto panel = layer->find("NPanel");
    if (!group || !panel)
        return;
    const float g = Style::gap, rim = BVVGameTemplates::Shape::rim();
    const auto mine = BVVGameTemplates::mySeatSize(), other = BVVGameTemplates::seatSize();
    const auto felt = shape.felt;
    if (felt.y >= felt.x) {
        const float bottom = rim + mine.y + g, top = rim + other.y + g;
        const float side = std::max(kBoardMin, std::min(felt.x - 2.0f * rim, felt.y - bottom - top));
        const float at = bottom + std::max(0.0f, (felt.y - bottom - top - side) / 2.0f);
        Kit::place(group, {0.5f, 0.0f}, {side, side}, {0.0f, at});
        Kit::place(panel, {0.0f, 1.0f}, {kPanelWide, kPanelHigh}, {rim, -rim});
        return;
    }
    const float left = rim + mine.x + g, right = rim + other.x + g;
    const float side = std::max(kBoardMin, std::min(felt.x - left - right, felt.y - 2.0f * rim));
    const float middle = left + (felt.x - left - right) / 2.0f;
    Kit::place(group, {0.0f, 0.5f}, {side, side}, {middle - side / 2.0f, 0.0f});
    Kit::place(panel, {1.0f, 0.0f}, {kPanelWide, kPanelHigh}, {-(right - kPanelWide) / 2.0f, rim});
}

Platform::BVNodePtr buildView()
{
    Platform::BVNodePtr n;
    auto view = BVVGameTemplates::buildGameViewAs<BVVShashki>(BVVShashki::templateName, &n);
    view->m_boardTemplate = BVVShashkiBoard::registerTemplate();
    view->m_panelTemplate = BVVShashkiPanel::registerTemplate();
    if (auto layer = view->m_gameLayer) {
        auto group = layer->addChild("BoardGroup");
        Kit::fill(group->addChild("Board"));
        layer->addChild("NPanel");
        // No screen is tall enough for the seats above and below a board: always the wide shape.
        BVVGameTemplates::wideWhenShort(n, std::numeric_limits<float>::max(), placeSpots);
    }
    return n;
}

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

bool isLeft(const std::string& align) { return align == "DL" || align == "MY"; }
// The two-seat table puts the other seat at the top ("UC"): it is the right side here.
bool isRight(const std::string& align) { return align == "DR" || align == "UL" || align == "UR" || align == "UC"; }
} // namespace

Platform::BVTemplatePtr BVVShashki::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildView);
}

void BVVShashki::onSetModel(const BVMGamePtr& model)
{
    BVVGame::onSetModel(model);
    m_table = std::dynamic_pointer_cast<BVMShashki>(model);
}

void BVVShashki::onStart()
{
    BVVGame::onStart();
    m_shashki = m_table.lock();
    m_doesShowToolbar = false;
    showCorners();
}

void BVVShashki::build()
{
    if (m_board)
        return;
    m_shashki = m_table.lock();
    if (!m_shashki || !m_shashki->m_board || !node()) {
        logErr("the table view has no model to show");
        return;
    }
    auto layer = m_gameLayer ? m_gameLayer : node();
    auto group = layer->find("BoardGroup");
    auto base = Board::BVVBoard::board(m_boardTemplate, this, group ? group->find("Board") : nullptr);
    m_board = std::dynamic_pointer_cast<BVVShashkiBoard>(base);
    if (!m_board) {
        logErr("no checkers board view in the board template");
        if (base)
            base->destroy();
        return;
    }
    // The board fills its group, which the table lays out for the device's shape.
    if (group) {
        m_board->node()->setParent(group);
        Kit::fill(m_board->node());
    }
    m_board->setModel(m_shashki->m_board);
    setColor();
    if (auto place = layer->find("NPanel")) {
        m_panel = BVVShashkiPanel::panel(m_panelTemplate, this, place);
        if (m_panel) {
            m_panel->node()->setParent(place);
            Kit::fill(m_panel->node());
            m_panel->setModel(m_shashki->m_panel);
        }
    }
    m_board->update();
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

void BVVShashki::leave()
{
    if (m_board)
        m_board->destroy();
    m_board = nullptr;
    if (m_panel)
        m_panel->destroy();
    m_panel = nullptr;
}

void BVVShashki::onDestroy()
{
    leave();
    m_shashki = nullptr;
    BVVGame::onDestroy();
}

void BVVShashki::clearLastMove()
{
    if (m_board)
        m_board->clearPathMarks();
}

void BVVShashki::onRoundBegin(bool begin)
{
    if (!begin)
        return;
    setColor();
    showCorners();
}

void BVVShashki::onRoundEnd(const BVMGameRoundResultPtr&)
{
    if (m_shashki && m_shashki->m_panel)
        m_shashki->m_panel->clean();
    if (m_board)
        m_board->showCorners(0);
    setColor();
}

void BVVShashki::showCorners()
{
    if (!m_board)
        return;
    auto model = m_table.lock();
    auto options = model ? std::dynamic_pointer_cast<Convention::BVMShashkiConvention>(model->m_convention) : nullptr;
    const bool on = model && model->isUgolki() && model->isRoundRun() && options;
    m_board->showCorners(on ? options->m_layout : 0);
}

std::shared_ptr<BVVGamePlace> BVVShashki::placeLeft() const
{
    for (const auto& [pid, seat] : m_places)
        if (seat && isLeft(seat->m_align))
            return seat;
    return nullptr;
}

std::shared_ptr<BVVGamePlace> BVVShashki::placeRight() const
{
    for (const auto& [pid, seat] : m_places)
        if (seat && isRight(seat->m_align))
            return seat;
    return nullptr;
}

void BVVShashki::setColor()
{
    auto model = m_table.lock();
    if (!model)
        return;
    // The seat models mark the panel's sides by where their views sit.
    for (const auto& [pid, seat] : m_places)
        if (auto m = seat ? seat->model() : nullptr)
            if (auto* s = dynamic_cast<BVShashkiSeat*>(m.get()))
                s->m_alignment = isRight(seat->m_align) && seat->m_align == "UC" ? "UL" : seat->m_align;
    auto colorOf = [](const std::shared_ptr<BVVGamePlace>& seat) {
        auto m = seat ? seat->model() : nullptr;
        auto* s = dynamic_cast<BVShashkiSeat*>(m.get());
        return s ? s->m_color : 0;
    };
    const int32_t left = colorOf(placeLeft()), right = colorOf(placeRight());
    if (left && model->m_board)
        model->m_board->setColor(left);
    if (model->m_panel) {
        model->m_panel->setColorLeft(left);
        model->m_panel->setColorRight(right);
    }
}

} // namespace BV::Game::Shashki
