// The checkers controller, model and seats against the scripted table: the round begin's
// position and colours, the offers into the path library, my path and its `turn` record, my
// crowning, the relayed moves of the other seat, the seat-order checks, the bad input that is
// left out, the return of a player mid-round and the colours swapped after a round.

#include "tests/games/checkers/BVShashkiFixture.h"

#include "core/BVData.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"

namespace BV::Test::Shashki {
namespace {

// White men on 40 to 47's dark cells below, black men above: enough for the cases.
// A table of its own inside a test (for cases that each need a fresh one).
struct Table : ShashkiTest {
    using ShashkiTest::ShashkiTest;
    // testing::Test leaves TestBody pure virtual, so a fixture built by hand needs this empty
    // body. gtest calls SetUp and TearDown only for tests it runs itself, so each case that makes
    // a Table has to call begin() on its own.
    void TestBody() override {}
};

// Cells are numbered row by row, eight to a row, from 0: 43 is row 5, column 3. The last set names
// no cell and so adds no piece.
const char* kStart = R"(<chip set="41,43,21" color="1"/><chip set="25,34,18" color="2"/><chip set="" color="4"/>)";

TEST_F(ShashkiTest, RoundBeginPlacesThePiecesAndTheColours)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, kStart));
    EXPECT_EQ(seatOf(kMe)->m_color, 2);
    EXPECT_EQ(seatOf(kOther)->m_color, 1);
    EXPECT_EQ(board().color(), 2);
    // The order is by cell, not by the order of the sets in the layout.
    EXPECT_EQ(pieces(), "18:2 21:1 25:2 34:2 41:1 43:1");
    EXPECT_EQ(board().shashka(43)->id(), 43) << "a piece on a cell carries the cell's number";

    // The next round's layout replaces the last one's, even before its delayed clear.
    ASSERT_TRUE(roundBegin(1, R"(<chip set="9" color="8"/>)"));
    EXPECT_EQ(pieces(), "9:8");
    EXPECT_EQ(board().color(), 1);
}

// The adapter hands the table's users over in seat order; a server that sends them otherwise
// reaches the controller as this data does.
Common::BVDataPtr users(const std::string& inner)
{
    auto d = Common::BVData::bvData("data");
    d->fromString("<data>" + inner + "</data>");
    return d;
}

TEST_F(ShashkiTest, RoundBeginInAnotherSeatOrderIsLoggedAndStillTaken)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kStart));
    // Seat 0 belongs to the other user, so both entries stand in the wrong position. Taken by id,
    // this data would give me 2 and the other 1; taken by position, it gives the reverse.
    game->onRoundBegin(nullptr, users("<users><user id=\"" + std::to_string(kMe) + "\"><game color=\"2\"/></user><user id=\"" +
                                      std::to_string(kOther) + "\"><game color=\"1\"/></user></users>"));
    EXPECT_EQ(logCount("invalid place order in context"), 2);
    // Position by position: seat 0 (the other user's) takes the first colour.
    EXPECT_EQ(seatOf(kOther)->m_color, 2);
    EXPECT_EQ(seatOf(kMe)->m_color, 1);
}

TEST_F(ShashkiTest, BadPiecesAreLeftOut)
{
    ASSERT_TRUE(begin());
    // Three entries fail, one log line each: 64 is past the last cell 63, x is no number, and 3 is
    // not a piece colour. A bad cell costs only itself, so 1 and 3 of the same set are still
    // placed.
    ASSERT_TRUE(roundBegin(1, R"(<chip set="1,64,x,3" color="1"/><chip set="5" color="3"/><chip set="7" color="8"/>)"));
    EXPECT_EQ(pieces(), "1:1 3:1 7:8");
    EXPECT_EQ(logCount("placeChips"), 3);
}

TEST_F(ShashkiTest, AnOfferFillsThePathLibraryAndMyPathSendsItsRecord)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kStart));
    const int32_t clears = window->view->clears;
    // In the first step, begin is the path so far, end lists alternative last landings, and del
    // holds one captured cell per jump. So 21 to 30 takes 25, then 30 to 39 or to 48 takes 34.
    ASSERT_TRUE(offer(kMe, R"(<step begin="21,30" end="39,48" del="25,34"/><step begin="41" end="32"/>)"));
    // Both ends share the jump 21 to 30, yet the library holds it once. Each entry is the path
    // walked so far, then the cells that may follow it.
    EXPECT_EQ(library(), "21>30 21,30>39,48 41>32");
    // The key is the whole path including the landing, because the same landing may be reached by
    // different routes with different captures.
    EXPECT_EQ(board().m_dels.at("21,30"), 25);
    EXPECT_EQ(board().m_dels.at("21,30,39"), 34);
    EXPECT_EQ(board().m_dels.at("21,30,48"), 34);
    // A quiet move has no key at all, rather than a key with an empty capture.
    EXPECT_EQ(board().m_dels.count("41,32"), 0u);
    EXPECT_TRUE(board().shashka(21)->active());
    EXPECT_TRUE(board().shashka(41)->active());
    // This piece is mine too, but no offered path starts at 43, so it can't be picked up.
    EXPECT_FALSE(board().shashka(43)->active());
    EXPECT_EQ(window->view->clears, clears + 1) << "my offer clears the last move's marks";

    // These calls stand for touches: first the piece, then each landing. After 30 the library
    // still has 39 and 48 to follow, so nothing is sent; nothing follows 39, so that touch ends
    // the path and sends the turn.
    board().stepNextShashka(21);
    board().stepNextCell(30);
    EXPECT_TRUE(turns().empty()) << "the path goes on";
    board().stepNextCell(39);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn set="21,30,39"/>)");

    // The touches queued my steps: captures first until the board view says otherwise.
    EXPECT_EQ(queue(), (std::vector<std::string>{"del 25", "move 21-30", "del 34", "move 30-39"}));
    // My echo: the offer is forgotten, no step is added.
    const size_t queued = queue().size();
    // The server relays my own move back to me. Its steps were queued by the touches already, so
    // queueing them again would play the move twice.
    ASSERT_TRUE(relay(kMe, R"(set="21,30,39" beat="25,34")"));
    EXPECT_TRUE(board().m_pathesLibrary.empty());
    // The bound is an upper one: steps may leave the queue in the meantime, but none may join it.
    EXPECT_LE(queue().size(), queued);
}

TEST_F(ShashkiTest, AnOfferToTheOtherSeatIsNotLoaded)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kStart));
    ASSERT_TRUE(offer(kOther, R"(<step begin="25" end="32"/>)"));
    EXPECT_TRUE(board().m_pathesLibrary.empty());
    EXPECT_FALSE(board().shashka(25)->active());
}

TEST(ShashkiCrowning, MyManIsCrownedOnItsLastRow)
{
    struct Case {
        int32_t myColor;
        const char* chips;
        int32_t from, to;
        bool crowned;
    };
    // Colour 1 is crowned on row 0 and colour 2 on row 7: cell 3 is in row 0 (3 / 8) and cell 60
    // in row 7 (60 / 8). The other rows are a man reaching the wrong edge and a piece of colour 4,
    // which gets no crown step.
    for (const auto& c : std::initializer_list<Case>{{1, R"(<chip set="10" color="1"/>)", 10, 3, true},
                                                    {2, R"(<chip set="10" color="2"/>)", 10, 3, false},
                                                    {2, R"(<chip set="53" color="2"/>)", 53, 60, true},
                                                    {1, R"(<chip set="10" color="4"/>)", 10, 3, false},
                                                    {1, R"(<chip set="53" color="1"/>)", 53, 60, false}}) {
        Table t;
        ASSERT_TRUE(t.begin());
        ASSERT_TRUE(t.roundBegin(c.myColor, c.chips));
        ASSERT_TRUE(t.offer(kMe, "<step begin=\"" + std::to_string(c.from) + "\" end=\"" + std::to_string(c.to) + "\"/>"));
        t.board().stepNextShashka(c.from);
        t.board().stepNextCell(c.to);
        const std::string move = "move " + std::to_string(c.from) + "-" + std::to_string(c.to);
        // The crown is queued ahead of the move of the same touch.
        const std::vector<std::string> want =
            c.crowned ? std::vector<std::string>{"king " + std::to_string(c.from), move} : std::vector<std::string>{move};
        EXPECT_EQ(t.queue(), want) << c.from << " to " << c.to;
    }
}

TEST_F(ShashkiTest, TheRelayOfTheOtherSeatQueuesItsSteps)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(<chip set="9" color="1"/><chip set="13,22" color="2"/>)"));
    // Captures pair with hops in order: 13 goes with 9 to 18, and the second hop has none left.
    // Unlike my own touches, a relayed move queues each capture after its hop.
    ASSERT_TRUE(relay(kOther, R"(set="9,18,27" beat="13")"));
    EXPECT_EQ(queue(), (std::vector<std::string>{"move 9-18", "del 13", "move 18-27"}));
}

TEST_F(ShashkiTest, TheRelayCrownsOnTheMoversLastRowOnce)
{
    ASSERT_TRUE(begin());
    // The other side plays white: its last row is row 0.
    ASSERT_TRUE(roundBegin(2, R"(<chip set="23" color="1"/>)"));
    // The hop to 5 lands in row 0, so the crown comes there, after that hop's capture and before
    // the piece moves on to 12. The crown step names the piece by its starting cell 23, not by the
    // cell where it is crowned.
    ASSERT_TRUE(relay(kOther, R"(set="23,14,5,12" beat="18,9" damka="")"));
    EXPECT_EQ(queue(), (std::vector<std::string>{"move 23-14", "del 18", "move 14-5", "del 9", "king 23", "move 5-12"}));
}

TEST_F(ShashkiTest, ABlackMoverIsNotCrownedOnRowZero)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(<chip set="12" color="2"/>)"));
    ASSERT_TRUE(relay(kOther, R"(set="12,3" damka="1")"));
    EXPECT_EQ(queue(), std::vector<std::string>{"move 12-3"});
}

TEST_F(ShashkiTest, RelaysThatDoNotReadAreDropped)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(<chip set="9" color="1"/>)"));
    // The first two turns hold an entry that is no cell (70 and a) and are logged. The last two
    // have fewer than two cells, so they make no hop and are dropped without a log line, which is
    // why the count below is 2.
    for (const char* turn : {R"(set="9,70")", R"(set="9,18" beat="a")", R"(set="")", R"(set="9")"})
        ASSERT_TRUE(relay(kOther, turn)) << turn;
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(logCount("not a list of cells"), 2);
    // Another seat order: logged, dropped whole.
    auto mover = tableModel->placeById(1);
    ASSERT_TRUE(mover);
    // The move 9 to 18 would read well by itself, but the users come in the wrong seat order. A
    // round begin in that state is still taken; a turn is not, since its steps could be credited
    // to the wrong side.
    game->onTurnMake(nullptr,
                     users("<user id=\"" + std::to_string(kMe) + "\"/><user id=\"" + std::to_string(kOther) +
                           "\"><turn set=\"9,18\"/></user>"),
                     mover);
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(logCount("invalid place order in turn!"), 1);
    EXPECT_EQ(pieces(), "9:1");
}

TEST(ShashkiCorners, OffersAndRecordsNameBeginAndEnd)
{
    Table t(shashkiTable("ugolki"));
    ASSERT_TRUE(t.begin());
    ASSERT_TRUE(t.roundBegin(1, R"(<chip set="10" color="1"/>)"));
    // In the corners game begin is a single cell and end lists landings in groups split by a
    // semicolon. All three are alternatives from 10, not a path through 12 and 14, so one touch on
    // 28 completes the move.
    ASSERT_TRUE(t.offer(kMe, R"(<step begin="10" end="12,14;28" beat="0"/>)"));
    EXPECT_EQ(t.library(), "10>12,14,28");
    t.board().stepNextShashka(10);
    t.board().stepNextCell(28);
    EXPECT_EQ(t.queue(), std::vector<std::string>{"move 10-28"}) << "the corners game crowns nothing";
    ASSERT_TRUE(t.sent(1));
    // The corners record names only the two ends, where the checkers record lists the whole path
    // in set.
    EXPECT_EQ(t.lastTurn(), R"(<turn begin="10" end="28"/>)");
}

TEST_F(ShashkiTest, TheWatchedMoveClearsTheMarksOnlyForAWatcher)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(<chip set="9" color="1"/>)"));
    const int32_t clears = window->view->clears;
    ASSERT_TRUE(relay(kOther, R"(set="9,18")"));
    EXPECT_EQ(window->view->clears, clears) << "a player's marks go at its next offer";
}

TEST_F(ShashkiTest, SeatsClearTheirColourOnlyOutsideAGame)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, kStart));
    // Clearing the seat mid-round must keep both colour and occupied state, as the running game
    // still depends on them.
    my()->clear();
    EXPECT_EQ(my()->m_color, 2) << "the game runs";
    EXPECT_EQ(my()->m_state, Game::BVMGamePlaceStateOccupy);
}

TEST_F(ShashkiTest, TheClockMarksThePanelsSides)
{
    ASSERT_TRUE(begin());
    auto& panel = *model()->m_panel;
    auto* other = dynamic_cast<BVMShashkiPlace*>(model()->placeByUserId(kOther).get());
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* alignment;
        bool running;
        bool left, right;
    };
    // The rows share one panel and run in order, each starting from the marks the last one left.
    // The XX row expects exactly what DL left behind, so don't reorder them.
    for (const auto& c : std::initializer_list<Case>{{"UR", true, false, false},
                                                    {"DR", true, false, true},
                                                    {"UL", false, true, false},
                                                    {"DL", true, true, false},
                                                    {"XX", true, true, false}}) {
        other->m_alignment = c.alignment;
        other->m_place->m_running = c.running;
        other->onTimerUpdate();
        EXPECT_EQ(panel.selectLeft(), c.left) << c.alignment;
        EXPECT_EQ(panel.selectRight(), c.right) << c.alignment;
    }
    // The left side is marked at this point; stopping my clock moves the mark to the right side.
    my()->m_place->m_running = false;
    my()->onTimerUpdate();
    EXPECT_FALSE(panel.selectLeft());
    EXPECT_TRUE(panel.selectRight());
}

TEST(ShashkiPanel, ColoursStayApartAndOneSideIsMarked)
{
    BVMShashkiPanel p;
    p.setColorLeft(2);
    EXPECT_EQ(p.colorRight(), 1);
    p.setColorRight(2);
    EXPECT_EQ(p.colorLeft(), 1);
    EXPECT_EQ(p.colorRight(), 2);
    // Zero does not fall under the rule for 7 below: the left side stays 1 instead of turning
    // black.
    p.setColorLeft(0);
    EXPECT_EQ(p.colorLeft(), 1);
    p.setColorRight(7);
    EXPECT_EQ(p.colorLeft(), 1) << "any other colour is black";
    EXPECT_EQ(p.colorRight(), 2);
    p.setSelectRight(true);
    EXPECT_FALSE(p.selectLeft());
    p.setSelectLeft(true);
    EXPECT_FALSE(p.selectRight());
    p.clean();
    EXPECT_TRUE(p.selectLeft()) << "the coupling leaves the left side marked";
    EXPECT_FALSE(p.selectRight());
}

// ---- Rounds and the return of a player

TEST(ShashkiRounds, SwappingSidesExchangesTheColoursAtTheRoundsEnd)
{
    for (bool swap : {true, false}) {
        Table t(shashkiTable("shashki", swap));
        ASSERT_TRUE(t.begin());
        ASSERT_TRUE(t.roundBegin(1, kStart));
        // The colours may be read only once the round end has been sent and has gone through.
        ASSERT_TRUE(t.table->roundEnd() && t.through());
        EXPECT_EQ(t.model()->m_partiya, 1);
        EXPECT_EQ(t.seatOf(kMe)->m_color, swap ? 2 : 1) << swap;
        EXPECT_EQ(t.seatOf(kOther)->m_color, swap ? 1 : 2) << swap;
    }
}

struct ShashkiReturn : ShashkiTest {
    ShashkiReturn() : ShashkiTest(returning()) {}
    // Static because it runs to build the base class argument, before any part of this object
    // exists.
    static BVPackPeerTable::Config returning()
    {
        auto k = shashkiTable();
        k.players[kMe] = 2;
        k.replaceState = "round_run";
        k.userChildren[kOther] = R"(<game color="1"/>)";
        k.userChildren[kMe] = R"(<game color="2"/>)";
        // Cell 77 is off the board, so the context drops it just as a round begin would.
        k.gameChildren = R"(<board><chip set="9,11" color="1"/><chip set="50" color="8"/><chip set="77" color="2"/></board>)";
        return k;
    }
};

TEST_F(ShashkiReturn, TheContextRebuildsColoursAndBoard)
{
    // No round begin is sent in this test, so colours and pieces can come only from the context.
    ASSERT_TRUE(enter());
    EXPECT_EQ(seatOf(kMe)->m_color, 2);
    EXPECT_EQ(seatOf(kOther)->m_color, 1);
    EXPECT_EQ(board().color(), 2);
    EXPECT_EQ(pieces(), "9:1 11:1 50:8");

    // A later context (a reconnect) replaces the board.
    auto again = std::make_shared<Context::BVMShashkiContext>();
    again->load(nullptr, Common::BVData::bvDataFromString(
                             R"(<answer><data><users><user places="2"><game color="2"/></user></users>)"
                             R"(<game><board><chip set="9" color="1"/><chip set="30" color="2"/></board></game>)"
                             R"(</data></answer>)"));
    model()->onContext(again);
    // Had the second board been merged into the first, 11 and 50 would still be listed.
    EXPECT_EQ(pieces(), "9:1 30:2");
}

} // namespace
} // namespace BV::Test::Shashki
