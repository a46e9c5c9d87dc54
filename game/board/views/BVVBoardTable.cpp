#include "game/board/views/BVVBoardTable.h"

#include "game/board/views/BVVBoard.h"
#include "game/views/BVVGameTemplates.h"
#include "platform/scene/BVNode.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <limits>

namespace BV::Game::Board::BVVBoardTable {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
constexpr float kPanelHigh = 40.0f;
constexpr float kPanelWide = 96.0f;
constexpr float kBoardMin = 240.0f;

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
    auto mine = BVVGameTemplates::mySeatSize(), other = BVVGameTemplates::seatSize();
    const auto felt = shape.felt;
    if (felt.y >= felt.x) {
        const float s = fitSeatsAround(layer, shape, kBoardMin, g, kPanelWide);
        mine = {mine.x * s, mine.y * s};
        other = {other.x * s, other.y * s};
        const float bottom = rim + mine.y + g, top = rim + other.y + g;
        // A window too short even for the smaller seats: the board takes what they leave.
        const float least = s > leastSeatScale ? kBoardMin : 0.0f;
        const float side = std::max(least, std::min(felt.x - 2.0f * rim, felt.y - bottom - top));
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

Platform::BVNodePtr layerOf(const BVVGame& view)
{
    return view.m_gameLayer ? view.m_gameLayer : view.node();
}
} // namespace

float fitSeatsAround(const Platform::BVNodePtr& layer, const BVVGameTemplates::Shape& shape, float boardHigh,
                     float gap, float beside)
{
    const auto felt = shape.felt;
    if (!layer || felt.x <= 0.0f || felt.y < felt.x)
        return 1.0f;
    const float rim = BVVGameTemplates::Shape::rim();
    const float rows = BVVGameTemplates::mySeatSize().y + BVVGameTemplates::seatSize().y;
    const float high = std::min(boardHigh, felt.x - 2.0f * rim);
    const float across = (felt.x - 2.0f * rim - gap - beside) / BVVGameTemplates::seatSize().x;
    const float s = std::clamp(std::min((felt.y - 2.0f * (rim + gap) - high) / rows, across), leastSeatScale, 1.0f);
    for (const auto& seat : BVVGameTemplates::Shape::seatNodes(layer))
        seat->transform().setLocalScale({s, s});
    return s;
}

void addSpots(const Platform::BVNodePtr& view, const Platform::BVNodePtr& layer)
{
    if (!view || !layer)
        return;
    auto group = layer->addChild("BoardGroup");
    Kit::fill(group->addChild("Board"));
    layer->addChild("NPanel");
    // No screen is tall enough for the seats above and below a board: always the wide shape.
    BVVGameTemplates::wideWhenShort(view, std::numeric_limits<float>::max(), placeSpots);
    BVVGameTemplates::placeSpotsAtEverySize(view);
}

// A watcher's two-seat table puts the lower seat at the bottom's middle ("DC") and the other at
// the top ("UC"): the left and the right side here.
bool isLeft(const std::string& align) { return align == "DL" || align == "MY" || align == "DC"; }
bool isRight(const std::string& align) { return align == "DR" || align == "UL" || align == "UR" || align == "UC"; }

std::shared_ptr<BVVGamePlace> placeLeft(const BVVGame& view)
{
    for (const auto& [pid, seat] : view.m_places)
        if (seat && isLeft(seat->m_align))
            return seat;
    return nullptr;
}

std::shared_ptr<BVVGamePlace> placeRight(const BVVGame& view)
{
    for (const auto& [pid, seat] : view.m_places)
        if (seat && isRight(seat->m_align))
            return seat;
    return nullptr;
}

std::shared_ptr<BVVBoard> makeBoard(BVVGame& view, const Platform::BVTemplatePtr& tmpl,
                                    bool (*isOwn)(const std::shared_ptr<BVVBoard>&))
{
    auto layer = layerOf(view);
    auto group = layer ? layer->find("BoardGroup") : nullptr;
    auto board = BVVBoard::board(tmpl, &view, group ? group->find("Board") : nullptr);
    if (board && !isOwn(board)) {
        BV::Common::BVCommon::log("BVVBoardTable", "board: the board template holds another game's board");
        board->destroy();
        return nullptr;
    }
    // The board fills its group, which the table lays out for the device's shape.
    if (board && group) {
        board->node()->setParent(group);
        Kit::fill(board->node());
    }
    return board;
}

namespace {
// The node that carries the table window's settings grid, among the view's nodes.
Platform::BVNodePtr findGrid(const Platform::BVNodePtr& from)
{
    if (!from)
        return nullptr;
    for (const auto& c : from->children()) {
        for (const auto& comp : c->components())
            if (comp && comp->typeName() == "BVVGrid")
                return c;
        if (auto deeper = findGrid(c))
            return deeper;
    }
    return nullptr;
}
} // namespace

void gridUnderBoard(BVVGame& view, const BVVBoard& board)
{
    auto group = board.node() ? board.node()->parent() : nullptr;
    auto grid = group ? findGrid(view.node()) : nullptr;
    auto container = grid ? grid->parent() : nullptr;
    if (!container || container == group || container == view.node())
        return;
    for (auto p = group; p; p = p->parent())
        if (p == container)
            return;
    container->setParent(group);
}

Platform::BVNodePtr panelSpot(const BVVGame& view)
{
    auto layer = layerOf(view);
    return layer ? layer->find("NPanel") : nullptr;
}

} // namespace BV::Game::Board::BVVBoardTable
