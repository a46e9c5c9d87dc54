#include "games/backgammon/views/BVVNardiBoard.h"

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVMNardiBoard.h"
#include "games/backgammon/views/BVVNardiCell.h"

#include "game/board/views/BVVBoardParts.h"
#include "game/board/views/BVVShashka.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVSelf.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <string>
#include <tuple>

namespace BV::Game::Nardi {

namespace Kit = Views::Kit;
namespace Style = Views::Style;

namespace {
// The board in the template; the table view stretches it and keeps its proportions.
constexpr float kWide = 540.0f, kHigh = 380.0f, kRim = 8.0f;
// The desk's share: 15 columns (a tray, six points, the bar, six points, a tray); two rows of
// points with a band for the point numbers above and below and a gap between them.
constexpr float kColumns = 15.0f;
constexpr float kBand = 28.0f / (kHigh - 2.0f * kRim);
constexpr float kGap = 10.0f / (kHigh - 2.0f * kRim);
constexpr float kRow = (1.0f - 2.0f * kBand - kGap) / 2.0f;
constexpr float kCube = 28.0f;

// The column of a point as a white viewer sees it: 1 to 12 along the lower row from the left,
// 13 to 24 back along the upper row, the bar in the middle column, the trays at the right.
int32_t columnOf(int32_t point)
{
    const int32_t p = point > 12 ? 25 - point : point;
    return p <= 6 ? p : p + 1;
}

// Row 0 is the upper one.
void spot(const Platform::BVNodePtr& n, int32_t column, int32_t row)
{
    const float x0 = static_cast<float>(column) / kColumns;
    const float y0 = row == 0 ? 1.0f - kBand - kRow : kBand;
    n->transform().setAnchors({x0, y0}, {x0 + 1.0f / kColumns, y0 + kRow});
    n->transform().setSizeDelta({0.0f, 0.0f});
    n->transform().setAnchoredPosition({0.0f, 0.0f});
}

// The numbers of the points in their bands; `turned`: as a black viewer sees the board.
Platform::BVNodePtr markings(const Platform::BVNodePtr& desk, const char* name, bool turned)
{
    auto m = desk->addChild(name);
    Kit::fill(m);
    for (int32_t p = 1; p <= 24; ++p) {
        const int32_t row = p > 12 ? 0 : 1;
        const int32_t column = turned ? 14 - columnOf(p) : columnOf(p);
        const bool top = (row == 0) != turned;
        auto n = m->addChild("Point " + std::to_string(p));
        const float x0 = static_cast<float>(column) / kColumns;
        const float y0 = top ? 1.0f - kBand : 0.0f;
        n->transform().setAnchors({x0, y0}, {x0 + 1.0f / kColumns, y0 + kBand});
        n->transform().setSizeDelta({0.0f, 0.0f});
        auto l = Kit::label(n, Style::textMin, Style::text);
        l->setText(std::to_string(p));
        l->setRaycastTarget(false);
    }
    return m;
}

Platform::BVNodePtr buildBoard()
{
    auto root = Platform::BVNode::make(BVVNardiBoard::templateName);
    root->transform().setSizeDelta({kWide, kHigh});
    auto board = root->addComponent<BVVNardiBoard>();
    board->fitter = root->addComponent<Platform::BVAspectRatioFitter>();
    board->fitter->aspectRatio = kWide / kHigh;
    board->fitter->mode = Platform::BVAspectRatioFitter::Mode::FitInParent;
    board->m_cellTemplate = BVVNardiCell::registerTemplate();
    Kit::image(root, "nardi_board")->setRaycastTarget(false);
    auto desk = root->addChild("Desk");
    Kit::fill(desk, kRim, kRim, kRim, kRim);
    // The common marking: the bar between the halves.
    auto common = desk->addChild("Razmetka");
    Kit::fill(common);
    auto bar = common->addChild("Bar");
    bar->transform().setAnchors({7.0f / kColumns, 0.0f}, {8.0f / kColumns, 1.0f});
    bar->transform().setSizeDelta({0.0f, 0.0f});
    Kit::image(bar, "nardi_bar")->setRaycastTarget(false);
    for (int32_t p = 1; p <= 24; ++p) {
        auto c = desk->addChild("Cell " + std::to_string(p));
        spot(c, columnOf(p), p > 12 ? 0 : 1);
        auto picture = c->addChild("Point");
        Kit::fill(picture);
        Kit::image(picture, p % 2 ? "nardi_point_light" : "nardi_point_dark")->setRaycastTarget(false);
        // The upper row's points hang from the top.
        if (p > 12)
            picture->transform().setRotation(180.0f);
    }
    // The bars: white's above, black's below; the trays at the right, and where a turned
    // board shows them at the right.
    spot(desk->addChild("Cell 26"), 7, 0);
    spot(desk->addChild("Cell 27"), 7, 1);
    for (const auto& [name, column, row] : {std::tuple{"Cell 25", 14, 0}, std::tuple{"Cell 0", 14, 1},
                                            std::tuple{"RevCell 25", 0, 0}, std::tuple{"RevCell 0", 0, 1}}) {
        auto t = desk->addChild(name);
        spot(t, column, row);
        auto picture = t->addChild("Tray");
        Kit::fill(picture);
        Kit::image(picture, "nardi_tray")->setRaycastTarget(false);
    }
    board->razmetka_13_24 = markings(desk, "Razmetka13_24", false);
    board->razmetka_1_12 = markings(desk, "Razmetka1_12", true);
    board->razmetka = common;
    // The cube waits in the trays' column, between the two trays.
    auto cube = desk->addChild("Dave");
    Kit::place(cube, {14.5f / kColumns, 0.5f}, {kCube, kCube});
    Kit::image(cube, "nardi_cube")->setRaycastTarget(false);
    auto text = cube->addChild("Text");
    Kit::fill(text, 2.0f, 2.0f, 2.0f, 2.0f);
    board->backDaveText = Kit::label(text, Style::textSmall, Style::textOnField);
    board->backDaveText->setText("64");
    board->backDaveText->setRaycastTarget(false);
    board->m_dave = cube;
    return root;
}
} // namespace

Platform::BVTemplatePtr BVVNardiBoard::registerTemplate()
{
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, buildBoard);
}

std::shared_ptr<BVMNardiBoard> BVVNardiBoard::nardiModel() const { return std::dynamic_pointer_cast<BVMNardiBoard>(model()); }

std::shared_ptr<BVMNardi> BVVNardiBoard::nardi() const
{
    auto m = nardiModel();
    return m ? m->nardi() : nullptr;
}

void BVVNardiBoard::onAwake()
{
    BVVBoard::onAwake();
    // A copy of the template finds its own parts again.
    auto n = node();
    if (!n)
        return;
    razmetka_13_24 = n->find("Desk/Razmetka13_24");
    razmetka_1_12 = n->find("Desk/Razmetka1_12");
    razmetka = n->find("Desk/Razmetka");
    m_dave = n->find("Desk/Dave");
    auto text = n->find("Desk/Dave/Text");
    backDaveText = text ? text->component<Platform::BVLabel>() : nullptr;
    fitter = n->component<Platform::BVAspectRatioFitter>();
}

void BVVNardiBoard::onStart()
{
    BVVBoard::onStart();
    eventSign(screenEvent, &BVVNardiBoard::onScreen);
    onScreen(nullptr);
    onRotateBegin = [](Views::BVVObject* o) {
        if (auto* b = dynamic_cast<BVVNardiBoard*>(o))
            b->doOnRotateBegin();
    };
    onRotateEnd = [](Views::BVVObject* o) {
        if (auto* b = dynamic_cast<BVVNardiBoard*>(o))
            b->doOnRotateEnd();
    };
    showRazmetka();
    buildCells();
    if (auto desk = node() ? node()->find("Desk") : nullptr)
        markingsTo(desk);
    placeTrays();
    // The doubling cube belongs to the short game only.
    auto game = nardi();
    if (m_dave)
        m_dave->setActive(game && game->isShort());
}

void BVVNardiBoard::onScreen(const Common::BVEventPtr&)
{
    auto n = node();
    if (!fitter || !n)
        return;
    auto top = n;
    while (top->parent())
        top = top->parent();
    const auto* scene = top->scene();
    const auto screen = scene ? scene->rootRect() : top->localRect();
    // Whole numbers, as the screen counts its pixels: only a screen twice as wide as high or more.
    const auto wide = static_cast<int64_t>(screen.width), high = static_cast<int64_t>(screen.height);
    const bool on = high > 0 && wide / high > 1;
    fitter->setEnabled(on);
    if (!on) {
        n->transform().setOffsetMin({0.0f, 0.0f});
        n->transform().setOffsetMax({0.0f, 0.0f});
    }
}

void BVVNardiBoard::buildCells()
{
    if (m_built || !model() || !m_cells || !node())
        return;
    m_built = true;
    buildCellViews(m_cellTemplate, [](int32_t number) { return "Desk/Cell " + std::to_string(number); },
                   [](const std::shared_ptr<Board::BVVBoardCell>& cell) {
                       return static_cast<bool>(std::dynamic_pointer_cast<BVVNardiCell>(cell));
                   });
}

std::shared_ptr<BVVNardiCell> BVVNardiBoard::nardiCell(int32_t number) const
{
    return std::dynamic_pointer_cast<BVVNardiCell>(cellView(number));
}

std::shared_ptr<BVVNardiCell> BVVNardiBoard::whiteBearOffCell() const { return nardiCell(BVMNardiBoard::whiteBearOffCell()); }
std::shared_ptr<BVVNardiCell> BVVNardiBoard::blackBearOffCell() const { return nardiCell(BVMNardiBoard::blackBearOffCell()); }
std::shared_ptr<BVVNardiCell> BVVNardiBoard::whiteBarCell() const { return nardiCell(BVMNardiBoard::whiteBarCell()); }
std::shared_ptr<BVVNardiCell> BVVNardiBoard::blackBarCell() const { return nardiCell(BVMNardiBoard::blackBarCell()); }

void BVVNardiBoard::showRazmetka()
{
    auto m = model();
    const bool white = !m || m->isWhite();
    if (razmetka_1_12)
        razmetka_1_12->setActive(!white);
    if (razmetka_13_24)
        razmetka_13_24->setActive(white);
}

void BVVNardiBoard::placeTrays()
{
    auto n = node();
    auto m = model();
    if (!n || !m)
        return;
    const bool black = m->isBlack();
    auto put = [&](const std::shared_ptr<BVVNardiCell>& tray, int32_t number) {
        auto holder = n->find(std::string(black ? "Desk/RevCell " : "Desk/Cell ") + std::to_string(number));
        if (!tray || !tray->node() || !holder)
            return;
        tray->node()->setParent(holder);
        auto& t = tray->node()->transform();
        t.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        t.setSizeDelta({0.0f, 0.0f});
        t.setAnchoredPosition({0.0f, 0.0f});
        t.setRotation(0.0f);
    };
    put(blackBearOffCell(), BVMNardiBoard::blackBearOffCell());
    put(whiteBearOffCell(), BVMNardiBoard::whiteBearOffCell());
}

void BVVNardiBoard::markingsTo(const Platform::BVNodePtr& parent)
{
    auto n = node();
    if (!n || !parent)
        return;
    // Under the board the markings take its turn once more, which stands them upright; above
    // it they keep their place and size while the board turns under them.
    const bool underBoard = Board::isBelow(parent, n);
    for (const auto& mark : {razmetka_1_12, razmetka_13_24, razmetka}) {
        if (!mark)
            continue;
        if (mark->parent() != parent) {
            const auto centre = Board::worldCentreOf(mark);
            const auto size = mark->localRect();
            mark->setParent(parent);
            if (underBoard) {
                Kit::fill(mark);
            } else {
                mark->transform().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                mark->transform().setSizeDelta({size.width, size.height});
                Board::placeCentreAt(mark, centre);
            }
        }
        mark->transform().setRotation(underBoard ? n->transform().rotation() : 0.0f);
    }
}

void BVVNardiBoard::doOnRotateBegin()
{
    if (game() && blackBearOffCell())
        markingsTo(game()->m_gameLayer ? game()->m_gameLayer : game()->node());
}

void BVVNardiBoard::doOnRotateEnd()
{
    // The cube's figure and the stacks' counts read upright on the board as it now stands.
    if (m_dave && node())
        m_dave->transform().setRotation(node()->transform().rotation());
    if (m_cells)
        for (const auto& c : *m_cells)
            if (c)
                c->update();
    if (!blackBearOffCell())
        return;
    if (auto desk = node() ? node()->find("Desk") : nullptr)
        markingsTo(desk);
    placeTrays();
}

void BVVNardiBoard::onFrame()
{
    auto m = model();
    auto game = nardi();
    // The markings of the new side show before the turn; the later rounds' turn is animated.
    if (m && m_rotate != m->isBlack())
        showRazmetka();
    if (m)
        turnFor(m->isBlack(), game && game->m_partiya > 0);
}

void BVVNardiBoard::onDestroy() { eventUnsignAll(); }

} // namespace BV::Game::Nardi
