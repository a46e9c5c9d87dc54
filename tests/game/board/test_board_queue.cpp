/*
 * Runs the step queue firing by firing, with and without views. One firing starts the head step
 * and a later one removes it once it is over; removing the last step reports the end of moves
 * once. Without views a step is over as soon as it starts, while an animated move waits for its
 * view's callback or for the time limit. Tests with views call viewCells before viewPiece, then
 * queue steps through touches or stepAdd and advance with fire(). Clean, destroy, bad steps and
 * the size limits are checked for what they leave behind.
 */
#include "BVBoardFakes.h"

#include "core/BVCommon.h"
#include "core/BVEventManager.h"

#include <initializer_list>

using namespace BV::Game::Board;
using BV::Test::BVBoardTest;
using BV::Test::BVFakeCellView;
using BV::Test::BVFakeShashkaView;
using BV::Test::BVRecordingBoard;
using Strings = std::vector<std::string>;

namespace {

class BoardQueue : public BVBoardTest {
protected:
    // Views on every cell, and on the piece given.
    void viewCells()
    {
        for (auto& c : board->m_cells) {
            auto v = BVFakeCellView::make();
            v->setModel(c);
            // The fakes are linked weakly to themselves, so this list is what the fixture relies
            // on to keep them alive. It is in cell order, so index and id agree.
            cellViews.push_back(v);
        }
    }
    std::shared_ptr<BVFakeShashkaView> viewPiece(const BVMShashkaPtr& p)
    {
        auto v = BVFakeShashkaView::make();
        v->setModel(p);
        // Looks up the cell view by the piece's cell, so viewCells must have run and the piece
        // must already stand on the board; at() throws if the list is empty.
        auto cv = cellViews.at(static_cast<size_t>(p->cell()->id()));
        auto list = cv->shashkas();
        list.push_back(v);
        // The view is listed on its cell view as well as linked to its model, so the test can see
        // it change cells when the piece moves.
        cv->setShashkas(list);
        return v;
    }
    // The offered jump 21 -> 30 -> 39 over 25 and 34, played by the user.
    void playJump()
    {
        // Registering a capture also offers its end, so no pathAdd is needed.
        board->pathWithDelAdd("21", 30, 25);
        board->pathWithDelAdd("21,30", 39, 34);
        board->activateShashkas();
        board->stepNextShashka(21);
        board->stepNextCell(30);
        board->stepNextCell(39);
    }

    std::vector<std::shared_ptr<BVFakeCellView>> cellViews;
};

} // namespace

TEST_F(BoardQueue, EachFiringStartsOrRemovesOneStepWithoutViews)
{
    auto mover = put(21);
    put(25, 2);
    put(34, 2);
    playJump();
    ASSERT_EQ(board->queue(), (Strings {"del 25", "move 21,30", "del 34", "move 30,39"}));
    // Without views each step is over as soon as it starts: start, removal, start, removal...
    struct Expect {
        size_t left;
        bool headBegun;
    };
    // Four steps take eight firings. The first begins "del 25" with 4 left, the second removes it
    // and leaves 3 with the next one not begun, and so on; the seventh begins the last move.
    for (auto [left, begun] : std::initializer_list<Expect> {
             {4, true}, {3, false}, {3, true}, {2, false}, {2, true}, {1, false}, {1, true}}) {
        fire();
        ASSERT_EQ(board->steps().size(), left);
        EXPECT_EQ(board->steps().front()->m_begin, begun) << left;
        EXPECT_EQ(board->endOfMoves, 0);
    }
    // The eighth firing empties the queue, and only then is the end of moves reported.
    fire();
    EXPECT_TRUE(board->steps().empty());
    EXPECT_EQ(board->endOfMoves, 1);
    fire(5);
    EXPECT_EQ(board->endOfMoves, 1) << "an empty queue reports nothing more";
    EXPECT_EQ(board->shashka(39), mover);
    EXPECT_EQ(board->shashka(25), nullptr);
    EXPECT_EQ(board->shashka(34), nullptr);
}

TEST_F(BoardQueue, AnAnimatedMoveHoldsTheQueueUntilItsViewReportsTheEnd)
{
    viewCells();
    auto mover = put(21);
    auto view = viewPiece(mover);
    board->pathAdd("21", 30);
    board->pathAdd("21,30", 39);
    board->activateShashkas();
    board->stepNextShashka(21);
    board->stepNextCell(30);
    board->stepNextCell(39);

    fire();
    EXPECT_EQ(view->calls, (Strings {"begin", "go", "perform"}));
    EXPECT_FLOAT_EQ(view->lastDuration, 0.8f);
    EXPECT_EQ(board->shashka(30), mover) << "the model moves at the start";
    EXPECT_TRUE(cellViews[21]->shashkas().empty());
    EXPECT_EQ(cellViews[30]->shashkas().size(), 1u) << "the views changed cells with it";
    // Ten firings are 1000 ms, longer than the 0.8 s the view was given, so it is the callback
    // that holds the queue and not the duration.
    fire(10);
    EXPECT_EQ(board->steps().size(), 2u) << "the second move waits for the first";
    ASSERT_TRUE(view->moveEnd);
    // Taken out of the view because the second move's performMove overwrites moveEnd, and the
    // first callback is called again below.
    auto end = std::move(view->moveEnd);
    end();
    EXPECT_EQ(view->calls.back(), "end");
    // The ended step is removed on this firing, and the second move starts on the next.
    fire();
    EXPECT_EQ(board->steps().size(), 1u);
    EXPECT_EQ(board->endOfMoves, 0);
    fire();
    EXPECT_EQ(board->shashka(39), mover);
    view->moveEnd();
    end(); // a second report of the first move changes nothing
    fire();
    EXPECT_TRUE(board->steps().empty());
    EXPECT_EQ(board->endOfMoves, 1);
}

TEST_F(BoardQueue, AMoveThatNeverReportsItsEndIsEndedAfterTheBound)
{
    viewCells();
    auto mover = put(21);
    auto view = viewPiece(mover);
    board->pathAdd("21", 30);
    board->stepNextShashka(21);
    board->stepNextCell(30);
    fire();
    ASSERT_EQ(board->steps().size(), 1u);
    // With N firings in the limit, the move has seen N - 1 after the next line, counting the one
    // that started it, and N + 1 after the two that follow.
    const int64_t firings = BVMBoard::stepTimeoutDefault / BVMBoard::timerPeriod;
    fire(static_cast<int32_t>(firings) - 2);
    EXPECT_EQ(board->steps().size(), 1u) << "within the bound the move runs on";
    fire(2);
    EXPECT_TRUE(board->steps().empty());
    EXPECT_EQ(board->endOfMoves, 1);
    EXPECT_EQ(view->calls.back(), "end") << "the piece's view is told the move is over";
    EXPECT_NE(BV::Common::BVCommon::logHistory().find("has not ended after"), std::string::npos);
    // The animation's late end changes nothing.
    view->moveEnd();
    EXPECT_EQ(board->endOfMoves, 1);
}

TEST_F(BoardQueue, StepsTheBoardCannotRunAreSkippedAndTheQueueGoesOn)
{
    auto mover = put(21);
    // Each case queues one step that cannot run: no piece on the source, no destination, a piece
    // standing elsewhere, or a capture with nothing to take.
    struct Case {
        const char* what;
        std::function<void()> queue;
    };
    for (auto& c :
        std::initializer_list<Case> {
            {"a move from an empty cell",
                [&] { board->stepAdd(std::make_shared<BVMBoardMove>(board->cell(5), board->cell(6))); }},
            {"a move off the board", [&] { board->stepAdd(std::make_shared<BVMBoardMove>(board->cell(21), nullptr)); }},
            {"a piece that is not on its source",
                [&] { board->stepAdd(std::make_shared<BVMBoardMove>(board->cell(5), board->cell(6), mover)); }},
            {"a capture of an empty cell", [&] { board->stepAdd(std::make_shared<BVMShashkaDel>(board->cell(7))); }},
            {"a capture off the board", [&] { board->stepAdd(std::make_shared<BVMShashkaDel>(nullptr)); }},
        }) {
        board->endOfMoves = 0;
        c.queue();
        board->stepAdd(std::make_shared<BVMBoardMove>(board->cell(21), board->cell(22)));
        // Two steps need at most two firings each, so four are enough for the bad step and the
        // good one behind it.
        fire(4);
        EXPECT_TRUE(board->steps().empty()) << c.what;
        EXPECT_EQ(board->endOfMoves, 1) << c.what;
        EXPECT_EQ(board->shashka(22), mover) << c.what << ": the next step still ran";
        // Puts the piece back on 21, where the next case's good step expects it.
        board->moveShashka(22, 21);
    }
    EXPECT_NE(BV::Common::BVCommon::logHistory().find("skipped"), std::string::npos);

    // An offered path to a cell off the board and a capture off it are skipped as well.
    board->pathWithDelAdd("21", 99, 77);
    board->stepNextShashka(21);
    board->stepNextCell(99);
    EXPECT_EQ(board->queue(), (Strings {"del none", "move 21,none"}));
    fire(4);
    EXPECT_TRUE(board->steps().empty());
    EXPECT_EQ(board->shashka(21), mover);
}

TEST_F(BoardQueue, CleanMidMoveDropsTheQueueAndTheLateEndTouchesNothing)
{
    viewCells();
    auto mover = put(21);
    auto view = viewPiece(mover);
    auto other = put(40, 2);
    board->pathAdd("21", 30);
    board->pathAdd("21,30", 39);
    board->stepNextShashka(21);
    board->stepNextCell(30);
    board->stepNextCell(39);
    fire();
    ASSERT_TRUE(view->moveEnd);
    board->clean();
    EXPECT_TRUE(board->steps().empty());
    EXPECT_TRUE(board->m_path.empty());
    EXPECT_TRUE(board->m_pathesLibrary.empty());
    // The model had moved to 30 when the step started, so that is the cell to check, not 21.
    EXPECT_EQ(board->shashka(30), nullptr);
    EXPECT_EQ(board->shashka(40), nullptr);
    EXPECT_EQ(other->cell(), nullptr);
    EXPECT_EQ(view->model(), nullptr) << "a destroyed piece leaves its view";
    // The test still holds the view and its stored callback, so it can report the end of a move
    // whose step has been dropped.
    view->moveEnd();
    fire(3);
    EXPECT_EQ(board->endOfMoves, 0);
    EXPECT_TRUE(board->steps().empty());
}

TEST_F(BoardQueue, TwoBoardsInOneClientStepOnTheirOwnTimers)
{
    auto second = std::make_shared<BVRecordingBoard>();
    second->create();
    EXPECT_NE(board->timerName(), second->timerName());
    // rfind with position 0 tests for a prefix: both names share the stem but differ after it,
    // which keeps the two schedules apart.
    EXPECT_EQ(board->timerName().rfind(BVMBoard::timerStem, 0), 0u);
    for (auto& b : {std::static_pointer_cast<BVRecordingBoard>(board), second}) {
        auto p = std::make_shared<BVMShashka>(1, 1);
        b->addShashka(1, p);
        b->stepAdd(std::make_shared<BVMBoardMove>(b->cell(1), b->cell(2)));
    }
    // Both boards run on the one clock, so two ticks start and finish a step on each.
    fire(2);
    EXPECT_NE(board->shashka(2), nullptr);
    EXPECT_NE(second->shashka(2), nullptr);
    EXPECT_EQ(board->endOfMoves, 1);
    EXPECT_EQ(second->endOfMoves, 1);

    // The first one's destroy leaves the second one's timer running.
    board->destroy();
    EXPECT_FALSE(rt.bus()->eventScheduled(board->timerName()));
    EXPECT_TRUE(rt.bus()->eventScheduled(second->timerName()));
    // Shows that the remaining timer still works and is not merely still listed.
    second->stepAdd(std::make_shared<BVMBoardMove>(second->cell(2), second->cell(3)));
    fire(2);
    EXPECT_NE(second->shashka(3), nullptr);
    EXPECT_EQ(second->endOfMoves, 2);
    second->destroy();
}

TEST_F(BoardQueue, DestroyDetachesTheCellsPiecesAndViewsBothWays)
{
    viewCells();
    auto mover = put(21);
    auto view = viewPiece(mover);
    // Keeps the cell alive after the board has emptied m_cells, so its link to the view can still
    // be checked.
    auto cell21 = board->cell(21);
    board->destroy();
    EXPECT_TRUE(board->m_cells.empty());
    EXPECT_EQ(view->model(), nullptr);
    EXPECT_EQ(mover->view(), nullptr);
    EXPECT_EQ(mover->cell(), nullptr);
    EXPECT_EQ(cellViews[21]->model(), nullptr);
    EXPECT_EQ(cell21->view(), nullptr);
    // No expectation follows; ticking on simply shows that nothing left over from the destroyed
    // board fails when time passes.
    fire(2);
}

// A server that sends moves faster than the table plays them grows the queue to its bound, not
// without end; the rest is logged and left out.
TEST_F(BoardQueue, TheQueueHoldsABoundedNumberOfSteps)
{
    put(21);
    // Nothing is fired, so no step leaves the queue, and the 50 beyond the limit must have been
    // refused on adding.
    for (size_t i = 0; i < BVMBoard::stepsMost + 50; ++i)
        board->stepAdd(std::make_shared<BVMBoardMove>(board->cell(21), board->cell(30)));
    EXPECT_EQ(board->steps().size(), BVMBoard::stepsMost);
}

// A cell holds what its game allows: a piece put on a full cell is left out, and moves are not
// bounded (a capture may pass over a cell that holds one).
TEST_F(BoardQueue, APiecePutOnAFullCellIsLeftOut)
{
    board->m_cellHolds = 2;
    // Five pieces are offered to a cell that holds two; the first two stay.
    for (int i = 0; i < 5; ++i)
        put(21);
    ASSERT_TRUE(board->cell(21)->shashkas());
    EXPECT_EQ(board->cell(21)->shashkas()->size(), 2u);
    put(30);
    // The limit applies to putting and not to moving, so the full cell goes from 2 to 3.
    EXPECT_TRUE(board->moveShashka(30, 21));
    EXPECT_EQ(board->cell(21)->shashkas()->size(), 3u);
}
