/*
 * Checks how offered paths turn touches into hooks and queued steps, and how colours, cells and
 * piece numbers behave. The offer is a library keyed by the path so far as text: "21" lists the
 * first destinations and "21,30" the ones after 30. A test registers paths, chooses a piece with
 * stepNextShashka and extends the path with stepNextCell; the path ends when its text has no entry
 * of its own. A finished path stays in place until stepComplete or clean, so a second one on the
 * same board needs one of them first. The timer is not fired here, so queued steps stay queued and
 * can be compared.
 */
#include "BVBoardFakes.h"

#include "core/BVCommon.h"

#include <initializer_list>

using namespace BV::Game::Board;
using BV::Test::BVBoardTest;
using Strings = std::vector<std::string>;
using Cells = std::vector<int32_t>;

namespace {

using BoardPaths = BVBoardTest;

} // namespace

TEST_F(BoardPaths, ChoosingAPieceSelectsItAndMarksItsDestinations)
{
    auto p21 = put(21);
    auto p23 = put(23);
    board->pathAdd("21", 30);
    board->pathAdd("21", 32);
    board->pathAdd("23", 34);
    // Marks the pieces that stand on the first cell of an offered path, here 21 and 23.
    board->activateShashkas();
    EXPECT_TRUE(p21->active());
    EXPECT_TRUE(p23->active());

    board->stepNextShashka(21);
    EXPECT_TRUE(p21->select());
    EXPECT_EQ(board->m_shashka, p21);
    // The two ends listed under "21" light up; 34 stays dark because it belongs to "23".
    EXPECT_EQ(activeCells(), (Cells {30, 32}));
    EXPECT_TRUE(p21->active());
    EXPECT_FALSE(p23->active());
    EXPECT_EQ(board->m_path, (Cells {21}));

    // A path is being built: neither the same piece nor another one starts a new one.
    board->stepNextShashka(21);
    board->stepNextShashka(23);
    EXPECT_EQ(board->m_path, (Cells {21}));
    EXPECT_FALSE(p23->select());
}

TEST_F(BoardPaths, TouchesThatDoNotFitTheOfferChangeNothing)
{
    auto p21 = put(21);
    // This piece has no offer, so touching it tests a piece without a path, while 40 tests a cell
    // without a piece.
    put(22);
    board->pathAdd("21", 30);
    board->activateShashkas();
    struct Case {
        const char* what;
        std::function<void()> touch;
    };
    for (auto& c : std::initializer_list<Case> {
             {"a cell with no path built", [&] { board->stepNextCell(30); }},
             {"a drop with no path built", [&] { board->dropPath(); }},
             {"a piece with no offered path", [&] { board->stepNextShashka(22); }},
             {"an empty cell with no offered path", [&] { board->stepNextShashka(40); }},
         }) {
        c.touch();
        EXPECT_TRUE(board->m_path.empty()) << c.what;
        EXPECT_TRUE(board->hooks.empty()) << c.what;
        EXPECT_TRUE(board->steps().empty()) << c.what;
        EXPECT_TRUE(activeCells().empty()) << c.what;
        EXPECT_TRUE(p21->active()) << c.what;
    }
    board->stepNextShashka(21);
    // A cell not listed for the prefix is ignored; the piece stays chosen.
    board->stepNextCell(31);
    // The piece's own cell is not listed under "21" either, so touching it neither extends nor
    // drops the path.
    board->stepNextCell(21);
    EXPECT_EQ(board->m_path, (Cells {21}));
    EXPECT_TRUE(p21->select());
    EXPECT_EQ(activeCells(), (Cells {30}));
    EXPECT_TRUE(board->hooks.empty());
    EXPECT_TRUE(board->steps().empty());
}

TEST_F(BoardPaths, DroppingThePathGivesEveryOfferedPieceBack)
{
    auto p21 = put(21);
    auto p23 = put(23);
    board->pathAdd("21", 30);
    board->pathAdd("23", 34);
    board->activateShashkas();
    board->stepNextShashka(21);
    // Dropping clears the path and the choice but keeps the library, which is why 23 can be chosen
    // next without registering anything again.
    board->dropPath();
    EXPECT_TRUE(board->m_path.empty());
    EXPECT_EQ(board->m_shashka, nullptr);
    EXPECT_FALSE(p21->select());
    EXPECT_TRUE(activeCells().empty());
    EXPECT_TRUE(p21->active());
    EXPECT_TRUE(p23->active());
    // And the other piece can be chosen now.
    board->stepNextShashka(23);
    EXPECT_TRUE(p23->select());
    EXPECT_EQ(activeCells(), (Cells {34}));
}

TEST_F(BoardPaths, AJumpWithTwoCapturesRunsItsHooksAndQueuesItsStepsInOrder)
{
    struct Case {
        bool delBeforeMove;
        Strings afterFirst, afterSecond;
    };
    for (auto& c : std::initializer_list<Case> {
             {true, {"del 25", "move 21,30"}, {"del 25", "move 21,30", "del 34", "move 30,39"}},
             {false, {"move 21,30", "del 25"}, {"move 21,30", "del 25", "move 30,39", "del 34"}},
         }) {
        // The board is shared by both cases. clean() removes the pieces, the path and the queue of
        // the case before; the recorded hooks belong to the fake and are cleared separately.
        board->clean();
        board->hooks.clear();
        // Decides whether a touch queues its capture ahead of its move or behind it; the hooks
        // come in the same order either way.
        board->m_delBeforeMove = c.delBeforeMove;
        auto p21 = put(21);
        put(25, 2);
        put(34, 2);
        board->pathAdd("21", 30);
        // The end 30 is already listed, so this call adds just the capture, stored under the whole
        // path: "21,30" gives 25. The next line stores 34 under "21,30,39".
        board->pathWithDelAdd("21", 30, 25);
        board->pathWithDelAdd("21,30", 39, 34);
        board->activateShashkas();
        board->stepNextShashka(21);

        board->stepNextCell(30);
        // After 30 the path reads "21,30", whose only listed end is 39, so the piece stays
        // selected and the path goes on.
        EXPECT_EQ(activeCells(), (Cells {39})) << c.delBeforeMove;
        EXPECT_TRUE(p21->select());
        EXPECT_FALSE(p21->active()) << "no offered piece stays touchable mid-path";
        EXPECT_EQ(board->hooks, (Strings {"step 21,30"}));
        EXPECT_EQ(board->queue(), c.afterFirst);

        board->stepNextCell(39);
        EXPECT_TRUE(activeCells().empty());
        EXPECT_FALSE(p21->select());
        // "21,30,39" has no entry, so the second touch sends its step hook and then the path hook
        // with the full path.
        EXPECT_EQ(board->hooks, (Strings {"step 21,30", "step 30,39", "path 21,30,39"}));
        EXPECT_EQ(board->queue(), c.afterSecond);
        EXPECT_EQ(board->m_path, (Cells {21, 30, 39}));
    }
}

TEST_F(BoardPaths, AStepAddedInTheStepHookGoesAheadOfThatTouchsMove)
{
    struct Crowning : BV::Test::BVRecordingBoard {
        // Queues a step from inside the hook. It is built from a piece alone, so the test
        // recognises it by m_shashka, and the touch's own move by its destination.
        void onStepEnd(int32_t from, int32_t to) override { stepAdd(std::make_shared<BVMBoardMove>(shashka(from))); }
    };
    auto b = std::make_shared<Crowning>();
    b->create();
    b->pathAdd("9", 0);
    auto p = std::make_shared<BVMShashka>(9, 1);
    b->addShashka(9, p);
    // The piece can be chosen without activateShashkas: the library decides whether a path may
    // start, not the active mark.
    b->stepNextShashka(9);
    b->stepNextCell(0);
    // The hook runs before the touch queues its move, so the added step is at index 0 and the move
    // to cell 0 at index 1.
    ASSERT_EQ(b->steps().size(), 2u);
    EXPECT_EQ(b->steps()[0]->m_shashka, p);
    EXPECT_EQ(b->steps()[1]->m_cellTo, b->cell(0));
    b->destroy();
}

TEST_F(BoardPaths, TheLibraryKeepsOneEntryPerEndAndRecordsCaptures)
{
    board->pathAdd("21", 30);
    board->pathAdd("21", 30);
    board->pathAdd("21", 32);
    EXPECT_EQ(board->m_pathesLibrary["21"], (Cells {30, 32}));

    struct Case {
        const char* key;
        int32_t end, del, want;
    };
    for (auto [key, end, del, want] : std::initializer_list<Case> {
             {"12", 28, -1, 28}, // the captured piece stands on the destination
             {"12", 19, 20, 20}, {"12", 19, 21, 21}, // a later call replaces the capture
         }) {
        board->pathWithDelAdd(key, end, del);
        EXPECT_EQ(board->m_dels[std::string(key) + "," + std::to_string(end)], want) << key << " " << end;
    }
    // The rows share one library: 19 was registered twice but is listed once, in the order the
    // ends first came.
    EXPECT_EQ(board->m_pathesLibrary["12"], (Cells {28, 19}));

    // The library and the captures go together; a capture left behind would apply to a later offer
    // with the same path text.
    board->stepComplete();
    EXPECT_TRUE(board->m_pathesLibrary.empty());
    EXPECT_TRUE(board->m_dels.empty());
}

TEST_F(BoardPaths, AnyRegisteredIdSwitchesEveryHookToTheWithIdForms)
{
    put(12);
    put(14);
    board->pathAdd("12", 20);
    board->pathAddWithId("14", 22, 7);
    // An end already listed keeps its first id.
    board->pathAddWithId("14", 22, 9);
    // Registers an end, an id and a capture in one call; -1 again means the destination, so
    // "14,23" captures on 23.
    board->pathWithDelAddWithId("14", 23, 5, -1);
    EXPECT_EQ(board->m_pathIds["14,22"], 7);
    EXPECT_EQ(board->m_dels["14,23"], 23);

    board->stepNextShashka(14);
    board->stepNextCell(22);
    EXPECT_EQ(board->hooks, (Strings {"stepId 14,22 7", "pathId 14,22 7"}));

    // A path without an id of its own, on a board that has ids, gets 0.
    board->hooks.clear();
    // Needed before the next choice, since the finished path 14,22 still counts as a path being
    // built.
    board->stepComplete();
    board->pathAdd("12", 20);
    // This id belongs to a path from 20 that is not played; its presence alone makes the hooks for
    // 12 to 20 use the id forms.
    board->pathAddWithId("20", 28, 3);
    board->stepNextShashka(12);
    board->stepNextCell(20);
    EXPECT_EQ(board->hooks, (Strings {"stepId 12,20 0", "pathId 12,20 0"}));
}

TEST_F(BoardPaths, StepCompleteForgetsTheOfferButNotTheQueueOrTheMarks)
{
    auto p21 = put(21);
    board->pathWithDelAdd("21", 30, 25);
    board->pathAddWithId("21", 32, 4);
    board->activateShashkas();
    board->stepNextShashka(21);
    board->stepNextCell(32);
    board->stepComplete();
    EXPECT_TRUE(board->m_path.empty());
    EXPECT_TRUE(board->m_pathesLibrary.empty());
    EXPECT_TRUE(board->m_pathIds.empty());
    EXPECT_TRUE(board->m_dels.empty());
    EXPECT_EQ(board->m_shashka, nullptr);
    // The move was already accepted, so it must still be played after the offer is gone.
    EXPECT_EQ(board->queue(), (Strings {"move 21,32"}));
    EXPECT_FALSE(p21->active());
}

TEST_F(BoardPaths, ColourDecidesWhatAPieceIs)
{
    struct Case {
        int32_t color;
        bool empty, white, black, king;
    };
    // 1 and 2 are plain white and black, 4 and 8 their kings, and 0 is an empty piece with neither
    // colour.
    for (auto [color, empty, white, black, king] : std::initializer_list<Case> {
             {0, true, false, false, false},
             {1, false, true, false, false},
             {2, false, false, true, false},
             {4, false, true, false, true},
             {8, false, false, true, true},
         }) {
        BVMShashka p(0, color);
        EXPECT_EQ(p.isEmpty(), empty) << color;
        EXPECT_EQ(p.isWhite(), white) << color;
        EXPECT_EQ(p.isBlack(), black) << color;
        EXPECT_EQ(p.isKing(), king) << color << " whatever the flag says";
        // The king flag is separate from the colour: the constructor leaves it false even for 4
        // and 8, whereas setColor(8) below sets it.
        EXPECT_FALSE(p.king());
    }
    struct Crown {
        int32_t color;
        bool flag;
        int32_t wantColor;
        bool wantFlag;
    };
    for (auto [color, flag, wantColor, wantFlag] : std::initializer_list<Crown> {
             {1, true, 4, true}, {2, true, 8, true}, {0, true, 0, false}, // an empty piece is never crowned
         }) {
        BVMShashka p(0, color);
        // Crowning changes the colour as well as the flag, 1 to 4 and 2 to 8.
        p.setKing(flag);
        EXPECT_EQ(p.color(), wantColor) << color;
        EXPECT_EQ(p.king(), wantFlag) << color;
    }
    BVMShashka p(0, 2);
    p.setKing(true);
    p.setKing(false);
    EXPECT_EQ(p.color(), 8) << "clearing the flag leaves the colour";
    BVMShashka q(0, 1);
    q.setColor(8);
    EXPECT_TRUE(q.king());
}

TEST_F(BoardPaths, PiecesStandOnOneCellAndTakeItsNumber)
{
    auto a = put(10);
    auto b = put(10, 2);
    // The piece added last is the one the cell answers with; the one below it is prevShashka.
    EXPECT_EQ(board->shashka(10), b);
    EXPECT_EQ(board->cell(10)->prevShashka(), a);
    EXPECT_EQ(a->id(), 10);
    EXPECT_EQ(a->board(), board);

    // Moves the top piece, b. That leaves a alone on 10, so the cell has no previous piece any
    // more.
    EXPECT_EQ(board->moveShashka(10, 11), b);
    EXPECT_EQ(b->cell(), board->cell(11));
    EXPECT_EQ(b->id(), 11);
    EXPECT_EQ(board->cell(10)->prevShashka(), nullptr);
    EXPECT_EQ(board->moveShashka(12, 13), nullptr) << "an empty source moves nothing";
    EXPECT_FALSE(board->moveShashka(b, 10, 12)) << "the piece is not on 10";
    // Naming the piece moves it from the cell given, and arriving last puts it on top of b.
    EXPECT_TRUE(board->moveShashka(a, 10, 11));
    EXPECT_EQ(board->shashka(11), a);

    // Setting the cell directly also takes the piece off its old cell, so it does not stand on two
    // at once.
    a->setCell(board->cell(20));
    EXPECT_FALSE(board->cell(11)->isShashka(a));
    EXPECT_EQ(board->shashka(20), a);
    EXPECT_EQ(board->delShashka(20), a);
    EXPECT_EQ(a->cell(), nullptr);
    // A piece off the board has id 0, which is also a valid cell number, so cell() is what tells
    // the two apart.
    EXPECT_EQ(a->id(), 0);

    struct Off {
        int32_t cell;
    };
    for (auto [i] : std::initializer_list<Off> {{-1}, {64}, {1000}}) {
        EXPECT_EQ(board->cell(i), nullptr) << i;
        EXPECT_EQ(board->delShashka(i), nullptr) << i;
        // Cell 11 still holds b, so the null comes from the bad destination and not from an empty
        // source.
        EXPECT_EQ(board->moveShashka(11, i), nullptr) << i;
    }
    EXPECT_EQ(board->shashka(11), b) << "moves off the board change nothing";
}

TEST_F(BoardPaths, KeysNotWrittenAsPlainNumbersNameNoCell)
{
    // A piece on 0 is needed to notice a lenient parse that reads "x" as 0; the other keys could
    // likewise be read as 21.
    auto p0 = put(0);
    auto p21 = put(21);
    for (const char* key : {"x", "021", " 21", "21 ", "+21"})
        board->pathAdd(key, 30);
    board->activateShashkas();
    EXPECT_FALSE(p0->active());
    EXPECT_FALSE(p21->active());
    // The library is searched by exact text, so a touch on 21 looks for "21" and finds none of
    // these keys.
    board->stepNextShashka(21);
    EXPECT_TRUE(board->m_path.empty());
    EXPECT_NE(BV::Common::BVCommon::logHistory().find("names no cell"), std::string::npos);
}
