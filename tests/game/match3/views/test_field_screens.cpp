// The board as a person meets it on each device profile: every gem large enough to press, on
// the screen and clear of its neighbours; and, in the window, pictures of a round to look at.

#include "tests/game/match3/views/BVMatch3FieldFixture.h"

#ifdef BV_MATCH3_FIELD_WINDOW
#include "tests/support/BVShotPixels.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/window/BVWindow.h"
#endif

#include <random>

namespace BV::Test::Match3Field {
namespace {

// Measures the gems' rectangles on a laid board for each device profile, with and without the
// corner layout. When the window is built in, it also plays one seeded move and draws the board
// before, during and after it. The pictures are only checked for not being blank; judging them is
// left to a person. The drawing test skips itself where there is no display or the window does not
// open.
class Match3FieldGeometry : public ::testing::TestWithParam<const char*> {};

TEST_P(Match3FieldGeometry, EveryGemIsLargeEnoughAndOnTheScreen)
{
    for (bool corner : {false, true}) {
        FieldClient f(GetParam(), corner);
        f.lay(background(7, 7, {{3, 3, 904}, {1, 6, 705}, {5, 2, 301}, {2, 4, 106}}));
        f.frames(2);
        // Rectangles are in scene units: the scale turns a gem's size into the units of the 44
        // minimum, while the screen's bounds are compared unscaled.
        const float scale = f.device.scale;
        const auto screen = f.scene.root()->worldRect();
        std::vector<Platform::BVRect> gems;
        for (int32_t y = 0; y < 7; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                auto r = f.cell(x, y)->node()->find("gem")->worldRect();
                EXPECT_GE(r.width * scale, 44.0f) << x << "," << y;
                EXPECT_GE(r.height * scale, 44.0f) << x << "," << y;
                EXPECT_GE(r.x, screen.x);
                EXPECT_GE(r.y, screen.y);
                EXPECT_LE(r.x + r.width, screen.x + screen.width);
                EXPECT_LE(r.y + r.height, screen.y + screen.height);
                // Each gem is compared with those before it, so every pair is met once: 49 gems
                // make 1176 pairs.
                for (const auto& g : gems)
                    EXPECT_FALSE(g.overlaps(r)) << x << "," << y;
                gems.push_back(r);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, Match3FieldGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);

#ifdef BV_MATCH3_FIELD_WINDOW

class Match3FieldWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(Match3FieldWindow, ARoundItsCascadeAndTheBoardAfterAreDrawn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    FieldClient f(GetParam(), true);
    auto rng = std::make_shared<std::mt19937>(5);
    f.model.randomSet([rng](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high - 1)(*rng);
    });
    f.lay(std::nullopt, std::nullopt, 5);
    for (auto [x, y, code] : std::initializer_list<std::array<int32_t, 3>>{{0, 0, 904}, {6, 6, 705}, {3, 0, 203}, {5, 1, 301}, {1, 5, 106}}) {
        auto cell = BVMMatch3Cell::fromCode(code);
        // Written to the model and to the screen's cell alike; otherwise the move picked later
        // would come from a board other than the one drawn.
        f.model.setCell(x, y, cell.color(), cell.feature());
        if (auto c = f.cell(x, y))
            c->setContent(cell.color(), cell.feature());
    }
    f.frames(2);
    // Selects a gem, so that the first picture shows the cursor.
    f.field->click(2, 2);
    f.frames(1);

    Platform::BVWindow window(f.scene, f.device.profile);
    std::string error;
    if (!window.open("match3 field", error))
        GTEST_SKIP() << "no window: " << error;
    const auto dir = shotsDir(f.device.tmp);
    std::string name = GetParam();
    // An ASSERT in here leaves only the lambda: a failed picture fails the test, but the later
    // steps still run.
    auto shoot = [&](const std::string& what) {
        auto file = dir / ("match3-field-" + name + "-" + what + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        auto shot = BVShotPixels::read(file, window);
        ASSERT_TRUE(shot) << file;
        EXPECT_GT(shot->colours(), 16u) << "a blank picture: " << file;
    };
    shoot("round");
    f.field->normal();
    // The field takes a swap only while the round waits.
    MState::waitSet();
    auto swap = f.model.possibleMove();
    ASSERT_TRUE(swap);
    f.field->swapCells(swap->fx, swap->fy, swap->sx, swap->sy);
    // 300 ms is past the 140 ms swap and inside the first level, whose combinations take 400 ms or
    // so.
    f.frames(30);
    shoot("cascade");
    ASSERT_TRUE(f.runUntil(BVEM::eAnimTurnEnd, 20000));
    f.frames(5);
    shoot("after");
}

INSTANTIATE_TEST_SUITE_P(Profiles, Match3FieldWindow, ::testing::Values("phone-portrait", "tablet-landscape"),
                         profileTestName);

#endif

} // namespace
} // namespace BV::Test::Match3Field
