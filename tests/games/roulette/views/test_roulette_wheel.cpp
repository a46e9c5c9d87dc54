// The wheel's replay lands on the server's number: every result with every track ends with the
// ball over that pocket; the offset is counted on the reverse ring; tracks follow the client's
// counter; the history shows the newest rows it has room for, not the one still rolling.
#include "tests/games/roulette/views/BVRouletteViewsFixture.h"

#include "games/roulette/views/BVRouletteSpins.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

using namespace Game::Roulette;
using State = BVVRouletteWheel::StateSpin;

struct RouletteWheel : RouletteViews {
    RouletteWheel() { enterAs(Game::BVAGame::playerType, 1); }
    BVVRouletteWheel& wheel() { return *table->m_wheel; }
    // One spin onto `number`, stepped by hand to its end; false when it never ends.
    bool spinTo(int32_t number)
    {
        wheel().spinStart();
        for (int i = 0; i < 50; ++i)
            wheel().step();
        wheel().betStop(number);
        for (int i = 0; i < 20000; ++i) {
            wheel().step();
            if (wheel().m_state == State::Standby)
                return true;
        }
        return false;
    }
};

TEST_F(RouletteWheel, EveryResultWithEveryTrackEndsInItsPocket)
{
    for (int32_t track = 0; track < Spins::kTracks; ++track)
        for (int32_t number = 0; number <= 36; ++number) {
            // The ball's resting place offset by c pockets is the pocket c further on the ring.
            const int32_t c = Spins::offset(track, number);
            EXPECT_EQ(Spins::restingPocket(track, c), number) << "track " << track << " number " << number;
        }
    // And the wheel itself, played step by step, stops with the ball over the drawn number.
    for (int32_t k = 0; k < Spins::kTracks; ++k)
        for (int32_t number : {0, 17, 32, 26, 5}) {
            ASSERT_TRUE(spinTo(number));
            EXPECT_EQ(wheel().pocketUnderBall(), number) << "track " << wheel().m_spinIndex;
        }
}

TEST_F(RouletteWheel, TheOffsetIsCountedOnTheReverseRing)
{
    // Track 8 rests in 23; 17 stands nine pockets further on the reverse ring.
    EXPECT_EQ(Spins::numbers[8], 23);
    EXPECT_EQ(Spins::offset(8, 17), 9);
    EXPECT_NEAR(360.0f / 37.0f * 9.0f, 87.5676f, 1e-3f);
    // Its own number needs no offset, the one before it a whole turn less one pocket.
    EXPECT_EQ(Spins::offset(8, 23), 0);
    EXPECT_EQ(Spins::offset(8, Spins::placesReverse[static_cast<size_t>(Spins::reverseIndex(23) - 1)]), 36);
    // A number that is no pocket gives none.
    EXPECT_EQ(Spins::reverseIndex(37), -1);
}

TEST_F(RouletteWheel, TracksFollowTheClientsCounterFromEight)
{
    // The counter is this client's: the first spin takes track 8, then 9 ... 17, 0.
    std::vector<int32_t> used;
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(spinTo(17));
        used.push_back(wheel().m_spinIndex);
    }
    EXPECT_EQ(used, (std::vector<int32_t>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0}));
}

TEST_F(RouletteWheel, ASpinCutShortStartsTheNextReplayFromItsBeginning)
{
    wheel().spinStart();
    wheel().betStop(17);
    for (int i = 0; i < 700; ++i)
        wheel().step();
    ASSERT_GT(wheel().m_countSpinning, 0);
    wheel().spinStart();
    EXPECT_EQ(wheel().m_countSpinning, 0);
    wheel().betStop(4);
    for (int i = 0; i < 20000 && wheel().m_state != State::Standby; ++i)
        wheel().step();
    EXPECT_EQ(wheel().pocketUnderBall(), 4);
}

TEST_F(RouletteWheel, AResultThatIsNoPocketStartsNoReplay)
{
    wheel().spinStart();
    wheel().betStop(40);
    EXPECT_EQ(wheel().m_state, State::SpinStart);
}

TEST_F(RouletteWheel, HistoryShowsTheNewestRowsAndHoldsBackTheRollingOne)
{
    auto& ws = *table->m_winSequence;
    ws.m_model = roulette;
    struct Case {
        std::vector<int32_t> history;
        BVMRoulette::BVRouletteState state;
        int32_t rows;
        std::string red, black, zero;
    };
    const std::vector<Case> cases{
        // Newest first: the oldest shown is the top row; 37 is zero.
        {{5, 37, 8}, BVMRoulette::BVRouletteStateBetStart, 9, " \n \n5", "8\n \n ", " \n0\n "},
        {{5, 37, 8}, BVMRoulette::BVRouletteStateBetStop, 9, " \n ", "8\n ", " \n0"},
        {{5}, BVMRoulette::BVRouletteStateBetStop, 9, "", "", ""},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, BVMRoulette::BVRouletteStateBetStart, 9, "9\n \n7\n \n5\n \n3\n \n1",
         " \n8\n \n6\n \n4\n \n2\n ", " \n \n \n \n \n \n \n \n "},
        // Sideways the column has room for three rows: the newest three.
        {{1, 2, 3, 4, 5}, BVMRoulette::BVRouletteStateBetStart, 3, "3\n \n1", " \n2\n ", " \n \n "},
    };
    for (const auto& c : cases) {
        roulette->m_history = c.history;
        roulette->m_state = c.state;
        ws.m_rows = c.rows;
        ws.m_redHistoryText->setText("-");
        ws.m_blackHistoryText->setText("-");
        ws.m_zeroHistoryText->setText("-");
        ws.fillHistory();
        EXPECT_EQ(ws.m_redHistoryText->text(), c.red) << c.history.size();
        EXPECT_EQ(ws.m_blackHistoryText->text(), c.black) << c.history.size();
        EXPECT_EQ(ws.m_zeroHistoryText->text(), c.zero) << c.history.size();
    }
}

} // namespace
} // namespace BV::Test
