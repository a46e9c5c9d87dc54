// The backgammon controller, model and seats against the scripted table: the round begin's
// position and colours, the offers of either game into the board and the queues, my steps and
// their `turn` records, the results and the replays of the opponent's move and of my take-
// backs, and the two queues held by rolling dice and board moves.

#include "tests/games/backgammon/BVNardiFixture.h"

#include "core/BVData.h"
#include "game/board/BVMBoardCell.h"
#include "game/board/BVMShashka.h"

namespace BV::Test::Nardi {
namespace {

struct LongTable : NardiTest {
    LongTable() : NardiTest(nardiTable(true)) {}
    void TestBody() override {}
};
struct ShortTable : NardiTest {
    ShortTable() : NardiTest(nardiTable(false)) {}
    void TestBody() override {}
};

using NardiLong = LongTable;
struct NardiShort : ShortTable {};

const char* kShortStart = R"(white="24:2,13:5" black="1:2,12:5")";

TEST_F(NardiShort, RoundBeginPlacesTheCheckersAndTheColours)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, std::string(kShortStart) + R"( stake="2,4")"));
    EXPECT_EQ(board().cellCount(), 28);
    EXPECT_EQ(seatOf(kMe)->m_color, 2);
    EXPECT_EQ(seatOf(kOther)->m_color, 1);
    EXPECT_EQ(board().color(), 2);
    EXPECT_EQ(model()->m_stake, 2);
    EXPECT_EQ(checkers(), "1:2x2 12:2x5 13:1x5 24:1x2");

    // The next round's position replaces the last one's even before its delayed clear; the
    // bar and black's tray are reached by their wire numbers.
    ASSERT_TRUE(roundBegin(1, R"(white="25:1" black="0:3")"));
    EXPECT_EQ(checkers(), "25:2x3 26:1x1");
    EXPECT_EQ(board().color(), 1);
}

TEST_F(NardiLong, ABadBoardNodeIsLoggedAndLeavesOutOnlyWhatDoesNotRead)
{
    ASSERT_TRUE(begin());
    EXPECT_EQ(board().cellCount(), 26);
    ASSERT_TRUE(roundBegin(1, R"(white="24:15,26:1,3:16,x:1" black="1:15,2:-1")"));
    EXPECT_EQ(checkers(), "1:2x15 24:1x15");
    EXPECT_EQ(logCount("parseBoard"), 4);
    // Without one side's list the node adds nothing.
    ASSERT_TRUE(roundBegin(1, R"(white="5:1")"));
    EXPECT_EQ(checkers(), "");
}

TEST_F(NardiLong, AStepOfferFillsThePathsAndActivatesTheCheckersWhenTheDiceHaveStopped)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(white="13:5,24:2" black="1:2")"));
    // The roll result came first: its dice roll while the step offer arrives.
    ASSERT_TRUE(result(kMe, R"(brick="53")"));
    EXPECT_EQ(view().take(), std::vector<std::string>{"roll 53"});
    EXPECT_EQ(seatOf(kMe)->m_dice1, 5);
    EXPECT_EQ(seatOf(kMe)->m_dice2, 3);
    die(true, 1);
    die(true, 2);
    ASSERT_TRUE(offer(kMe, R"(step="13,9,7;24,20")"));
    EXPECT_EQ(library(), "13>9,7 24>20");
    EXPECT_FALSE(board().shashka(13)->active()) << "not while the dice roll";
    die(false, 1);
    EXPECT_FALSE(board().shashka(13)->active());
    die(false, 2);
    EXPECT_TRUE(board().shashka(13)->active());
    EXPECT_TRUE(board().shashka(24)->active());
    EXPECT_EQ(model()->animate(), 0);

    // My step: its record, then the move on the board, which the long game does not count.
    board().stepNextShashka(13);
    board().stepNextCell(9);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn begin="13" end="9"/>)");
    EXPECT_EQ(queue(), std::vector<std::string>{"13-9"});
    EXPECT_EQ(model()->animate(), 0);
    ASSERT_TRUE(result(kMe, R"(step="1")"));
    EXPECT_TRUE(board().m_pathesLibrary.empty());
    run(400);
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(checkers(), "1:2x2 9:1x1 13:1x4 24:1x2");
}

TEST_F(NardiLong, TheEndOfMyUncountedStepDoesNotTakeARollingDiesCount)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(white="13:5" black="1:2")"));
    ASSERT_TRUE(offer(kMe, R"(step="13,9")"));
    board().stepNextShashka(13);
    board().stepNextCell(9);
    ASSERT_TRUE(sent(1));
    // A die of the next roll starts while my step's move still runs.
    die(true, 1);
    run(400);
    ASSERT_TRUE(queue().empty());
    EXPECT_EQ(model()->animate(), 1) << "the rolling die still holds the queues";
    ASSERT_TRUE(offer(kMe, R"(nostep="1")"));
    EXPECT_TRUE(turns().size() == 1) << "the no-step offer waits for the die";
    die(false, 1);
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn commit="1"/>)") << "no toggle on the view: commit at once";
}

TEST_F(NardiLong, BlackBearsOffToItsTray)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(white="1:1" black="24:1")"));
    ASSERT_TRUE(offer(kMe, R"(step="24,0")"));
    EXPECT_EQ(library(), "24>25");
    board().stepNextShashka(24);
    board().stepNextCell(25);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn begin="24" end="0"/>)");
}

TEST_F(NardiLong, OffersOfTheLongGameThatAreNotItsOwn)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(white="13:5" black="1:2")"));
    // A roll request that carries a stake is a plain one; a doubling question means nothing.
    ASSERT_TRUE(offer(kMe, R"(brick="1" stake="2")"));
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn brick="1"/>)");
    ASSERT_TRUE(offer(kMe, R"(upstake="2")"));
    EXPECT_TRUE(view().take().empty());
    // The opponent's dice, step and no-step offers are not shown.
    ASSERT_TRUE(offer(kOther, R"(brick="1")"));
    ASSERT_TRUE(offer(kOther, R"(step="1,5")"));
    EXPECT_TRUE(board().m_pathesLibrary.empty());
    EXPECT_EQ(turns().size(), 1u);
}

TEST_F(NardiLong, FirstRollOffersAndResultsGoToTheWindowAtOnce)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(white="24:15" black="1:15")"));
    die(true, 1); // a die rolling holds the queues, not the duel
    const auto me = std::to_string(placeIdOf(kMe));
    const auto other = std::to_string(placeIdOf(kOther));
    ASSERT_TRUE(offer(kMe, R"(firstbrick="1")"));
    ASSERT_TRUE(offer(kOther, R"(firstbrick="1")"));
    ASSERT_TRUE(result(kMe, R"(firstbrick="4")"));
    ASSERT_TRUE(result(kOther, R"(firstbrick="4" retry="1")"));
    ASSERT_TRUE(result(kOther, R"(firstbrick="9")"));
    EXPECT_EQ(view().take(), (std::vector<std::string>{"firstOfferMy " + me, "firstOffer " + other,
                                 "firstTurnMy " + me + " 4", "firstTurn " + other + " 4 retry"}));
    EXPECT_EQ(seatOf(kMe)->m_firstDice, 4);
    EXPECT_EQ(logCount("firstbrick \"9\""), 1);
}

TEST_F(NardiLong, TheOpponentsWholeMoveIsReplayedInOrder)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(white="8:2" black="1:2")"));
    ASSERT_TRUE(result(kOther, R"(set="8,5;5,3")"));
    EXPECT_EQ(queue(), (std::vector<std::string>{"8-5", "5-3"}));
    EXPECT_EQ(model()->animate(), 1);
    // An offer to me waits for the replay.
    ASSERT_TRUE(offer(kMe, R"(nostep="1")"));
    EXPECT_TRUE(turns().empty());
    run(2000);
    EXPECT_TRUE(queue().empty());
    EXPECT_EQ(model()->animate(), 0);
    EXPECT_EQ(checkers(), "1:2x2 3:1x1 8:1x1");
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn commit="1"/>)");
}

TEST_F(NardiShort, AHitInTheOpponentsMoveSendsTheBlotToItsBarBeforeTheNextStep)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(white="8:1" black="5:1")"));
    ASSERT_TRUE(result(kOther, R"(set="8,5;5,3" del="5")"));
    EXPECT_EQ(queue(), (std::vector<std::string>{"8-5", "5-27", "5-5", "5-3"}));
    run(3000);
    EXPECT_EQ(checkers(), "3:1x1 27:2x1");
    EXPECT_EQ(model()->animate(), 0);
}

TEST_F(NardiShort, OffersOfTheShortGame)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(white="25:1,13:2" black="18:1,20:2")"));
    const auto me = std::to_string(placeIdOf(kMe));
    ASSERT_TRUE(offer(kMe, R"(step="25,20:0,18:1")"));
    EXPECT_EQ(library(), "26>20,18x");
    ASSERT_TRUE(offer(kMe, R"(brick="1" stake="2")"));
    ASSERT_TRUE(offer(kMe, R"(upstake="4")"));
    EXPECT_EQ(view().take(), (std::vector<std::string>{"doubleOrRoll " + me, "takeOrDrop " + me + " 4"}));
    // A player hears nothing of the opponent's doubling question.
    ASSERT_TRUE(offer(kOther, R"(upstake="4")"));
    EXPECT_TRUE(view().take().empty());
    EXPECT_TRUE(turns().empty());
}

TEST_F(NardiShort, MyEntryFromTheBarHitsAndIsCountedUntilItsMovesEnd)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(white="25:1,13:2" black="18:1,20:2")"));
    ASSERT_TRUE(offer(kMe, R"(step="25,20:0,18:1")"));
    board().stepNextShashka(26);
    board().stepNextCell(18);
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn begin="25" end="18"/>)");
    EXPECT_EQ(queue(), (std::vector<std::string>{"26-18", "18-27", "18-18"}));
    EXPECT_EQ(model()->animate(), 1);
    // The next offer waits for my move.
    ASSERT_TRUE(result(kMe, R"(step="1")"));
    ASSERT_TRUE(offer(kMe, R"(nostep="1")"));
    EXPECT_EQ(turns().size(), 1u);
    run(3000);
    EXPECT_EQ(checkers(), "13:1x2 18:1x1 20:2x2 27:2x1");
    ASSERT_TRUE(sent(2));
    EXPECT_EQ(lastTurn(), R"(<turn commit="1"/>)");
}

TEST_F(NardiShort, MyStepRecordsMapBarAndTrays)
{
    struct Case {
        int32_t color;
        const char* white;
        const char* black;
        const char* step;
        int32_t from, to;
        const char* record;
    };
    for (const auto& c : std::initializer_list<Case>{
             {1, "25:1", "1:1", "25,20:0", 26, 20, R"(<turn begin="25" end="20"/>)"},
             {2, "1:1", "22:1", "22,0:0", 22, 25, R"(<turn begin="22" end="0"/>)"},
             {1, "3:1", "20:1", "3,0:0", 3, 0, R"(<turn begin="3" end="0"/>)"},
             {2, "1:1", "25:1", "25,4:0", 27, 4, R"(<turn begin="25" end="4"/>)"}}) {
        ShortTable t;
        ASSERT_TRUE(t.begin());
        ASSERT_TRUE(t.roundBegin(c.color, std::string("white=\"") + c.white + "\" black=\"" + c.black + "\""));
        ASSERT_TRUE(t.offer(kMe, std::string("step=\"") + c.step + "\""));
        t.board().stepNextShashka(c.from);
        t.board().stepNextCell(c.to);
        ASSERT_TRUE(t.sent(1)) << c.step;
        EXPECT_EQ(t.lastTurn(), c.record) << c.step;
    }
}

TEST_F(NardiShort, ARollbackTakesMyStepsBackWithTheirHits)
{
    ASSERT_TRUE(begin());
    // My two steps have been played: 24 -> 20 hitting, 20 -> 15.
    ASSERT_TRUE(roundBegin(1, R"(white="15:1" black="25:1")"));
    ASSERT_TRUE(offer(kMe, R"(step="15,10:0")"));
    // The take-back's moves, in order, while a die still holds the queue.
    die(true, 1);
    ASSERT_TRUE(result(kMe, R"(rollback="15,20:0;20,24:1")"));
    EXPECT_TRUE(queue().empty());
    die(false, 1);
    EXPECT_EQ(queue(), (std::vector<std::string>{"15-20", "20-24", "27-20"}));
    EXPECT_TRUE(board().m_pathesLibrary.empty());
    run(3000);
    EXPECT_EQ(checkers(), "20:2x1 24:1x1");
    EXPECT_EQ(model()->animate(), 0);
}

TEST_F(NardiShort, ARollbackStopsAtAnItemThatIsNotTwoCells)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(white="15:1,3:1" black="1:1")"));
    ASSERT_TRUE(offer(kMe, R"(step="3,1:1")"));
    ASSERT_TRUE(result(kMe, R"(rollback="15,20:0;20;3,5:0")"));
    EXPECT_EQ(queue(), std::vector<std::string>{"15-20"});
    EXPECT_FALSE(board().m_pathesLibrary.empty()) << "a stopped take-back keeps the offer";
    EXPECT_EQ(logCount("stopped there"), 1);
}

TEST_F(NardiShort, ABackTakesOneStepBackAndBringsTheHitCheckerFirst)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(white="25:1" black="7:1")"));
    die(true, 1);
    ASSERT_TRUE(result(kMe, R"(back="7,9:1")"));
    die(false, 1);
    EXPECT_EQ(queue(), (std::vector<std::string>{"26-7", "7-9"}));
    run(3000);
    EXPECT_EQ(checkers(), "7:1x1 9:2x1");
    // Anything but one step changes nothing.
    ASSERT_TRUE(result(kMe, R"(back="9,7;7,5")"));
    EXPECT_TRUE(queue().empty());
}

TEST_F(NardiShort, DoublingResultsSetTheStake)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kShortStart));
    ASSERT_TRUE(result(kOther, R"(upstake="1" upstakeanswer="1" value="4")"));
    EXPECT_EQ(model()->m_stake, 4);
    EXPECT_EQ(view().take(), std::vector<std::string>{"cube"});
    ASSERT_TRUE(result(kMe, R"(upstake="1" upstakeanswer="0" value="8")"));
    EXPECT_EQ(model()->m_stake, 8);
    EXPECT_TRUE(view().take().empty());
    ASSERT_TRUE(result(kMe, R"(upstake="2")"));
    EXPECT_EQ(model()->m_stake, 8);
}

TEST_F(NardiShort, MyTurnRecords)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kShortStart));
    auto* my = model()->seatMy();
    ASSERT_TRUE(my);
    // Each answers an offer: the adapter sends a record only on my turn.
    view().toggle = false;
    ASSERT_TRUE(offer(kMe, R"(firstbrick="1")"));
    my->turnFirstDice();
    ASSERT_TRUE(sent(1));
    ASSERT_TRUE(offer(kMe, R"(upstake="2")"));
    my->turnDoubledStakes(2);
    ASSERT_TRUE(sent(2));
    ASSERT_TRUE(offer(kMe, R"(nostep="1")"));
    my->turnRollback();
    ASSERT_TRUE(sent(3));
    auto list = turns();
    EXPECT_NE(list[0].find(R"(<turn firstbrick="1"/>)"), std::string::npos);
    EXPECT_NE(list[1].find(R"(<turn upstake="2"/>)"), std::string::npos);
    EXPECT_NE(list[2].find(R"(<turn rollback="1"/>)"), std::string::npos);
}

TEST_F(NardiShort, ANoStepOfferAsksForConfirmationWhenTheToggleIsOff)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kShortStart));
    view().toggle = false;
    ASSERT_TRUE(offer(kMe, R"(nostep="1")"));
    EXPECT_EQ(view().take(), std::vector<std::string>{"confirm " + std::to_string(placeIdOf(kMe))});
    EXPECT_TRUE(turns().empty());
    view().toggle = true;
    ASSERT_TRUE(offer(kMe, R"(nostep="1")"));
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastTurn(), R"(<turn commit="1"/>)");
}

TEST_F(NardiShort, AResultWaitingWithAnOfferRunsFirstAndEachLooksAtTheCounterAgain)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, R"(white="13:2" black="1:2")"));
    view().rollStarts = true;
    die(true, 1);
    // While a die rolls: the roll result and then the step offer arrive.
    ASSERT_TRUE(result(kMe, R"(brick="64")"));
    ASSERT_TRUE(offer(kMe, R"(step="13,7:0")"));
    EXPECT_TRUE(view().take().empty());
    die(false, 1);
    // The roll runs first; its dice start at once and hold the offer until they have stopped.
    EXPECT_EQ(view().take(), std::vector<std::string>{"roll 64"});
    EXPECT_EQ(model()->animate(), 2);
    EXPECT_FALSE(board().shashka(13)->active());
    die(false, 1);
    die(false, 2);
    EXPECT_TRUE(board().shashka(13)->active());
    // Lowered from 0 it stays 0 and runs nothing.
    model()->setAnimate(-1);
    EXPECT_EQ(model()->animate(), 0);
}

TEST_F(NardiShort, AResultThatAnimatesNothingLetsTheNextOnesRun)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(white="8:1" black="1:1")"));
    view().rollStarts = true;
    die(true, 1);
    // A relayed move that queues nothing (its item does not read), then a roll, then an offer.
    ASSERT_TRUE(result(kOther, R"(set="x")"));
    ASSERT_TRUE(result(kOther, R"(brick="21")"));
    ASSERT_TRUE(offer(kMe, R"(nostep="1")"));
    die(false, 1);
    EXPECT_EQ(view().take(), std::vector<std::string>{"roll 21"});
    EXPECT_TRUE(turns().empty()) << "the roll's own dice are awaited";
    EXPECT_EQ(model()->turnsWaiting(), 0u);
    EXPECT_EQ(model()->offersWaiting(), 1u);
}

// Offers and moves wait while the dice roll; a server that keeps sending while they never stop
// fills the wait to its bound, and the rest is logged and left out.
TEST_F(NardiShort, WhatWaitsForTheDiceIsBounded)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(white="8:1" black="1:1")"));
    die(true, 1);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(table->push("/turn_offer", "<user id=\"" + std::to_string(kMe) + "\">" + timer() +
                                                  "<turn nostep=\"1\"/></user>"));
        ASSERT_TRUE(table->push("/turn_make", "<user id=\"" + std::to_string(kOther) + "\">" + timer() +
                                                 "<turn set=\"8,5\"/></user><user id=\"" + std::to_string(kMe) + "\"/>"));
    }
    ASSERT_TRUE(through());
    EXPECT_EQ(model()->offersWaiting(), 64u);
    EXPECT_EQ(model()->turnsWaiting(), 64u);
    EXPECT_GE(logCount("wait for the dice already; left out"), 1);
    EXPECT_TRUE(client.roundTrip(peer));
}

TEST_F(NardiShort, BadDiceAreLoggedAndLeftOut)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kShortStart));
    for (const char* bad : {"70", "5", "x", "0"})
        ASSERT_TRUE(result(kOther, std::string("brick=\"") + bad + "\""));
    EXPECT_TRUE(view().take().empty());
    EXPECT_EQ(seatOf(kOther)->m_dice1, 0);
    EXPECT_EQ(logCount("is not two dice"), 4);
}

// The adapter hands the table's users over in seat order; a server that sends them otherwise
// reaches the controller as this data does.
Common::BVDataPtr usersData(const std::string& inner)
{
    auto d = Common::BVData::bvData("data");
    d->fromString("<data>" + inner + "</data>");
    return d;
}

TEST_F(NardiShort, AResultInAnotherSeatOrderIsDropped)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(2, R"(white="8:1" black="1:1")"));
    die(true, 1);
    auto place = model()->placeByUserId(kOther)->m_place;
    // The mover's element stands at the mover's position, but the other position names me.
    const bool otherFirst = model()->placeAt(0)->id() == place->id();
    const std::string mover = "<user id=\"" + std::to_string(kOther) + "\"><turn set=\"8,5\"/></user>";
    const std::string wrong = "<user id=\"4999\"/>";
    game->onTurnMake(nullptr, usersData(otherFirst ? mover + wrong : wrong + mover), place);
    EXPECT_EQ(model()->turnsWaiting(), 1u) << "the mover's own position matches";
    // The mover's position holds another user: dropped whole.
    const std::string stranger = "<user id=\"4999\"><turn set=\"8,5\"/></user>";
    const std::string me = "<user id=\"" + std::to_string(kMe) + "\"/>";
    game->onTurnMake(nullptr, usersData(otherFirst ? stranger + me : me + stranger), place);
    EXPECT_EQ(model()->turnsWaiting(), 1u);
    EXPECT_EQ(logCount("invalid place order in turn"), 1);
}

TEST_F(NardiShort, SeatDataReadsColourScoresAndDice)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kShortStart));
    auto* other = dynamic_cast<Place::BVMNardiPlace*>(model()->placeByUserId(kOther).get());
    ASSERT_TRUE(other);
    auto data = Common::BVData::bvData("user");
    data->fromString(R"(<user><game color="2" scoreraund="3" score="1" firstbrick="5" brick="66"/></user>)");
    other->parseData(data);
    EXPECT_EQ(other->m_color, 2);
    EXPECT_EQ(other->m_scoreRound, 3);
    EXPECT_EQ(other->m_firstDice, 5);
    EXPECT_EQ(other->m_dice1, 6);
    EXPECT_EQ(other->m_dice2, 6);
    data->fromString(R"(<user><game brick="0"/></user>)");
    other->parseData(data);
    EXPECT_EQ(other->m_color, 0) << "a missing colour reads as none";
    EXPECT_EQ(other->m_dice1, 0);
    EXPECT_EQ(other->m_dice2, 0);
    EXPECT_EQ(other->m_firstDice, 5) << "what is missing stays";
}

TEST(NardiPanel, SidesPlayDifferentColoursAndOneClockRuns)
{
    BVMNardiPanel panel;
    panel.setColorLeft(2);
    EXPECT_EQ(panel.colorRight(), 1);
    panel.setColorRight(2);
    EXPECT_EQ(panel.colorLeft(), 1);
    panel.setColorRight(7);
    EXPECT_EQ(panel.colorLeft(), 1);
    EXPECT_EQ(panel.colorRight(), 2);
    panel.setSelectRight(true);
    EXPECT_FALSE(panel.selectLeft());
    panel.clean();
    EXPECT_TRUE(panel.selectLeft());
    EXPECT_FALSE(panel.selectRight());
}

} // namespace
} // namespace BV::Test::Nardi
