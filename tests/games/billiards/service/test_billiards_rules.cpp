// The local service's pool and snooker tables as plain code: a shot rolled out into its
// timeline (and the client's replay of that timeline ending where the service's balls are),
// the placement areas, and the referee's fouls, groups, ball on, spotting and ends.

#include "tests/service/BVServiceBilliardsRules.h"

#include "games/billiards/BVBilliardsReplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace BV::Test::Billiards {
namespace {

// Only these balls on the cloth, where given.
void only(BilliardsTable& t, const std::vector<std::tuple<int32_t, double, double>>& balls)
{
    for (const auto& b : t.balls())
        t.take(b.id);
    for (const auto& [id, x, y] : balls)
        t.put(id, x, y);
}

std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(by, from);
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

// The client's replay of a shot from the layout before it: where each ball ends.
std::string replayDifferences(const BilliardsTable& before, const BilliardsTable& after, const std::string& timeline,
                              const std::string& spotting)
{
    const auto& k = before.kind();
    Game::Billiards::BVBilliardsReplay r(k.balls, static_cast<float>(k.width), static_cast<float>(k.height),
                                         static_cast<float>(k.diameter()), k.snooker);
    r.placeBalls(before.layout());
    r.setResult(timeline, 0, std::nullopt, spotting.empty() ? std::nullopt : std::optional<std::string>(spotting));
    r.start(0);
    double t = 0;
    while (r.update(t) && t < 120)
        t += 1.0 / 60;
    std::string out;
    if (r.update(t))
        out += "the replay did not end; ";
    for (const auto& b : after.balls()) {
        const auto& mine = r.m_balls[static_cast<size_t>(b.id - 1)];
        const bool shown = mine.active && mine.m_isGame;
        if (b.id == k.cueBall && !b.on)
            continue;
        if (shown != b.on)
            out += std::to_string(b.id) + (b.on ? " missing; " : " still shown; ");
        else if (b.on && (std::abs(mine.x - b.x) > 0.002 || std::abs(mine.y - b.y) > 0.002))
            out += std::to_string(b.id) + " off by " + std::to_string(mine.x - b.x) + "," + std::to_string(mine.y - b.y) + "; ";
    }
    return out;
}

TEST(BilliardsServiceRolls, ALoneBallStopsWhereItsSpeedRunsOut)
{
    BilliardsTable t("snooker");
    only(t, {{22, 100, 88.9}});
    const auto run = t.strike({0, 100}); // 50 units a second along +x
    EXPECT_EQ(run.timeline, "0.000=22,100.000,88.900;3.334=a,22,183.333,88.900");
    EXPECT_EQ(run.firstHit, 0);
    EXPECT_TRUE(run.potted.empty());
    EXPECT_NEAR(t.ball(22).x, 100 + 50.0 * 50.0 / 30.0, 0.002);

    // Straight back at the top cushion: it turns there with three quarters of its speed.
    only(t, {{22, 30, 88.9}});
    const auto back = t.strike({180, 100});
    const auto events = split(back.timeline, ';');
    ASSERT_EQ(events.size(), 3u) << back.timeline;
    EXPECT_EQ(events[1].substr(events[1].find('='), 10), "=c,22,4.46") << events[1];
    const double v = std::sqrt(50.0 * 50.0 - 30.0 * (30 - 4.4625)) * 0.75;
    EXPECT_NEAR(t.ball(22).x, 4.4625 + v * v / 30.0, 0.1);
}

TEST(BilliardsServiceRolls, AContactHandsTheSpeedAlongTheCentresAndStopsTheStriker)
{
    BilliardsTable t("pool_8");
    only(t, {{16, 100, 58.42}, {3, 140, 58.42}});
    const auto run = t.strike({0, 100});
    SCOPED_TRACE(run.timeline);
    const auto events = split(run.timeline, ';');
    ASSERT_GE(events.size(), 4u) << run.timeline;
    // The contact: both balls listed, no marker, the striker a ball's width behind.
    const auto contact = split(events[1].substr(events[1].find('=') + 1), ',');
    ASSERT_EQ(contact.size(), 6u) << events[1];
    EXPECT_EQ(contact[0], "16");
    EXPECT_NEAR(std::stod(contact[1]), 140 - 7.5946, 0.002);
    EXPECT_EQ(contact[3], "3");
    EXPECT_NE(events[2].find("a,16,"), std::string::npos) << events[2];
    EXPECT_EQ(run.firstHit, 3);
    EXPECT_NEAR(t.ball(16).x, 140 - 7.5946, 0.002);
    EXPECT_GT(t.ball(3).x, 140 + 20);
}

TEST(BilliardsServiceRolls, TheGhostBallShotPotsTheTarget)
{
    for (const char* handle : {"pool_8", "snooker"}) {
        SCOPED_TRACE(handle);
        BilliardsTable t(handle);
        const auto& k = t.kind();
        only(t, {{k.cueBall, k.width * 0.6, k.height * 0.5}, {5, k.width * 0.3, k.height * 0.3}});
        std::mt19937 random(3);
        const auto shot = aimAt(t, {5}, random);
        EXPECT_EQ(shot.velocity % 5, 0);
        const auto run = t.strike(shot);
        EXPECT_EQ(run.firstHit, 5);
        ASSERT_EQ(run.potted, std::vector<int32_t>{5}) << run.timeline;
        EXPECT_FALSE(t.ball(5).on);
        EXPECT_NE(run.timeline.find("=p,5,"), std::string::npos) << run.timeline;
    }
}

// Whole games of shots, the service's player aiming for both sides: after every shot the
// client's replay of the timeline (with the colours put back) ends where the service's balls are.
TEST(BilliardsServiceRolls, EveryShotsReplayEndsWhereTheServicesBallsAre)
{
    struct Case {
        const char* handle;
        uint32_t seed;
    };
    for (const Case c : {Case{"pool_8", 5}, Case{"snooker", 6}, Case{"snooker", 7}}) {
        SCOPED_TRACE(std::string(c.handle) + " seed " + std::to_string(c.seed));
        BilliardsGame g(c.handle);
        g.newGame(1);
        std::mt19937 random(c.seed);
        int32_t pots = 0, fouls = 0;
        for (int32_t n = 0; n < 120; ++n) {
            if (g.inHand) {
                const auto [x, y] = placementSpot(g.table, g.inHand, random);
                ASSERT_TRUE(g.place(x, y));
            }
            const BilliardsTable before = g.table;
            // Now and then a wild shot, so that fouls and cushions come too.
            Shot s = n % 4 == 3 ? Shot{std::uniform_real_distribution<double>(0, 360)(random), 400}
                                : aimAt(g.table, g.targets(), random);
            ShotRun run;
            const auto o = g.shoot(s, run);
            std::string spotting;
            for (int32_t id : o.spotted)
                spotting += (spotting.empty() ? "" : ",") + std::to_string(id) + "," + decimal3(g.table.ball(id).x) + "," +
                            decimal3(g.table.ball(id).y);
            ASSERT_EQ(replayDifferences(before, g.table, run.timeline, spotting), "") << "shot " << n << ": " << run.timeline;
            // No two balls overlap once the shot is over.
            for (const auto& a : g.table.balls())
                for (const auto& b : g.table.balls())
                    if (a.on && b.on && a.id < b.id) {
                        ASSERT_GE(std::hypot(a.x - b.x, a.y - b.y), g.table.kind().diameter() - 0.003)
                            << a.id << " and " << b.id << " after shot " << n;
                    }
            pots += static_cast<int32_t>(run.potted.size());
            fouls += o.foul ? 1 : 0;
            if (o.gameOver)
                break;
        }
        EXPECT_GT(pots, 3);
        EXPECT_GT(fouls, 0);
    }
}

TEST(BilliardsServicePlacement, TheCueBallInHandGoesOnlyWhereItsAreaAllows)
{
    BilliardsTable snooker("snooker");
    BilliardsTable pool("pool_8");
    const double sw = snooker.kind().width, sh = snooker.kind().height;
    const double pw = pool.kind().width, ph = pool.kind().height;
    struct Case {
        const char* name;
        const BilliardsTable* table;
        int32_t inHand;
        double x, y;
        bool allowed;
    };
    const Case cases[] = {
        {"in the D", &snooker, 1, 0.8 * sw + 10, sh / 2 + 5, true},
        {"just inside the D's arc", &snooker, 1, 0.8 * sw + sh / 6 * 0.6, sh / 2 + sh / 6 * 0.79, true},
        {"on the green, at the D's end", &snooker, 1, 0.8 * sw + 0.005, sh / 3 + 0.005, false},
        {"before the baulk line", &snooker, 1, 0.8 * sw - 1, sh / 2 + 20, false},
        {"past the D's arc", &snooker, 1, 0.8 * sw + sh / 6 + 1, sh / 2, false},
        {"on the brown", &snooker, 1, 0.8 * sw + 2, sh / 2, false},
        {"snooker has no second area", &snooker, 2, 0.8 * sw + 10, sh / 2 + 5, false},
        {"pool, anywhere free", &pool, 1, 120, 20, true},
        {"pool, on the rack", &pool, 1, pw / 4, ph / 2, false},
        {"pool, into the cushion", &pool, 1, 2, 50, false},
        {"pool, behind the head string", &pool, 2, 0.75 * pw + 0.005, 30, true},
        {"pool, before the head string", &pool, 2, 0.75 * pw - 1, 30, false},
        {"not a number", &pool, 1, std::nan(""), 30, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placementAllowed(*c.table, c.inHand, c.x, c.y), c.allowed) << c.name;
    }
    std::mt19937 random(1);
    for (int i = 0; i < 50; ++i) {
        const auto [x, y] = placementSpot(snooker, 1, random);
        EXPECT_TRUE(placementAllowed(snooker, 1, x, y)) << x << "," << y;
        const auto [px, py] = placementSpot(pool, 2, random);
        EXPECT_GT(px, 0.75 * pw);
    }
}

TEST(BilliardsServiceReferee, PoolFoulsGroupsAndTheEightBall)
{
    BilliardsGame g("pool_8");
    const double w = g.table.kind().width, h = g.table.kind().height, r = g.table.kind().radius;
    auto shootFrom = [&](const std::vector<std::tuple<int32_t, double, double>>& balls, const Shot& s) {
        only(g.table, balls);
        g.inHand = 0;
        ShotRun run;
        return g.shoot(s, run);
    };
    g.newGame(1);
    EXPECT_EQ(g.inHand, 2) << "the break is played from behind the head string";
    // The cue ball straight into the corner pocket: the other side has it in hand.
    auto o = shootFrom({{16, 3 * r, 3 * r}, {1, w / 2, h / 2}}, {135, 100});
    EXPECT_EQ(o.foul, 21);
    EXPECT_EQ(g.toMove, 2);
    EXPECT_EQ(g.inHand, 1);
    EXPECT_FALSE(g.table.ball(16).on);
    // Touching nothing.
    o = shootFrom({{16, w / 2, h / 2}, {1, 20, 20}}, {0, 20});
    EXPECT_EQ(o.foul, 22);
    EXPECT_EQ(g.toMove, 1);
    // The eight ball first on an open table.
    o = shootFrom({{16, 100, h / 2}, {8, 140, h / 2}, {1, 20, 20}}, {0, 100});
    EXPECT_EQ(o.foul, 23);
    EXPECT_TRUE(g.open);
    // A stripe potted cleanly: side 2 takes the stripes and plays on.
    std::mt19937 random(4);
    only(g.table, {{16, w * 0.6, h * 0.5}, {12, w * 0.3, h * 0.3}, {2, 40, 90}, {8, 200, 100}});
    const auto pot = aimAt(g.table, {12}, random);
    o = shootFrom({{16, w * 0.6, h * 0.5}, {12, w * 0.3, h * 0.3}, {2, 40, 90}, {8, 200, 100}}, pot);
    EXPECT_EQ(o.foul, 0);
    EXPECT_TRUE(o.keepsTurn);
    EXPECT_FALSE(g.open);
    EXPECT_EQ(g.group[2], 2);
    EXPECT_EQ(g.group[1], 1);
    EXPECT_EQ(g.pocketedOf(2), std::vector<int32_t>{12});
    EXPECT_EQ(g.score[2], 1);
    EXPECT_EQ(g.toMove, 2);
    // Hitting a solid first is now a foul for side 2.
    o = shootFrom({{16, 100, h / 2}, {2, 140, h / 2}, {8, 200, 100}}, {0, 100});
    EXPECT_EQ(o.foul, 24);
    EXPECT_EQ(g.toMove, 1);
    // Side 1 pots the eight ball with its solids still on the cloth: it loses.
    only(g.table, {{16, w * 0.6, h * 0.5}, {8, w * 0.3, h * 0.3}, {2, 40, 90}});
    const auto eight = aimAt(g.table, {8}, random);
    g.inHand = 0;
    g.group[1] = 1;
    ShotRun run;
    // Hitting the eight first is itself a foul with solids left, and the eight drops: side 2 wins.
    o = g.shoot(eight, run);
    ASSERT_EQ(run.potted, std::vector<int32_t>{8});
    EXPECT_TRUE(o.gameOver);
    EXPECT_EQ(o.winner, 2);
}

TEST(BilliardsServiceReferee, SnookerBallOnPenaltiesSpottingAndTheLastBlack)
{
    BilliardsGame g("snooker");
    g.newGame(1);
    const double w = g.table.kind().width, h = g.table.kind().height;
    EXPECT_EQ(g.maxBreak(), 147);
    EXPECT_EQ(g.inHand, 1) << "the break is played from the D";
    std::mt19937 random(8);
    auto layout = [&](std::vector<std::tuple<int32_t, double, double>> balls) {
        only(g.table, balls);
        g.inHand = 0;
    };
    // A red potted: one point, any colour next.
    layout({{22, w * 0.6, h * 0.5}, {3, w * 0.3, h * 0.3}, {4, 40, 150}, {19, w / 2, h / 2 + 30}});
    ShotRun run;
    auto o = g.shoot(aimAt(g.table, {3}, random), run);
    ASSERT_EQ(run.potted, std::vector<int32_t>{3});
    EXPECT_EQ(o.foul, 0);
    EXPECT_EQ(g.score[1], 1);
    EXPECT_EQ(g.ballOn, 8);
    EXPECT_EQ(g.visit, 1);
    EXPECT_EQ(g.maxBreak(), 8 + 7 + 27);
    // The blue with a red still on: five points, the blue back on its spot, a red next.
    only(g.table, {{22, w * 0.3, h * 0.5}, {19, w * 0.6, h * 0.3}, {4, 40, 150}});
    o = g.shoot(aimAt(g.table, {19}, random), run);
    ASSERT_EQ(run.potted, std::vector<int32_t>{19});
    EXPECT_EQ(g.score[1], 6);
    EXPECT_EQ(g.visit, 6);
    EXPECT_EQ(o.spotted, std::vector<int32_t>{19});
    EXPECT_TRUE(g.table.ball(19).on);
    EXPECT_NEAR(g.table.ball(19).x, w / 2, 0.001);
    EXPECT_EQ(g.ballOn, 1);
    // A red on, the blue hit first: five to the other side, whose turn it is.
    layout({{22, 100, h / 2}, {19, 140, h / 2}, {4, 40, 150}});
    o = g.shoot({0, 100}, run);
    EXPECT_EQ(o.foul, 44);
    EXPECT_EQ(o.penalty, 5);
    EXPECT_EQ(g.score[2], 5);
    EXPECT_EQ(g.toMove, 2);
    EXPECT_EQ(g.visit, 0);
    // The cue ball in a pocket: four, and the other side plays from the D.
    layout({{22, 13, 13}, {4, 200, 150}});
    o = g.shoot({135, 100}, run);
    EXPECT_EQ(o.foul, 41);
    EXPECT_EQ(o.penalty, 4);
    EXPECT_EQ(g.score[1], 10);
    EXPECT_EQ(g.inHand, 1);
    EXPECT_EQ(g.toMove, 1);
    // The colours in order once the reds are gone: a potted yellow stays down.
    layout({{22, w * 0.6, h * 0.5}, {16, w * 0.3, h * 0.3}, {21, 40, 150}});
    g.ballOn = 2;
    EXPECT_EQ(g.targets(), std::vector<int32_t>{16});
    EXPECT_EQ(g.maxBreak(), 27);
    o = g.shoot(aimAt(g.table, {16}, random), run);
    ASSERT_EQ(run.potted, std::vector<int32_t>{16});
    EXPECT_FALSE(g.table.ball(16).on);
    EXPECT_EQ(g.ballOn, 3);
    EXPECT_TRUE(o.spotted.empty());
    // The last black ends the game by the scores.
    layout({{22, w * 0.6, h * 0.5}, {21, w * 0.3, h * 0.3}});
    g.ballOn = 7;
    o = g.shoot(aimAt(g.table, {21}, random), run);
    ASSERT_EQ(run.potted, std::vector<int32_t>{21});
    EXPECT_TRUE(o.gameOver);
    EXPECT_EQ(o.winner, g.score[1] > g.score[2] ? 1 : 2);
}

TEST(BilliardsServiceReferee, AFoulThatHidesEveryBallOnLeavesAFreeBall)
{
    BilliardsGame g("snooker");
    g.newGame(1);
    const double h = g.table.kind().height;
    // The only red sits behind the black as the cue ball comes to rest: no straight line to it.
    only(g.table, {{22, 200, h / 2}, {21, 180, h / 2}, {1, 160, h / 2}, {19, 250, h / 2}});
    g.inHand = 0;
    ShotRun run;
    const auto o = g.shoot({0, 100}, run); // onto the blue: a foul, the cue ball stops behind it
    EXPECT_EQ(o.foul, 44);
    EXPECT_TRUE(o.snooker);
    EXPECT_TRUE(g.freeBall);
    EXPECT_EQ(g.toMove, 2);
    EXPECT_TRUE(snookered(g.table, g.targets()));
}

} // namespace
} // namespace BV::Test::Billiards

namespace BV::Test::Billiards {
namespace {

// A short frame: the game ends by its scores after the shots it is given, the leader winning.
TEST(BilliardsServiceReferee, AShortFrameEndsByTheScoresAfterItsShots)
{
    for (const char* handle : {"pool_8", "snooker"}) {
        BilliardsGame g(handle);
        g.shotLimit = 2;
        g.newGame(1);
        g.inHand = 0;
        g.score[1] = 3;
        ShotRun run;
        // A touch of nothing (a foul) and then another: the frame is over after the second.
        const double w = g.table.kind().width, h = g.table.kind().height;
        only(g.table, {{g.table.kind().cueBall, w / 2, h / 2}, {1, 20, 20}});
        auto o = g.shoot({0, 1}, run);
        EXPECT_FALSE(o.gameOver) << handle;
        g.inHand = 0;
        only(g.table, {{g.table.kind().cueBall, w / 2, h / 2}, {1, 20, 20}});
        o = g.shoot({0, 1}, run);
        ASSERT_TRUE(o.gameOver) << handle;
        EXPECT_EQ(o.winner, g.score[1] > g.score[2] ? 1 : g.score[1] < g.score[2] ? 2 : 0) << handle;
    }
}

} // namespace
} // namespace BV::Test::Billiards
