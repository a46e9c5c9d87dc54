// The billiards table options with their wire form and quick-play presets, the context's board,
// the table parameters per handle and the frames between table units and screen pixels.
#include "core/BVData.h"
#include "core/BVRuntime.h"
#include "games/billiards/BVMBilliardsConvention.h"
#include "games/billiards/BVMBilliardsParam.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test::Billiards {
namespace {

using BV::Common::BVData;
using namespace BV::Game::Billiards;

// Keep runtime declared before scope: members are built in this order and destroyed in reverse, so
// the scope closes while its runtime still exists.
struct Scope {
    Common::BVRuntime runtime;
    Common::BVRuntime::Scope scope{runtime};
};

// The limits come from the game time unless the element names its own in custom. The fifth row
// shows that a custom without a comma does not bring the time's limits back: snooker at 20 then
// gives 6 to 100, not the 6 to 65 of the first row.
TEST(BilliardsConvention, StrengthLimitsFollowTheGameTime)
{
    Scope s;
    struct Case {
        const char* handle;
        const char* attrs;
        int32_t min, max;
    };
    const Case cases[] = {
        {"snooker", "roundtime=\"20\" turntime=\"20\"", 6, 65},
        {"snooker", "roundtime=\"60\" turntime=\"20\"", 6, 100},
        {"snooker", "roundtime=\"45\" turntime=\"20\"", 6, 100}, // not in the list: the third entry
        {"pool_8", "roundtime=\"20\" turntime=\"20\"", 6, 100},
        {"snooker", "roundtime=\"20\" custom=\"100\"", 6, 100}, // no comma
        {"pool_8", "roundtime=\"20\" custom=\"10,80\"", 10, 80},
        {"pool_8", "roundtime=\"20\" custom=\",80\"", 6, 100}, // comma first: not limits
        {"pool_8", "roundtime=\"20\" custom=\"\"", 6, 100},
    };
    for (const auto& c : cases) {
        // A fresh convention for each row, so limits read for one row cannot leak into the next.
        BVMBilliardsConvention conv(c.handle);
        ASSERT_TRUE(conv.loadConvention(BVData::bvDataFromString(
            std::string("<convention places=\"2\" bet=\"10000\" ") + c.attrs + "/>")))
            << c.attrs;
        EXPECT_EQ(conv.strengthMin(), c.min) << c.handle << " " << c.attrs;
        EXPECT_EQ(conv.strengthMax(), c.max) << c.handle << " " << c.attrs;
    }
}

TEST(BilliardsConvention, OptionsReadAndWrittenInOrder)
{
    Scope s;
    BVMBilliardsConvention conv("pool_8");
    EXPECT_EQ(conv.m_placeCount, 2);
    EXPECT_EQ(conv.m_timeTurn, 50);
    EXPECT_EQ(conv.m_timeGame, 180);
    EXPECT_EQ(conv.m_custom, "6,100");
    conv.useDefault();
    auto saved = conv.saveConvention(false);
    ASSERT_TRUE(saved);
    const std::string text = saved->toString();
    // Compared as text because the order of the attributes matters here. The match starts at
    // insurance and runs to the closing bracket, so nothing may follow custom; the attributes
    // before insurance are not pinned.
    EXPECT_NE(text.find("insurance=\"0\" team_size=\"1\" teams=\"\" swapsides=\"1\" cursor=\"1\" safety=\"0\" "
                        "custom=\"6,100\"/>"),
              std::string::npos)
        << text;

    // Each value differs from what useDefault() left, so a load that skipped an attribute would
    // show. No custom is named, and pool_8 keeps 6,100 at a game time of 60.
    ASSERT_TRUE(conv.loadConvention(BVData::bvDataFromString(
        "<convention places=\"2\" bet=\"50000\" turntime=\"20\" roundtime=\"60\" swapsides=\"0\" cursor=\"0\" "
        "safety=\"2\"/>")));
    EXPECT_FALSE(conv.m_swapSides);
    EXPECT_EQ(conv.m_cursor, 0);
    EXPECT_EQ(conv.m_safety, 2);
    EXPECT_EQ(conv.m_custom, "6,100");
    // What was read goes out again.
    BVMBilliardsConvention again("pool_8");
    ASSERT_TRUE(again.loadConvention(conv.saveConvention(false)));
    EXPECT_FALSE(again.m_swapSides);
    EXPECT_EQ(again.m_safety, 2);
    // A new convention starts at 180, so 60 can only have come from the written element.
    EXPECT_EQ(again.m_timeGame, 60);
    // A missing element is refused and changes nothing.
    EXPECT_FALSE(again.loadConvention(nullptr));
    EXPECT_EQ(again.m_safety, 2);
}

// A key sets the two times and the search filters together. The filter text puts the game time
// first: s60 gives a turn of 20 and a game of 60, written as 60+20.
TEST(BilliardsConvention, QuickPlayPresets)
{
    Scope s;
    struct Case {
        const char* key;
        int32_t turn, game;
        const char* times; // nullptr: the times stay as they were
    };
    const Case cases[] = {
        {"s20", 20, 20, "20+20"},   {"ss20", 20, 20, "20+20"},   {"s60", 20, 60, "60+20"},
        {"ss60", 20, 60, "60+20"},  {"s180", 50, 180, "180+50"}, {"ss180", 50, 180, "180+50"},
        {"other", 7, 9, nullptr},
    };
    for (const auto& c : cases) {
        BVMBilliardsConvention conv("snooker");
        // 7 and 9 belong to no preset, so the row with the unknown key can tell untouched times
        // from ones that were set.
        conv.m_timeTurn = 7;
        conv.m_timeGame = 9;
        conv.useDefault(c.key);
        EXPECT_EQ(conv.m_timeTurn, c.turn) << c.key;
        EXPECT_EQ(conv.m_timeGame, c.game) << c.key;
        // The times filter has to exist even for an unknown key, where it is just empty. The
        // checks below dereference it, hence the assert.
        ASSERT_TRUE(conv.filter("times")) << c.key;
        if (c.times)
            EXPECT_EQ(*conv.filter("times"), std::vector<std::string>{c.times}) << c.key;
        else
            EXPECT_TRUE(conv.filter("times")->empty()) << c.key;
        // These two filters do not depend on the key: safety is held to 0, while both values of
        // swapsides are accepted.
        EXPECT_EQ(*conv.filter("safety"), std::vector<std::string>{"0"}) << c.key;
        EXPECT_EQ(*conv.filter("swapsides"), (std::vector<std::string>{"0", "1"})) << c.key;
    }
}

TEST(BilliardsContext, KeepsTheBoardElement)
{
    Scope s;
    BVMBilliardsContext empty;
    EXPECT_FALSE(empty.m_dataBilliards);
    // The board is read from below data and game; the users element next to game must not get in
    // the way.
    auto msg = BVData::bvDataFromString(
        "<context><data><users/><game><board data=\"1,10.000,20.000\"/></game></data></context>");
    BVMBilliardsContext ctx(nullptr, msg);
    ASSERT_TRUE(ctx.m_dataBilliards);
    EXPECT_EQ(ctx.m_dataBilliards->attrStr("data"), "1,10.000,20.000");
    // A message without a board leaves none, and loading again replaces the old one.
    ctx.load(nullptr, BVData::bvDataFromString("<context><data><game/></data></context>"));
    EXPECT_FALSE(ctx.m_dataBilliards);
}

// init() makes its object the current table, and the static getters then answer from it. The
// expected numbers hang together: c is pi times d (3.14159 * 8.925 = 28.0387), and scale is 2 *
// 1.868 over the table's width (3.736 / 356.9 = 0.0104679).
TEST(BilliardsParam, RowsPerHandle)
{
    Scope s;
    struct Case {
        const char* handle;
        float d, c, scale;
        int32_t cue;
    };
    const Case cases[] = {
        {"snooker", 8.925f, 28.0387f, 0.0104679f, 22},
        {"pool_8", 7.5946f, 23.8591f, 0.0159877f, 16},
        {"pool_9", 7.5946f, 23.8591f, 0.0159877f, 16},
    };
    for (const auto& c : cases) {
        auto p = std::make_shared<BVMBilliardsParam>();
        ASSERT_TRUE(p->init(c.handle)) << c.handle;
        EXPECT_EQ(BVMBilliardsParam::instance(), p);
        EXPECT_EQ(BVMBilliardsParam::handle(), c.handle);
        EXPECT_NEAR(BVMBilliardsParam::d(), c.d, 1e-4) << c.handle;
        EXPECT_NEAR(BVMBilliardsParam::c(), c.c, 1e-3) << c.handle;
        EXPECT_NEAR(BVMBilliardsParam::scale(), c.scale, 1e-6) << c.handle;
        EXPECT_EQ(BVMBilliardsParam::idCueBall(), c.cue);
    }
    // The last row left pool_9 current. Its shared pointer went out of scope with the loop, so the
    // table has to be kept alive by something other than the caller.
    EXPECT_TRUE(BVMBilliardsParam::isGamePool9());
    EXPECT_TRUE(BVMBilliardsParam::isGamePool());
    EXPECT_FALSE(BVMBilliardsParam::isGameSnooker());

    // A handle without sizes is refused; the current table stays.
    auto russian = std::make_shared<BVMBilliardsParam>();
    // Refusal must come before the object becomes current, or the getters would answer from a
    // table with no sizes.
    EXPECT_FALSE(russian->init("piramida_amer"));
    EXPECT_EQ(BVMBilliardsParam::handle(), "pool_9");
    EXPECT_TRUE(std::isfinite(BVMBilliardsParam::scale()));

    // Each client has its own current table.
    {
        // The inner runtime is current until the block ends. With no table set in it, the getters
        // answer zero instead of reaching into the outer runtime's pool_9.
        Scope other;
        EXPECT_FALSE(BVMBilliardsParam::instance());
        EXPECT_EQ(BVMBilliardsParam::width(), 0.0f);
    }
}

// Both frames show the table 800 by 400 pixels. In portrait the table's width runs down the
// screen, so 800 is then the difference of the y values, 900 - 100.
TEST(BilliardsFrames, ScreenAndTableRoundTrip)
{
    const float W = 356.9f, H = 177.8f;
    struct Case {
        const char* name;
        BVBilliardsFrame frame;
    };
    const Case cases[] = {
        {"landscape", {{100, 200}, {900, 600}, false, W, H}},
        {"portrait", {{200, 100}, {600, 900}, true, W, H}},
    };
    for (const auto& c : cases) {
        const auto& f = c.frame;
        EXPECT_FLOAT_EQ(f.tableWidthInScreenPx(), 800) << c.name;
        EXPECT_FLOAT_EQ(f.tableHeightInScreenPx(), 400) << c.name;
        // Two opposite corners, an uneven point and the centre. In landscape (12.5, 170) lands
        // near (128.0, 217.6): 100 + 12.5 * 800 / 356.9 across, and 200 + 7.8 * 400 / 177.8 down,
        // since table y runs up the screen.
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {W, H}, {12.5f, 170.0f}, {W / 2, H / 2}}) {
            auto s = f.serverToScreenPoint(x, y);
            auto back = f.screenToServerPoint(s.x, s.y);
            EXPECT_NEAR(back.x, x, 1e-3) << c.name;
            EXPECT_NEAR(back.y, y, 1e-3) << c.name;
        }
    }
    // Landscape: Min is the table's (0, H), Max its (W, 0).
    const auto& l = cases[0].frame;
    auto atMin = l.screenToServerPoint(l.min.x, l.min.y);
    auto atMax = l.screenToServerPoint(l.max.x, l.max.y);
    EXPECT_NEAR(atMin.x, 0, 1e-3);
    EXPECT_NEAR(atMin.y, H, 1e-3);
    EXPECT_NEAR(atMax.x, W, 1e-3);
    EXPECT_NEAR(atMax.y, 0, 1e-3);
    // Portrait: Min is (W, H), Max (0, 0).
    const auto& p = cases[1].frame;
    auto pMin = p.screenToServerPoint(p.min.x, p.min.y);
    EXPECT_NEAR(pMin.x, W, 1e-3);
    EXPECT_NEAR(pMin.y, H, 1e-3);
    // A table not on screen yet maps nothing rather than dividing by zero.
    BVBilliardsFrame none;
    auto z = none.screenToServerPoint(10, 10);
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.y, 0);

    // The model has its origin at the table's centre, with the axes swapped and turned round:
    // table y gives model x and table x gives model z. Here x is 0.0104679 * (88.9 - 20), about
    // 0.721, and z is 0.0104679 * (178.45 - 10), about 1.763; the height passes through unscaled.
    auto m = modelPosition(10, 20, -0.1f, W, H, 2 * 1.868f / W);
    EXPECT_NEAR(m.x, 2 * 1.868f / W * (H / 2 - 20), 1e-6);
    EXPECT_FLOAT_EQ(m.y, -0.1f);
    EXPECT_NEAR(m.z, 2 * 1.868f / W * (W / 2 - 10), 1e-6);
}

TEST(BilliardsFrames, FieldOfViewAndFreeSpots)
{
    const float fov0 = 40;
    // The tangent of the half angle is divided by the ratio of the aspects, not the angle itself:
    // tan 20 degrees is 0.364, over 0.75 is 0.485, which gives about 51.8 degrees in full.
    const float wide = std::atan(std::tan(fov0 / 2 * 3.1415927f / 180) / 0.75f) * 2 * 180 / 3.1415927f;
    struct Case {
        float w, h;
        bool portrait;
        float fov;
    };
    // 4:3 is 0.75 of 16:9; 16:9 and wider keep the creation's field of view.
    const Case cases[] = {
        {1920, 1080, false, fov0}, {2560, 1080, false, fov0}, {1440, 1080, false, wide}, {0, 0, false, fov0},
    };
    // The 0 by 0 row stands for a view without a size yet; it has to keep the given angle rather
    // than divide by zero.
    for (const auto& c : cases)
        EXPECT_NEAR(fitFieldOfView(fov0, c.w, c.h, c.portrait), c.fov, 1e-3) << c.w << "x" << c.h;

    const float d = 8.925f;
    std::vector<BVBallSpot> balls = {{22, 50, 50, true}, {1, 100, 50, true}, {2, 150, 50, false}};
    struct Spot {
        float x, y;
        bool free;
    };
    const Spot spots[] = {
        {100 + 0.99f * d, 50, false}, // another ball 0.99 d away
        {100 + 1.0f * d, 50, true},   // exactly d away
        {50, 50, true},               // the cue ball itself never blocks
        {150, 50, true},              // a ball out of play never blocks
    };
    // A spot is blocked only by a ball nearer than one diameter. The fourth argument names the
    // ball being placed, 22, which is left out of the search, as are balls whose last field is
    // false.
    for (const auto& sp : spots)
        EXPECT_EQ(isAvailable(balls, sp.x, sp.y, 22, d), sp.free) << sp.x;
}

} // namespace
} // namespace BV::Test::Billiards
