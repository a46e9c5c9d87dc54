// The checkers table view in a scene: the board of 64 cells and the side panel built on
// entering, the pieces on their cells, taps that choose, switch and drop a piece and build a
// path, the marks of the last move, the board turned for black (at once in the first round,
// later over a second after three), the corner decorations, and the panel's states.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiConvention.h"
#include "games/checkers/views/BVVShashki.h"
#include "games/checkers/views/BVVShashkiBoard.h"
#include "games/checkers/views/BVVShashkiCell.h"
#include "games/checkers/views/BVVShashkiPanel.h"
#include "games/checkers/views/BVVShashkiShashka.h"

#include "core/BVData.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "platform/files/BVResourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace BV::Test {
namespace {

using namespace Game::Shashki;

// Plays the checkers table view against a real game model and reads the result from the state
// names, skins and rotations of the views. The fixture seats two players, and enter() sets the
// colours and pieces on the model before the view builds its board. A test then offers legal paths
// and activates the pieces, or queues moves directly, and lets time pass before it looks. Touches
// go straight to a view's handler or, in the later tests, through the scene's input. The chips
// text given to a test is wrapped in a board element before it is parsed.
Common::BVDataPtr boardOf(const std::string& chips)
{
    auto d = Common::BVData::bvData("board");
    d->fromString("<board>" + chips + "</board>");
    return d;
}

// A table of two: I (user 100) sit at seat 1 with the checkers table view.
struct ShashkiViews : BVGameViewFixture {
    // Members are destroyed in reverse order, so the view is released before the model it shows.
    std::shared_ptr<BVMShashki> game = std::make_shared<BVMShashki>();
    std::shared_ptr<BVVShashki> table;

    explicit ShashkiViews(const std::string& handle = "shashki")
    {
        // The resources and the convention are set before the seats are taken and the view is
        // mounted, so both are in place when the view is built.
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        auto options = std::make_shared<Convention::BVMShashkiConvention>(handle);
        options->m_layout = 2;
        game->m_convention = options;
        seatTable<BVMShashkiPlaceMy, BVMShashkiPlace>(*this, *game, {.seats = 2, .turnTime = 0, .gameTime = 0});
        table = mountTable<BVVShashki>(*this, game, false);
    }
    // The table is left in the destructor's body, while the game and the view are still alive; the
    // members go afterwards.
    ~ShashkiViews() override { leaveTable(*this, *game); }

    BVMShashkiBoard& board() { return *game->m_board; }
    // Sits down with my colour, the other seat the other one, and the pieces given.
    void enter(int32_t myColor, const std::string& chips)
    {
        // Colours are 1 for white and 2 for black, so 3 minus mine is the other one: 3 - 1 = 2 and
        // 3 - 2 = 1. The cast below is dereferenced at once, so the other place must be a checkers
        // seat.
        game->seatMy()->m_color = myColor;
        dynamic_cast<BVShashkiSeat*>(game->placeAt(1).get())->m_color = 3 - myColor;
        board().setColor(myColor);
        game->placeChips(boardOf(chips));
        enterAs(Game::BVAGame::playerType, 1);
        probe.step(2);
    }
    std::shared_ptr<BVVShashkiCell> cell(int32_t n)
    {
        // Gives null while the table has no board, which is the case before entering and after
        // leaving.
        return table->m_board ? std::dynamic_pointer_cast<BVVShashkiCell>(table->m_board->cellView(n)) : nullptr;
    }
    std::shared_ptr<BVVShashkiShashka> piece(int32_t n)
    {
        // The view is reached through the model's piece on that cell, so after a move the same
        // view is found under the new cell number. An empty cell gives null.
        auto p = board().shashka(n);
        return p ? std::dynamic_pointer_cast<BVVShashkiShashka>(p->view()) : nullptr;
    }
};

TEST_F(ShashkiViews, EnteringBuildsTheBoardThePanelAndThePieces)
{
    enter(1, R"(<chip set="21,23" color="1"/><chip set="30" color="8"/>)");
    ASSERT_TRUE(table->m_board);
    ASSERT_TRUE(table->m_panel);
    ASSERT_TRUE(table->m_board->m_cells);
    EXPECT_EQ(table->m_board->m_cells->size(), 64u);
    EXPECT_FALSE(board().m_delBeforeMove) << "in checkers the capture follows the move";
    ASSERT_TRUE(cell(21) && cell(21)->node());
    // Cells are numbered row by row from 0, eight to a row, and their nodes are named row-column:
    // 21 = 2 * 8 + 5 gives "2-5".
    EXPECT_EQ(cell(21)->node()->parent()->name(), "2-5");
    ASSERT_TRUE(piece(21));
    EXPECT_EQ(piece(21)->stateCurrent(), "white");
    ASSERT_TRUE(piece(30));
    // Colour 8 in the layout is a black king, which has a look of its own.
    EXPECT_EQ(piece(30)->stateCurrent(), "black_king");
    EXPECT_EQ(table->m_panel->stateCurrent(), "left_white");
    EXPECT_EQ(table->modalRoundEnd(nullptr), nullptr);

    // Leaving must drop both views, so code that reaches for the board or the panel afterwards has
    // to test the pointer.
    table->onLeaveAsPlayer();
    EXPECT_FALSE(table->m_board);
    EXPECT_FALSE(table->m_panel);
}

// The table window's settings grid, when the view holds one, moves with its container under the
// board's container on entering, and stays there through a leave and a new entry.
TEST_F(ShashkiViews, TheSettingsGridGoesUnderTheBoard)
{
    // The grid has to be in the view before entering, because entering is what moves it.
    auto container = table->node()->addChild("GridPlace");
    container->addChild("Grid")->addComponent<Platform::BVComponent>("BVVGrid");
    enter(1, "");
    ASSERT_TRUE(table->m_board);
    // The board's parent is kept in a variable, as the board itself is gone after the leave and
    // the grid is still compared with this node.
    auto group = table->m_board->node()->parent();
    EXPECT_EQ(container->parent(), group);
    table->onLeaveAsPlayer();
    EXPECT_EQ(container->parent(), group) << "the grid outlives the board";
    // On the second entry the container already lies under the board's parent, and it has to end
    // there again with its child still inside.
    table->onEnterAsPlayer();
    ASSERT_TRUE(table->m_board);
    EXPECT_EQ(container->parent(), table->m_board->node()->parent());
    EXPECT_TRUE(container->find("Grid"));
}

TEST_F(ShashkiViews, TapsChooseSwitchAndDropAndBuildThePath)
{
    enter(1, R"(<chip set="21,23" color="1"/><chip set="30" color="2"/>)");
    // The piece on 21 (2-5) may go to 39 (4-7) and take the one on 30 (3-6) between them. Cell 32
    // is no diagonal step from 23; the board offers the paths it is given and does not work them
    // out from the rules.
    board().pathWithDelAdd("21", 39, 30);
    board().pathAdd("23", 32);
    // Activation comes after the paths are added, since it is what makes the pieces with a path
    // ready to be chosen.
    board().activateShashkas();
    probe.step();
    ASSERT_TRUE(piece(21) && piece(23));

    piece(21)->onTouch();
    probe.step();
    EXPECT_EQ(piece(21)->stateCurrent(), "white_select");
    EXPECT_TRUE(board().cell(39)->active());
    // A cell's state joins its mark and its light: "none" is a cell without a mark, and the suffix
    // is added while it can be chosen.
    EXPECT_EQ(cell(39)->stateCurrent(), "none_select") << "a legal destination is lit";

    piece(23)->onTouch(); // switch
    probe.step();
    EXPECT_EQ(piece(21)->stateCurrent(), "white");
    EXPECT_EQ(piece(23)->stateCurrent(), "white_select");
    EXPECT_FALSE(board().cell(39)->active());
    EXPECT_TRUE(board().cell(32)->active());

    piece(23)->onTouch(); // drop
    probe.step();
    EXPECT_EQ(piece(23)->stateCurrent(), "white");
    EXPECT_TRUE(board().m_path.empty());

    // After the drop the first piece can be chosen again. Both touches come without a step between
    // them, so the path must grow in the model without waiting for a frame.
    piece(21)->onTouch();
    cell(39)->onTouch();
    probe.step();
    EXPECT_EQ(board().m_path, (std::vector<int32_t>{21, 39}));
    // The queue must hold the move first; a capture at its front would take the piece off before
    // mine had jumped.
    ASSERT_FALSE(board().steps().empty());
    EXPECT_FALSE(std::dynamic_pointer_cast<Game::Board::BVMShashkaDel>(board().steps().front()))
        << "the move runs before its capture";
}

TEST_F(ShashkiViews, AMoveLeavesItsMarksUntilTheNextPath)
{
    enter(2, R"(<chip set="9" color="1"/><chip set="13" color="2"/><chip set="40" color="2"/>)");
    // The other side's move has two legs, 9 to 18 and 18 to 27, with the capture queued between
    // them. The steps play in the order they were queued.
    board().queueMove(9, 18, nullptr);
    board().queueCapture(13);
    board().queueMove(18, 27, nullptr);
    // Times are in milliseconds; six seconds let all three steps finish, and the empty queue
    // checked next proves it.
    run(6000);
    EXPECT_TRUE(board().steps().empty());
    EXPECT_EQ(cell(9)->stateCurrent(), "path");
    // The cell in the middle is marked as well as the two ends, so the whole way of the move can
    // be seen.
    EXPECT_EQ(cell(18)->stateCurrent(), "path");
    EXPECT_EQ(cell(27)->stateCurrent(), "path");
    EXPECT_FALSE(board().shashka(13)) << "the captured piece is gone";
    ASSERT_TRUE(piece(27));

    // My first step of a path clears them.
    board().pathAdd("40", 49);
    board().activateShashkas();
    piece(40)->onTouch();
    cell(49)->onTouch();
    probe.step();
    EXPECT_EQ(cell(9)->stateCurrent(), "none");
    EXPECT_EQ(cell(27)->stateCurrent(), "none");
}

// The skins a cell shows over its base colour: the ones a person sees.
std::vector<std::string> shownSkins(BVVShashkiCell& cell)
{
    std::vector<std::string> out;
    // A skin counts when its node and all the parents are active and it is not fully transparent.
    // This looks at what is drawn, so a skin left on shows up even if the cell's state name is
    // right.
    for (const char* name : {"skin", "skin_select", "skin_path", "skin_path_select"})
        if (auto g = cell.skin(name); g && g->node() && g->node()->activeInHierarchy() && g->alpha() > 0.0f)
            out.push_back(name);
    return out;
}

// Cells whose look is not their plain base colour, each as "number:skins".
std::vector<std::string> recolouredCells(ShashkiViews& t, const std::vector<int32_t>& marked = {})
{
    std::vector<std::string> out;
    // An empty result means that every cell view found looks as expected. A wrong one is listed
    // with its skins, such as "27:skin_path,", and a marked cell that lost its mark appears as
    // "27:" with nothing after it.
    for (int32_t n = 0; n < 64; ++n) {
        auto c = t.cell(n);
        if (!c)
            continue;
        const auto shown = shownSkins(*c);
        const bool mark = std::find(marked.begin(), marked.end(), n) != marked.end();
        // A marked cell must show the path skin and no other, so a light left over from the choice
        // is reported too.
        const std::vector<std::string> expected = mark ? std::vector<std::string> {"skin_path"}
                                                       : std::vector<std::string> {};
        if (shown != expected) {
            std::string s = std::to_string(n) + ":";
            for (const auto& k : shown)
                s += k + ",";
            out.push_back(s);
        }
    }
    return out;
}

// Moves of both sides, chosen and played through the view: each cell shows its base colour again
// once the marks of a move are cleared, and only the last move's cells are marked in between.
TEST_F(ShashkiViews, EveryCellReturnsToItsBaseColourAfterTheMoves)
{
    enter(1, R"(<chip set="41,43" color="1"/><chip set="18,20" color="2"/>)");
    EXPECT_EQ(recolouredCells(*this), std::vector<std::string> {}) << "a fresh board";

    struct Move {
        bool mine;
        int32_t from, to;
    };
    // Each move is one diagonal step, for example 41 (5-1) to 32 (4-0). The last one takes up the
    // piece that the first one brought to 32.
    const Move moves[] = {{true, 41, 32}, {false, 18, 27}, {true, 43, 34}, {false, 20, 29}, {true, 32, 25}};
    int32_t lastFrom = -1, lastTo = -1;
    for (const auto& m : moves) {
        // My moves go through the view, with a path offered and two touches; the other side's are
        // queued on the model as moves that arrive from outside.
        if (m.mine) {
            board().pathAdd(std::to_string(m.from), m.to);
            board().activateShashkas();
            probe.step();
            ASSERT_TRUE(piece(m.from)) << m.from;
            piece(m.from)->onTouch();
            probe.step();
            cell(m.to)->onTouch();
        } else {
            board().queueMove(m.from, m.to, nullptr);
        }
        run(3000);
        ASSERT_TRUE(board().steps().empty()) << m.from << "->" << m.to;
        board().stepComplete();
        probe.step();
        lastFrom = m.from;
        lastTo = m.to;
        // After my move the marks may lie on its two cells alone. After 43 to 34, for instance,
        // those of the other side's 18 to 27 must be gone.
        if (m.mine) {
            EXPECT_EQ(recolouredCells(*this, {lastFrom, lastTo}), std::vector<std::string> {})
                << "after my move " << m.from << "->" << m.to;
        }
    }
    // A piece chosen and dropped again lights nothing that stays.
    board().pathAdd("34", 27);
    // Cell 27 is occupied by now, which does not matter, as the piece is dropped before a
    // destination is touched. The marks of 32 to 25 must survive, because a choice without a step
    // clears nothing.
    board().activateShashkas();
    probe.step();
    piece(34)->onTouch();
    probe.step();
    piece(34)->onTouch();
    probe.step();
    EXPECT_EQ(recolouredCells(*this, {lastFrom, lastTo}), std::vector<std::string> {}) << "after a dropped choice";
}

TEST_F(ShashkiViews, TheBoardTurnsForBlackAtOnceInTheFirstRound)
{
    enter(2, R"(<chip set="9" color="1"/>)");
    probe.step();
    ASSERT_TRUE(table->m_board);
    EXPECT_TRUE(table->m_board->m_rotate);
    // The rotation is compared right after entering, with no time run, so an animated turn would
    // fail here. The cells carry 180 degrees of their own, and with the board's 180 that makes a
    // full turn.
    EXPECT_FLOAT_EQ(table->m_board->node()->transform().rotation(), 180.0f);
    EXPECT_FLOAT_EQ(cell(9)->node()->transform().rotation(), 180.0f) << "the cells stay upright";
}

TEST_F(ShashkiViews, LaterTheBoardTurnsOverASecondAfterThree)
{
    enter(1, R"(<chip set="9" color="1"/>)");
    // The round number is raised after entering and before the colour changes, so the board is
    // built unturned and the change counts as one of a later round.
    game->m_partiya = 1;
    board().setColor(2);
    probe.step();
    auto n = table->m_board->node();
    // The turn runs from 3000 to 4000 ms. The checks fall at 2900, before it starts, at 3500,
    // about half way, and at 4500, after its end. The absolute value is used because the turn may
    // run in either direction.
    run(2900);
    EXPECT_FLOAT_EQ(n->transform().rotation(), 0.0f) << "not before three seconds";
    run(600);
    const float mid = std::fabs(n->transform().rotation());
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 179.0f);
    run(1000);
    EXPECT_NEAR(std::fabs(n->transform().rotation()), 180.0f, 0.01f);
    EXPECT_NEAR(std::fabs(cell(9)->node()->transform().rotation()), 180.0f, 0.01f);
}

TEST_F(ShashkiViews, ThePanelShowsColoursAndTheRunningClock)
{
    enter(2, "");
    // This is the panel's model, while the state below is read from the table's panel view; the
    // test writes to one and expects the other to follow at once.
    auto& panel = *game->m_panel;
    struct Case {
        int32_t left;
        bool selectLeft, selectRight;
        const char* state;
    };
    // The cases run on one panel in this order, and no flag is cleared by the test. The third
    // still has to show the right side alone, although the second had selected the left.
    for (const auto& c : std::initializer_list<Case>{{2, false, false, "left_black"},
                                                    {2, true, false, "left_black_select_left"},
                                                    {1, false, true, "left_white_select_right"}}) {
        panel.setColorLeft(c.left);
        if (c.selectLeft)
            panel.setSelectLeft(true);
        if (c.selectRight)
            panel.setSelectRight(true);
        EXPECT_EQ(table->m_panel->stateCurrent(), c.state);
    }
}

// The same fixture with the corners game's handle; the marks of the starting corner are tested on
// this one.
struct UgolkiViews : ShashkiViews {
    UgolkiViews() : ShashkiViews("ugolki") {}
};

TEST_F(UgolkiViews, OnlyTheLayoutsCornerShows)
{
    enter(1, "");
    auto& b = *table->m_board;
    // The three marks exclude one another, so showing the second must leave the first and third
    // switched off.
    b.showCorners(2);
    EXPECT_FALSE(b.m_corners1->node()->activeSelf());
    EXPECT_TRUE(b.m_corners2->node()->activeSelf());
    EXPECT_FALSE(b.m_corners3->node()->activeSelf());
    table->onRoundEnd(nullptr);
    EXPECT_FALSE(b.m_corners2->node()->activeSelf());
}

// Each layout's mark lies over white's starting corner, where the table deals white's pieces:
// rows 5 to 7 (4 to 7 for the ten), from column 0.
TEST_F(UgolkiViews, TheLayoutsCornerLiesUnderWhitesStartingPieces)
{
    enter(1, "");
    auto& b = *table->m_board;
    // Cells are looked up by their row-column names and measured in world units, the same units as
    // the marks.
    auto rectOf = [&](const std::string& cell) { return b.node()->find("Desk/" + cell)->worldRect(); };
    // Half a unit of slack on each side keeps rounding in the layout from failing a cell that lies
    // on the edge.
    auto inside = [](const Platform::BVRect& r, const Platform::BVRect& in) {
        return r.x >= in.x - 0.5f && r.y >= in.y - 0.5f && r.x + r.width <= in.x + in.width + 0.5f &&
               r.y + r.height <= in.y + in.height + 0.5f;
    };
    struct Case {
        std::shared_ptr<Platform::BVGraphic> mark;
        const char* far; // the block's cell farthest from the corner
        const char* outside;
    };
    // Each mark is tested by one cell it must cover and one just past its edge. The first spans
    // rows 5 to 7 and columns 0 to 2, so 5-3 is outside. The second adds column 3, so 4-0 is the
    // first cell above it. The third adds row 4, and 7-4 lies beside it.
    for (const auto& c : std::initializer_list<Case>{
             {b.m_corners1, "5-2", "5-3"}, {b.m_corners2, "5-3", "4-0"}, {b.m_corners3, "4-3", "7-4"}}) {
        ASSERT_TRUE(c.mark && c.mark->node());
        const auto mark = c.mark->node()->worldRect();
        EXPECT_TRUE(inside(rectOf("7-0"), mark)) << c.mark->node()->name();
        EXPECT_TRUE(inside(rectOf(c.far), mark)) << c.mark->node()->name();
        EXPECT_FALSE(inside(rectOf(c.outside), mark)) << c.mark->node()->name();
        // The far end of the bottom row must stay free, which catches a mark stretched across the
        // board.
        EXPECT_FALSE(inside(rectOf("7-7"), mark)) << c.mark->node()->name();
    }
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// Presses as a finger does, through the scene's input and the table's touch routing.
TEST_F(ShashkiViews, PressesOnThePieceAndTheCellSendTheMove)
{
    enter(1, R"(<chip set="42" color="1"/><chip set="35" color="2"/>)");
    // The piece on 42 (5-2) jumps over 35 (4-3) and lands on 28 (3-4).
    board().pathWithDelAdd("42", 28, 35);
    board().activateShashkas();
    probe.step(2);
    ASSERT_TRUE(piece(42) && cell(28));
    ASSERT_TRUE(probe.press(piece(42)->node()));
    probe.step(2);
    EXPECT_EQ(piece(42)->stateCurrent(), "white_select");
    ASSERT_TRUE(probe.press(cell(28)->node()));
    probe.step(2);
    EXPECT_EQ(board().m_path, (std::vector<int32_t>{42, 28}));
    run(3000);
    // The piece is looked up through the board and through its cell, and both ways must agree
    // after the move.
    EXPECT_EQ(board().shashka(28), game->m_board->cell(28)->shashka());
    ASSERT_TRUE(board().shashka(28));
    EXPECT_FALSE(board().shashka(42));
    EXPECT_FALSE(board().shashka(35)) << "captured after the move";
}

TEST_F(ShashkiViews, APressOnAPieceNotOfferedChoosesNothing)
{
    enter(1, R"(<chip set="42,44" color="1"/>)");
    // A path is given to 42 alone, so 44 is my own piece with nowhere to go and must ignore the
    // press.
    board().pathAdd("42", 33);
    board().activateShashkas();
    probe.step(2);
    // The result of the press is left unchecked; what counts is that the path stays empty and the
    // piece keeps its plain look.
    probe.press(piece(44)->node());
    probe.step(2);
    EXPECT_TRUE(board().m_path.empty());
    EXPECT_EQ(piece(44)->stateCurrent(), "white");
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

TEST_F(ShashkiViews, TheOtherSeatAtTheTopIsThePanelsRightSide)
{
    enter(2, "");
    auto left = table->placeLeft(), right = table->placeRight();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->model(), game->placeMy());
    // My own place is on the left, so the right one must hold the plain place model of the other
    // player.
    auto* other = dynamic_cast<BVMShashkiPlace*>(right->model().get());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(game->m_panel->colorLeft(), 2);
    EXPECT_EQ(game->m_panel->colorRight(), 1);
    EXPECT_EQ(board().color(), 2);
    // The running flag is set by hand and the timer update called directly. The signal has to pass
    // from the place to the panel's model and on to the panel view's state.
    other->m_place->m_running = true;
    other->onTimerUpdate();
    EXPECT_TRUE(game->m_panel->selectRight());
    EXPECT_EQ(table->m_panel->stateCurrent(), "left_black_select_right");
}

} // namespace
} // namespace BV::Test
