// The reel motion on fixed frames: the start and stop stagger, filling from the result column,
// braking with its floor, the rest on the result, long frames, drawn pictures and the
// lines-all tint.
#include "game/slots/kit/BVSlotReelMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test::SlotModel {
namespace {

using Game::Slots::BVSlotReelMotion;
using State = BVSlotReelMotion::State;
using Kind = BVSlotReelMotion::Picture::Kind;

// Owns a row of reels and steps them together on made-up frame times, so a test has full control
// of game time. The machine callbacks capture this object, so it has to stay at the address where
// it was constructed.
struct Reels {
    std::vector<std::string> warnings;
    // The symbol the machine's draw returns. The callback reads it at call time, so a test can
    // change it after the reels exist.
    int32_t drawn = 7;
    std::vector<std::unique_ptr<BVSlotReelMotion>> reels;

    // Numbers the reels from 1 and gives them all the same settings and start column. Rows at 100,
    // 0 and -100 set the pitch of 100 units that the position checks below count on.
    explicit Reels(int32_t count, BVSlotReelMotion::Settings s = {}, std::vector<int32_t> column = {})
    {
        BVSlotReelMotion::Machine m;
        m.draw = [this] { return drawn; };
        m.expandingSymbol = [] { return 0; };
        // Ids outside 1 to 9, such as the 0 and 42 used further down, have no picture and make the
        // reel fall back on draw.
        m.hasPicture = [](int32_t id) { return id >= 1 && id <= 9; };
        m.warn = [this](const std::string& w) { warnings.push_back(w); };
        for (int32_t k = 1; k <= count; ++k) {
            reels.push_back(std::make_unique<BVSlotReelMotion>(k, s, m));
            reels.back()->create({100.0f, 0.0f, -100.0f}, 0.0f, column);
        }
    }
    // Takes the reel number counted from 1, as the reel's constructor does. A 0 would wrap to a
    // huge index.
    BVSlotReelMotion& operator[](int32_t k) { return *reels[static_cast<size_t>(k - 1)]; }
    // Frames of `dt` until every reel rests or `limit` seconds; the game time each reel first
    // entered `watch` and came to rest.
    struct Times {
        // A value of -1 marks a reel that did not get there in time, so tests check for at least 0
        // before trusting a time.
        std::vector<float> entered, rested;
    };
    // Calls `each` after all reels have stepped and before the exit check, so it also sees the
    // frame in which the last reel rests. With no stop request no reel rests, and the call just
    // lets `limit` seconds of game time pass.
    Times run(float dt, State watch, float limit = 10.0f, const std::function<void(float)>& each = {})
    {
        Times t{std::vector<float>(reels.size(), -1.0f), std::vector<float>(reels.size(), -1.0f)};
        float now = 0.0f;
        while (now < limit) {
            now += dt;
            bool all = true;
            for (size_t i = 0; i < reels.size(); ++i) {
                if (reels[i]->step(dt))
                    t.rested[i] = now;
                if (reels[i]->state() == watch && t.entered[i] < 0)
                    t.entered[i] = now;
                all = all && t.rested[i] >= 0;
            }
            if (each)
                each(now);
            if (all)
                break;
        }
        return t;
    }
    // Hands over the result before the stop request, since filling takes its rows from that
    // column. It returns with the reels still moving, and the caller runs them to rest.
    void spin(const std::vector<int32_t>& column, bool quick)
    {
        for (auto& r : reels) {
            r->spinStart({}, true);
            r->result(column);
        }
        // Spin a while, then the stop request comes.
        run(1.0f / 60, State::None, 0.5f);
        for (auto& r : reels)
            r->stopping(quick);
    }
};

TEST(SlotReelMotion, TheFillingStaggerIsHalvedByAQuickStop)
{
    // `reel5` is the delay of reel 5 behind reel 1, which is four gaps: 4 * 0.15 = 0.6 s for a
    // quick stop and 4 * 0.3 = 1.2 s otherwise.
    struct Case {
        bool quick;
        float reel5;
    } cases[] = {{true, 0.6f}, {false, 1.2f}};
    for (const auto& c : cases) {
        Reels r(5);
        r.spin({1, 2, 3}, c.quick);
        const auto t = r.run(0.005f, State::Filling);
        ASSERT_GE(t.entered[0], 0.0f);
        EXPECT_LE(t.entered[0], 0.01f) << "reel 1 fills without delay";
        // States are seen at frame ends, so each entry time is late by up to one 0.005 s step. The
        // tolerance is a little over two steps.
        EXPECT_NEAR(t.entered[4] - t.entered[0], c.reel5, 0.011f) << c.quick;
        for (int k = 1; k <= 5; ++k)
            EXPECT_GE(t.rested[static_cast<size_t>(k - 1)], 0.0f) << "reel " << k << " rests";
    }
}

TEST(SlotReelMotion, ASpinRestsOnTheResultTopRowFirstAndHidesTheSpares)
{
    Reels r(1);
    r.spin({4, 8, 2}, true);
    int rests = 0;
    float minSpeed = 1e9f;
    // The speed is sampled after each frame and only while braking, because the speeds of the
    // other states would say nothing about the floor.
    r.run(1.0f / 60, State::None, 10.0f, [&](float) {
        if (r[1].state() == State::Damping)
            minSpeed = std::min(minSpeed, r[1].speedCurrent());
    });
    EXPECT_EQ(r[1].state(), State::None);
    const auto& im = r[1].images();
    // Three window rows plus two spares make up the strip.
    ASSERT_EQ(im.size(), 5u);
    const int32_t want[] = {4, 8, 2};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(im[i].y, 100.0f - 100.0f * static_cast<float>(i));
        EXPECT_EQ(im[i].over, (BVSlotReelMotion::Picture{Kind::Normal, want[i]})) << i;
        EXPECT_EQ(im[i].base, (BVSlotReelMotion::Picture{Kind::Normal, want[i]})) << i;
        EXPECT_TRUE(im[i].active);
    }
    EXPECT_FALSE(im[3].active);
    EXPECT_FALSE(im[4].active);
    // The spares wait above the window, whose top row is at 100: image 4 one pitch up at 200 and
    // image 3 two pitches up at 300.
    EXPECT_FLOAT_EQ(im[3].y, 300.0f);
    EXPECT_FLOAT_EQ(im[4].y, 200.0f);
    // A third of 1800 is 600, so no sampled braking speed may be lower.
    EXPECT_GE(minSpeed, 600.0f) << "the default floor is a third of the speed";
    // Two pitches are 200 units, so braking has to end within less than two rows of travel.
    EXPECT_LT(r[1].dampingLength(), 2 * r[1].betweenY());
    (void)rests;

    // After every reel stopped, the rows take their small pictures 0.04 s later.
    r[1].spinStop(true);
    // The two steps straddle the 0.04 s delay: 0.03 s is too early for the change and 0.05 s in
    // total is past it. Neither lands on the limit itself, where float rounding would decide.
    r[1].step(0.03f);
    EXPECT_EQ(r[1].images()[0].base.kind, Kind::Normal);
    r[1].step(0.02f);
    EXPECT_EQ(r[1].images()[0].base, (BVSlotReelMotion::Picture{Kind::Small, 4}));
}

TEST(SlotReelMotion, TheBrakingFloorIs300BelowASpeedOf900)
{
    BVSlotReelMotion::Settings s;
    // A third of 600 would be 200, so reading exactly 300 proves that the fixed floor has taken
    // over. The two rules meet at 900, where a third is 300 as well.
    s.speed = 600.0f;
    Reels r(1, s);
    r.spin({1, 2, 3}, true);
    float minSpeed = 1e9f;
    r.run(1.0f / 60, State::None, 20.0f, [&](float) {
        if (r[1].state() == State::Damping)
            minSpeed = std::min(minSpeed, r[1].speedCurrent());
    });
    EXPECT_EQ(r[1].state(), State::None);
    EXPECT_FLOAT_EQ(minSpeed, 300.0f) << "not a third of 600";
}

TEST(SlotReelMotion, ALongFramePlacesSeveralRowsAndWarnsOfWrapsAfterTheLast)
{
    Reels r(1);
    r.spin({5, 6, 9}, true);
    // Drops the warnings of creation and of the spin so far, so that the check below sees those of
    // the long step alone.
    r.warnings.clear();
    // 0.35 s at 1800 units/s moves 630 units: more than the whole strip of five 100-unit rows.
    r[1].step(0.35f);
    // The list holds the rows still to be placed, so empty means the whole column went in.
    EXPECT_TRUE(r[1].reelStop().empty()) << "all three rows placed in one frame";
    EXPECT_EQ(r[1].state(), State::Damping);
    bool warned = false;
    // Calling rfind with position 0 is a starts-with test. The slot number after the prefix is
    // left open, since it depends on where the strip stood.
    for (const auto& w : r.warnings)
        warned = warned || w.rfind("!!!!!!!!!!!!!!!!!!!!! filling m_reelStop.Count=0 id=1 slot i=", 0) == 0;
    EXPECT_TRUE(warned);
    r.run(1.0f / 60, State::None);
    EXPECT_EQ(r[1].state(), State::None);
}

// What an image shows: its override, else its base picture.
BVSlotReelMotion::Picture shownOf(const BVSlotReelMotion::Image& im)
{
    return im.over ? im.over : im.base;
}

// Late and uneven frames: however far a frame moves the strip, five reels (plain and corner
// profile) rest on the dealt columns, spin after spin.
TEST(SlotReelMotion, EveryFramePatternRestsOnTheDealtColumns)
{
    // At 1800 units/s a 60 ms step covers 108 units, just over one row, and a 250 ms step 450
    // units, four and a half rows of the five-row strip. A step of 3000 ms amounts to 5400 units,
    // or 54 rows.
    struct Case {
        const char* what;
        std::vector<float> ms;   // frame steps, repeated
        float hugeAtStop = 0.0f; // one step this long right after the stop request (ms)
    } cases[] = {
        {"regular 16 ms", {16}},
        {"60 ms", {60}},
        {"long 250 ms", {250}},
        {"uneven", {5, 90, 16, 180, 33, 7, 250, 41, 120, 3}},
        {"one huge step at the stop", {16}, 3000},
        {"one huge step and then long ones", {250, 70}, 1500},
    };
    // Indexed by spin and then by reel. The columns differ between reels and spins, so a row taken
    // from a neighbour or left over from the spin before would show up.
    const std::vector<std::vector<int32_t>> spins[] = {
        {{4, 5, 6}, {3, 2, 1}, {9, 8, 7}, {1, 5, 9}, {6, 6, 2}},
        {{2, 9, 4}, {8, 1, 3}, {5, 5, 6}, {7, 3, 8}, {1, 4, 2}},
    };
    for (const auto& c : cases)
        for (bool corners : {false, true}) {
            Reels r(5);
            // The rule answers false for each row, so the corner profile runs without stretched
            // rows and has to rest exactly like the plain one.
            if (corners)
                for (auto& reel : r.reels)
                    reel->setCorners({[](int32_t) { return false; }});
            // The counter runs on across both spins, so an uneven list meets the stop at different
            // places. In the first spin seven steps pass (581 ms) before the stop request, which
            // then starts on the 41 ms step.
            size_t frame = 0;
            auto next = [&] { return c.ms[frame++ % c.ms.size()] / 1000.0f; };
            std::vector<int32_t> previous[5];
            for (const auto& columns : spins) {
                for (size_t k = 0; k < 5; ++k) {
                    // The first spin starts from an empty column and the second from the column
                    // the reel last rested on.
                    r.reels[k]->spinStart(previous[k], true);
                    r.reels[k]->result(columns[k]);
                }
                for (float t = 0.0f; t < 0.5f;) {
                    const float dt = next();
                    t += dt;
                    for (auto& reel : r.reels)
                        reel->step(dt);
                }
                for (auto& reel : r.reels)
                    reel->stopping(true);
                std::vector<bool> rested(5, false);
                float t = 0.0f;
                // Reels that already rest are stepped on with the others, so the checks below also
                // prove that later frames do not disturb them. The limit of 30 s turns a reel that
                // never rests into a failure instead of an endless loop.
                for (bool first = true; t < 30.0f && std::count(rested.begin(), rested.end(), true) < 5; first = false) {
                    // The huge step replaces a listed one just once and does not advance the list.
                    const float dt = first && c.hugeAtStop > 0.0f ? c.hugeAtStop / 1000.0f : next();
                    t += dt;
                    for (size_t k = 0; k < 5; ++k)
                        if (r.reels[k]->step(dt))
                            rested[k] = true;
                }
                for (size_t k = 0; k < 5; ++k) {
                    const auto& reel = *r.reels[k];
                    // `columns` refers into the `spins` array, so the pointer difference is the
                    // index of the spin.
                    const std::string at = std::string(c.what) + (corners ? ", corner reel " : ", reel ") +
                                           std::to_string(k + 1) + ", spin " + std::to_string(&columns - spins + 1);
                    ASSERT_TRUE(rested[k]) << at << " never came to rest";
                    ASSERT_EQ(reel.state(), State::None) << at;
                    std::vector<int32_t> shown;
                    for (size_t i = 0; i < 3; ++i) {
                        const auto p = shownOf(reel.images()[i]);
                        // A picture of another kind becomes -1, so a small picture of the right
                        // symbol fails too.
                        shown.push_back(p.kind == Kind::Normal ? p.symbol : -1);
                        EXPECT_FLOAT_EQ(reel.images()[i].y, 100.0f - 100.0f * static_cast<float>(i)) << at;
                        EXPECT_TRUE(reel.images()[i].active) << at;
                    }
                    EXPECT_EQ(shown, columns[k]) << at;
                    EXPECT_FALSE(reel.images()[3].active) << at;
                    EXPECT_FALSE(reel.images()[4].active) << at;
                    previous[k] = columns[k];
                }
                // The next spinStart follows with no frame between, so the second spin begins
                // before the small pictures are due.
                for (auto& reel : r.reels)
                    reel->spinStop(true);
            }
        }
}

TEST(SlotReelMotion, EntriesZeroAndIdsWithoutPicturesAreDrawnFromTheStrip)
{
    Reels r(1, {}, {0, 3, 42});
    const auto& im = r[1].images();
    EXPECT_EQ(im[0].base, (BVSlotReelMotion::Picture{Kind::Normal, 7})) << "entry 0: drawn";
    EXPECT_EQ(im[1].base, (BVSlotReelMotion::Picture{Kind::Normal, 3}));
    EXPECT_EQ(im[2].base, (BVSlotReelMotion::Picture{Kind::Normal, 7})) << "42 has no picture";
    // The first warning is about 42 and not about entry 0, which is an ordinary request for a
    // draw.
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_NE(r.warnings[0].find("symbol 42"), std::string::npos) << r.warnings[0];
    // A draw that itself names no picture leaves the image without one, never an index past its table.
    r.drawn = 0;
    // The id -1 has no picture, so the reel draws, and the drawn 0 has none either. The result is
    // an empty picture, which converts to false.
    EXPECT_FALSE(r[1].spriteCreate(-1));
}

TEST(SlotReelMotion, TheLinesAllTintCountsTheWaysOfThreeRows)
{
    using Tint = BVSlotReelMotion::Tint;
    struct Case {
        int32_t lines;
        int32_t normalUpTo; // -1: nothing changes
    } cases[] = {{3, 1}, {9, 2}, {10, 3}, {27, 3}, {28, 4}, {81, 4}, {82, 5}, {243, 5}, {244, -1}};
    for (const auto& c : cases)
        for (int32_t k = 1; k <= 5; ++k) {
            const Tint want = c.normalUpTo < 0 ? Tint::Unchanged : (k <= c.normalUpTo ? Tint::Normal : Tint::NoCentral);
            EXPECT_EQ(BVSlotReelMotion::tintFor(k, c.lines), want) << c.lines << " lines, reel " << k;
        }
    Reels r(3);
    // Nine lines need two reels (3 * 3), so reel 3 is outside and loses its top and bottom rows to
    // the tint.
    r[3].applyTint(true, 9);
    EXPECT_TRUE(r[3].images()[0].tint);
    EXPECT_FALSE(r[3].images()[1].tint) << "the middle row stays normal";
    EXPECT_TRUE(r[3].images()[2].tint);
    // With true, 3 lines would tint reel 2, since normalUpTo is 1. The false flag alone prevents
    // it.
    r[2].applyTint(false, 3);
    EXPECT_FALSE(r[2].images()[0].tint) << "a machine of lines is never tinted so";
}

TEST(SlotReelMotion, FrameDistancesRoundHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Plain rounding up would
    // give 3 for the first.
    EXPECT_FLOAT_EQ(BVSlotReelMotion::frameDistance(1.0f, 2.5f), 2.0f);
    EXPECT_FLOAT_EQ(BVSlotReelMotion::frameDistance(1.0f, 3.5f), 4.0f);
    EXPECT_FLOAT_EQ(BVSlotReelMotion::frameDistance(1.0f / 60, 1800.0f), 30.0f);
}

TEST(SlotReelMotion, CornerReelsWaitLongerAfterBonusAndJackpotSymbolsToTheLeft)
{
    // Without extras the wait here is 0.15 s for each reel to the left, so 0.3 for reel 3. One
    // jackpot adds 0.15 (0.45), and three bonus symbols add 3 * 0.075 (0.525). A soundAt of -1
    // means no sound.
    struct Case {
        const char* what;
        const char* handle;
        int32_t reel;
        bool bonusOnReel2;
        int32_t jackpots, bonus;
        float wait, soundAt;
    } cases[] = {
        {"roridu reel 3", "slots_m3roridu", 3, true, 0, 0, 0.99f, -1.0f},
        {"roridu reel 4", "slots_m3roridu", 4, true, 0, 0, 1.26f, -1.0f},
        {"roridu reel 5: no extra, before 3 and 4", "slots_m3roridu", 5, true, 0, 0, 0.6f, -1.0f},
        {"roridu without a bonus", "slots_m3roridu", 3, false, 0, 0, 0.3f, -1.0f},
        {"z3ivazuru reel 4 and its sound", "slots_z3ivazuru", 4, true, 0, 0, 1.95f, 1.2f},
        {"z3ivazuru reel 5", "slots_z3ivazuru", 5, true, 0, 0, 2.1f, -1.0f},
        {"z3ivazuru without a bonus: no sound", "slots_z3ivazuru", 4, false, 0, 0, 0.45f, -1.0f},
        {"a jackpot on reel 1", "slots_paradise", 3, false, 1, 0, 0.45f, -1.0f},
        {"three bonus symbols on reels 1 and 2", "slots_paradise", 3, false, 0, 3, 0.525f, -1.0f},
        {"reel 1 never waits", "slots_paradise", 1, false, 2, 2, 0.0f, -1.0f},
    };
    for (const auto& c : cases) {
        const auto s = BVSlotReelMotion::cornerStop(c.handle, c.reel, 0.3f, true, c.bonusOnReel2, c.jackpots, c.bonus);
        EXPECT_NEAR(s.wait, c.wait, 1e-5f) << c.what;
        EXPECT_NEAR(s.soundAt, c.soundAt, 1e-5f) << c.what;
    }
    // The comparison is signed, so two offsets of -5 both count as small and become 0. With 3 as
    // the second value the pair passes through unchanged.
    EXPECT_EQ(BVSlotReelMotion::cornerOffset(-5.0f, -5.0f), (std::pair<float, float>{0.0f, 0.0f}))
        << "both below 0.1, not near 0";
    EXPECT_EQ(BVSlotReelMotion::cornerOffset(-5.0f, 3.0f), (std::pair<float, float>{-5.0f, 3.0f}));

    // The given wait replaces the stagger; a doubled speed lasts until the next spin.
    Reels r(1);
    r[1].spinStart({}, true);
    r[1].result({1, 2, 3});
    r.run(1.0f / 50, State::None, 0.5f);
    r[1].increaseSpeed();
    r.run(1.0f / 50, State::None, 0.04f);
    EXPECT_FLOAT_EQ(r[1].speedCurrent(), 3600.0f);
    r[1].stoppingAfter(true, 0.99f);
    const auto t = r.run(0.01f, State::Filling);
    // Reel 1 would otherwise fill almost at once, so 0.99 s can come only from the given wait. The
    // tolerance allows for one 0.01 s step.
    EXPECT_NEAR(t.entered[0], 0.99f, 0.011f);
    r[1].spinStart({}, true);
    r.run(1.0f / 50, State::None, 0.5f);
    EXPECT_FLOAT_EQ(r[1].speedCurrent(), 1800.0f);
}

// The corner profile on one reel of three rows whose row 1 heads a double (rows 1 and 2 hold
// symbol 4) and whose machine may have an expanding symbol.
struct CornerReel {
    // 0 stands for no expanding symbol. The callbacks read this field and the row list at call
    // time, so a test can change both between spins.
    int32_t expanding = 0;
    // Rows count from 1 at the top, while images count from 0, so row 1 is images()[0] at rest.
    std::vector<int32_t> doubleRows{1};
    std::unique_ptr<BVSlotReelMotion> reel;
    CornerReel()
    {
        BVSlotReelMotion::Machine m;
        m.draw = [] { return 7; };
        m.expandingSymbol = [this] { return expanding; };
        m.hasPicture = [](int32_t id) { return id >= 1 && id <= 9; };
        reel = std::make_unique<BVSlotReelMotion>(1, BVSlotReelMotion::Settings{}, m);
        reel->setCorners({[this](int32_t row) {
            return std::find(doubleRows.begin(), doubleRows.end(), row) != doubleRows.end();
        }});
        reel->create({100.0f, 0.0f, -100.0f}, 0.0f, {});
    }
    // Frames of 1/60 s for `seconds` or until the reel rests; true when it rested.
    bool run(float seconds, const std::function<void()>& each = {})
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60) {
            const bool rested = reel->step(1.0f / 60);
            if (each)
                each();
            if (rested)
                return true;
        }
        return false;
    }
    void spinTo(const std::vector<int32_t>& column)
    {
        reel->spinStart({}, true);
        reel->result(column);
        run(0.5f);
        reel->stopping(true);
        ASSERT_TRUE(run(5.0f));
    }
};

TEST(SlotReelMotion, ADoubleRowRestsStretchedAndTurnsOrdinaryWhenItLeavesTheWindowInTheNextSpin)
{
    CornerReel c;
    // While filling, the row placed at the double's head is stretched with the double picture.
    c.reel->spinStart({}, true);
    c.reel->result({4, 4, 6});
    c.run(0.5f);
    c.reel->stopping(true);
    // Collected over all frames, because the stretched image has to appear at some point on the
    // way and not in a particular frame.
    bool stretchedWhileFilling = false;
    ASSERT_TRUE(c.run(5.0f, [&] {
        for (const auto& im : c.reel->images())
            stretchedWhileFilling =
                stretchedWhileFilling || (im.tall && im.over == BVSlotReelMotion::Picture{Kind::Double, 4});
    }));
    EXPECT_TRUE(stretchedWhileFilling);
    EXPECT_EQ(c.reel->indexDouble(), 0);
    const auto& rest = c.reel->images();
    EXPECT_TRUE(rest[0].tall);
    EXPECT_EQ(rest[0].base, (BVSlotReelMotion::Picture{Kind::Double, 4}));
    for (size_t i = 1; i < rest.size(); ++i)
        EXPECT_FALSE(rest[i].tall) << i;
    EXPECT_TRUE(rest[1].active) << "the row under the double stays shown";

    // A layout change is not taken while the row is stretched.
    EXPECT_FALSE(c.reel->bounds(150.0f, 150.0f));
    EXPECT_FLOAT_EQ(c.reel->betweenY(), 100.0f);

    // The next spin: the stretched row keeps its double picture, rolls stretched and shown,
    // and turns ordinary with drawn small pictures once it falls below the window.
    c.doubleRows.clear();
    c.reel->spinStop(true);
    // 0.1 s is well past the 0.04 s after which ordinary rows take small pictures, so the double
    // is shown to be exempt from that change.
    c.run(0.1f);
    EXPECT_EQ(c.reel->images()[0].base, (BVSlotReelMotion::Picture{Kind::Double, 4}));
    c.reel->spinStart({4, 4, 6}, true);
    bool left = false;
    c.run(1.0f, [&] {
        const auto& im = c.reel->images()[0];
        if (!left && im.tall) {
            EXPECT_TRUE(im.active) << "a stretched row is never hidden by its place";
        }
        // Runs once, in the first frame where the image is no longer stretched. The 7 is what this
        // machine draws, and -1 means that no image is a double.
        if (!left && !im.tall) {
            left = true;
            EXPECT_EQ(c.reel->indexDouble(), -1);
            EXPECT_EQ(im.base, (BVSlotReelMotion::Picture{Kind::Small, 7}));
            EXPECT_EQ(im.over, (BVSlotReelMotion::Picture{Kind::Small, 7}));
        }
    });
    EXPECT_TRUE(left);
    EXPECT_TRUE(c.reel->bounds(150.0f, 150.0f)) << "with nothing stretched the geometry follows";
    EXPECT_FLOAT_EQ(c.reel->betweenY(), 150.0f);
    // The rows now lie at 150, 0 and -150, and the end is one pitch below the last: 150 - 3 * 150
    // = -300.
    EXPECT_FLOAT_EQ(c.reel->endY(), 150.0f - 450.0f);
}

TEST(SlotReelMotion, BesideAnExpandingSymbolTheCornerReelsShowShadows)
{
    CornerReel c;
    // With no expanding symbol the normal and small pictures differ. Once there is one, both calls
    // return the same kind: Expanding for the symbol itself and Shadow for the others.
    struct Case {
        int32_t expanding, symbol;
        Kind normal, small;
    } cases[] = {
        {0, 3, Kind::Normal, Kind::Small},
        {5, 3, Kind::Shadow, Kind::Shadow},
        {5, 5, Kind::Expanding, Kind::Expanding},
    };
    for (const auto& k : cases) {
        c.expanding = k.expanding;
        c.reel->spinStart({}, true); // drops the cached expanding picture
        EXPECT_EQ(c.reel->spriteCreate(k.symbol).kind, k.normal) << k.expanding << " " << k.symbol;
        EXPECT_EQ(c.reel->spriteSmallCreate(k.symbol).kind, k.small) << k.expanding << " " << k.symbol;
    }
}

} // namespace
} // namespace BV::Test::SlotModel
