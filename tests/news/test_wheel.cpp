/*
 * Tests the bonus wheel at two levels: the wheel's motion by itself, and the play that drives it
 * from server replies. The motion tests set the winning sector, call spin() and feed frame() with
 * time steps until it returns true. In the play tests an info reply fills the labels, a turn reply
 * names the sector and starts the spin, and the end of the spin is reported to the server.
 * Clockwise turning makes the angle negative.
 */
#include "news/games/BVWheelPlay.h"
#include "news/games/BVVWheel.h"
#include "tests/news/BVBonusFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

using Modules::Bonus::BVWheelPlay;
using Modules::Bonus::BVVWheel;

// Degrees turned counter-clockwise from the start, in [0, 360).
float restCcw(float angle)
{
    // For -2025 the remainder is 225, and 360 - 225 gives 135. A whole number of turns leaves 0
    // and then 360, which the second fmod brings back to 0.
    float r = std::fmod(-angle, 360.0f);
    r = std::fmod(360.0f - r, 360.0f);
    return r;
}

TEST(Wheel, TheWinningSectorComesUnderThePointer)
{
    struct Case {
        int32_t sectors, win;
        float finish, rest;
    };
    // The finish is six turns less the winning sector's offset: sector 3 of 8 gives 2160 - 3 * 45
    // = 2025, and sector 11 of 12 gives 2160 - 11 * 30 = 1830.
    const Case cases[] = {{8, 3, 2025.0f, 135.0f}, {8, 0, 2160.0f, 0.0f}, {6, 1, 2100.0f, 60.0f}, {12, 11, 1830.0f, 330.0f}};
    for (const auto& c : cases) {
        BVVWheel w(c.sectors);
        w.m_win = c.win;
        ASSERT_TRUE(w.spin());
        EXPECT_FLOAT_EQ(w.finish(), c.finish) << c.sectors << "/" << c.win;
        while (!w.frame(1.0f / 60.0f)) {
        }
        EXPECT_FLOAT_EQ(w.angle(), -c.finish) << "clockwise by finish degrees";
        EXPECT_NEAR(restCcw(w.angle()), c.rest, 1e-3) << c.sectors << "/" << c.win;
    }
    BVVWheel six(8);
    six.m_win = 0;
    six.spin();
    while (!six.frame(0.1f)) {
    }
    EXPECT_FLOAT_EQ(six.angle() / 360.0f, -6.0f) << "exactly six turns";
}

TEST(Wheel, ASpinLastsTenSecondsAtAnyFrameRate)
{
    // The steps run from fast displays to long stalls. At 3 seconds a frame the spin ends on the
    // fourth, at 12 seconds, and must still stop exactly at its finish.
    for (float dt : {1.0f / 144.0f, 1.0f / 60.0f, 1.0f / 24.0f, 1.0f / 7.0f, 0.5f, 3.0f}) {
        BVVWheel w(8);
        w.m_win = 5;
        w.spin();
        float elapsed = 0.0f;
        int frames = 0;
        bool ended = false;
        // The frame limit ends the loop if the spin never does, so the test fails instead of
        // hanging.
        while (!ended && frames < 100000) {
            ended = w.frame(dt);
            elapsed += dt;
            ++frames;
        }
        EXPECT_GE(elapsed, 10.0f - 1e-3f) << dt;
        EXPECT_LT(elapsed - dt, 10.0f) << "ends on the first frame past ten seconds, " << dt;
        EXPECT_FLOAT_EQ(w.angle(), -w.finish()) << dt;
    }
}

TEST(Wheel, APressOffAngleZeroOnlyReturnsTheWheel)
{
    BVVWheel w(8);
    w.m_win = 3;
    w.spin();
    // Four of the ten seconds leave the wheel in mid-turn. The next spin() stops it, puts it back
    // to 0 and returns false; the one after that starts a new spin.
    w.frame(4.0f);
    EXPECT_FALSE(w.spin());
    EXPECT_FALSE(w.isSpinning());
    EXPECT_EQ(w.angle(), 0.0f);
    EXPECT_TRUE(w.spin()) << "from angle 0 it spins";
}

struct WheelTest : ::testing::Test {
    std::shared_ptr<BVWheelPlay> start()
    {
        EXPECT_TRUE(client.signIn());
        auto play = std::make_shared<BVWheelPlay>(client.c.m_session, client.offer("wheel"));
        // A change with busy set counts as a request sent, one without as its answer; equal counts
        // mean that nothing is pending.
        play->m_changed = [this](BVWheelPlay::Reply, bool busy) { busy ? ++sent : ++answered; };
        EXPECT_TRUE(play->infoSend());
        EXPECT_TRUE(client.c.pump([&] { return answered == sent; }));
        return play;
    }
    BVBonusClient client;
    int sent = 0, answered = 0;
};

TEST_F(WheelTest, OneSpinToTheServersSectorAndTheEndReport)
{
    auto play = start();
    EXPECT_TRUE(play->rotateEnabled());
    EXPECT_EQ(play->gameId(), "wheel 1");
    EXPECT_EQ(play->labels()[3], "100");
    ASSERT_TRUE(play->rotateWheel());
    // Turning is disabled as soon as the request goes out, before the reply sets the wheel in
    // motion.
    EXPECT_FALSE(play->rotateEnabled());
    ASSERT_TRUE(client.c.pump([&] { return play->wheel().isSpinning(); }));
    const std::string key = client.c.m_session->key();
    EXPECT_EQ(client.bonus.bodies(BVBonusPeer::wheelTurn)[0],
              R"({"key":")" + key + R"(","activity_id":"5","mini_game_id":"wheel 1","data":{}})");
    // 700 frames at 60 a second are about 11.7 seconds, enough for a ten-second spin with some to
    // spare.
    for (int i = 0; i < 700 && !play->done(); ++i)
        play->frame(1.0f / 60.0f);
    EXPECT_TRUE(play->done());
    EXPECT_EQ(play->wonText(), "100");
    // 135 degrees is three sectors of 45, which matches the label at index 3 read above.
    EXPECT_NEAR(restCcw(play->wheel().angle()), 135.0f, 1e-3);
    ASSERT_TRUE(client.c.pump([&] { return client.bonus.bodies(BVBonusPeer::wheelEnd).size() == 1; }));
    EXPECT_EQ(client.bonus.bodies(BVBonusPeer::wheelEnd)[0], client.bonus.bodies(BVBonusPeer::wheelTurn)[0]);
    // Off angle 0 a press only returns the wheel: nothing more is sent.
    EXPECT_FALSE(play->rotateWheel());
    EXPECT_EQ(play->wheel().angle(), 0.0f);
    ASSERT_TRUE(client.c.pump([&] { return client.c.log().find("End Successful") != std::string::npos; }));
    EXPECT_EQ(client.bonus.bodies(BVBonusPeer::wheelTurn).size(), 1u);
}

TEST_F(WheelTest, RepliesThatIndexNoSectorAreFailures)
{
    auto play = start();
    // Refused in turn: more sectors than the wheel has, fewer labels than sectors, a count that is
    // no number, a reply that is no object, and an empty one. The first label staying "10" shows
    // that nothing was taken over.
    const char* infos[] = {R"({"result":"ok","data":{"sectors":9,"wheel":["a","b","c","d","e","f","g","h","i"]}})",
                           R"({"result":"ok","data":{"sectors":"4","wheel":["a","b"]}})",
                           R"({"result":"ok","data":{"sectors":"x","wheel":[]}})", "[]", ""};
    for (const char* i : infos) {
        play->onInfoSend(i);
        EXPECT_EQ(play->labels()[0], "10") << i;
    }
    // The count may come as text. It is 2 here, so the third label "c" is ignored and index 2
    // keeps its old value.
    play->onInfoSend(R"({"result":"ok","mini_game_id":"g","data":{"sectors":"2","wheel":["a","b","c"]}})");
    EXPECT_EQ(play->labels()[1], "b");
    EXPECT_EQ(play->labels()[2], "50") << "only the named sectors change";
    // Positions run from 0 to 7, so 8 and -1 are just outside. The info reply above named two
    // sectors, yet 7 is accepted below: it doesn't narrow this range.
    const char* turns[] = {R"({"result":"ok","data":{"win_position":8}})", R"({"result":"ok","data":{"win_position":-1}})",
                           R"({"result":"ok","data":{}})", R"({"result":"no"})", "oops"};
    for (const char* t : turns) {
        play->onTurnSend(t);
        EXPECT_FALSE(play->wheel().isSpinning()) << t;
    }
    play->onTurnSend(R"({"result":"ok","data":{"win_position":"7"}})");
    EXPECT_TRUE(play->wheel().isSpinning());
    EXPECT_EQ(play->wheel().m_win, 7);
}

} // namespace
} // namespace BV::Test
