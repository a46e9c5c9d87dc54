// The billiards table view over a real model on each device profile: the table laid between the
// seats and held by the geometry checks, the balls drawn where the frames put them, a tap aiming
// the cue at a ball, the gauge's drag choosing the strength and striking, the stroke's record.
#include "tests/games/billiards/views/BVBilliardsViewsFixture.h"

#include "core/BVCommon.h"
#include "core/BVMObject.h"
#include "games/billiards/BVBilliardsWire.h"
#include "platform/device/BVPlatform.h"
#include "platform/engine/BVEngineTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

constexpr float kPi = 3.14159265f;

struct BilliardsTable : BilliardsViews, ::testing::WithParamInterface<const char*> {
    BilliardsTable() : BilliardsViews(GetParam()) {}
};

bool overlaps(const Platform::BVRect& a, const Platform::BVRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_P(BilliardsTable, TheTableStandsBetweenTheSeatsAndPassesTheChecks)
{
    enter();
    board(snookerRack(), "147");
    offer("id=\"22\" ball_on=\"1\"");
    EXPECT_EQ(check(gamePlace), "");
    auto rail = table->node()->find("SafeArea/Table/GameLayer/Billiards/Table/Rail");
    ASSERT_TRUE(rail && rail->activeInHierarchy());
    const auto r = rail->worldRect();
    // Large enough to play on: the cloth's short side at least a quarter of the screen's short side.
    const auto screen = gamePlace->worldRect();
    EXPECT_GT(std::min(r.width, r.height), std::min(screen.width, screen.height) / 4) << "a tiny table";
    for (const auto& seat : table->m_places)
        if (auto n = seat.second ? seat.second->node() : nullptr; n && n->activeInHierarchy())
            if (auto badge = n->find("Badge")) {
                EXPECT_FALSE(overlaps(badge->worldRect(), r)) << "a seat's badge over the table";
            }
    // Held sideways the long side runs across.
    if (screen.width > screen.height) {
        EXPECT_FALSE(movement().isPortrait());
    }
    // Upright nothing stands beside the table to narrow it: the gauge and its wheel stand beside
    // my seat, clear of it, and the two buttons at the slider's end.
    if (screen.width < screen.height) {
        const auto me = table->place(1) && table->place(1)->node() ? table->place(1)->node()->find("Badge") : nullptr;
        ASSERT_TRUE(me);
        for (const char* name : {"Gauge", "Regulator"}) {
            auto n = table->node()->find(std::string("SafeArea/Table/GameLayer/Billiards/") + name);
            ASSERT_TRUE(n && n->activeInHierarchy()) << name;
            const auto q = n->worldRect();
            EXPECT_FALSE(q.y < r.y + r.height && r.y < q.y + q.height) << name << " beside the table";
            EXPECT_FALSE(overlaps(q, me->worldRect())) << name << " over my seat";
        }
    }
    // A ball is drawn at least the least size in the layer's units, in every profile.
    auto ball = table->node()->find("SafeArea/Table/GameLayer/Billiards/Table/Balls/Ball22");
    ASSERT_TRUE(ball && ball->activeInHierarchy());
    const float layerScale = table->m_gameLayer->lossyScale().x;
    EXPECT_GE(ball->worldRect().width / layerScale, B::BVVBilliards::kBallMin - 0.01f)
        << "a ball too small to aim at";
    enterAs(Game::BVAGame::watcherType, 0);
    EXPECT_EQ(check(gamePlace), "") << "watching";
}

TEST_P(BilliardsTable, BallsStandWhereTheFramesPutThemAndPointsGoBackToTheTable)
{
    enter();
    board(snookerRack());
    const float W = 356.9f, H = 177.8f;
    // The corners: Min is the cloth's lower-left, Max its upper-right.
    auto cloth = table->node()->find("SafeArea/Table/GameLayer/Billiards/Table/Cloth")->worldRect();
    EXPECT_NEAR(movement().tablePointMin().x, cloth.x, 0.01f);
    EXPECT_NEAR(movement().tablePointMax().y, cloth.y + cloth.height, 0.01f);
    for (auto [x, y] : std::initializer_list<std::pair<float, float>>{{0, 0}, {W, H}, {W / 2, H / 3}, {300, 80}}) {
        const auto s = movement().serverToScreenPoint(x, y);
        const auto back = movement().screenToServerPoint(s.x, s.y);
        EXPECT_NEAR(back.x, x, 0.01f);
        EXPECT_NEAR(back.y, y, 0.01f);
    }
    // The black's node is centred on its table point, a ball's diameter wide.
    auto black = table->node()->find("SafeArea/Table/GameLayer/Billiards/Table/Balls/Ball21");
    ASSERT_TRUE(black && black->activeInHierarchy());
    const auto b = black->worldRect();
    const auto want = movement().serverToScreenPoint(32.5f, 88.9f);
    EXPECT_NEAR(b.x + b.width / 2, want.x, 0.05f);
    EXPECT_NEAR(b.y + b.height / 2, want.y, 0.05f);
    EXPECT_NEAR(b.width, 2 * movement().radiusInScreenPoint(), 0.05f);
    // A snooker cue ball off the table is not drawn.
    board("22,-1.0,88.9;21,32.5,88.9");
    EXPECT_FALSE(table->node()->find("SafeArea/Table/GameLayer/Billiards/Table/Balls/Ball22")->activeSelf());
}

TEST_P(BilliardsTable, ATapAimsTheCueAtTheBallUnderIt)
{
    enter();
    board(snookerRack());
    offer("id=\"22\" ball_on=\"8\"");
    ASSERT_TRUE(kiy().isSight());
    // Unaimed, the cue points along the cue ball's id taken as radians, stored once brought back.
    EXPECT_NEAR(kiy().angle(), 22 - 2 * kPi, 1e-4f);
    auto& input = *table->m_angleTable;
    for (int32_t target : {19, 17, 20}) {
        input.onPointerDown(at(screenOf(target)));
        probe.step(1, 50);
        input.onPointerUp(at(screenOf(target)));
        const auto* cue = movement().ball(22);
        const auto* t = movement().ball(target);
        // The direction of the angle on the table is (cos A, -sin A).
        const float want = std::atan2(-(t->y - cue->y), t->x - cue->x);
        EXPECT_NEAR(std::cos(kiy().angle()), std::cos(want), 1e-3f) << target;
        EXPECT_NEAR(std::sin(kiy().angle()), std::sin(want), 1e-3f) << target;
        const auto* aimed = movement().ballDirection(kiy().angle(), 22);
        ASSERT_TRUE(aimed) << target;
        EXPECT_EQ(aimed->id, target);
        // The sight sits over the target.
        auto sight = kiy().m_sight;
        ASSERT_TRUE(sight && sight->activeInHierarchy());
        const auto r = sight->worldRect();
        EXPECT_NEAR(r.x + r.width / 2, screenOf(target).x, 0.1f) << target;
        EXPECT_NEAR(r.y + r.height / 2, screenOf(target).y, 0.1f) << target;
    }
    // A press held longer than a tap does not aim.
    const float before = kiy().angle();
    input.onPointerDown(at(screenOf(20)));
    probe.step(1, 500);
    input.onPointerUp(at(screenOf(20)));
    EXPECT_FLOAT_EQ(kiy().angle(), before);
    EXPECT_TRUE(sent.empty());
}

TEST_P(BilliardsTable, TheGaugeDragSetsTheStrengthAndItsReleaseStrikes)
{
    enter();
    board(snookerRack());
    offer("id=\"22\" ball_on=\"1\"");
    auto& g = *table->m_strengthHit;
    ASSERT_GT(g.m_size, 40.0f);
    // Pushed up, below the minimum: released, no stroke.
    dragGauge(0.05f * g.m_size);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(kiy().isSight());
    // Down by a tenth from the minimum (6) adds 20; the label shows it.
    dragGauge(-0.1f * g.m_size);
    ASSERT_EQ(sent.size(), 1u);
    auto shot = Common::BVData::bvDataFromString(sent[0]);
    EXPECT_EQ(shot->attrInt("id"), 22);
    EXPECT_EQ(shot->attrInt("velocity"), 5 * 26);
    // Struck before any aiming: the stored angle in degrees, about 900.5.
    const std::string angle = shot->attrStr("angle").value_or("");
    EXPECT_NEAR(B::toFloat(angle), (22 - 2 * kPi) * 57.29578f, 0.01f);
    EXPECT_EQ(angle.size() - angle.find('.') - 1, 12u) << angle;
    EXPECT_FALSE(kiy().isSight());
    // The offer is spent: the gauge strikes no more.
    dragGauge(-0.3f * g.m_size);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_P(BilliardsTable, TheGaugeHoldsTheTablesLimits)
{
    // Snooker at the shortest game time: strengths 6 to 65.
    auto conv = std::dynamic_pointer_cast<B::BVMBilliardsConvention>(billiards->m_convention);
    conv->m_custom = "6,65";
    enter();
    board(snookerRack());
    offer("id=\"22\"");
    auto& g = *table->m_strengthHit;
    EXPECT_EQ(g.m_strengthMax, 65);
    ASSERT_TRUE(g.m_max && g.m_max->activeSelf()) << "the zone above the maximum";
    EXPECT_NEAR(g.m_max->localRect().height, g.m_size * 0.35f, 0.5f);
    dragGauge(-1.0f * g.m_size);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Common::BVData::bvDataFromString(sent[0])->attrInt("velocity"), 5 * 65);
}

TEST_P(BilliardsTable, WithAMousePointingAimsAndAPullStrikes)
{
    Platform::BVPlatform::current()->setPointerInput(true);
    enter();
    board(snookerRack());
    offer("id=\"22\"");
    auto& mouse = *table->m_angleTableForWeb;
    ASSERT_TRUE(mouse.isActiveAndEnabled());
    EXPECT_FALSE(table->m_angleTable->isActiveAndEnabled()) << "the finger's variant is off";
    // Pointing at the blue aims at it.
    mouse.onPointerMove(at(screenOf(19)));
    const auto* aimed = movement().ballDirection(kiy().angle(), 22);
    ASSERT_TRUE(aimed);
    EXPECT_EQ(aimed->id, 19);
    // Pressed where it points and pulled back towards the cue ball by 20 table units: 32 + 5.
    const auto* cue = movement().ball(22);
    const auto* blue = movement().ball(19);
    const float len = std::hypot(blue->x - cue->x, blue->y - cue->y);
    const float ux = (cue->x - blue->x) / len, uy = (cue->y - blue->y) / len;
    auto from = at(screenOf(19));
    mouse.onBeginDrag(from);
    auto e = at(movement().serverToScreenPoint(blue->x + ux * 20, blue->y + uy * 20));
    e.pressPosition = from.position;
    mouse.onDrag(e);
    EXPECT_EQ(kiy().m_hit, 37);
    mouse.onEndDrag(e);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Common::BVData::bvDataFromString(sent[0])->attrInt("velocity"), 5 * 37);
}

TEST_P(BilliardsTable, TheWheelTurnsTheAimFinely)
{
    enter();
    board(snookerRack());
    offer("id=\"22\"");
    auto& wheel = *table->m_angleRegulator;
    ASSERT_TRUE(wheel.node()->activeInHierarchy());
    // Aimed at no ball (straight up the table's short side): 0.0007 rad a unit.
    kiy().angleSet(3.14159265f / 2, true);
    ASSERT_FALSE(movement().ballDirection(kiy().angle(), 22));
    auto e = at({0, 0});
    e.delta = {0.0f, 10.0f};
    wheel.onDrag(e);
    EXPECT_NEAR(kiy().angle(), 3.14159265f / 2 + 0.007f, 1e-5f);
    // Smaller moves are not turns.
    e.delta = {0.0f, 0.3f};
    wheel.onDrag(e);
    EXPECT_NEAR(kiy().angle(), 3.14159265f / 2 + 0.007f, 1e-5f);
    EXPECT_EQ(check(gamePlace), "");
}

// One sideways screen is enough for this shape.
struct BilliardsTableSideways : BilliardsTable {};

TEST_P(BilliardsTableSideways, WithRoomTheOtherSeatStandsAboveMineAndTheTableTakesTheRest)
{
    // A short screen held sideways whose height takes both seats one over the other.
    scene.setSize(1100.0f, 420.0f);
    enter();
    board(snookerRack(), "147");
    offer("id=\"22\" ball_on=\"1\"");
    EXPECT_EQ(check(gamePlace), "");
    std::vector<Platform::BVRect> badges;
    Platform::BVRect mine{};
    for (const auto& seat : table->m_places)
        if (auto n = seat.second ? seat.second->node() : nullptr; n && n->activeInHierarchy())
            if (auto badge = n->find("Badge")) {
                badges.push_back(badge->worldRect());
                if (seat.second->isMyPlace())
                    mine = badge->worldRect();
            }
    ASSERT_EQ(badges.size(), 2u);
    const auto other = badges[0].x == mine.x && badges[0].y == mine.y ? badges[1] : badges[0];
    EXPECT_GE(other.y, mine.y + mine.height) << "above mine";
    EXPECT_LT(other.x + other.width, mine.x + mine.width + 1.0f) << "in my seat's column";
    auto rail = table->node()->find("SafeArea/Table/GameLayer/Billiards/Table/Rail");
    ASSERT_TRUE(rail);
    const auto r = rail->worldRect();
    EXPECT_GE(r.x, mine.x + mine.width) << "right of the seats";
    EXPECT_GT(r.height, 0.6f * gamePlace->worldRect().height) << "the table takes the height";
    EXPECT_FALSE(movement().isPortrait());
}

TEST_P(BilliardsTable, TheIndicatorFollowsTheCueAndFadesForAnotherStroke)
{
    // Snooker at the shortest game time: strengths 6 to 65.
    std::dynamic_pointer_cast<B::BVMBilliardsConvention>(billiards->m_convention)->m_custom = "6,65";
    enter();
    board(snookerRack());
    ASSERT_TRUE(table->m_kiyIndicator && table->m_kiyIndicator->isCreate());
    auto& ind = *table->m_kiyIndicator;
    ASSERT_TRUE(ind.node()->activeInHierarchy());
    const float size = ind.m_size;
    ASSERT_GT(size, 10.0f);
    // Below the minimum: the lower zone covers strengths up to 5 (and the one-unit start).
    EXPECT_NEAR(ind.m_min->localRect().width, size * 0.06f, 0.01f);
    ASSERT_TRUE(ind.m_max->activeSelf());
    EXPECT_NEAR(ind.m_max->localRect().width, size * 0.35f, 0.01f);
    struct Case {
        const char* who;
        int32_t value;
        float alpha;
    };
    for (const auto& c : {Case{"mine", 20, 1.0f}, Case{"another's", 40, 0.4f}}) {
        SCOPED_TRACE(c.who);
        billiards->eventSend(c.alpha < 1.0f ? B::BVEB::eStrengthSetOther : B::BVEB::eStrengthSet,
                             std::make_shared<B::BVStrengthValue>(c.value));
        probe.step();
        EXPECT_NEAR(ind.m_bg->localRect().width, size * (1.0f + static_cast<float>(c.value)) / 100.0f, 0.01f);
        // The marker covers the rest from the right.
        EXPECT_NEAR(ind.m_kiy->localRect().width, size * (1.0f - (static_cast<float>(c.value) - 1.0f) / 100.0f), 0.01f);
        EXPECT_FLOAT_EQ(ind.m_bgImage->color().a, c.alpha);
    }
    // My stroke shown: faded a tenth of a second after the balls start.
    billiards->eventSend(B::BVEB::eStrengthSet, std::make_shared<B::BVStrengthValue>(30));
    billiards->eventSend(B::BVEB::eBallMoveStart);
    probe.step();
    EXPECT_FLOAT_EQ(ind.m_bgImage->color().a, 1.0f);
    run(150, 50);
    EXPECT_FLOAT_EQ(ind.m_bgImage->color().a, 0.4f);
    EXPECT_NEAR(ind.m_bg->localRect().width, size * 0.31f, 0.01f) << "the strength stays shown";
    EXPECT_EQ(check(gamePlace), "");
}

TEST_P(BilliardsTable, TheStakeShowsAndTheButtonsOpenTheInformationAndSwitchTheSounds)
{
    billiards->m_convention->m_bet = 250000;
    enter();
    ASSERT_TRUE(table->m_betLabel && table->m_bet && table->m_soundToggle);
    EXPECT_EQ(table->m_betLabel->text(), Common::BVCommon::moneyFormatted(2500));
    // The sound switch shows the client's sounds and switches them, both ways.
    auto& sounds = *gameHost->recorded;
    EXPECT_TRUE(table->m_soundToggle->isOn());
    ASSERT_TRUE(probe.press(table->m_soundToggle->node()));
    probe.step();
    EXPECT_FALSE(table->m_soundToggle->isOn());
    EXPECT_FALSE(sounds.isOn());
    ASSERT_TRUE(probe.press(table->m_soundToggle->node()));
    probe.step();
    EXPECT_TRUE(sounds.isOn());
    EXPECT_EQ(check(gamePlace), "");
    auto heard = std::make_shared<std::vector<std::string>>();
    for (const char* name : {"/event/navigator/navigation", "/event/game/info"})
        listener->eventSign(name, Common::BVAction::fn([heard, name](const Common::BVEventPtr& e) {
            auto t = e ? std::dynamic_pointer_cast<Common::BVMObject>(e->m_data) : nullptr;
            heard->push_back(std::string(name) + " " + (t ? t->key() : std::string()));
        }));
    ASSERT_TRUE(probe.press(table->m_bet->node()));
    probe.step();
    EXPECT_EQ(*heard, (std::vector<std::string>{"/event/navigator/navigation info", "/event/game/info info"}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, BilliardsTable,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);
INSTANTIATE_TEST_SUITE_P(Profiles, BilliardsTableSideways, ::testing::Values("phone-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test

#ifdef BV_BILLIARDS_VIEWS_WINDOW
#include "tests/window/BVWindowFixture.h"

#include <filesystem>

namespace BV::Test {
namespace {

struct BilliardsTableShots : BilliardsTable {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set: the aim at the blue,
// then a frame in the middle of another player's replay.
TEST_P(BilliardsTableShots, TheAimAndAReplayDrawn)
{
    std::unique_ptr<Platform::BVWindow> window;
    openShotWindow(window, scene, profile, "billiards");
    if (!window)
        return;
    const auto dir = shotsDir(tmp);
    enter();
    board(snookerRack(), "147");
    offer("id=\"22\" ball_on=\"8\"");
    table->m_angleTable->onPointerDown(at(screenOf(19)));
    table->m_angleTable->onPointerUp(at(screenOf(19)));
    kiy().strengthSet(40);
    probe.step(3);
    ASSERT_TRUE(drawnTo(*window, dir / (std::string("billiards_aim-") + GetParam() + ".png")));
    dragGauge(-0.1f * table->m_strengthHit->m_size);
    auto u = Common::BVData::bvDataFromString(
        "<user id=\"100\"><turn><cue data=\"180,200\"/><collision data0=\"0.000=22,300.000,80.000;0.400=19,178.450,88.900,"
        "22,188.000,88.000;1.400=a,19,60.000,95.000,a,22,170.000,86.000\"/></turn></user>");
    billiards->eventSend(B::BVEB::eTurnMake, u);
    run(700, 20);
    ASSERT_TRUE(drawnTo(*window, dir / (std::string("billiards_replay-") + GetParam() + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Profiles, BilliardsTableShots,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

struct PoolSeatShots : BilliardsViews, ::testing::WithParamInterface<const char*> {
    PoolSeatShots() : BilliardsViews(GetParam(), "pool_8") {}
};

// The seats of a pool table with their groups' pocketed balls, to be looked at.
TEST_P(PoolSeatShots, ThePocketedBallsDrawn)
{
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    }
    const auto dir = shotsDir(tmp);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("billiards", error)) {
        GTEST_SKIP() << "no window: " << error;
    }
    enter();
    billiards->seatAt(0)->m_solids = {1, 4, 6};
    billiards->seatAt(1)->m_stripes = {9, 10, 11, 12, 13, 14, 15};
    billiards->eventSend(B::BVEB::eTurnOffer, Common::BVData::bvDataFromString("<user id=\"100\"><turn id=\"16\"/></user>"));
    run(300, 20);
    auto file = dir / (std::string("billiards_pool_seats-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_EQ(check(gamePlace), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, PoolSeatShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test
#endif

namespace BV::Test {
namespace {

// The sight takes the target's colour as the rules give it, its alpha as low as the "not on"
// colour's; the strength label takes the same colour darkened; the stick stands back two units
// a strength point from the ball.
struct SightCase {
    int32_t ballOn;
    B::BVColor sight;
};

struct SnookerSight : BilliardsViews, ::testing::WithParamInterface<SightCase> {
    SnookerSight() : BilliardsViews("phone-portrait") {}
};

TEST_P(SnookerSight, TheSightAndTheStrengthTakeTheTargetsColour)
{
    const auto c = GetParam();
    enter();
    board(snookerRack());
    offer("id=\"22\" ball_on=\"" + std::to_string(c.ballOn) + "\"");
    const auto* green = movement().ball(17);
    ASSERT_NE(green, nullptr);
    kiy().angleToPos(movement().serverToScreenPoint(green->x, green->y), true);
    const auto* aimed = movement().ballDirection(kiy().angle(), 22);
    ASSERT_TRUE(aimed && aimed->id == 17) << "the green is not the first ball on the aim";
    const auto s = kiy().m_sightImage->color();
    EXPECT_NEAR(s.r, c.sight.r, 1e-4f);
    EXPECT_NEAR(s.g, c.sight.g, 1e-4f);
    EXPECT_NEAR(s.b, c.sight.b, 1e-4f);
    EXPECT_NEAR(s.a, c.sight.a, 1e-4f);
    kiy().strengthSet(50);
    const auto l = kiy().m_strength->color();
    EXPECT_EQ(kiy().m_strength->text(), "50");
    EXPECT_NEAR(l.r, 0.4f * c.sight.r, 1e-4f);
    EXPECT_NEAR(l.g, 0.4f * c.sight.g, 1e-4f);
    EXPECT_NEAR(l.b, 0.4f * c.sight.b, 1e-4f);
    EXPECT_NEAR(l.a, 1.0f, 1e-4f);
    // A new aim keeps the number and recolours it.
    kiy().angleToPos(movement().serverToScreenPoint(green->x, green->y), true);
    EXPECT_EQ(kiy().m_strength->text(), "50");
    EXPECT_NEAR(kiy().m_stick->transform().anchoredPosition().x, kiy().m_x0 + 100.0f, 1e-3f);
    kiy().strengthSet(6);
    EXPECT_NEAR(kiy().m_stick->transform().anchoredPosition().x, kiy().m_x0 + 12.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BallOn, SnookerSight,
                         ::testing::Values(SightCase{3, {0.2f, 1.0f, 0.2f, 1.0f}}, SightCase{8, {0.2f, 1.0f, 0.2f, 1.0f}},
                                           SightCase{1, {0.75f, 0.6f, 0.75f, 0.26f}}),
                         [](const testing::TestParamInfo<SightCase>& i) { return "on" + std::to_string(i.param.ballOn); });

} // namespace
} // namespace BV::Test

#include "games/billiards/views/BVVHitStrength.h"

namespace BV::Test {
namespace {

// The strength slider under the table upright, at a table of strengths 6 to 65: shaded zones
// out of the limits, values snapped into them, a release at the minimum or more strikes, a tap
// strikes with at least the minimum, grey and deaf while no offer is pending.
struct HitStrengthSlider : BilliardsViews {
    HitStrengthSlider() : BilliardsViews("phone-portrait")
    {
        std::dynamic_pointer_cast<B::BVMBilliardsConvention>(billiards->m_convention)->m_custom = "6,65";
    }
    B::BVVHitStrength& hs() { return *table->m_hitStrength; }
    B::BVVHitStrengthSlider& slider() { return *hs().m_slider; }
    float length() { return slider().node()->localRect().width; }
    // A drag along the slider by `units` of strength, released.
    void drag(float units)
    {
        auto e = at({0, 0});
        slider().onPointerDown(e);
        slider().onBeginDrag(e);
        for (int32_t i = 0; i < 4; ++i) {
            e.delta = {length() * units / 100.0f / 4.0f, 0.0f};
            slider().onDrag(e);
        }
        run(500, 50); // held longer than a tap
        slider().onEndDrag(e);
        slider().onPointerUp(e);
        probe.step();
    }
    void tap()
    {
        auto e = at({0, 0});
        slider().onPointerDown(e);
        slider().onPointerUp(e);
        probe.step();
    }
    int32_t velocity(size_t k) { return Common::BVData::bvDataFromString(sent.at(k))->attrInt("velocity"); }
};

TEST_F(HitStrengthSlider, ZonesSnapsAndStrikes)
{
    enter();
    board(snookerRack());
    ASSERT_TRUE(table->m_hitStrength && table->m_hitStrength->m_slider);
    ASSERT_TRUE(slider().node()->activeInHierarchy()) << "no slider under the table upright";
    // No offer: grey and deaf.
    EXPECT_FALSE(slider().interactable());
    const auto textColour = Views::Style::text;
    EXPECT_NEAR(slider().m_handle->color().r, 0.7f * textColour.r, 1e-4f);
    tap();
    EXPECT_TRUE(sent.empty());
    EXPECT_NEAR(hs().m_limitMin->localRect().width, length() * 0.05f, 0.5f);
    ASSERT_TRUE(hs().m_limitMax->activeSelf());
    EXPECT_NEAR(hs().m_limitMax->localRect().width, length() * 0.34f, 0.5f);

    offer("id=\"22\" ball_on=\"1\"");
    EXPECT_TRUE(slider().interactable());
    EXPECT_NEAR(slider().m_handle->color().r, textColour.r, 1e-4f);
    EXPECT_EQ(hs().value(), 5);
    EXPECT_EQ(hs().m_text->text(), "5");
    // Below the minimum: "nothing chosen", and its release does not strike.
    drag(-2.0f);
    EXPECT_EQ(hs().value(), 5);
    EXPECT_TRUE(sent.empty());
    // Beyond the maximum: held at it; its release strikes with it.
    drag(65.0f);
    EXPECT_EQ(hs().value(), 65);
    EXPECT_EQ(hs().m_text->text(), "65");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(velocity(0), 5 * 65);
    EXPECT_FALSE(slider().interactable()) << "the sent shot disables the slider";
    EXPECT_NEAR(slider().m_back->color().g, 0.7f * Views::Style::secondary.g, 1e-4f);

    // The next offer: a tap strikes with the minimum.
    run(2000, 50);
    offer("id=\"22\" ball_on=\"1\"");
    EXPECT_EQ(hs().value(), 5);
    tap();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(velocity(1), 5 * 6);
}

// The held space key raises the strength through the slider where it shows: the slider, its
// label and the cue agree all along, and the release strikes with that strength.
TEST_F(HitStrengthSlider, TheHeldSpaceKeyMovesTheSlider)
{
    enter();
    board(snookerRack());
    offer("id=\"22\" ball_on=\"1\"");
    auto& in = table->node()->scene()->input();
    in.keyDown(32);
    run(300, 20);
    run(200, 20); // held beyond 0.3 s: a unit a frame from here
    EXPECT_GE(hs().value(), 6);
    EXPECT_EQ(kiy().m_hit, hs().value());
    EXPECT_EQ(hs().m_text->text(), std::to_string(hs().value()));
    const int32_t held = hs().value();
    in.keyUp(32);
    probe.step();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(velocity(0), 5 * held);
}

} // namespace
} // namespace BV::Test
