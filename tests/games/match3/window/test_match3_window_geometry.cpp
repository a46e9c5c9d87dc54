// The match-3 window laid out on each device profile the editions use, in a round with its
// board and again with a message, a title and the pay table over it: what a person meets
// passes the geometry checks. In the window the pictures are drawn to be looked at
// (BV_SHOTS_DIR when set).
#include "tests/games/match3/window/BVMatch3WindowFixture.h"

#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"
#include "ui/style/BVVStyle.h"

#ifdef BV_MATCH3_WINDOW
#include "platform/window/BVWindow.h"
#include "tests/window/BVWindowFixture.h"

#include <SDL.h>

#include <cmath>
#endif

namespace BV::Test::Match3Window {
namespace {

struct Match3WindowGeometry : ::testing::TestWithParam<const char*> {
    std::string check(Match3WindowClient& c)
    {
        c.frames(2);
        BVGeometryCheck::Device d{c.scale, c.device.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(c.scene));
    }
};

TEST_P(Match3WindowGeometry, TheWindowInARound)
{
    for (const char* handle : {"slots_m3goldbag", "slots_m3goldbag2", "slots_m3dragon"}) {
        Match3WindowClient c(handle, 123456789, true, nullptr, GetParam());
        c.open("", "10");
        c.window->betSet(0);
        c.press("SafeArea/Controls/Start");
        c.answerStart();
        EXPECT_EQ(check(c), "") << handle;
        const auto field = c.root->find("SafeArea/Field")->worldRect();
        EXPECT_GT(field.width, 200.0f) << handle;
        EXPECT_NEAR(field.width, field.height, 1.0f) << handle;
    }
}

// A short desktop's window holds the phone upright at 286 x 620, the table 286 x 444 between the
// host's bars: every row of buttons still fits the width and the field keeps room to drag a gem.
// The window's upright phone only.
struct Match3ShortWindowGeometry : Match3WindowGeometry {};

TEST_P(Match3ShortWindowGeometry, InAShortDesktopWindowTheRowsFitAndTheFieldKeepsItsRoom)
{
    for (const char* handle : {"slots_m3goldbag2", "slots_m3dragon"}) {
        Match3WindowClient c(handle, 123456789, true, nullptr, GetParam());
        c.scale = 1.0f;
        c.device.widthPx = 286;
        c.device.heightPx = 444;
        c.device.safeArea = {0.0f, 0.0f, 286.0f, 444.0f};
        c.device.cutouts.clear();
        c.scene.setSize(286.0f, 444.0f);
        c.open("", "10");
        c.window->betSet(0);
        c.press("SafeArea/Controls/Start");
        c.answerStart();
        EXPECT_EQ(check(c), "") << handle;
        const auto field = c.root->find("SafeArea/Field")->worldRect();
        EXPECT_GE(field.width, 120.0f) << handle;
        EXPECT_NEAR(field.width, field.height, 1.0f) << handle;
    }
}

TEST_P(Match3WindowGeometry, OverlaysOverTheWindow)
{
    Match3WindowClient c("slots_m3goldbag2", 123456789, true, nullptr, GetParam());
    c.open();
    c.popup->showMessage("The game is closed for maintenance; please come back in a few minutes", 3.5);
    EXPECT_EQ(check(c), "") << "popup";
    c.popup->hidePopup();
    c.press("SafeArea/Controls/PayTableButton");
    EXPECT_EQ(check(c), "") << "pay table";
    c.press("SafeArea/PayTable/Panel/Close");
    c.press("SafeArea/Controls/RulesButton");
    EXPECT_EQ(check(c), "") << "rules";
}

INSTANTIATE_TEST_SUITE_P(Profiles, Match3WindowGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);
INSTANTIATE_TEST_SUITE_P(Profiles, Match3ShortWindowGeometry, ::testing::Values("phone-portrait"), profileTestName);

#ifdef BV_MATCH3_WINDOW
struct Match3WindowShots : ::testing::TestWithParam<const char*> {};

TEST_P(Match3WindowShots, TheWindowInARound)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Match3WindowClient c("slots_m3goldbag2", 123456789, true, nullptr, GetParam());
    c.open();
    c.frames(2);
    Platform::BVWindow window(c.scene, c.device);
    std::string error;
    if (!window.open("match3 window", error))
        GTEST_SKIP() << "no window: " << error;
    ASSERT_TRUE(window.draw({}, &error)) << error;
    // A click at the middle of the element, pushed into the window's event queue.
    auto click = [&](const std::string& path) {
        auto n = c.root->find(path);
        ASSERT_TRUE(n) << path;
        const auto r = n->worldRect();
        const auto px = window.toPixels({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
        const int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.windowID = window.windowId();
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.windowID = window.windowId();
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = x;
                e.button.y = y;
            }
            SDL_PushEvent(&e);
        }
        window.pump();
        c.frames(2);
        ASSERT_TRUE(window.draw({}, &error)) << error;
    };
    // Start by the mouse: the round's start record goes out.
    click("SafeArea/Controls/Start");
    EXPECT_EQ(c.controller->records(), "start");
    c.answerStart();
    ASSERT_TRUE(c.playMove());
    c.frames(10);
    const auto dir = shotsDir(c.tmp);
    auto file = dir / (std::string("match3-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // The pay table over the round, and closed again by the mouse.
    click("SafeArea/Controls/PayTableButton");
    EXPECT_TRUE(c.root->find("SafeArea/PayTable")->activeSelf());
    ASSERT_TRUE(window.draw(dir / (std::string("match3-pays-") + GetParam() + ".png"), &error)) << error;
    click("SafeArea/PayTable/Panel/Close");
    EXPECT_FALSE(c.root->find("SafeArea/PayTable")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Profiles, Match3WindowShots,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);
#endif

} // namespace
} // namespace BV::Test::Match3Window
