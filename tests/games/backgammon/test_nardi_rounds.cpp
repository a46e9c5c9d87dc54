// Backgammon between rounds and on return: colours swapped after a round when the table asks
// for it, the delayed clear that empties board and queues, and the snapshot of a returning
// player mid-move.

#include "tests/games/backgammon/BVNardiFixture.h"

namespace BV::Test::Nardi {
namespace {

// The empty TestBody makes the fixture a concrete class, so a plain TEST can build it as a local
// object with its own configuration, even several times in one test.
struct Table : NardiTest {
    using NardiTest::NardiTest;
    void TestBody() override {}
};

// Everything but swapsides is fixed, so two tables built from this text differ in that option
// alone. My colour starts as 1.
std::string convention(bool swap)
{
    return std::string(R"(<convention bet="10000" places="2" turntime="20" roundtime="60" color="1" maxscore="3" upstake="1" swapsides=")")
        + (swap ? "1" : "0") + R"("/>)";
}

TEST(NardiRounds, SwappingSidesExchangesTheColoursAtTheRoundsEnd)
{
    for (bool swap : {true, false}) {
        // A fresh table for each value keeps colours and the round count of the first pass out of
        // the second.
        Table t(nardiTable(false, convention(swap)));
        ASSERT_TRUE(t.begin());
        ASSERT_TRUE(t.roundBegin(1, R"(white="24:2" black="1:2")"));
        ASSERT_TRUE(t.table->roundEnd() && t.through());
        // The round count moves to 1 with or without the swap; only the colours depend on the
        // option.
        EXPECT_EQ(t.model()->m_partiya, 1);
        // With the swap my colour goes from 1 to 2 and the other seat's from 2 to 1; without it
        // both stay.
        EXPECT_EQ(t.seatOf(kMe)->m_color, swap ? 2 : 1) << swap;
        EXPECT_EQ(t.seatOf(kOther)->m_color, swap ? 1 : 2) << swap;
    }
}

TEST(NardiRounds, TheClearAfterARoundEmptiesBoardAndQueues)
{
    Table t(nardiTable(true));
    ASSERT_TRUE(t.begin());
    ASSERT_TRUE(t.roundBegin(1, R"(white="24:2" black="1:2")"));
    Table::die(true, 1);
    ASSERT_TRUE(t.result(kOther, R"(brick="42")"));
    ASSERT_TRUE(t.offer(kMe, R"(nostep="1")"));
    // The other player's roll of 42 is still waiting at this point. Without a queued turn the
    // later checks for an empty queue would prove nothing.
    EXPECT_EQ(t.model()->turnsWaiting(), 1u);
    ASSERT_TRUE(t.table->roundEnd() && t.through());
    // The clear comes some time after the round's end, so the clock has to run on before the board
    // and the queues are looked at.
    t.run(2000);
    EXPECT_EQ(t.checkers(), "");
    EXPECT_EQ(t.model()->animate(), 0);
    EXPECT_EQ(t.model()->turnsWaiting(), 0u);
    EXPECT_EQ(t.model()->offersWaiting(), 0u);
    // The calls are taken once into a local list, which all three searches below share.
    auto calls = t.view().take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hideDices"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "hideCube"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "roll 42"), calls.end()) << "dropped, never run";
}

struct NardiReturn : NardiTest {
    NardiReturn() : NardiTest(returning()) {}
    // This has to be static: it runs to produce the argument of the base constructor, before any
    // part of the fixture exists.
    static BVPackPeerTable::Config returning()
    {
        auto k = nardiTable(false);
        k.players[kMe] = 2;
        k.replaceState = "round_run";
        k.userChildren[kOther] = R"(<game color="2" score="1" brick="31"/>)";
        k.userChildren[kMe] = R"(<game color="1" scoreraund="2" firstbrick="5"/>)";
        // The bars and trays use wire numbers: white's 25 becomes cell 26 and black's 0 becomes
        // cell 25, while 13 and 6 stay as they are. The first number of the stake pair is the one
        // expected in m_stake.
        k.gameChildren = R"(<board white="25:1,13:4" black="0:2,6:3" stake="4,2"/>)";
        return k;
    }
};

TEST_F(NardiReturn, TheSnapshotRebuildsSeatsBoardAndStake)
{
    ASSERT_TRUE(enter());
    EXPECT_EQ(seatOf(kMe)->m_color, 1);
    EXPECT_EQ(seatOf(kMe)->m_firstDice, 5);
    EXPECT_EQ(seatOf(kOther)->m_color, 2);
    // The other seat's brick "31" is split by digit, 3 into the first die and 1 into the second.
    EXPECT_EQ(seatOf(kOther)->m_dice1, 3);
    EXPECT_EQ(seatOf(kOther)->m_dice2, 1);
    EXPECT_EQ(board().color(), 1);
    // Each entry reads cell, colour, then count, in order of cells: "25:2x2" is two black checkers
    // on cell 25, from the wire's "0:2".
    EXPECT_EQ(checkers(), "6:2x3 13:1x4 25:2x2 26:1x1");
    EXPECT_EQ(model()->m_stake, 4);
}

} // namespace
} // namespace BV::Test::Nardi

namespace BV::Test::Nardi {
namespace {

constexpr const char* kShortStartForSeats = R"(white="24:2" black="1:2")";

struct NardiSeats : NardiTest {
    NardiSeats() : NardiTest(nardiTable(false)) {}
};

TEST_F(NardiSeats, TheRunningClockMarksThePanelSideOfTheSeat)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kShortStartForSeats));
    auto mine = model()->placeByUserId(kMe);
    auto other = model()->placeByUserId(kOther);
    // The two seats have different types, and the loop writes through m_place, so the casts and
    // both pointers are asserted before use.
    auto* myPlace = dynamic_cast<Place::BVMNardiPlaceMy*>(mine.get());
    auto* otherPlace = dynamic_cast<Place::BVMNardiPlace*>(other.get());
    ASSERT_TRUE(myPlace && otherPlace && mine->m_place && other->m_place);
    auto& panel = *model()->m_panel;
    // The cases share one panel and run in order. "UL" is neither of the two marking alignments,
    // and its expected pair is the same as that of the case before it.
    struct Case {
        const char* alignment;
        bool running;
        bool left, right;
    };
    // Another seat marks the left side only from "DL", the right only from "DR".
    for (const auto& c : std::initializer_list<Case>{{"DR", true, false, true}, {"DL", true, true, false},
             {"DR", false, true, false}, {"UL", true, true, false}}) {
        // My clock is held still so that the other seat's clock is the only one that can mark the
        // panel.
        mine->m_place->m_running = false;
        other->m_place->m_running = c.running;
        otherPlace->m_alignment = c.alignment;
        // The flags are set by hand, so the seat has to be told to look at them; nothing is
        // ticking here.
        otherPlace->onTimerUpdate();
        EXPECT_EQ(panel.selectLeft(), c.left) << c.alignment << " " << c.running;
        EXPECT_EQ(panel.selectRight(), c.right) << c.alignment << " " << c.running;
    }
    // My seat marks the left side whatever its alignment.
    myPlace->m_alignment = "DR";
    mine->m_place->m_running = true;
    myPlace->onTimerUpdate();
    EXPECT_TRUE(panel.selectLeft());
    // The other seat's clock is still flagged as running from the last case, yet my stopped clock
    // moves the mark from left to right.
    mine->m_place->m_running = false;
    myPlace->onTimerUpdate();
    EXPECT_FALSE(panel.selectLeft());
    EXPECT_TRUE(panel.selectRight());
}

TEST_F(NardiSeats, OffersAndResultsCarryTheRoundScore)
{
    ASSERT_TRUE(begin());
    ASSERT_TRUE(roundBegin(1, kShortStartForSeats));
    // The score travels in a game element beside the turn, inside the user it belongs to, and has
    // to be read from an offer as well as from a result.
    ASSERT_TRUE(table->push("/turn_offer", "<user id=\"" + std::to_string(kMe) + "\">" + timer()
                    + "<game scoreraund=\"2\"/><turn nostep=\"1\"/></user>")
        && through());
    EXPECT_EQ(model()->placeByUserId(kMe)->m_scoreRound, 2);
    // The message names both users, but only the other one has a game element, so the score of 1
    // must land on that seat.
    ASSERT_TRUE(table->push("/turn_make", "<user id=\"" + std::to_string(kOther) + "\">" + timer()
                    + "<game scoreraund=\"1\"/><turn set=\"\"/></user><user id=\"" + std::to_string(kMe) + "\">"
                    + timer() + "</user>")
        && through());
    EXPECT_EQ(model()->placeByUserId(kOther)->m_scoreRound, 1);
}

} // namespace
} // namespace BV::Test::Nardi
