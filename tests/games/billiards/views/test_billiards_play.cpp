// The billiards table in play: the cue ball placed in the "D" by a finger (held on the baulk line
// and the arc, refused over another ball), another player's stroke drawn before its replay, my own
// stroke's replay after the cue's animation, the "max" label and the frame rate while seated.
#include "tests/games/billiards/views/BVBilliardsViewsFixture.h"

#include "games/billiards/BVBilliardsWire.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVTouchInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace BV::Test {
namespace {

constexpr float W = 356.9f, H = 177.8f;

struct BilliardsInPlay : BilliardsViews, ::testing::WithParamInterface<const char*> {
    BilliardsInPlay() : BilliardsViews(GetParam()) {}

    B::BVPoint2 screen(float x, float y) { return movement().serverToScreenPoint(x, y); }
    B::BVPoint2 markerTable()
    {
        const auto r = table->m_cueBall->m_ball->worldRect();
        return movement().screenToServerPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    void finger(int kind, B::BVPoint2 p)
    {
        auto in = Platform::BVTouchInput::current();
        if (kind == 0)
            in->down(0, {p.x, p.y});
        else if (kind == 1)
            in->move(0, {p.x, p.y});
        else
            in->up(0, {p.x, p.y});
        probe.step();
    }
    // Another seat's result: the stroke at `degrees` with `velocity`, the cue ball rolling to rest.
    void result(const std::string& cue, bool withCue = true)
    {
        auto u = Common::BVData::bvDataFromString(
            "<user id=\"101\"><turn>" + std::string(withCue ? "<cue data=\"" + cue + "\"/>" : "") +
            "<collision data0=\"0.000=22,300.000,80.000;0.300=a,22,\" data1=\"250.000,80.000\"/></turn></user>");
        billiards->eventSend(B::BVEB::eTurnMake, u);
    }
    size_t seen(const char* name) const { return static_cast<size_t>(std::count(events.begin(), events.end(), name)); }
};

TEST_P(BilliardsInPlay, TheCueBallInHandStaysInTheDAndIsNotDroppedOnABall)
{
    enter();
    board(snookerRack(-1.0f, 88.9f));
    offer("cue_ball_in_hand=\"1\" ball_on=\"1\"");
    auto& place = *table->m_cueBall;
    ASSERT_TRUE(place.isShow());
    EXPECT_TRUE(place.m_ball->activeSelf());
    // Far behind the line (towards the reds): on the baulk line within the D's ends.
    finger(0, screen(40.0f, 10.0f));
    auto p = markerTable();
    EXPECT_NEAR(p.x, 0.8f * W, 0.6f);
    EXPECT_NEAR(p.y, H / 2 - H / 6, 0.6f);
    // Far into the baulk end: on the D's arc.
    finger(1, screen(W - 2.0f, H / 2 + 20.0f));
    p = markerTable();
    EXPECT_NEAR(std::hypot(p.x - 0.8f * W, p.y - H / 2), H / 6, 0.6f);
    EXPECT_GT(p.x, 0.8f * W);
    // Released over the brown on its spot (the D's centre): not available, nothing sent.
    finger(1, screen(0.8f * W + 2.0f, H / 2));
    EXPECT_FALSE(place.isAvailable());
    EXPECT_EQ(place.m_ballImage->sprite()->name, "billiards_marker_blocked");
    finger(2, screen(0.8f * W + 2.0f, H / 2));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(place.isShow());
    // Moved on to a free spot and released: the placement, inside the D, in 12 decimals.
    finger(0, screen(0.8f * W + 15.0f, H / 2 + 15.0f));
    finger(2, screen(0.8f * W + 15.0f, H / 2 + 15.0f));
    ASSERT_EQ(sent.size(), 1u);
    auto rec = Common::BVData::bvDataFromString(sent[0]);
    const double x = B::toFloat(rec->attrStr("x").value_or("")), y = B::toFloat(rec->attrStr("y").value_or(""));
    EXPECT_NEAR(x, 0.8 * W + 15, 0.6);
    EXPECT_NEAR(y, H / 2 + 15, 0.6);
    EXPECT_EQ(rec->attrStr("x")->size() - rec->attrStr("x")->find('.') - 1, 12u);
    EXPECT_FALSE(place.isShow());
}

TEST_P(BilliardsInPlay, AClickInOneFramePlacesTheBall)
{
    enter();
    board(snookerRack(-1.0f, 88.9f));
    offer("cue_ball_in_hand=\"1\"");
    // A mouse's press and release reach the same frame.
    auto in = Platform::BVTouchInput::current();
    const auto p = screen(0.8f * W + 10.0f, H / 2 - 12.0f);
    in->down(0, {p.x, p.y});
    in->up(0, {p.x, p.y});
    probe.step();
    ASSERT_EQ(sent.size(), 1u);
    auto rec = Common::BVData::bvDataFromString(sent[0]);
    EXPECT_NEAR(B::toFloat(rec->attrStr("x").value_or("")), 0.8 * W + 10, 0.6);
    EXPECT_NEAR(B::toFloat(rec->attrStr("y").value_or("")), H / 2 - 12, 0.6);
}

TEST_P(BilliardsInPlay, APressThatBeginsOffTheTableMovesNoMarker)
{
    enter();
    board(snookerRack(-1.0f, 88.9f));
    offer("cue_ball_in_hand=\"1\"");
    const auto before = markerTable();
    const auto r = table->m_ballMovement->node()->worldRect();
    finger(0, {r.x + r.width + 20.0f, r.y + 5.0f});
    finger(2, {r.x + r.width + 20.0f, r.y + 5.0f});
    EXPECT_TRUE(sent.empty());
    EXPECT_NEAR(markerTable().x, before.x, 0.01f);
}

TEST_P(BilliardsInPlay, AnotherPlayersStrokeIsDrawnBeforeItsReplay)
{
    enter();
    board(snookerRack());
    result("180.000000000000,500");
    EXPECT_EQ(seen(B::BVEB::eDrawHitStart), 1u);
    EXPECT_TRUE(kiy().isShow());
    EXPECT_FALSE(kiy().isSight());
    // The stroke of strength 100 takes 0.7079 s before the balls move.
    run(680, 20);
    EXPECT_EQ(seen(B::BVEB::eBallMoveStart), 0u);
    run(60, 20);
    EXPECT_EQ(seen(B::BVEB::eBallMoveStart), 1u);
    // The gauge shows the other's strength in its grey look.
    EXPECT_EQ(table->m_strengthHit->m_shown, 100);
    EXPECT_TRUE(table->m_strengthHit->m_history);
    run(400, 20);
    EXPECT_EQ(seen(B::BVEB::eDrawHitEnd), 1u);
    EXPECT_NEAR(movement().ball(22)->x, 250.0f, 0.01f);
    // Without a stroke the replay starts at once.
    result("", false);
    probe.step();
    EXPECT_EQ(seen(B::BVEB::eBallMoveStart), 2u);
}

TEST_P(BilliardsInPlay, MyStrokesReplayWaitsForTheCue)
{
    enter();
    board(snookerRack());
    offer("id=\"22\"");
    dragGauge(-0.47f * table->m_strengthHit->m_size);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Common::BVData::bvDataFromString(sent[0])->attrInt("velocity"), 500);
    // The server answers at once; the balls move once the cue's 0.4079 s are over.
    result("0,500");
    EXPECT_EQ(seen(B::BVEB::eBallMoveStart), 0u);
    run(360, 20);
    EXPECT_EQ(seen(B::BVEB::eBallMoveStart), 0u);
    run(80, 20);
    EXPECT_EQ(seen(B::BVEB::eBallMoveStart), 1u);
    // A new offer while the replay runs waits for its end.
    offer("id=\"22\"");
    EXPECT_FALSE(kiy().isSight());
    run(500, 20);
    EXPECT_EQ(seen(B::BVEB::eDrawHitEnd), 1u);
    EXPECT_TRUE(kiy().isSight());
}

TEST_P(BilliardsInPlay, TheMaxLabelShowsTheBreak)
{
    enter();
    auto& max = *table->m_max;
    billiards->clear();
    probe.step();
    EXPECT_EQ(max.m_title->text(), "max");
    EXPECT_EQ(max.m_text->text(), "147");
    board(snookerRack(), "35");
    EXPECT_EQ(max.m_text->text(), "35");
    board(snookerRack());
    EXPECT_EQ(max.m_title->text(), "");
    EXPECT_EQ(max.m_text->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, BilliardsInPlay, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

struct BilliardsFrameRate : BilliardsViews {
    BilliardsFrameRate() : BilliardsViews("phone-portrait") {}
};

TEST_F(BilliardsFrameRate, ALowFrameRateIsRaisedWhileSeatedAndGivenBack)
{
    struct Case {
        int32_t lobby, seated;
    };
    for (auto [lobby, seated] : {Case{20, 30}, Case{60, 60}, Case{-1, 30}}) {
        auto time = Platform::BVEngineTime::current();
        time->setTargetFrameRate(lobby);
        table->m_entered = false;
        enter();
        // Shown again while seated: the lobby's rate stays the one kept.
        table->onShowGame();
        EXPECT_EQ(time->targetFrameRate(), seated) << lobby;
        table->onHideGame();
        EXPECT_EQ(time->targetFrameRate(), lobby) << lobby;
        table->onShowGame();
        EXPECT_EQ(time->targetFrameRate(), seated) << lobby;
        table->onDestroy();
        EXPECT_EQ(time->targetFrameRate(), lobby) << lobby;
    }
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

constexpr float PW = 233.68f, PH = 116.84f;

std::string poolRack(float cueX)
{
    std::string s;
    for (int32_t id = 1; id <= 15; ++id)
        s += std::to_string(id) + "," + std::to_string(40.0f + static_cast<float>((id - 1) % 5) * 8.0f) + "," +
             std::to_string(40.0f + static_cast<float>((id - 1) / 5) * 16.0f) + ";";
    return s + "16," + std::to_string(cueX) + ",58.42";
}

struct PoolPlay : BilliardsViews, ::testing::WithParamInterface<const char*> {
    PoolPlay() : BilliardsViews(GetParam(), "pool_8") {}
    void click(float x, float y)
    {
        const auto p = movement().serverToScreenPoint(x, y);
        auto in = Platform::BVTouchInput::current();
        in->down(0, {p.x, p.y});
        in->up(0, {p.x, p.y});
        probe.step();
    }
};

TEST_P(PoolPlay, BehindTheHeadStringTheBallGoesNoFurtherUpTheTable)
{
    enter();
    board(poolRack(-1.0f));
    // Waiting in hand, the cue ball is not drawn.
    EXPECT_FALSE(table->node()->find("SafeArea/Table/GameLayer/Billiards/Table/Balls/Ball16")->activeSelf());
    offer("cue_ball_in_hand=\"2\"");
    ASSERT_TRUE(table->m_cueBall->isShow());
    // A click in the middle of the table puts the ball on the head string, no further.
    click(PW / 2, PH / 2);
    ASSERT_EQ(sent.size(), 1u);
    auto rec = Common::BVData::bvDataFromString(sent[0]);
    EXPECT_GT(B::toFloat(rec->attrStr("x").value_or("")), 0.75 * PW);
    EXPECT_NEAR(B::toFloat(rec->attrStr("y").value_or("")), PH / 2, 0.6);
}

TEST_P(PoolPlay, AnywhereOnTheTableKeepsOffTheCushions)
{
    enter();
    board(poolRack(-1.0f));
    offer("cue_ball_in_hand=\"1\"");
    // On the corner's cushion: the ball stands a radius in from both cushions.
    click(PW + 4.0f, -4.0f);
    ASSERT_EQ(sent.size(), 1u);
    auto rec = Common::BVData::bvDataFromString(sent[0]);
    const double r = 3.7973;
    EXPECT_LT(B::toFloat(rec->attrStr("x").value_or("")), PW - r);
    EXPECT_GT(B::toFloat(rec->attrStr("y").value_or("")), r);
}

TEST_P(PoolPlay, TheSightIsGreyOverABallOfTheOtherGroup)
{
    enter();
    board(poolRack(200.0f));
    // My seat has the solids.
    billiards->seatAt(0)->m_solids = {1};
    offer("id=\"16\"");
    int checked = 0;
    for (auto [target, legal] : {std::pair{15, false}, {5, true}}) {
        const auto* b = movement().ball(target);
        table->m_angleTable->onPointerDown(at(screenOf(target)));
        table->m_angleTable->onPointerUp(at(screenOf(target)));
        const auto* aimed = movement().ballDirection(kiy().angle(), 16);
        ASSERT_TRUE(aimed && b);
        if (aimed->id != target)
            continue; // another ball lies in front of it
        const auto c = kiy().m_sightImage->color();
        EXPECT_EQ(c.r == 1.0f && c.g == 1.0f, legal) << target;
        ++checked;
    }
    EXPECT_EQ(checked, 2) << "a target stood behind another ball";
}

INSTANTIATE_TEST_SUITE_P(Profiles, PoolPlay, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// The cue ball in hand says what to do: the area drawn under the balls where there is one, the
// words of the status line over the table, the refusal of a spot on another ball, all gone once
// the ball is placed.
struct InHandCase {
    const char* profile;
    const char* handle;
    int32_t inHand;
    const char* area; // the area's picture, or none
    const char* words;
};

struct CueBallInHandSays : BilliardsViews, ::testing::WithParamInterface<InHandCase> {
    CueBallInHandSays() : BilliardsViews(GetParam().profile, GetParam().handle) {}
    void finger(int kind, B::BVPoint2 p)
    {
        auto in = Platform::BVTouchInput::current();
        if (kind == 0)
            in->down(0, {p.x, p.y});
        else if (kind == 1)
            in->move(0, {p.x, p.y});
        else
            in->up(0, {p.x, p.y});
        probe.step();
    }
    std::string status() const { return table->m_status->m_label->text(); }
};

TEST_P(CueBallInHandSays, TheAreaTheWordsAndTheRefusal)
{
    const auto& c = GetParam();
    const bool snooker = std::string(c.handle) == "snooker";
    enter();
    board(snooker ? snookerRack(-1.0f, 88.9f) : poolRack(-1.0f));
    offer("cue_ball_in_hand=\"" + std::to_string(c.inHand) + "\"");
    auto& place = *table->m_cueBall;
    ASSERT_TRUE(place.isShow());
    EXPECT_NE(status().find(c.words), std::string::npos) << status();
    EXPECT_TRUE(table->m_status->m_label->node()->activeInHierarchy());
    auto& m = movement();
    if (c.area) {
        ASSERT_TRUE(place.m_area->activeInHierarchy()) << "no area drawn";
        EXPECT_EQ(place.m_areaImage->sprite()->name, c.area);
        // The drawn area stands on the table, where the rules put it.
        const auto r = place.m_area->worldRect();
        const auto t = m.node()->worldRect();
        EXPECT_GE(r.x, t.x - 0.5f);
        EXPECT_LE(r.x + r.width, t.x + t.width + 0.5f);
        const auto mid = m.screenToServerPoint(r.x + r.width / 2, r.y + r.height / 2);
        if (snooker) {
            EXPECT_NEAR(mid.x, 0.8f * 356.9f, 1.0f);
            EXPECT_NEAR(mid.y, 177.8f / 2, 1.0f);
            // The drawn disc is the D's size (the third of the table's width across).
            EXPECT_NEAR(std::max(r.width, r.height), m.tableHeightInScreenPx() / 3, 1.0f);
        } else {
            EXPECT_GT(mid.x, 0.75f * 233.68f);
            EXPECT_NEAR(mid.y, 116.84f / 2, 1.0f);
        }
    } else {
        EXPECT_FALSE(place.m_area->activeInHierarchy());
    }
    // Over another ball: refused, and the words say why; off it again, the words come back.
    const float W = B::BVMBilliardsParam::width(), H = B::BVMBilliardsParam::height();
    const auto* blocker = snooker ? m.ball(19) : m.ball(1); // the brown in the D; pool: ball 1
    ASSERT_NE(blocker, nullptr);
    const auto on = snooker ? m.serverToScreenPoint(0.8f * W + 2.0f, H / 2) : m.serverToScreenPoint(blocker->x, blocker->y);
    if (std::string(c.handle) != "pool_8" || c.inHand == 1) {
        finger(0, on);
        EXPECT_FALSE(place.isAvailable());
        EXPECT_NE(status().find("Another ball is there"), std::string::npos) << status();
        finger(2, on);
        EXPECT_TRUE(sent.empty());
    }
    const auto free = snooker ? m.serverToScreenPoint(0.8f * W + 15.0f, H / 2 + 15.0f)
                              : m.serverToScreenPoint(0.85f * W, H / 2 + 20.0f);
    finger(0, free);
    EXPECT_TRUE(place.isAvailable());
    EXPECT_NE(status().find(c.words), std::string::npos) << status();
    finger(2, free);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(table->m_status->hint(), "");
    EXPECT_FALSE(table->m_status->m_label->node()->activeInHierarchy());
    EXPECT_FALSE(place.m_area->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Areas, CueBallInHandSays,
    ::testing::Values(InHandCase{"phone-portrait", "snooker", 1, "billiards_area_d", "inside the D"},
                      InHandCase{"tablet-landscape", "snooker", 1, "billiards_area_d", "inside the D"},
                      InHandCase{"phone-landscape", "pool_8", 2, "billiards_area", "behind the line"},
                      InHandCase{"phone-portrait", "pool_8", 2, "billiards_area", "behind the line"},
                      InHandCase{"tablet-portrait", "pool_8", 1, nullptr, "anywhere on the table"}),
    [](const testing::TestParamInfo<InHandCase>& i) {
        std::string n = std::string(i.param.handle) + "_" + std::to_string(i.param.inHand) + "_" + i.param.profile;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// A tight pool rack: fifteen balls in their triangle, touching but for a hair, apex toward the
// cue ball on the head spot.
std::string tightPoolRack(float cueX, float cueY)
{
    const float d = 2 * 3.7973f;
    std::string s;
    int32_t id = 1;
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t k = 0; k <= row; ++k) {
            const float x = 0.25f * PW - static_cast<float>(row) * (d + 0.05f) * 0.866f;
            const float y = PH / 2 + (static_cast<float>(k) - static_cast<float>(row) / 2.0f) * (d + 0.05f);
            s += std::to_string(id++) + "," + std::to_string(x) + "," + std::to_string(y) + ";";
        }
    return s + "16," + std::to_string(cueX) + "," + std::to_string(cueY);
}

// The ball a straight run of the cue ball from `from` along `angle` touches first, found by
// plain geometry; 0 none.
int32_t firstTouched(const std::vector<B::BVVBall>& balls, B::BVPoint2 from, float angle, float d)
{
    const float ux = std::cos(angle), uy = -std::sin(angle);
    int32_t best = 0;
    float bestRun = 1e9f;
    for (const auto& b : balls) {
        if (b.id == 16 || !b.m_isGame)
            continue;
        const float along = (b.x - from.x) * ux + (b.y - from.y) * uy;
        const float across = std::fabs((b.x - from.x) * uy - (b.y - from.y) * ux);
        if (along <= 0 || across >= d)
            continue;
        const float run = along - std::sqrt(d * d - across * across);
        if (run < bestRun) {
            bestRun = run;
            best = b.id;
        }
    }
    return best;
}

struct PackAim {
    const char* profile;
    float cueX, cueY; // where the cue ball stands
    bool movedAfterOffer = false; // the cue ball comes to its place after the offer is shown
};

struct AimIntoThePack : BilliardsViews, ::testing::WithParamInterface<PackAim> {
    AimIntoThePack() : BilliardsViews(GetParam().profile, "pool_8") {}
};

// Pointing at any ball of the pack shows the sight over the ball the cue ball would meet first.
TEST_P(AimIntoThePack, EveryBallOfThePackFindsTheFirstBallOnTheRay)
{
    const auto& c = GetParam();
    enter();
    board(tightPoolRack(c.movedAfterOffer ? 0.9f * PW : c.cueX, c.movedAfterOffer ? 0.2f * PH : c.cueY));
    offer("id=\"16\"");
    if (c.movedAfterOffer)
        board(tightPoolRack(c.cueX, c.cueY));
    const auto* cue = movement().ball(16);
    ASSERT_NE(cue, nullptr);
    const float d = B::BVMBilliardsParam::d();
    const float r = B::BVMBilliardsParam::r();
    for (int32_t id = 1; id <= 15; ++id)
        for (float side : {-0.9f, -0.5f, 0.0f, 0.5f, 0.9f}) {
            // A point on the ball, `side` radii off its centre across the line from the cue ball.
            const auto* b = movement().ball(id);
            const float lx = b->x - cue->x, ly = b->y - cue->y, len = std::hypot(lx, ly);
            const auto p = movement().serverToScreenPoint(b->x - ly / len * side * r, b->y + lx / len * side * r);
            table->m_angleTable->onPointerDown(at(p));
            table->m_angleTable->onPointerUp(at(p));
            const int32_t expected = firstTouched(movement().balls(), {cue->x, cue->y}, kiy().angle(), d);
            ASSERT_NE(expected, 0) << "the aim at ball " << id << " passes every ball";
            const auto* aimed = movement().ballDirection(kiy().angle(), 16);
            EXPECT_TRUE(aimed && aimed->id == expected) << "aim at ball " << id << " (" << side << "): the sight is on "
                                                        << (aimed ? aimed->id : 0) << ", the ray meets " << expected;
            EXPECT_TRUE(kiy().m_sight->activeSelf()) << "no sight aiming at ball " << id << " (" << side << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Aims, AimIntoThePack,
    ::testing::Values(PackAim{"tablet-landscape", 0.75f * PW, PH / 2}, PackAim{"phone-portrait", 0.75f * PW, PH / 2},
                      PackAim{"tablet-landscape", 0.75f * PW, PH / 4}, PackAim{"phone-portrait", 0.8f * PW, 0.7f * PH},
                      PackAim{"tablet-landscape", 0.1f * PW, PH / 2},
                      PackAim{"phone-portrait", 0.75f * PW, PH / 2, true}),
    [](const testing::TestParamInfo<PackAim>& i) {
        return std::string(i.param.profile[0] == 't' ? "tablet" : "phone") + std::to_string(i.index);
    });

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// Drawn back or turned, the cue stick stays inside the table's own area: it never lies over the
// column or the slider beside the table.
struct StickCase {
    const char* profile;
    float cueX, cueY; // the cue ball, table units
    int32_t strength;
    int32_t fits; // how much of the stick the room holds: 0 none, 1 a part, 2 the whole
};

struct CueStickInsideTheTable : BilliardsViews, ::testing::WithParamInterface<StickCase> {
    CueStickInsideTheTable() : BilliardsViews(GetParam().profile, "pool_8") {}
    // What lies outside the table's area, in screen units; "" when nothing does.
    std::string outside()
    {
        const auto r = movement().node()->worldRect();
        std::string out;
        if (!kiy().m_stick->activeInHierarchy())
            return out;
        for (const auto& p : kiy().m_stick->worldCorners())
            if (p.x < r.x - 0.5f || p.x > r.x + r.width + 0.5f || p.y < r.y - 0.5f || p.y > r.y + r.height + 0.5f)
                out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
        return out;
    }
};

TEST_P(CueStickInsideTheTable, DrawnBackAndTurnedItStopsAtTheTablesEdge)
{
    const auto& c = GetParam();
    enter();
    board(tightPoolRack(c.cueX, c.cueY));
    offer("id=\"16\"");
    // Aimed at the pack, so the stick points at the foot cushion and what stands beyond it.
    kiy().angleToPos(screenOf(1), true);
    kiy().strengthSet(c.strength);
    probe.step();
    EXPECT_EQ(outside(), "") << "drawn back to " << c.strength;
    // Shortened where a part of it fits, the whole of it where it all does; drawn back beyond
    // the table's edge it is not drawn (the strength still shows its number).
    const float whole = std::max(40.0f, 24.0f * kiy().m_x0);
    const float length = kiy().m_stick->transform().sizeDelta().x;
    EXPECT_EQ(kiy().m_stick->activeInHierarchy(), c.fits > 0) << "drawn back to " << c.strength;
    if (c.fits == 2) {
        EXPECT_NEAR(length, whole, 1e-3f);
    }
    if (c.fits == 1) {
        EXPECT_LT(length, whole);
    }
    // Turned toward a side cushion with the strength kept.
    const auto side = movement().serverToScreenPoint(c.cueX - 40.0f, PH - c.cueY);
    kiy().angleToPos(side, true);
    probe.step();
    EXPECT_EQ(outside(), "") << "turned";
    // The stroke's frames draw it forward inside the area too.
    kiy().hit();
    for (int i = 0; i < 12; ++i) {
        probe.step();
        EXPECT_EQ(outside(), "") << "stroke frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, CueStickInsideTheTable,
    ::testing::Values(StickCase{"tablet-landscape", 0.95f * PW, PH / 2, 100, 0},
                      StickCase{"phone-portrait", 0.95f * PW, PH / 2, 100, 0},
                      StickCase{"phone-landscape", 0.9f * PW, 0.1f * PH, 60, 0},
                      StickCase{"phone-portrait", 0.6f * PW, 0.9f * PH, 30, 1},
                      StickCase{"tablet-landscape", 0.95f * PW, PH / 2, 6, 1},
                      StickCase{"tablet-landscape", 0.5f * PW, PH / 2, 6, 2}),
    [](const testing::TestParamInfo<StickCase>& i) {
        return std::string(i.param.profile).substr(0, i.param.profile[0] == 't' ? 6 : 5) + std::to_string(i.index);
    });


} // namespace
} // namespace BV::Test
