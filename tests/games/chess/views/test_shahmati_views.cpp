// The chess table view in a scene: the board of 64 cells and the side panel built on entering
// (nothing as a waiter), the pieces' states, taps that choose, switch and drop a piece, the
// marks of the last move, the reach of a cell's press, the board turned for black (at once in
// the first round, later over a second after three), the panel's states and sides, piece views
// made again after a screen change, and a pawn pressed onto the last rank opening the prompt.

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "games/chess/BVMShahmati.h"
#include "games/chess/BVMShahmatiConvention.h"
#include "games/chess/modal/BVMShahmatiChangeFigure.h"
#include "games/chess/views/BVVShahmati.h"
#include "games/chess/views/BVVShahmatiBoard.h"
#include "games/chess/views/BVVShahmatiCell.h"
#include "games/chess/views/BVVShahmatiChangeFigure.h"
#include "games/chess/views/BVVShahmatiPanel.h"
#include "games/chess/views/BVVShahmatiShahmata.h"

#include "core/BVData.h"
#include "core/BVEventManager.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"
#include "game/board/views/BVVBoardParts.h"
#include "platform/files/BVResourceDir.h"
#include "game/views/BVVGameTemplates.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

using namespace Game::Shahmati;

// Each entry is a cell number, a comma and two digits, colour then figure: "4,26" puts colour 2,
// figure 6 on cell 4, which the table shows as state_black_king. Entries are joined by semicolons,
// and an empty string sets out no piece.
Common::BVDataPtr position(const std::string& set)
{
    auto d = Common::BVData::bvData("board");
    d->attrAdd("set", set);
    return d;
}

// A table of two: I (user 100) sit at seat 1 with the chess table view.
struct ShahmatiViews : BVGameViewFixture {
    std::shared_ptr<BVMShahmati> game = std::make_shared<BVMShahmati>();
    std::shared_ptr<BVVShahmati> table;

    ShahmatiViews()
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        game->m_convention = std::make_shared<Convention::BVMShahmatiConvention>("shahmati");
        seatTable<BVMShahmatiPlaceMy, BVMShahmatiPlace>(*this, *game, {.seats = 2, .turnTime = 0, .gameTime = 600});
        table = mountTable<BVVShahmati>(*this, game, false);
    }
    // The destructor's body runs before the members are released, so the game and the table view
    // still exist while the seats are being left.
    ~ShahmatiViews() override { leaveTable(*this, *game); }

    BVMShahmatiBoard& board() { return *game->m_board; }
    // The cast gives null if place 1 holds another kind of seat. enter() writes through the result
    // unchecked, so the table has to be seated before this is used.
    BVShahmatiSeat* other() { return dynamic_cast<BVShahmatiSeat*>(game->placeAt(1).get()); }
    // Sits down (or watches) with that colour at the bottom and the pieces given.
    void enter(int32_t myColor, const std::string& set, int32_t joinType = Game::BVAGame::playerType)
    {
        // Colours are 1 for white and 2 for black, so 3 - myColor gives the opponent the other
        // one: 3 - 1 = 2, 3 - 2 = 1. Colours and position go into the model first, because
        // entering builds the board, its turn and the piece views from them.
        game->seatMy()->m_color = myColor;
        other()->m_color = 3 - myColor;
        game->placePosition(position(set));
        // A player enters at seat 1; any other join type passes 0 for the seat.
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        probe.step(2);
    }
    // Gives null while the table has no board, as before entering or after leaving, so a test can
    // assert on the result instead of crashing.
    std::shared_ptr<BVVShahmatiCell> cell(int32_t n)
    {
        return table->m_board ? std::dynamic_pointer_cast<BVVShahmatiCell>(table->m_board->cellView(n)) : nullptr;
    }
    // Goes through the piece's model to whatever view it has now. The answer follows the piece
    // when it moves to another cell and changes when its view is made again, so tests ask afresh
    // instead of keeping the pointer. An empty cell gives null.
    std::shared_ptr<BVVShahmatiShahmata> piece(int32_t n)
    {
        auto p = board().shashka(n);
        return p ? std::dynamic_pointer_cast<BVVShahmatiShahmata>(p->view()) : nullptr;
    }
    // Adds one path per destination, under an id that is the starting cell's number as text, then
    // activates the pieces once the paths are in. A piece with no path added here is not offered,
    // which the last press test relies on.
    void offer(int32_t from, std::initializer_list<int32_t> to)
    {
        for (int32_t t : to)
            board().pathAddWithId(std::to_string(from), t, 7);
        board().activateShashkas();
        probe.step();
    }
};

TEST_F(ShahmatiViews, EnteringBuildsTheBoardThePanelAndThePieces)
{
    enter(1, "4,26;60,16;52,11;3,25");
    EXPECT_FALSE(table->m_doesShowToolbar) << "no game toolbar at chess tables";
    ASSERT_TRUE(table->m_board && table->m_panel);
    ASSERT_TRUE(table->m_board->m_cells);
    EXPECT_EQ(table->m_board->m_cells->size(), 64u);
    ASSERT_TRUE(cell(60) && cell(60)->node());
    // The cell's parent node is named row-column, counted from zero with eight cells to a row: 60
    // = 7 * 8 + 4 gives "7-4".
    EXPECT_EQ(cell(60)->node()->parent()->name(), "7-4");
    EXPECT_EQ(cell(0)->node()->parent()->name(), "0-0");
    EXPECT_EQ(cell(60)->m_name, "shahmata_cell");
    EXPECT_EQ(table->m_panel->m_name, "nardi_panel");
    struct Case {
        int32_t at;
        const char* state;
    };
    for (auto [at, state] : std::initializer_list<Case>{
             {4, "state_black_king"}, {60, "state_white_king"}, {52, "state_white_pawn"}, {3, "state_black_queen"}}) {
        ASSERT_TRUE(piece(at)) << at;
        EXPECT_EQ(piece(at)->stateCurrent(), state) << at;
        EXPECT_EQ(piece(at)->m_name, "shahmata");
    }
    EXPECT_EQ(table->m_panel->stateCurrent(), "left_white");
    // The chess table supplies no modal of its own at the end of a round.
    EXPECT_EQ(table->modalRoundEnd(nullptr), nullptr);

    // Leaving drops the board and the panel but not the table view itself, which can be entered
    // again.
    table->onLeaveAsPlayer();
    EXPECT_FALSE(table->m_board);
    EXPECT_FALSE(table->m_panel);
}

TEST_F(ShahmatiViews, AWaiterGetsNoBoardAndLeavingAsOneDestroysNothing)
{
    table->onEnterAsWaiter();
    probe.step();
    EXPECT_FALSE(table->m_board);
    table->onLeaveAsWaiter();
    EXPECT_FALSE(table->m_board);
    // Entering as a player afterwards shows that a waiter's leave, with no board to take down,
    // left the table usable.
    enter(1, "60,16");
    EXPECT_TRUE(table->m_board);
}

TEST_F(ShahmatiViews, APieceStateNamesItsColourFigureAndChoice)
{
    struct Case {
        int32_t type, color;
        bool chosen;
        std::optional<std::string> state;
    };
    // An empty piece (0, 0) has a state of its own, "empty". A figure or colour outside the known
    // ones, such as figure 7 or colour 4, gives no state at all, so the two cases must stay
    // distinct.
    for (const auto& c : std::initializer_list<Case>{{5, 1, true, "state_white_queen_select"},
                                                    {2, 2, false, "state_black_knight"},
                                                    {0, 0, false, "empty"},
                                                    {7, 1, false, std::nullopt},
                                                    {3, 4, false, std::nullopt}}) {
        BVMShahmatiShahmata p(c.type, c.color);
        p.setSelect(c.chosen);
        EXPECT_EQ(BVVShahmatiShahmata::stateFor(&p), c.state) << c.type << "/" << c.color;
    }
    EXPECT_EQ(BVVShahmatiShahmata::stateFor(nullptr), "empty");
}

TEST_F(ShahmatiViews, TapsChooseDropAndChooseAgainAndSwitchPieces)
{
    enter(1, "52,11;57,12;4,26");
    // The two pieces get destinations that do not overlap, 44 and 36 against 42 and 40, so cells
    // left lit by the first choice would show after the switch.
    offer(52, {44, 36});
    offer(57, {42, 40});
    ASSERT_TRUE(piece(52) && piece(57));

    // onTouch() is called directly, so these taps skip the hit test and the touch routing; the
    // press tests below cover that way in.
    piece(52)->onTouch();
    probe.step();
    EXPECT_EQ(piece(52)->stateCurrent(), "state_white_pawn_select");
    EXPECT_TRUE(board().cell(36)->active());
    EXPECT_EQ(cell(36)->stateCurrent(), "none_select");

    piece(52)->onTouch();
    probe.step();
    EXPECT_EQ(piece(52)->stateCurrent(), "state_white_pawn") << "the second tap drops the choice";
    EXPECT_FALSE(board().cell(36)->active());

    // No new offer is made here: dropping a choice must leave the piece's destinations available
    // for the next tap.
    piece(52)->onTouch();
    probe.step();
    EXPECT_EQ(piece(52)->stateCurrent(), "state_white_pawn_select") << "the third chooses again";

    // The second piece is tapped while the first is still chosen, so a single tap has to drop one
    // choice and make the other.
    piece(57)->onTouch();
    probe.step();
    EXPECT_EQ(piece(52)->stateCurrent(), "state_white_pawn");
    EXPECT_EQ(piece(57)->stateCurrent(), "state_white_knight_select");
    EXPECT_FALSE(board().cell(36)->active()) << "only the second piece's destinations";
    EXPECT_FALSE(board().cell(44)->active());
    EXPECT_TRUE(board().cell(42)->active());
    EXPECT_TRUE(board().cell(40)->active());

    // A tap on a cell that is no destination drops the choice.
    cell(20)->onTouch();
    probe.step();
    EXPECT_EQ(piece(57)->stateCurrent(), "state_white_knight");
    EXPECT_TRUE(board().m_path.empty());
}

TEST_F(ShahmatiViews, EachMoveMarksItsOwnOriginAndDestination)
{
    enter(1, "52,11;12,21;60,16");
    board().queueMove(52, 36);
    // Gives the queued move time to play out; the marks are read only once the piece has arrived.
    run(3000);
    EXPECT_EQ(cell(52)->stateCurrent(), "path");
    EXPECT_EQ(cell(36)->stateCurrent(), "path");

    board().queueMove(12, 28);
    run(3000);
    EXPECT_EQ(cell(52)->stateCurrent(), "none");
    EXPECT_EQ(cell(36)->stateCurrent(), "none");
    EXPECT_EQ(cell(12)->stateCurrent(), "path");
    EXPECT_EQ(cell(28)->stateCurrent(), "path");

    // A piece that goes on from where the last move ended keeps its origin marked.
    board().queueMove(28, 20);
    run(3000);
    // Cell 28 was the destination of the last move and is the origin of this one. Clearing the old
    // marks must therefore come before setting the new ones, or must spare this cell; only 12 goes
    // back to "none".
    EXPECT_EQ(cell(12)->stateCurrent(), "none");
    EXPECT_EQ(cell(28)->stateCurrent(), "path");
    EXPECT_EQ(cell(20)->stateCurrent(), "path");

    table->clearLastMove();
    EXPECT_EQ(cell(28)->stateCurrent(), "none");
    EXPECT_EQ(cell(20)->stateCurrent(), "none");
}

TEST_F(ShahmatiViews, ACellIsPressedWithinItsReach)
{
    enter(1, "52,11;13,21;12,22");
    // Every cell active, as destinations are.
    for (int32_t n : {36, 12, 20})
        board().cell(n)->setActive(true);
    // The cell views are updated after the model changes, so that the hit test sees the cells as
    // active.
    for (int32_t n : {36, 12, 20})
        cell(n)->update();
    probe.step();
    const float scale = cell(36)->uiScale();
    struct Case {
        int32_t cell;
        float dx, dy; // in cell widths and heights from the centre
        bool hits;
    };
    // Cells 36 and 20 are empty, and 12 holds a piece. An empty cell's reach ends just past its
    // edge: 0.53 of a height from the centre hits and 0.54 misses. The occupied cell reaches
    // further sideways, to 0.9 of a width but not 1.1, while 20, in the same column, is missed at
    // 0.9.
    for (const auto& c : std::initializer_list<Case>{{36, 0.0f, 0.5f, true},
                                                    {36, 0.0f, -0.53f, true},
                                                    {36, 0.0f, 0.54f, false},
                                                    {36, 0.51f, 0.0f, false},
                                                    {12, 0.9f, 0.0f, true},
                                                    {12, -0.7f, 0.0f, true},
                                                    {12, 1.1f, 0.0f, false},
                                                    {20, 0.9f, 0.0f, false}}) {
        auto n = cell(c.cell)->node();
        const auto r = n->worldRect();
        const auto centre = Game::Board::worldCentreOf(n);
        // The rectangle and centre are in world units and hitTest() takes interface units, hence
        // the division by the scale. With a centre at x = 100, a width of 50, a scale of 2 and dx
        // = 0.9, the point is (100 + 45) / 2 = 72.5.
        const Game::BVVPoint3 p{(centre.x + c.dx * r.width) / scale, (centre.y + c.dy * r.height) / scale, 0.0f};
        EXPECT_EQ(cell(c.cell)->hitTest(p), c.hits) << c.cell << " " << c.dx << "," << c.dy;
    }
    // The centre hits while the cell is active, so a miss there can come only from the cell being
    // inactive.
    board().cell(36)->setActive(false);
    cell(36)->update();
    const auto centre = Game::Board::worldCentreOf(cell(36)->node());
    EXPECT_FALSE(cell(36)->hitTest({centre.x / scale, centre.y / scale, 0.0f})) << "an inactive cell is never hit";
}

TEST_F(ShahmatiViews, TheBoardTurnsAtOnceForABlackLeftSide)
{
    enter(2, "60,16;4,26", Game::BVAGame::watcherType);
    ASSERT_TRUE(table->m_board);
    EXPECT_TRUE(table->m_board->m_rotate) << "a watcher whose left seat plays black";
    EXPECT_FLOAT_EQ(table->m_board->node()->transform().rotation(), 180.0f);
    // The cell's own half turn adds to the board's, 180 + 180 = 360, so what stands on it appears
    // upright.
    EXPECT_FLOAT_EQ(cell(60)->node()->transform().rotation(), 180.0f) << "the cells stay upright";
}

TEST_F(ShahmatiViews, AfterARoundTheBoardTurnsBackOverASecondAfterThree)
{
    enter(2, "60,16");
    ASSERT_TRUE(table->m_board->m_rotate);
    // A round number above zero makes this a later round; in the first one the board would turn at
    // once, with no delay to measure.
    game->m_partiya = 1;
    // The colours are swapped before onRoundEnd(), which works out the new side from the seats.
    game->seatMy()->m_color = 1;
    other()->m_color = 2;
    table->onRoundEnd(nullptr);
    probe.step();
    auto n = table->m_board->node();
    // The checks fall at about 2.9, 3.5 and 4.5 seconds: before the delay ends, halfway through
    // the one-second turn, and after it is over.
    run(2900);
    EXPECT_NEAR(std::fabs(n->transform().rotation()), 180.0f, 0.01f) << "not before three seconds";
    run(600);
    // The absolute value lets the board turn in either direction.
    const float mid = std::fabs(n->transform().rotation());
    EXPECT_GT(mid, 1.0f);
    EXPECT_LT(mid, 179.0f);
    run(1000);
    // A full turn counts as upright too, so the angle is taken modulo 360.
    EXPECT_NEAR(std::fmod(std::fabs(n->transform().rotation()), 360.0f), 0.0f, 0.01f);
    EXPECT_FALSE(table->m_board->m_rotate);
    EXPECT_EQ(game->m_panel->colorLeft(), 1);
}

TEST_F(ShahmatiViews, ThePanelShowsColoursAndTheRunningClock)
{
    enter(1, "");
    struct Case {
        int32_t left;
        bool selectLeft, selectRight;
        const char* state;
    };
    // The left colour decides first: with neither 1 nor 2 there the state is "none", even when
    // both sides are selected.
    for (const auto& c : std::initializer_list<Case>{{1, false, true, "left_white_select_right"},
                                                    {2, true, false, "left_black_select_left"},
                                                    {2, false, false, "left_black"},
                                                    {0, true, true, "none"},
                                                    {5, false, false, "none"}})
        EXPECT_EQ(Game::Board::BVVSidePanel::stateOf(c.left, c.selectLeft, c.selectRight), c.state) << c.state;
    // The view follows the panel model straight away, with no frame stepped in between.
    game->m_panel->setSelectRight(true);
    EXPECT_EQ(table->m_panel->stateCurrent(), "left_white_select_right");
}

TEST_F(ShahmatiViews, TheSidesFollowTheSeatsPlaces)
{
    enter(2, "");
    auto left = table->placeLeft(), right = table->placeRight();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->model(), game->placeMy());
    EXPECT_EQ(game->m_panel->colorLeft(), 2);
    EXPECT_EQ(game->m_panel->colorRight(), 1);
    auto* seat = dynamic_cast<BVMShahmatiPlace*>(right->model().get());
    ASSERT_NE(seat, nullptr);
    // Only the right seat's clock runs, so its timer update has to select the right side while the
    // left keeps black.
    seat->m_place->m_running = true;
    seat->onTimerUpdate();
    EXPECT_EQ(table->m_panel->stateCurrent(), "left_black_select_right");

    // Both seats at the lower left: the left side is place 1, there is no right side, and the
    // panel's right colour follows from the left one.
    right->m_align = "DL";
    left->m_align = "DL";
    EXPECT_EQ(table->placeLeft(), table->m_places.begin()->second);
    EXPECT_FALSE(table->placeRight());
    game->seatMy()->m_color = 1;
    // The other seat still has colour 1 from enter(), so a right colour of 2 cannot have been read
    // from it: it comes from the left one, 3 - 1 = 2.
    table->setColor();
    EXPECT_EQ(game->m_panel->colorLeft(), 1);
    EXPECT_EQ(game->m_panel->colorRight(), 2);
}

TEST_F(ShahmatiViews, AScreenChangeMakesThePieceViewsAgainInTheirStates)
{
    enter(1, "52,11;4,26");
    offer(52, {44});
    piece(52)->onTouch();
    probe.step();
    // Holding the old view keeps it alive, so a new one cannot take its address and pass for the
    // same object in the comparison.
    auto before = piece(52);
    bus->eventSend(nullptr, BVVShahmatiCell::screenEvent);
    probe.step(2);
    ASSERT_TRUE(piece(52) && piece(4));
    EXPECT_NE(piece(52), before);
    // The choice survives because it is kept in the piece's model, from which the new view takes
    // its state.
    EXPECT_EQ(piece(52)->stateCurrent(), "state_white_pawn_select");
    EXPECT_EQ(piece(4)->stateCurrent(), "state_black_king");
    EXPECT_EQ(piece(52)->node()->parent(), cell(52)->node());
}

// Presses as a finger does, through the scene's input and the table's touch routing.
TEST_F(ShahmatiViews, PressingAPawnOntoTheLastRankOpensThePrompt)
{
    enter(1, "12,11;60,16;4,26");
    // The figures on offer use the same two digits as a position: "15" is a white queen, "12" a
    // white knight.
    game->seatMy()->m_changes = std::vector<std::string>{"15", "14", "13", "12"};
    offer(12, {3});
    ASSERT_TRUE(piece(12) && cell(3));
    ASSERT_TRUE(probe.press(piece(12)->node()));
    probe.step(2);
    EXPECT_EQ(piece(12)->stateCurrent(), "state_white_pawn_select");
    ASSERT_TRUE(probe.press(cell(3)->node()));
    run(3000);
    // The pawn already stands on its destination in the model while the prompt is waiting for a
    // figure.
    ASSERT_TRUE(board().shashka(3));
    ASSERT_TRUE(game->seatMy()->changeFigure());
    auto prompt = mgr->modalGet<Modal::BVVShahmatiShahmatiChangeFigure>();
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->isShowModal());
    EXPECT_EQ(prompt->m_to, 3);
    // The move is marked as played although the new figure has not been chosen.
    EXPECT_EQ(cell(12)->stateCurrent(), "path");
    EXPECT_EQ(cell(3)->stateCurrent(), "path");
}

TEST_F(ShahmatiViews, APressOnAPieceNotOfferedChoosesNothing)
{
    // Two pawns of my own colour, but only 52 gets a destination, so colour alone must not make a
    // piece selectable.
    enter(1, "52,11;53,11");
    offer(52, {44});
    probe.step(2);
    // The result of the press is left unchecked; what matters is that no choice follows from it.
    probe.press(piece(53)->node());
    probe.step(2);
    EXPECT_TRUE(board().m_path.empty());
    EXPECT_EQ(piece(53)->stateCurrent(), "state_white_pawn");
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// What keeps the board from growing: the felt's rim and the seats' badges, in the world.
struct Room {
    Platform::BVRect felt;
    std::vector<Platform::BVRect> seats;
};

// Measures the room afresh from the nodes as they stand, so it must be called again after each
// resize, once the layout has settled.
Room roomOf(const ShahmatiViews& t)
{
    Room r;
    auto layer = t.table->m_gameLayer;
    // The rim is a length in the layer's own units; the layer's scale brings it to the world units
    // of worldRect().
    const float rim = Game::BVVGameTemplates::Shape::rim() * layer->lossyScale().y;
    const auto l = layer->worldRect();
    // The rim comes off both sides: a layer at x = 10, 400 wide, with a rim of 8 leaves a felt
    // from x = 18, 384 wide.
    r.felt = {l.x + rim, l.y + rim, l.width - 2.0f * rim, l.height - 2.0f * rim};
    for (const auto& s : Game::BVVGameTemplates::Shape::seatNodes(layer))
        r.seats.push_back(s->worldRect());
    return r;
}

// Whether a lies within b, with half a unit allowed at each edge so that rounding in the layout
// does not count as leaving it.
bool inside(const Platform::BVRect& a, const Platform::BVRect& b)
{
    const float e = 0.5f;
    return a.x >= b.x - e && a.y >= b.y - e && a.x + a.width <= b.x + b.width + e &&
           a.y + a.height <= b.y + b.height + e;
}

// A live resize through upright, wide and tall-again shapes: after each, the board is a square
// on the felt, clear of the seats, and as large as that room allows (a little larger meets the
// rim or a seat).
TEST_F(ShahmatiViews, AfterEveryResizeTheBoardFillsItsRoom)
{
    enter(1, "4,26;60,16");
    ASSERT_TRUE(table->m_board);
    struct Size {
        float width, height;
    };
    // The first size comes back after wider ones, so the board has to shrink again as well as
    // grow.
    for (const Size s : {Size{563.0f, 900.0f}, Size{1200.0f, 700.0f}, Size{900.0f, 1000.0f}, Size{563.0f, 900.0f},
                         Size{1080.0f, 1920.0f}}) {
        const std::string at = std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
        scene.setSize(s.width, s.height);
        // The layout needs a few frames to settle before the rectangles mean anything.
        probe.step(3);
        const auto room = roomOf(*this);
        const auto b = table->m_board->node()->worldRect();
        EXPECT_NEAR(b.width, b.height, 0.5f) << at;
        EXPECT_TRUE(inside(b, room.felt)) << at << ": the board leaves the felt";
        for (const auto& seat : room.seats)
            EXPECT_FALSE(seat.overlaps(b)) << at << ": the board lies under a seat";
        // How far each side is pushed out: twice the rim and gap together, plus two. With a rim of
        // 8 and a gap of 4 that is 26, making the tried square 52 wider. The board may fall short
        // of its room by less than this and still pass.
        const float grow = (Game::BVVGameTemplates::Shape::rim() + Views::Style::gap) * 2.0f + 2.0f;
        const Platform::BVRect larger{b.x - grow, b.y - grow, b.width + 2.0f * grow, b.height + 2.0f * grow};
        // The enlarged square must run off the felt or touch a seat. If it does neither, there was
        // room left that the board did not take.
        bool meets = !inside(larger, room.felt);
        for (const auto& seat : room.seats)
            meets = meets || seat.overlaps(larger);
        EXPECT_TRUE(meets) << at << ": the board " << b.width << " could be larger";
    }
}

} // namespace
} // namespace BV::Test
