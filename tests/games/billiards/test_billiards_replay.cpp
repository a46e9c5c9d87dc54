// The replay of a shot's collision timeline: segments per ball, their speeds, the drawing of
// steps a slow frame skipped, sinking, the sounds, the end with spotted colours or a fault's
// layout, and timelines the server should never send.
#include "core/BVRuntime.h"
#include "games/billiards/BVBilliardsReplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test::Billiards {
namespace {

using namespace BV::Game::Billiards;
using State = BVVBallState::State;

// The pool table is twice as wide as it is high, so its middle pockets lie at x = 233.68 / 2 =
// 116.84, the x used in the middle pocket timeline below.
constexpr float kPoolW = 233.68f, kPoolH = 116.84f, kPoolD = 7.5946f;
constexpr float kSnookerW = 356.9f, kSnookerH = 177.8f, kSnookerD = 8.925f;

struct Scope {
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
};

// The scope comes first so that the replay is built inside a current runtime and destroyed before
// that runtime goes. The callbacks capture this, so a Pool must stay where it was built and not be
// copied or moved.
struct Pool {
    Scope scope;
    BVBilliardsReplay replay{16, kPoolW, kPoolH, kPoolD, false};
    std::vector<std::pair<BVBilliardsSound, float>> sounds;
    int ends = 0;
    Pool()
    {
        replay.m_onSound = [this](BVBilliardsSound s, float v) { sounds.emplace_back(s, v); };
        replay.m_onEnd = [this] { ++ends; };
    }
    // Ball ids start at 1 and the lists at 0, hence the subtraction. Neither index is checked, so
    // a test must first know that the event was accepted.
    const BVVBallState& seg(int32_t id, size_t event) { return *replay.m_hitData[static_cast<size_t>(id - 1)][event]; }
};

TEST(BilliardsTimeline, SegmentsOfACollision)
{
    Pool p;
    p.replay.placeBalls("15,9.889,60.911;16,31.236,58.914");
    // Events are separated by semicolons, each a time, an equals sign and then id, x, y for the
    // balls it lists. A segment runs from a ball's place in one event to its place in a later one.
    p.replay.parsingCollision("0.000=16,31.236,58.914;0.033=15,9.889,60.911,16,15.173,55.231");
    ASSERT_EQ(p.replay.m_hitTimes.size(), 2u);
    EXPECT_FLOAT_EQ(p.replay.m_timeHit, 0.033f);
    const auto& cue = p.seg(16, 0);
    EXPECT_EQ(cue.state, State::BallCollision);
    EXPECT_FLOAT_EQ(cue.x0, 31.236f);
    EXPECT_FLOAT_EQ(cue.x1, 15.173f);
    EXPECT_FLOAT_EQ(cue.y1, 55.231f);
    EXPECT_FLOAT_EQ(cue.timeEnd, 0.033f);
    const float D = std::hypot(31.236f - 15.173f, 58.914f - 55.231f);
    // A rolling ball slows by 15 per second, so the start speed is the mean speed plus half the
    // loss. The path is 16.48 long: 16.48 / 0.033 + 7.5 * 0.033 is about 499.6, and the end speed
    // is lower by 15 * 0.033 = 0.495.
    EXPECT_NEAR(cue.v0, D / 0.033f + 0.2475f, 1e-2);
    EXPECT_NEAR(cue.v, cue.v0 - 0.495f, 1e-3);
    // Ball 15 stands until it is hit; every ball not listed keeps standing or stays out.
    EXPECT_EQ(p.seg(15, 0).state, State::StandBy);
    EXPECT_EQ(p.seg(15, 1).state, State::BallCollision);
    EXPECT_EQ(p.seg(1, 0).state, State::None);
    // The addresses are compared on purpose: a ball no event lists shares one segment across the
    // events instead of getting a copy for each.
    EXPECT_EQ(&p.seg(1, 0), &p.seg(1, 1));
}

TEST(BilliardsTimeline, MarkersAndRest)
{
    Pool p;
    // A letter applies to the ball named right after it, as the states below show: a ends in a
    // stop, c is a cushion hit. Balls 8 and 14 carry no letter of their own in the second event.
    p.replay.placeBalls("8,20,60;14,30,90;16,50,50");
    // Listing ball 8 twice: the last counts.
    p.replay.parsingCollision("0.000=16,50.000,50.000,8,20.000,60.000,14,30.000,90.000;"
                              "0.444=8,1.000,1.000,8,21.391,63.961,14,33.191,96.324,a,16,51.000,52.000;"
                              "0.900=c,8,25.000,70.000");
    EXPECT_EQ(p.seg(8, 1).state, State::InMotion); // the event holds a marker
    EXPECT_FLOAT_EQ(p.seg(8, 1).x0, 21.391f);
    EXPECT_EQ(p.seg(14, 1).state, State::InMotion);
    EXPECT_EQ(p.seg(16, 1).state, State::Attenuation);
    EXPECT_EQ(p.seg(16, 2).state, State::StandBy); // at rest after stopping
    EXPECT_FLOAT_EQ(p.seg(16, 2).x0, 51.0f);
    EXPECT_EQ(p.seg(8, 2).state, State::BoardCollision);
    // The segment before the stop decelerates to 0 exactly at its end.
    const auto& before = p.seg(16, 0);
    // Speed has to reach 0 within the given time, so the usual slowing of 15 does not apply and
    // the segment has its own. The way from (50, 50) to (51, 52) is 2.236 long; in 0.444 s that
    // takes a start speed of 2 * 2.236 / 0.444, about 10.1, and a slowing of about 22.7.
    EXPECT_EQ(before.v, 0);
    const float T = before.timeEnd - before.timeStart;
    EXPECT_NEAR(before.v0 * T + before.accelerationWhenStop * T * T / 2, before.distance, 1e-3);
}

// A ball enters the pocket at 0.6 of its speed before it, but at no less than 12, or at 100 if it
// has no run before. In the slow row the run of 14.14 in 1 s ends at 14.14 - 7.5 = 6.64; 0.6 of
// that is 3.98, so 12 is used. An unknown pocket number keeps the event's own position as the
// target.
TEST(BilliardsTimeline, PocketSpeedsAndEnds)
{
    Scope s;
    struct Case {
        const char* name;
        const char* timeline;
        float v0;
        float x1, y1;
    };
    // Ball 3 runs 0 .. 1 s from (100, 50) to (W - 5, 5); its end speed sets the pocket's.
    const Case cases[] = {
        {"first event", "0.000=p,3,100.000,50.000,-3", 100, kPoolW + 8, -8},
        {"slow", "0.000=3,200.000,50.000;1.000=p,3,210.000,40.000,-3", 12, kPoolW + 7, -7},
        {"unknown pocket", "0.000=3,200.000,50.000;1.000=p,3,210.000,40.000,-9", 12, 210, 40},
        {"middle pocket", "0.000=3,100.000,50.000;0.500=p,3,116.840,2.000,-2", 0, kPoolW / 2, 0},
        {"corner 6", "0.000=3,50.000,50.000;0.500=p,3,3.000,113.000,-6", 0, 0, 0},
    };
    for (const auto& c : cases) {
        BVBilliardsReplay r{16, kPoolW, kPoolH, kPoolD, false};
        r.placeBalls("3,100,50;16,10,10");
        r.parsingCollision(c.timeline);
        const auto& list = r.m_hitData[2];
        ASSERT_GE(list.size(), 2u) << c.name;
        // A pocketed ball's list closes with a None segment that hides it, so the pocket segment
        // is the last but one.
        const auto& pocket = *list[list.size() - 2];
        ASSERT_EQ(pocket.state, State::Pocket) << c.name;
        if (c.v0 > 0) {
            EXPECT_NEAR(pocket.v0, c.v0, 1e-3) << c.name;
            EXPECT_NEAR(pocket.x1, c.x1, 1e-3) << c.name;
            EXPECT_NEAR(pocket.y1, c.y1, 1e-3) << c.name;
        }
        // The table's speed rows pick the pocket's offsets.
        const float prevV = list.size() > 2 ? list[list.size() - 3]->v : 0;
        const float speed = 0.6f * prevV;
        if (std::string(c.name) == "middle pocket") {
            EXPECT_NEAR(pocket.v0, std::max(speed, 12.0f), 1e-3);
            // The middle pocket run covers 50.87 in 0.5 s and ends at about 98; 0.6 of that is
            // 58.8, which falls in the middle band, so the target lies 12 beyond the edge.
            EXPECT_NEAR(pocket.y1, speed > 150 ? -14 : speed > 53 ? -12 : -10, 1e-3) << speed;
        }
        if (std::string(c.name) == "corner 6") {
            // Corner pockets use smaller offsets than the middle ones, on both axes. This run ends
            // near 153.5, giving a pocket speed of about 92 and an offset of 8, so the target is
            // (-8, 124.84).
            const float k = speed > 150 ? 10 : speed > 53 ? 8 : 7;
            EXPECT_NEAR(pocket.x1, -k, 1e-3) << speed;
            EXPECT_NEAR(pocket.y1, kPoolH + k, 1e-3) << speed;
        }
        // A ball pocketed at the end hides after it; the replay lasts till then.
        EXPECT_EQ(list.back()->state, State::None) << c.name;
        // The replay's length is not simply the time of the last event: a sinking ball prolongs it
        // to its own end plus 0.03 s.
        EXPECT_NEAR(r.m_timeHit, pocket.timeEnd + 0.03f, 1e-5) << c.name;
        EXPECT_LE(pocket.timeEnd - pocket.timeStart, 1.0f + 1e-6) << c.name;
    }
}

// One row for each speed band. The bands are open below and closed above, so exactly 53 still
// gives 7 and exactly 150 still gives 8.
TEST(BilliardsTimeline, PocketOffsetsFollowTheSpeedBefore)
{
    Scope s;
    struct Case {
        const char* to; // where ball 5 runs in 0.5 s from (50, 50) before the pocket
        float lo, hi;   // the start speed's range
        float k;        // the corner offset
    };
    const Case cases[] = {
        {"150.000", 53, 150, 8},      // about 118
        {"200.000", 150, 1000, 10},   // about 178
        {"70.000", 12, 53, 7},        // about 21
    };
    for (const auto& c : cases) {
        BVBilliardsReplay r{16, kPoolW, kPoolH, kPoolD, false};
        r.placeBalls("5,50,50;16,10,10");
        r.parsingCollision(std::string("0.000=5,50.000,50.000;0.500=p,5,") + c.to + ",50.000,-4");
        const auto& run = *r.m_hitData[4][0];
        // For the first row: 100 units in 0.5 s is a mean of 200, less 7.5 * 0.5 gives an end
        // speed of 196.25, and 0.6 of that is 117.75. All three rows stay above the floor of 12,
        // so the pocket speed checked below is this value itself.
        const float speed = 0.6f * run.v;
        EXPECT_GT(speed, c.lo) << c.to;
        EXPECT_LE(speed, c.hi) << c.to;
        const auto& pocket = *r.m_hitData[4][1];
        EXPECT_NEAR(pocket.v0, speed, 1e-3) << c.to;
        EXPECT_NEAR(pocket.x1, kPoolW + c.k, 1e-3) << c.to;
        EXPECT_NEAR(pocket.y1, kPoolH + c.k, 1e-3) << c.to;
    }
}

TEST(BilliardsReplay, PocketSinksAndVanishes)
{
    Pool p;
    p.replay.placeBalls("5,50,50;16,10,10");
    // Pocketed at the stroke: a start speed of 100 into pocket 1.
    p.replay.parsingCollision("0.000=p,5,50.000,50.000,-1");
    const auto& pocket = p.seg(5, 0);
    ASSERT_EQ(pocket.state, State::Pocket);
    EXPECT_EQ(pocket.v, 0); // drawn linearly
    p.replay.start(10);
    // The pocket segment runs at constant speed, so distance / v0 is its whole duration and this
    // is the moment when 30 percent of the path is covered. Segment times count from the stroke,
    // so the start time of 10 is added for update().
    const double tAt = [&](float f) { return pocket.timeStart + f * pocket.distance / pocket.v0; }(0.3f);
    p.replay.update(10 + tAt);
    EXPECT_EQ(p.replay.m_balls[4].z, 0);
    EXPECT_TRUE(p.replay.m_balls[4].active);
    p.replay.update(10 + pocket.timeStart + 0.8 * pocket.distance / pocket.v0);
    // The ball stays level for the first part of the path and sinks only later: at 80 percent it
    // is 0.125 down, while at 30 percent z was still 0.
    EXPECT_NEAR(p.replay.m_balls[4].z, -0.25f * 0.4f / 0.8f, 1e-3);
    p.replay.update(10 + pocket.timeStart + 1.25 * pocket.distance / pocket.v0);
    // Past the end of the path both flags have to drop: the ball is no longer drawn and no longer
    // counts as in play.
    EXPECT_FALSE(p.replay.m_balls[4].active);
    EXPECT_FALSE(p.replay.m_balls[4].m_isGame);
}

TEST(BilliardsReplay, SkippedStepsAreDrawnWithTheirSounds)
{
    Pool p;
    p.replay.placeBalls("1,100,50;2,150,50;16,30,50");
    p.replay.parsingCollision("0.000=16,30.000,50.000;0.100=c,16,40.000,50.000;0.200=16,60.000,50.000;"
                              "0.300=c,16,70.000,50.000;0.400=c,16,80.000,50.000;0.500=c,16,85.000,50.000;"
                              "0.600=c,16,90.000,50.000;0.700=c,16,95.000,50.000;0.800=a,16,96.000,50.000");
    // start() itself plays the stroke, before any update.
    p.replay.start(0);
    ASSERT_EQ(p.sounds.size(), 1u);
    EXPECT_EQ(p.sounds[0].first, BVBilliardsSound::KeyKick);
    p.replay.update(0.35); // event 3
    EXPECT_EQ(p.replay.m_hitStep, 3);
    p.sounds.clear();
    // From 0.35 to 0.75 the events at 0.4, 0.5, 0.6 and 0.7 go by in a single update. Each has to
    // be stepped through for its sound; going straight to step 7 would play one instead of four.
    p.replay.update(0.75); // jumps to event 7: steps 4 .. 7, each a cushion
    EXPECT_EQ(p.replay.m_hitStep, 7);
    EXPECT_EQ(p.sounds.size(), 4u);
    for (const auto& s : p.sounds)
        EXPECT_EQ(s.first, BVBilliardsSound::BoardKick);
    p.sounds.clear();
    p.replay.update(0.76); // still event 7: no sound
    EXPECT_TRUE(p.sounds.empty());
    EXPECT_TRUE(p.replay.isDrawHit());
    // The last event is at 0.8. With no spotting and no fault layout to show, the same update ends
    // the shot and the whole showing, and calls m_onEnd once.
    p.replay.update(0.81);
    EXPECT_FALSE(p.replay.isDrawHit());
    EXPECT_FALSE(p.replay.isShowing());
    EXPECT_EQ(p.ends, 1);
    EXPECT_NEAR(p.replay.m_balls[15].x, 96, 1e-4);
}

TEST(BilliardsReplay, BallsPassTheTimelinesPositionsAtItsTimes)
{
    Pool p;
    p.replay.placeBalls("1,100,50;16,30,50");
    p.replay.parsingCollision("0.000=16,30.000,50.000;0.400=1,100.000,50.000,16,95.500,50.000;"
                              "1.200=c,1,200.000,60.000;2.000=a,1,180.000,70.000,a,16,97.000,52.000");
    p.replay.start(0);
    struct Check {
        double t;
        int32_t id;
        float x, y;
    };
    // Ordered by time, because the loop below drives one replay forward through all of them.
    const Check checks[] = {{0.4, 16, 95.5f, 50}, {1.2, 1, 200, 60}, {2.0, 1, 180, 70}};
    for (const auto& c : checks) {
        // Just before the event the ball is still on the segment that leads to it, so this checks
        // where that segment ends and not where the next one starts. The cue ball moves at about
        // 161 there, so 0.0001 s is worth about 0.016, inside the tolerance of 0.05.
        p.replay.update(c.t - 1e-4);
        EXPECT_NEAR(p.replay.m_balls[static_cast<size_t>(c.id - 1)].x, c.x, 0.05) << c.t;
        EXPECT_NEAR(p.replay.m_balls[static_cast<size_t>(c.id - 1)].y, c.y, 0.05) << c.t;
    }
}

// The sound depends on how hard the faster ball arrives and on how the cue ball goes on. In the
// first two rows it arrives at 60 / 0.4 - 3 = 147; after that it creeps 1 unit in 0.2 s or runs 25
// units in 0.1 s. In the third it arrives at only 10 - 7.5 = 2.5.
TEST(BilliardsReplay, CollisionSounds)
{
    Scope s;
    struct Case {
        const char* name;
        const char* timeline;
        BVBilliardsSound sound;
        float volume;
    };
    // The cue ball (faster) runs 60 units in 0.4 s into ball 1 and goes on slowly.
    const Case cases[] = {
        {"hit and follow slow", "0.000=16,30.000,50.000;0.400=1,100.000,50.000,16,90.000,50.000;"
                                "0.600=a,16,91.000,50.000,a,1,101.000,50.000",
         BVBilliardsSound::BallBallLob, 1.0f},
        {"hit and follow fast", "0.000=16,30.000,50.000;0.400=1,100.000,50.000,16,90.000,50.000;"
                                "0.500=a,16,115.000,50.000,a,1,101.000,50.000",
         BVBilliardsSound::BallBallSoft, 1.0f},
        // Ball 1 comes first in the table's order but stood still: the cue ball, second, was faster.
        {"soft touch", "0.000=16,80.000,50.000;1.000=1,100.000,50.000,16,90.000,50.000;"
                       "2.000=a,16,91.000,50.000,a,1,101.000,50.000",
         BVBilliardsSound::BallBallSlow, 1.0f},
    };
    for (const auto& c : cases) {
        BVBilliardsReplay r{16, kPoolW, kPoolH, kPoolD, false};
        std::vector<std::pair<BVBilliardsSound, float>> sounds;
        r.m_onSound = [&](BVBilliardsSound snd, float v) { sounds.emplace_back(snd, v); };
        r.placeBalls("1,100,50;16,30,50");
        r.parsingCollision(c.timeline);
        r.start(0);
        // Drops the stroke's sound from start(), so that only the collision's is left to count.
        sounds.clear();
        // Just past the second event, so that one is entered and the third is not.
        r.update(r.m_hitTimes[1] + 0.001);
        ASSERT_EQ(sounds.size(), 1u) << c.name;
        EXPECT_EQ(sounds[0].first, c.sound) << c.name;
        EXPECT_FLOAT_EQ(sounds[0].second, c.volume) << c.name;
    }
}

// After the shot the replay may go on showing something: spotted balls for 1 s or a fault's layout
// for 1.5 s. The layout counts only with reason 1; the row with reason 2 passes one too and still
// ends at once.
TEST(BilliardsReplay, EndsWithSpottingOrTheFaultsLayout)
{
    Scope s;
    struct Case {
        const char* name;
        int32_t reason;
        std::optional<std::string> layout;
        std::optional<std::string> spotting;
        double endAfter;
    };
    const Case cases[] = {
        {"plain", 0, std::nullopt, std::nullopt, 0},
        {"fault layout", 1, std::string("21,100.000,100.000;22,50.000,50.000"), std::nullopt, 1.5},
        {"other fault", 2, std::string("21,100.000,100.000"), std::nullopt, 0},
        {"spotted", 0, std::nullopt, std::string("21,324.000,88.900,20,267.700,88.900"), 1.0},
    };
    for (const auto& c : cases) {
        BVBilliardsReplay r{22, kSnookerW, kSnookerH, kSnookerD, true};
        int ends = 0;
        r.m_onEnd = [&] { ++ends; };
        r.placeBalls("21,300,80;20,250,80;22,40,40");
        // The spotting text is one flat comma list of id, x, y, without the semicolons that part
        // the balls of a layout.
        r.setResult("0.000=22,40.000,40.000;0.500=a,22,60.000,40.000", c.reason, c.layout, c.spotting);
        // Showing begins with the result, before start() has been called.
        EXPECT_TRUE(r.isShowing()) << c.name;
        r.start(100);
        r.update(100.51);
        EXPECT_FALSE(r.isDrawHit()) << c.name;
        if (c.endAfter == 0) {
            // Rows with nothing to show afterwards have ended in the update that finished the
            // shot, so the timed checks below do not apply.
            EXPECT_EQ(ends, 1) << c.name;
            continue;
        }
        EXPECT_EQ(ends, 0) << c.name;
        if (c.spotting) {
            EXPECT_NEAR(r.m_balls[20].x, 324, 1e-3);
            // Spotted balls are moved to their spots first and then blink there, both in step. The
            // times count from the update that ended the shot.
            const std::pair<double, bool> blinks[] = {{0.2, true}, {0.35, false}, {0.55, true}, {0.85, false}};
            for (auto [at, shown] : blinks) {
                r.update(100.51 + at);
                EXPECT_EQ(r.m_balls[20].active, shown) << at;
                EXPECT_EQ(r.m_balls[19].active, shown) << at;
            }
        }
        if (c.reason == 1) {
            EXPECT_NEAR(r.m_balls[20].x, 100, 1e-3);
            EXPECT_FALSE(r.m_balls[19].m_isGame); // not in the fault's layout
        }
        r.update(100.51 + c.endAfter - 0.01);
        EXPECT_EQ(ends, 0) << c.name;
        r.update(100.51 + c.endAfter + 0.01);
        EXPECT_EQ(ends, 1) << c.name;
        // The last blink checked was an off phase, so the end has to switch the balls back on, or
        // a spotted ball would stay hidden.
        EXPECT_TRUE(r.m_balls[20].active) << c.name;
    }
}

TEST(BilliardsReplay, LayoutsWithTheCueBallOffTheTable)
{
    Scope s;
    BVBilliardsReplay pool{16, kPoolW, kPoolH, kPoolD, false};
    // The cue ball is given 1 unit outside the table on both axes (117.84 is the height plus 1).
    // In pool it stays in play but is parked at x = -500; in snooker, below, it stays in play and
    // is only not drawn.
    pool.placeBalls("1,100.000,50.000;16,-1.000,117.840");
    EXPECT_TRUE(pool.m_balls[15].m_isGame);
    EXPECT_FLOAT_EQ(pool.m_balls[15].x, -500);
    BVBilliardsReplay snooker{22, kSnookerW, kSnookerH, kSnookerD, true};
    snooker.placeBalls("1,100.000,50.000;22,-1.000,50.000");
    EXPECT_TRUE(snooker.m_balls[21].m_isGame);
    EXPECT_FALSE(snooker.m_balls[21].active);
    // A fresh layout takes every ball not in it off.
    snooker.placeBalls("22,10.000,10.000;x,1,2;5,1.000");
    EXPECT_FALSE(snooker.m_balls[0].m_isGame);
    EXPECT_TRUE(snooker.m_balls[21].active);
    EXPECT_FALSE(snooker.m_balls[4].m_isGame);
}

// A broken event is left out and the good ones around it stay; events holds how many are accepted.
// Whatever is left, the replay has to reach its end exactly once and keep finite positions.
TEST(BilliardsTimeline, BadTimelinesAreSkippedNotFatal)
{
    Scope s;
    struct Case {
        const char* name;
        std::string timeline;
        size_t events;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"no equals", "0.000;0.100=16,1.000,1.000", 1},
        {"unknown ball", "0.000=16,1.000,1.000;0.100=99,1.000,1.000", 1},
        {"not a number", "0.000=16,1.000,1.000;0.100=16,abc,1.000;0.2=16,nan,1", 1},
        {"missing position", "0.000=16,1.000", 0},
        {"pocket without its number", "0.000=16,1.000,1.000;0.100=p,16,1.000,1.000", 1},
        {"earlier than before", "0.000=16,1.000,1.000;0.500=16,2.000,2.000;0.200=16,3.000,3.000", 2},
        {"only a past time", "-200.000=16,1.000,1.000", 1},
        {"only separators", ";;;", 0},
        // A ball moving at a time far off: its never ended segment must not overflow.
        {"far in the future", "11111111111111111111110.000=16,60.000,80.000", 1},
        {"moving at the last event", "0.000=16,1.000,1.000;3.000=16,2.000,2.000", 2},
        // Squared on the way to a speed, a position far off the table overflows.
        {"far off the table", "0.000=16,1.000,1.000;0.900=c,16,340.000,22222222222222222100.000;2.000=a,16,250.000,85.000", 2},
        {"an instant's step", "0.000=16,1.000,1.000;0.00000000000000000000000000000000001=16,300.000,100.000;1.000=a,16,2.000,2.000", 3},
    };
    for (const auto& c : cases) {
        BVBilliardsReplay r{16, kPoolW, kPoolH, kPoolD, false};
        int ends = 0;
        r.m_onEnd = [&] { ++ends; };
        r.placeBalls("16,1.000,1.000");
        r.parsingCollision(c.timeline);
        EXPECT_EQ(r.m_hitTimes.size(), c.events) << c.name;
        ASSERT_EQ(r.m_hitData.size(), 16u) << c.name;
        // Every ball needs a segment for each accepted event, since the step indexes the lists. A
        // list may be longer, as a pocketed ball gets one more segment to hide it.
        for (const auto& list : r.m_hitData)
            EXPECT_GE(list.size(), c.events) << c.name;
        // Updated from its start on, the replay comes to its end.
        r.start(5);
        // The absolute value covers the row with a negative time. The 1 percent outweighs rounding
        // at the huge time, and the extra second gives rows of length 0 some time to run. For the
        // row ending at 3 s this is 5 + 3.03 + 1 = 9.03.
        const double last = 5 + std::fabs(static_cast<double>(r.m_timeHit)) * 1.01 + 1;
        // Frame 0 updates at the start time itself and frame 40 at last. The loop stops once the
        // end is reported.
        for (int frame = 0; frame <= 40 && ends == 0; ++frame)
            r.update(5 + (last - 5) * frame / 40);
        EXPECT_EQ(ends, 1) << c.name;
        // Checked after the run, because an overflow in a segment's speed or distance would only
        // reach the balls when they are drawn.
        for (const auto& b : r.m_balls)
            EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.z)) << c.name << " ball " << b.id;
    }
    // Too long a text is refused whole.
    BVBilliardsReplay r{16, kPoolW, kPoolH, kPoolD, false};
    // One byte over the limit is enough, whatever the text holds.
    r.parsingCollision(std::string(BVBilliardsReplay::kMaxTimelineBytes + 1, '1'));
    EXPECT_TRUE(r.m_hitTimes.empty());
    std::string many;
    // Five events more than are kept. The text as a whole must stay within kMaxTimelineBytes, or
    // it would be refused like the one above and leave no events.
    for (size_t i = 0; i < BVBilliardsReplay::kMaxEvents + 5; ++i)
        many += std::to_string(i) + ".000=16,1.000,1.000;";
    r.parsingCollision(many);
    // Unlike too long a text, too many events are cut off at the limit and the first ones are
    // kept.
    EXPECT_EQ(r.m_hitTimes.size(), BVBilliardsReplay::kMaxEvents);
}

} // namespace
} // namespace BV::Test::Billiards
