// A short chess game against the scripted table, one move after another as the server sends
// them: my pawn's double step, the other side's pawn step and my capture en passant, the other
// side's castling on the king's side, my promotion by choice, the other side's promotion, my
// castling on the queen's side, the other side's capture, my promotion by time-out refused by
// the server. After every step the board is the one the moves make.

#include "tests/games/chess/BVShahmatiFixture.h"

namespace BV::Test::Shahmati {
namespace {

struct ShahmatiGame : ShahmatiTest {
    // Plays `from` to `to` on the offer and waits for the record; the record as written.
    std::string myMove(const std::string& offerTurns, int32_t from, int32_t to)
    {
        const size_t before = turns().size();
        if (!offer(kMe, offerTurns))
            return "no offer";
        play(from, to);
        if (!sent(before + 1))
            return "nothing sent";
        return lastTurn();
    }
};

TEST_F(ShahmatiGame, AShortGameFromItsPositionToTheLastMove)
{
    ASSERT_TRUE(begin());
    // White (mine): king 60, rooks 56 and 63, pawns 52, 35, 12 and 9. Black: king 4, rooks 0
    // and 7, pawns 10 and 49.
    ASSERT_TRUE(roundBegin(1, "60,16;56,14;63,14;52,11;35,11;12,11;9,11;4,26;0,24;7,24;10,21;49,21"));

    EXPECT_EQ(myMove(R"(<turn id="1,0,52" end="44,0;36,0"/><turn id="2,0,35" end="27,0"/>)", 52, 36),
              R"(<turn id="1" begin="52" end="36"/>)");
    ASSERT_TRUE(report(kMe, R"(id="1,0,52" end="36,0")"));
    runSteps();

    EXPECT_EQ(myMove(R"(<turn id="2,0,35" end="27,0"/>)", 35, 27), R"(<turn id="2" begin="35" end="27"/>)");
    ASSERT_TRUE(report(kMe, R"(id="2,0,35" end="27,0")"));
    ASSERT_TRUE(report(kOther, R"(id="3,0,10" end="26,0")"));
    runSteps();
    EXPECT_EQ(pieces(), "0:24 4:26 7:24 9:11 12:11 26:21 27:11 36:11 49:21 56:14 60:16 63:14");

    // En passant: my pawn lands on 18, the black pawn beside it on 26 goes.
    EXPECT_EQ(myMove(R"(<turn id="4,0,27" end="19,0;18,1,0,26"/>)", 27, 18), R"(<turn id="4" begin="27" end="18"/>)");
    ASSERT_TRUE(report(kMe, R"(id="4,0,27" end="18,1,0,26")"));
    runSteps();
    EXPECT_EQ(pieces(), "0:24 4:26 7:24 9:11 12:11 18:11 36:11 49:21 56:14 60:16 63:14");

    // Black castles on the king's side: the rook follows the king.
    ASSERT_TRUE(report(kOther, R"(id="5,0,4" end="6,0" castle="7,5")"));
    runSteps();
    EXPECT_EQ(pieces(), "0:24 5:24 6:26 9:11 12:11 18:11 36:11 49:21 56:14 60:16 63:14");

    // My pawn reaches 4: the prompt asks, the knight is chosen, the report makes it a knight.
    ASSERT_TRUE(offer(kMe, R"(<turn id="6,0,12" end="4,0" change="15;14;13;12"/>)"));
    play(12, 4);
    ASSERT_EQ(view().prompts.size(), 1u);
    ASSERT_TRUE(through());
    EXPECT_EQ(turns().size(), 3u) << "nothing goes before the choice";
    view().prompts.back()->choose(2);
    ASSERT_TRUE(sent(4));
    EXPECT_EQ(lastTurn(), R"(<turn id="6" begin="12" end="4" change="12"/>)");
    ASSERT_TRUE(report(kMe, R"(id="6,0,12" end="4,0" change="12")"));
    runSteps();
    EXPECT_EQ(pieces(), "0:24 4:12 5:24 6:26 9:11 18:11 36:11 49:21 56:14 60:16 63:14");

    // The black pawn reaches 57 and becomes a queen.
    ASSERT_TRUE(report(kOther, R"(id="7,0,49" end="57,0" change="25")"));
    runSteps();
    EXPECT_EQ(pieces(), "0:24 4:12 5:24 6:26 9:11 18:11 36:11 56:14 57:25 60:16 63:14");

    // I castle on the queen's side (the king's `left` destination).
    EXPECT_EQ(myMove(R"(<turn id="8,0,60" end="59,0;61,0" left="58,0" right="62,0"/>)", 60, 58),
              R"(<turn id="8" begin="60" end="58"/>)");
    ASSERT_TRUE(report(kMe, R"(id="8,0,60" end="58,0" castle="56,59")"));
    runSteps();
    EXPECT_EQ(pieces(), "0:24 4:12 5:24 6:26 9:11 18:11 36:11 57:25 58:16 59:14 63:14");

    // The black queen takes my rook.
    ASSERT_TRUE(report(kOther, R"(id="9,0,57" end="59,1")"));
    runSteps();
    EXPECT_EQ(pieces(), "0:24 4:12 5:24 6:26 9:11 18:11 36:11 58:16 59:25 63:14");

    // My pawn reaches 1; the prompt times out and sends the queen; the server refuses the
    // move, and the board keeps showing it as made.
    ASSERT_TRUE(offer(kMe, R"(<turn id="10,0,9" end="1,0;0,1" change="15;14;13;12"/>)"));
    table->failNext("/turn_make", 1);
    play(9, 1);
    ASSERT_EQ(view().prompts.size(), 2u);
    view().prompts.back()->onTimer();
    ASSERT_TRUE(sent(6));
    EXPECT_EQ(lastTurn(), R"(<turn id="10" begin="9" end="1" change="15"/>)");
    ASSERT_TRUE(through());
    runSteps();
    EXPECT_EQ(pieces(), "0:24 1:11 4:12 5:24 6:26 18:11 36:11 58:16 59:25 63:14");
}

} // namespace
} // namespace BV::Test::Shahmati
