// The chess controller, model and seats against the scripted table: the round begin's
// position and colours, the offers into the path library, my moves and their `turn` records,
// the promotion prompt's choice, the reports of both players' moves, the bad input left out,
// the seat-order checks, the colours swapped after a round, the clears, the panel and the
// return of a player mid-game.

#include "tests/games/chess/BVShahmatiFixture.h"

#include "core/BVData.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"

namespace BV::Test::Shahmati {
namespace {

// A table of its own inside a test, for cases that each need a fresh one.
struct Table : ShahmatiTest {
    using ShahmatiTest::ShahmatiTest;
    // TestBody() is pure virtual in the gtest base, so a fixture created by hand needs this empty
    // body. gtest does not run SetUp() or TearDown() for such an object; its constructor and
    // destructor do the work.
    void TestBody() override {}
};

// The root element holds the user elements together, since a report carries one for each seat,
// side by side.
Common::BVDataPtr users(const std::string& inner)
{
    auto d = Common::BVData::bvData("data");
    d->fromString("<data>" + inner + "</data>");
    return d;
}

std::string uid(int32_t id) { return std::to_string(id); }

TEST_F(ShahmatiTest, RoundBeginPlacesThePositionAndTheColours)
{
    ASSERT_TRUE(begin());
    // The first argument is my own colour. An entry is a cell and a two-digit code, colour then
    // type: 60,16 puts a piece of colour 1 and type 6 on cell 60. Cells run from 0 to 63, eight to
    // a rank, with colour 1 starting at the high end.
    ASSERT_TRUE(roundBegin(1, "4,26;60,16;52,11"));
    // pieces() lists the board by cell number and not in the order of the position text, so
    // expected strings must be sorted by cell.
    EXPECT_EQ(pieces(), "4:26 52:11 60:16");
    EXPECT_EQ(seatOf(kMe)->m_color, 1);
    EXPECT_EQ(seatOf(kOther)->m_color, 2);
    EXPECT_EQ(board().color(), 1);
    EXPECT_EQ(board().shashka(60)->id(), 6) << "a chess piece keeps its type as its id on a cell";
    // The names count from 0 and the piece types from 1, so the queen, type 5, has her name at
    // index 4.
    EXPECT_EQ(model()->m_board->m_figuresNames.at(4), "queen");

    // The next round's position replaces the last one's, even before its delayed clear.
    ASSERT_TRUE(roundBegin(2, "0,24;4,26"));
    EXPECT_EQ(pieces(), "0:24 4:26");
    EXPECT_EQ(board().color(), 2);
}

TEST_F(ShahmatiTest, BadPositionEntriesAreLeftOut)
{
    ASSERT_TRUE(begin());
    // Five of the seven entries fall out: type 7 does not exist, cell 64 is off the board, x is no
    // number, cell 3 is already taken by the time 3,22 comes, and there is no colour 3. The first
    // entry for a cell wins, and a bad entry does not stop those after it.
    ASSERT_TRUE(roundBegin(1, "1,17;64,11;x,11;3,21;3,22;5,31;7,16"));
    EXPECT_EQ(pieces(), "3:21 7:16");
    EXPECT_EQ(logCount("placePosition"), 5);
}

TEST_F(ShahmatiTest, RoundBeginInAnotherSeatOrderIsLoggedAndStillTaken)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "4,26"));
    game->onRoundBegin(nullptr, users("<users><user id=\"" + uid(kMe) + "\"><game color=\"2\"/></user><user id=\"" +
                                      uid(kOther) + "\"><game color=\"1\"/></user></users>"));
    // Both entries name the wrong user for their seat, hence two log lines. The colours are still
    // dealt by position: the first entry's 2 goes to the first seat, kOther, although the entry
    // carries my id.
    EXPECT_EQ(logCount("invalid place order in context"), 2);
    EXPECT_EQ(seatOf(kOther)->m_color, 2) << "position by position";
    EXPECT_EQ(seatOf(kMe)->m_color, 1);
}

TEST_F(ShahmatiTest, AnOfferFillsThePathLibraryWithIdsAndCaptures)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "4,26;60,16;52,11;45,21;35,21;51,11"));
    // The last field of a turn's id is the start cell and the first is the path id. Destinations
    // are separated by semicolons, with a capture flag after the cell and, when the taken piece
    // stands elsewhere, its cell as the fourth field. Castling destinations come in left and
    // right. The step element and the last two turns must add nothing.
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,52" end="44,0;36,0;45,1"/><turn id="8,0,51" end="43,1,0,35"/>)"
                           R"(<turn id="9,0,60" end="59,0" left="58,0" right="62,0"/><step id="1,0,4" end="5,0"/>)"
                           R"(<turn id="2,60" end="61,0"/><turn end="61,0"/>)"));
    // The text after x is the cell where the piece is taken: 45x45 takes on the destination, 43x35
    // beside it. The castling cells 58 and 62 follow the king's ordinary step to 59.
    EXPECT_EQ(library(), "51>43x35 52>44,36,45x45 60>59,58,62");
    // The key is the start and end cell, and destinations of one turn share its id. This is the id
    // that goes back to the server when the move is played.
    EXPECT_EQ(board().m_pathIds.at("52,44"), 7);
    EXPECT_EQ(board().m_pathIds.at("52,36"), 7);
    EXPECT_EQ(board().m_pathIds.at("51,43"), 8);
    EXPECT_EQ(board().m_pathIds.at("60,62"), 9);
    EXPECT_TRUE(board().shashka(52)->active());
    EXPECT_TRUE(board().shashka(60)->active());
    // The piece on 4 was named by a step element, which is not an offer to move, so it stays
    // untouchable.
    EXPECT_FALSE(board().shashka(4)->active());
    EXPECT_EQ(logCount("has fewer than three fields"), 1);
}

TEST_F(ShahmatiTest, AnOfferToTheOtherPlayerIsNotRead)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, "4,26;12,21"));
    // The piece on 12 is mine, so it is the player the offer is addressed to that keeps it out,
    // not the colour of the piece.
    ASSERT_TRUE(offer(kOther, R"(<turn id="1,0,12" end="20,0"/>)"));
    EXPECT_TRUE(board().m_pathesLibrary.empty());
}

TEST_F(ShahmatiTest, MyQuietMoveAndCaptureAreSentAndShownAtOnce)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "4,26;60,16;52,11;45,21"));
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,52" end="44,0;36,0;45,1"/>)"));
    play(52, 45);
    // The taken piece is deleted before the move, because both steps touch cell 45 and the other
    // order would delete the piece that has just arrived.
    EXPECT_EQ(queue(), (std::vector<std::string>{"del 45", "move 52-45"})) << "shown before the server answers";
    EXPECT_FALSE(board().shashka(60)->active()) << "nothing is touchable until the next offer";
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn id="7" begin="52" end="45"/>)");
    runSteps();
    EXPECT_EQ(pieces(), "4:26 45:11 60:16");

    // My report moves nothing more; the offer is forgotten.
    ASSERT_TRUE(report(kMe, R"(id="7,0,52" end="45,1")"));
    EXPECT_TRUE(queue().empty());
    EXPECT_TRUE(board().m_pathesLibrary.empty());
    EXPECT_EQ(pieces(), "4:26 45:11 60:16");
}

TEST_F(ShahmatiTest, EnPassantTakesThePieceBesideTheDestination)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "4,26;60,16;28,11;27,21"));
    // The pawn goes from 28 to the empty cell 19 while the taken pawn stands on 27, so the fourth
    // field is the sole hint of what to remove. The record sent to the server names just the start
    // and the end.
    ASSERT_TRUE(offer(kMe, R"(<turn id="4,0,28" end="20,0;19,1,0,27"/>)"));
    play(28, 19);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn id="4" begin="28" end="19"/>)");
    runSteps();
    EXPECT_EQ(pieces(), "4:26 19:11 60:16");
}

TEST_F(ShahmatiTest, RefusedMoveStaysOnTheBoard)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "4,26;60,16;52,11"));
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,52" end="44,0"/>)"));
    play(52, 44);
    ASSERT_TRUE(sent(1));
    // The steps run before the error arrives, so the pawn already stands on 44. The error answer
    // then takes nothing back.
    runSteps();
    // The server's error answer reaches the controller without data.
    game->onTurnMake(std::make_shared<Common::BVError>(int32_t(1)), nullptr, tableModel->placeById(2));
    EXPECT_EQ(pieces(), "4:26 44:11 60:16");
}

// ---- Promotion

TEST(ShahmatiPromotion, OnlyAPawnOnItsLastRankPromotes)
{
    struct Case {
        int32_t type, color, to;
        bool promotes;
    };
    // The last rank is 0 to 7 for colour 1 and 56 to 63 for colour 2; the pairs 7 and 8, 56 and 55
    // test its edges. Each colour is also tried on the other's last rank, and types 5 and 2 show
    // that reaching the rank is not enough for another piece.
    for (const auto& c : std::initializer_list<Case>{{1, 1, 4, true},   {1, 1, 7, true},  {1, 1, 8, false},
                                                    {1, 2, 56, true},  {1, 2, 55, false}, {1, 2, 63, true},
                                                    {1, 1, 60, false}, {1, 2, 3, false},  {5, 1, 4, false},
                                                    {2, 2, 60, false}})
        EXPECT_EQ(BVMShahmatiBoard::isPromotion(c.type, c.color, c.to), c.promotes)
            << c.type << "/" << c.color << " to " << c.to;
}

TEST_F(ShahmatiTest, APromotionWaitsForTheChoiceAndSendsThePiece)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "60,16;12,11;20,11;1,26"));
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,12" end="4,0" change="15;14;13;12"/><turn id="8,0,20" end="28,0"/>)"));
    play(12, 4);
    ASSERT_EQ(view().prompts.size(), 1u);
    auto prompt = view().prompts.back();
    EXPECT_FALSE(prompt->showsBlack());
    // The prompt carries the path id and both cells, which are the parts of the turn record that
    // must wait for the choice.
    EXPECT_EQ(prompt->m_pathId, 7);
    EXPECT_EQ(prompt->m_from, 12);
    EXPECT_EQ(prompt->m_to, 4);
    EXPECT_GT(prompt->period(), 0.0);
    EXPECT_LE(prompt->period(), 60.0);
    EXPECT_FALSE(my()->m_changes) << "a prompt uses the list up";
    EXPECT_EQ(queue(), std::vector<std::string>{"move 12-4"}) << "the pawn moves while the user chooses";
    ASSERT_TRUE(through());
    EXPECT_TRUE(turns().empty()) << "nothing goes before the choice";

    // The choice is a bare piece type, 2; the colour digit is put in front when the record is
    // made, giving change 12. The first accepted choice closes the prompt, so the time-out and the
    // second choice return false.
    EXPECT_TRUE(prompt->choose(2));
    EXPECT_FALSE(prompt->onTimer()) << "a time-out after the choice sends nothing more";
    EXPECT_FALSE(prompt->choose(5));

    // The report comes before my queued move has run: the promotion still finds my pawn.
    game->onTurnMake(nullptr,
                     users("<user id=\"" + uid(kOther) + "\"/><user id=\"" + uid(kMe) +
                           "\"><turn id=\"7,0,12\" end=\"4,0\" change=\"12\"/></user>"),
                     tableModel->placeById(2));
    // The change is queued behind the waiting move, because cell 4 holds no pawn until that move
    // has run.
    EXPECT_EQ(queue(), (std::vector<std::string>{"move 12-4", "change 4=12"}));
    runSteps();
    EXPECT_EQ(pieces(), "1:26 4:12 20:11 60:16");
    EXPECT_EQ(board().shashka(4)->id(), 2);

    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn id="7" begin="12" end="4" change="12"/>)");
    ASSERT_TRUE(through());
    // The count is still 1, so neither the late time-out nor the second choice added a turn.
    EXPECT_EQ(turns().size(), 1u);
}

TEST_F(ShahmatiTest, AQuietPawnMoveIsSentAtOnce)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "60,16;20,11;1,26"));
    // The offer brings a list of choices, but cell 12 is outside colour 1's last rank, 0 to 7. The
    // destination decides, so the list is ignored and no change attribute is sent.
    ASSERT_TRUE(offer(kMe, R"(<turn id="8,0,20" end="12,0" change="15;14;13;12"/>)"));
    play(20, 12);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn id="8" begin="20" end="12"/>)");
    EXPECT_TRUE(view().prompts.empty());
}

TEST(ShahmatiPromotionBlack, ABlackPlayerSeesBlackPiecesAndSendsBlackCodes)
{
    struct Case {
        int32_t type;
        int32_t code;
    };
    // The prompt takes the same types for either colour, and the colour supplies the tens: type 4
    // is sent as 24 here and would be 14 for colour 1. A case needs its own table because a
    // promotion uses up its round's pawn.
    for (const auto& c : std::initializer_list<Case>{{4, 24}, {5, 25}, {3, 23}, {2, 22}}) {
        Table t;
        ASSERT_TRUE(t.begin());
        ASSERT_TRUE(t.roundBegin(2, "4,26;60,16;49,21"));
        ASSERT_TRUE(t.offer(kMe, R"(<turn id="3,0,49" end="57,0" change="25;24;23;22"/>)"));
        t.play(49, 57);
        ASSERT_EQ(t.view().prompts.size(), 1u);
        auto prompt = t.view().prompts.back();
        EXPECT_TRUE(prompt->showsBlack());
        EXPECT_TRUE(prompt->choose(c.type));
        ASSERT_TRUE(t.sent(1));
        EXPECT_EQ(t.lastTurn(), "<turn id=\"3\" begin=\"49\" end=\"57\" change=\"" + std::to_string(c.code) + "\"/>");
    }
}

TEST_F(ShahmatiTest, ThePromptsTimeOutSendsTheQueen)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "60,16;12,11;1,26"));
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,12" end="4,0" change="15;14;13;12"/>)"));
    play(12, 4);
    ASSERT_EQ(view().prompts.size(), 1u);
    // A refused type leaves the prompt open, which is why the time-out below can still send the
    // queen: colour 1 and type 5, so 15.
    EXPECT_FALSE(view().prompts.back()->choose(6)) << "a pawn never becomes a king";
    EXPECT_FALSE(view().prompts.back()->choose(1));
    EXPECT_TRUE(view().prompts.back()->onTimer());
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn id="7" begin="12" end="4" change="15"/>)");
}

TEST_F(ShahmatiTest, WithNoTimeLeftThePawnBecomesAQueenAtOnce)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "60,16;12,11;1,26"));
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,12" end="4,0" change="15;14;13;12"/>)"));
    // The seat's turn and game times and their current values are all set to 0, so nothing is left
    // to give the prompt a period.
    for (auto* place : {my()->m_place.get()}) {
        place->m_turnTime = 0;
        place->m_gameTime = 0;
        place->setCurrentTurnTime(0);
        place->setCurrentGameTime(0);
    }
    play(12, 4);
    // With no time to choose in, no prompt is opened and the queen's code goes out with the move.
    EXPECT_TRUE(view().prompts.empty());
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn id="7" begin="12" end="4" change="15"/>)");
}

TEST_F(ShahmatiTest, APawnOnTheLastRankWithoutChoicesSendsThePlainMove)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "60,16;12,11;9,11;1,26"));
    // Without a change list there is nothing to choose from, so the move is sent with no change
    // attribute and the case is logged, not held back.
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,12" end="4,0"/>)"));
    play(12, 4);
    EXPECT_TRUE(view().prompts.empty());
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn id="7" begin="12" end="4"/>)");
    EXPECT_EQ(logCount("without promotion choices"), 1);
}

TEST_F(ShahmatiTest, TheChoicesOutliveAnOfferWithoutThemButNotAPrompt)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "60,16;12,11;9,11;1,26"));
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,12" end="4,0" change="15;14;13;12"/>)"));
    ASSERT_TRUE(offer(kMe, R"(<turn id="7,0,12" end="4,0"/>)"));
    // An offer without a list leaves the stored one in place; opening a prompt is what uses it up.
    // The steps below depend on both halves of this rule.
    ASSERT_TRUE(my()->m_changes) << "kept from the earlier offer";
    play(12, 4);
    ASSERT_EQ(view().prompts.size(), 1u);
    view().prompts.back()->choose(5);
    ASSERT_TRUE(sent(1));
    ASSERT_TRUE(report(kMe, R"(id="7,0,12" end="4,0" change="15")"));
    runSteps();

    // The next pawn reaches the last rank on an offer without a list: no prompt this time.
    ASSERT_TRUE(offer(kMe, R"(<turn id="9,0,9" end="2,0"/>)"));
    play(9, 2);
    // The one prompt is still the first pawn's. Its opening used the list up, so the second pawn
    // is sent plainly, and sent(2) counts the turns of both pawns.
    EXPECT_EQ(view().prompts.size(), 1u);
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn id="9" begin="9" end="2"/>)");
}

// ---- Reports of the other player's moves

TEST_F(ShahmatiTest, TheOtherPlayersReportsQueueTheirSteps)
{
    struct Case {
        const char* position;
        const char* turn;
        std::vector<std::string> steps;
        const char* after;
    };
    // The five cases are a capture, a capture beside the destination, castling to either side and
    // a capture with promotion. In the second, both the destination 43 and the cell 35 are
    // cleared, although 43 is empty. Castling queues the king first, then the rook from the first
    // castle cell to the second. A change comes last, when the pawn has arrived.
    for (const auto& c : std::initializer_list<Case>{
             {"28,21;36,11;4,26;60,16", R"(id="3,0,28" end="36,1")", {"del 36", "move 28-36"}, "4:26 36:21 60:16"},
             {"36,21;35,11;4,26;60,16", R"(id="3,0,36" end="43,1,0,35")", {"del 43", "del 35", "move 36-43"},
              "4:26 43:21 60:16"},
             {"4,26;7,24;60,16", R"(id="1,0,4" end="6,0" castle="7,5")", {"move 4-6", "move 7-5"}, "5:24 6:26 60:16"},
             {"4,26;0,24;60,16", R"(id="1,0,4" end="2,0" castle="0,3")", {"move 4-2", "move 0-3"}, "2:26 3:24 60:16"},
             {"49,21;58,14;4,26;60,16", R"(id="5,0,49" end="58,1" change="25")", {"del 58", "move 49-58", "change 58=25"},
              "4:26 58:25 60:16"},
         }) {
        Table t;
        ASSERT_TRUE(t.begin());
        ASSERT_TRUE(t.roundBegin(1, c.position));
        ASSERT_TRUE(t.report(kOther, c.turn));
        EXPECT_EQ(t.queue(), c.steps) << c.turn;
        // A promotion by the other player comes with its piece already chosen, so it must not open
        // a prompt on my side.
        EXPECT_TRUE(t.view().prompts.empty());
        t.runSteps();
        EXPECT_EQ(t.pieces(), c.after) << c.turn;
    }
}

TEST_F(ShahmatiTest, ReportsThatDoNotReadAreDropped)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "28,21;36,11;4,26;60,16"));
    // The faults are an id of two fields, a destination off the board, a piece type 9 and a castle
    // with one cell. The last two hold a readable move from 28 to 36, yet it is not queued either:
    // a report is taken whole or not at all.
    for (const char* turn : {R"(id="3,28" end="36,1")", R"(id="3,0,28" end="70,1")", R"(id="3,0,28" end="36,1" change="29")",
                             R"(id="3,0,28" end="36,1" castle="7")"})
        ASSERT_TRUE(report(kOther, turn)) << turn;
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(logCount("; dropped"), 4);

    // Another seat order: logged, dropped whole.
    game->onTurnMake(nullptr,
                     users("<user id=\"" + uid(kMe) + "\"><turn id=\"3,0,28\" end=\"36,1\"/></user><user id=\"" +
                           uid(kOther) + "\"/>"),
                     tableModel->placeById(1));
    // My entry stands first here while my seat is second. Unlike the round begin, which logs the
    // wrong order and carries on, a turn in the wrong order moves nothing.
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(logCount("invalid place order in turn!"), 1);
    EXPECT_EQ(pieces(), "4:26 28:21 36:11 60:16");
}

// ---- Rounds, clears, seats, the panel

TEST(ShahmatiRounds, SwappingSidesExchangesTheColoursAtTheRoundsEnd)
{
    for (bool swap : {true, false}) {
        Table t(shahmatiTable(swap));
        ASSERT_TRUE(t.begin());
        ASSERT_TRUE(t.roundBegin(1, "4,26;60,16"));
        EXPECT_EQ(t.model()->m_partiya, 0);
        ASSERT_TRUE(t.table->roundEnd() && t.through());
        EXPECT_EQ(t.model()->m_partiya, 1);
        EXPECT_EQ(t.seatOf(kMe)->m_color, swap ? 2 : 1) << swap;
        EXPECT_EQ(t.seatOf(kOther)->m_color, swap ? 1 : 2) << swap;
        // A player leaving sets the count of finished rounds back to 0, so the next opponent
        // starts afresh.
        t.model()->onPlayerLeave(nullptr, nullptr);
        EXPECT_EQ(t.model()->m_partiya, 0);
    }
}

TEST_F(ShahmatiTest, AClearWhileARoundRunsChangesNothing)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, "4,26;60,16"));
    // The view may have been cleared while the round was set up, so the count is compared with its
    // value at this point and not with 0.
    const int32_t clears = view().clears;
    model()->clear();
    EXPECT_EQ(pieces(), "4:26 60:16");
    EXPECT_EQ(view().clears, clears);
    // The seat's own clear is guarded like the model's: during a round it keeps both the colour
    // and the occupied state.
    my()->clear();
    EXPECT_EQ(my()->m_color, 1) << "a seat keeps its colour while the game runs";
    EXPECT_EQ(my()->m_state, Game::BVMGamePlaceStateOccupy);
}

TEST_F(ShahmatiTest, TheClockMarksThePanelsSides)
{
    ASSERT_TRUE(begin());
    auto& panel = *model()->m_panel;
    auto* other = dynamic_cast<BVMShahmatiPlace*>(model()->placeByUserId(kOther).get());
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* alignment;
        bool running;
        bool left, right;
    };
    // The rows share one panel and one seat, so the marks left by a row are the starting point of
    // the next. A stopped clock can move the mark too: after DR has marked the right side, UL with
    // its clock stopped marks the left.
    for (const auto& c : std::initializer_list<Case>{{"UR", true, false, false},
                                                    {"DR", true, false, true},
                                                    {"UL", false, true, false},
                                                    {"DL", true, true, false},
                                                    {"MY", false, true, false}}) {
        other->m_alignment = c.alignment;
        other->m_place->m_running = c.running;
        other->onTimerUpdate();
        EXPECT_EQ(panel.selectLeft(), c.left) << c.alignment;
        EXPECT_EQ(panel.selectRight(), c.right) << c.alignment;
    }
    // The last row left the left side marked, so my stopped clock has to move the mark across, not
    // merely keep it.
    my()->m_place->m_running = false;
    my()->onTimerUpdate();
    EXPECT_FALSE(panel.selectLeft());
    EXPECT_TRUE(panel.selectRight());
}

TEST(ShahmatiPanel, ColoursStayApartAndOneSideIsMarked)
{
    BVMShahmatiPanel p;
    EXPECT_EQ(p.colorLeft(), 0);
    // Setting one side gives the other the remaining colour: left 2 makes right 1, and then right
    // 2 makes left 1. A colour of 0 means not set yet, and passing 0 later changes nothing.
    p.setColorLeft(2);
    EXPECT_EQ(p.colorRight(), 1);
    p.setColorRight(2);
    EXPECT_EQ(p.colorLeft(), 1);
    p.setColorLeft(0);
    EXPECT_EQ(p.colorLeft(), 1);
    // The marks are coupled like the colours, so marking the right side takes the mark off the
    // left.
    p.setSelectRight(true);
    EXPECT_FALSE(p.selectLeft());
    p.clean();
    EXPECT_TRUE(p.selectLeft()) << "the coupling leaves the left side marked";
    EXPECT_FALSE(p.selectRight());
}

// ---- A player returning mid-game, and a watcher

struct ShahmatiReturn : ShahmatiTest {
    // returning() is static because it runs to build the base's argument, before the base exists
    // and before a member function may be called on the object.
    ShahmatiReturn() : ShahmatiTest(returning()) {}
    static BVPackPeerTable::Config returning()
    {
        auto k = shahmatiTable();
        k.players[kMe] = 2;
        k.replaceState = "round_run";
        k.userChildren[kOther] = R"(<game color="1"/>)";
        k.userChildren[kMe] = R"(<game color="2"/>)";
        k.gameChildren = R"(<board set="4,26;60,16;12,21;77,11"/>)";
        return k;
    }
};

TEST_F(ShahmatiReturn, TheContextRebuildsColoursAndBoardAndPlayGoesOn)
{
    ASSERT_TRUE(enter());
    EXPECT_EQ(seatOf(kMe)->m_color, 2);
    EXPECT_EQ(seatOf(kOther)->m_color, 1);
    // The board takes its side from my colour in the context, as it does from a round begin.
    EXPECT_EQ(board().color(), 2);
    EXPECT_EQ(pieces(), "4:26 12:21 60:16");
    EXPECT_EQ(logCount("placePosition"), 1) << "the entry off the board";

    // A later context (a reconnect) replaces the board.
    auto again = std::make_shared<Context::BVMShahmatiContext>();
    again->load(nullptr, Common::BVData::bvDataFromString(
                             R"(<answer><data><users><user places="2"><game color="2"/></user></users>)"
                             R"(<game><board set="4,26;60,16;12,21;30,15"/></game></data></answer>)"));
    // The new position has the three old pieces and one more. They are replaced, not added, so a
    // repeated context leaves neither doubles nor remains.
    model()->onContext(again);
    EXPECT_EQ(pieces(), "4:26 12:21 30:15 60:16");

    // Offers work on the rebuilt board as on a dealt one. For colour 2 the cell numbers rise, so
    // the pawn's double step goes from 12 to 28.
    ASSERT_TRUE(offer(kMe, R"(<turn id="2,0,12" end="20,0;28,0"/>)"));
    play(12, 28);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn id="2" begin="12" end="28"/>)");
}

struct ShahmatiWatch : ShahmatiTest {
    ShahmatiWatch() : ShahmatiTest(watching()) {}
    static BVPackPeerTable::Config watching()
    {
        auto k = shahmatiTable();
        k.players = {{kOther, 1}, {kOther + 1, 2}};
        k.watchers = {kMe};
        k.replaceState = "round_run";
        k.userChildren[kOther] = R"(<game color="2"/>)";
        k.userChildren[kOther + 1] = R"(<game color="1"/>)";
        k.gameChildren = R"(<board set="4,26;60,16;52,11;12,21"/>)";
        return k;
    }
};

TEST_F(ShahmatiWatch, AWatcherReplaysBothPlayersMoves)
{
    ASSERT_TRUE(enter());
    EXPECT_EQ(board().color(), 1) << "a watcher sees white at the bottom";
    // A watcher has no seat of his own, so my() is null and code that runs for watchers has to
    // check it.
    EXPECT_EQ(my(), nullptr);
    // The list at the end names the users in seat order, since the seats here are not the usual
    // two and a report in another order is dropped.
    ASSERT_TRUE(report(kOther + 1, R"(id="1,0,52" end="36,0")", {kOther, kOther + 1}));
    ASSERT_TRUE(report(kOther, R"(id="1,0,12" end="28,0")", {kOther, kOther + 1}));
    // Both moves are queued from their reports. A player's own move is queued when he plays it and
    // his report adds nothing, but a watcher has no other source.
    EXPECT_EQ(queue(), (std::vector<std::string>{"move 52-36", "move 12-28"}));
    runSteps();
    EXPECT_EQ(pieces(), "4:26 28:21 36:11 60:16");
}

} // namespace
} // namespace BV::Test::Shahmati
