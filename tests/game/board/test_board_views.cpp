// The board views on a table view: taps choose, switch and drop; the animated move and the
// last move's marks; the touch routing; attaching models; destroying a turned board.
#include "tests/game/board/BVBoardViewsFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace BV::Test {
namespace {

using Cells = std::vector<int32_t>;
using Strings = std::vector<std::string>;

// Sets up the position most tests start from: two pieces that each have one destination, offered
// and already stepped through one frame, with nothing chosen yet.
struct BoardViews : BVBoardViewsFixture {
    // Pieces on 21 and 23, offered 21 -> 30 and 23 -> 32.
    void offerTwo()
    {
        put(21);
        put(23);
        boardModel->pathAdd("21", 30);
        boardModel->pathAdd("23", 32);
        boardModel->activateShashkas();
        probe.step();
    }
};

// Three taps walk the choice from none to 21, on to 23 and back to none. After each one the
// models' select flags, the board's selected piece and the active cells must tell the same story.
TEST_F(BoardViews, TapsChooseSwitchAndDropThePiece)
{
    offerTwo();
    auto p21 = pieces[21], p23 = pieces[23];
    tap(p21->node());
    EXPECT_TRUE(p21->model()->select());
    EXPECT_EQ(board->selectedShashka(), p21);
    EXPECT_EQ(activeCellViews(), (Cells {30}));
    EXPECT_TRUE(p23->m_active) << "the other offered piece stays touchable, to switch to";

    tap(p23->node());
    EXPECT_FALSE(p21->model()->select());
    EXPECT_TRUE(p23->model()->select());
    EXPECT_EQ(board->selectedShashka(), p23);
    EXPECT_EQ(activeCellViews(), (Cells {32}));

    // A second tap on the chosen piece drops the choice but not the offers, so both pieces stay
    // touchable. The hooks are still empty because no destination was tapped.
    tap(p23->node());
    EXPECT_FALSE(p23->model()->select());
    EXPECT_EQ(board->selectedShashka(), nullptr);
    EXPECT_TRUE(activeCellViews().empty());
    EXPECT_TRUE(p21->m_active);
    EXPECT_TRUE(p23->m_active);
    EXPECT_TRUE(boardModel->hooks.empty());
}

// Follows one move from the tap to its end, then starts a second to see the marks change hands.
// The tap reports the move to the model at once, while the animation waits for the queue.
TEST_F(BoardViews, ATapOnADestinationMovesThePieceAndMarksTheMove)
{
    offerTwo();
    auto p21 = pieces[21];
    tap(p21->node());
    tap(cellView(30)->node());
    EXPECT_EQ(boardModel->hooks, (Strings {"step 21,30", "path 21,30"}));
    EXPECT_TRUE(activeCellViews().empty());

    probe.step(1, 100); // the queue's next firing starts the move
    EXPECT_TRUE(p21->isMoving());
    EXPECT_EQ(p21->node()->parent(), cellView(30)->node()) << "the view moves under the destination at once";
    EXPECT_EQ(board->pathBegin(), cellView(21));
    run(1200, 20);
    EXPECT_FALSE(p21->isMoving());
    EXPECT_TRUE(boardModel->steps().empty());
    EXPECT_EQ(boardModel->endOfMoves, 1);
    EXPECT_EQ(board->pathEnd(), (std::vector<std::shared_ptr<Game::Board::BVVBoardCell>> {cellView(30)}));
    EXPECT_TRUE(cellView(21)->m_pathMark);
    EXPECT_TRUE(cellView(30)->m_pathMark);
    const auto centre = at(cellView(30)->node());
    const auto now = at(p21->node());
    // The view already hangs under cell 30, so arrival is judged by comparing the two scene
    // points, within half a unit on each axis.
    EXPECT_NEAR(now.x, centre.x, 0.5f);
    EXPECT_NEAR(now.y, centre.y, 0.5f);

    // My first step of the next turn clears the last move's marks.
    boardModel->stepComplete();
    // The piece stands on 30 after the first move, so the new path starts there and no longer at
    // 21.
    boardModel->pathAdd("30", 39);
    boardModel->activateShashkas();
    probe.step();
    tap(p21->node());
    tap(cellView(39)->node());
    // The old mark goes with the tap itself, before the queue has started the second move;
    // pathBegin is checked only after the next firing.
    EXPECT_FALSE(cellView(21)->m_pathMark);
    probe.step(1, 100);
    EXPECT_EQ(board->pathBegin(), cellView(30)) << "the new move marks its own source";
    // The second move is still under way here. The first one had its destination in pathEnd when
    // it was checked after its end.
    EXPECT_TRUE(board->pathEnd().empty());
}

// Destroying the view in mid animation must not hold up the queue: one more 100 ms step ends the
// move. The model has its piece on 30 by then, only without a view.
TEST_F(BoardViews, APieceViewDestroyedMidMoveEndsItsStepAtOnce)
{
    offerTwo();
    auto p21 = pieces[21];
    tap(p21->node());
    tap(cellView(30)->node());
    probe.step(1, 100);
    ASSERT_TRUE(p21->isMoving());
    p21->destroy();
    probe.step(1, 100);
    EXPECT_TRUE(boardModel->steps().empty()) << "the queue does not wait for its time bound";
    EXPECT_EQ(boardModel->endOfMoves, 1);
    EXPECT_EQ(boardModel->shashka(30)->view(), nullptr);
}

// Each row holds the press for a time and shifts it by dx and dy. 1000 ms is already too long and
// 50 units on one axis already too far, while 999 ms with 49 on both axes still counts. That shift
// is about 69 units along the diagonal, so the axes are judged separately and not by distance.
TEST_F(BoardViews, ATapIsShortAndStillAndOnlyActiveObjectsTakeIt)
{
    offerTwo();
    auto p21 = pieces[21];
    struct Case {
        int64_t held;
        float dx, dy;
        bool tap;
    };
    for (auto c : std::initializer_list<Case> {
             {1000, 0, 0, false}, {100, 50, 0, false}, {100, 0, 50, false}, {999, 49, 49, true}}) {
        tap(p21->node(), c.held, c.dx, c.dy);
        EXPECT_EQ(p21->model()->select(), c.tap) << c.held << " ms, " << c.dx << "," << c.dy;
        // An accepted tap has chosen the piece, so a second one drops it again and the checks
        // below start with nothing chosen.
        if (c.tap)
            tap(p21->node());
    }
    // A piece that is offered nothing takes the touch but does nothing with it.
    auto idle = put(40);
    const int32_t before = idle->began;
    tap(idle->node());
    EXPECT_EQ(idle->began, before) << "an inactive piece is not hit";
    EXPECT_FALSE(idle->model()->select());
    EXPECT_TRUE(boardModel->m_path.empty());
}

TEST_F(BoardViews, ASecondTouchWhileTheFirstIsHeldIsIgnored)
{
    offerTwo();
    auto p21 = pieces[21], p23 = pieces[23];
    view->onPointerDown(0, at(p21->node()));
    // The second touch goes straight to the board while the view still holds the first. It must
    // neither begin on 23 nor spoil the release that follows, which still chooses 21.
    board->touchesBegan(at(p23->node()));
    EXPECT_EQ(p21->began, 1);
    EXPECT_EQ(p23->began, 0) << "the board is busy with the first touch";
    view->onPointerUp(0, at(p21->node()));
    EXPECT_TRUE(p21->model()->select());

    // Cancelled, the touch lets the next one through.
    view->onPointerDown(0, at(p23->node()));
    view->onPointerCancel(0, at(p23->node()));
    // The press was counted before the cancel, so began is 1 here and 2 after the full tap below;
    // only that tap chooses the piece.
    EXPECT_EQ(p23->began, 1);
    EXPECT_FALSE(p23->model()->select()) << "a cancelled touch is no tap";
    tap(p23->node());
    EXPECT_EQ(p23->began, 2);
    EXPECT_TRUE(p23->model()->select());
}

TEST_F(BoardViews, APieceOverAnActiveCellTakesTheTouch)
{
    // Both drawn at one point: the piece, drawn over its cell, is the one touched.
    auto p = put(21);
    // A path from 21 to itself makes the piece and the cell beneath it active at the same point.
    // The cell is activated by hand, as no piece has been chosen.
    boardModel->pathAdd("21", 21);
    boardModel->activateShashkas();
    boardModel->cell(21)->setActive(true);
    probe.step();
    EXPECT_EQ(board->childAt(at(p->node()), false), p);
    p->model()->setActive(false);
    // With the piece inactive the same point finds the cell, so an inactive object does not shield
    // what lies under it.
    EXPECT_EQ(board->childAt(at(p->node()), false), cellView(21));
}

// View and model point at each other, and both pointers must change together, whether the change
// comes from the view's setModel or from the model's setView.
TEST_F(BoardViews, ModelsAttachBothWaysAndDetachByNone)
{
    auto cell = boardModel->cell(5);
    auto cv = cellView(5);
    cv->setModel(cell);
    EXPECT_EQ(cv->model(), cell) << "the same model again changes nothing";
    EXPECT_EQ(cell->view(), cv);
    EXPECT_TRUE(cv->isCreate());

    auto piece = put(6);
    EXPECT_EQ(piece->model()->view(), piece);
    // The model is kept in a local because the view no longer gives it out once it is detached,
    // and its side of the link is checked too.
    auto pm = piece->model();
    piece->setModel(nullptr);
    EXPECT_EQ(piece->model(), nullptr);
    EXPECT_EQ(pm->view(), nullptr);

    cv->setModel(nullptr);
    EXPECT_EQ(cv->model(), nullptr);
    EXPECT_EQ(cell->view(), nullptr);

    // A model that takes another view lets the old one go.
    auto other = std::dynamic_pointer_cast<BVTestPieceView>(Game::Board::BVVShashka::shashka(pieceTmpl, view.get()));
    auto p7 = put(7);
    auto m7 = p7->model();
    m7->setView(other);
    EXPECT_EQ(p7->model(), nullptr);
    EXPECT_EQ(m7->view(), other);
}

// Each test cell notes the board's rotation as it is destroyed. The board starts at 180 degrees,
// so a recorded 0 proves that it was turned back before the first cell went.
TEST_F(BoardViews, ATurnedBoardIsUprightBeforeItsCellsGo)
{
    int32_t destroyed = 0;
    // Every cell view counts into the same local, which must reach 64 when the board is destroyed.
    for (auto& c : *board->m_cells)
        std::static_pointer_cast<BVTestCellView>(c)->destroyed = &destroyed;
    board->m_rotate = true;
    board->node()->transform().setRotation(180.0f);
    // This pointer keeps the cell view alive past the board's destroy, so that the rotation it
    // recorded can still be read.
    auto first = std::static_pointer_cast<BVTestCellView>(cellView(0));
    auto piece = put(3);
    auto pm = piece->model();
    board->destroy();
    EXPECT_EQ(destroyed, 64);
    EXPECT_FLOAT_EQ(first->boardRotationAtDestroy, 0.0f);
    EXPECT_FALSE(board->m_rotate);
    EXPECT_EQ(boardModel->view(), nullptr);
    EXPECT_EQ(boardModel->cell(0)->view(), nullptr);
    EXPECT_EQ(pm->view(), nullptr) << "the piece views let their models go with their cells";
    // The model runs on without views.
    boardModel->stepAdd(std::make_shared<Game::Board::BVMBoardMove>(boardModel->cell(3), boardModel->cell(4)));
    run(400, 100);
    EXPECT_NE(boardModel->shashka(4), nullptr);
    board = nullptr;
}

// Both boards sit in one table view but have a model each. A choice made on the first must leave
// the second without one, so the selected piece cannot be state shared through the view.
TEST_F(BoardViews, TwoBoardsKeepTheirOwnChoice)
{
    offerTwo();
    auto second = std::make_shared<BVRecordingBoard>();
    second->create();
    auto place = view->m_gameLayer->addChild("SecondPlace");
    auto otherView = Game::Board::BVVBoard::board(boardTmpl, view.get(), place);
    otherView->setModel(second);
    tap(pieces[21]->node());
    EXPECT_EQ(board->selectedShashka(), pieces[21]);
    EXPECT_EQ(otherView->selectedShashka(), nullptr);
    otherView->destroy();
    second->destroy();
}

} // namespace
} // namespace BV::Test
