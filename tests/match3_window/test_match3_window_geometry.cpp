// The match-3 window laid out on each device profile the editions use, in a round with its
// board and again with a message, a title and the pay table over it: what a person meets
// passes the geometry checks. In the window the pictures are drawn to be looked at
// (BV_SHOTS_DIR when set).
#include "tests/match3_window/BVMatch3WindowFixture.h"

#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"
#include "ui/style/BVVStyle.h"

#ifdef BV_MATCH3_WINDOW
#include "platform/window/BVWindow.h"
#include "tests/window/BVWindowFixture.h"
#endif

namespace BV::Test::Match3Window {
namespace {

// Runs on one device profile, named by the parameter. check() returns the findings as text, empty
// when there are none, so a failed comparison with "" prints the problems themselves.
struct Match3Geometry : ::testing::TestWithParam<const char*> {
    std::string check(Match3WindowClient& c)
    {
        // The frames run first, so that the check sees the layout after the latest press or
        // message.
        c.frames(2);
        // Scale and safe area come from the client's device, so each profile is judged by its own
        // limits.
        BVGeometryCheck::Device d{c.scale, c.device.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(c.scene));
    }
};

TEST_P(Match3Geometry, TheWindowInARound)
{
    for (const char* handle : {"slots_m3goldbag", "slots_m3goldbag2", "slots_m3dragon"}) {
        // Each game gets a new client, so no round or bet carries over to the next handle.
        Match3WindowClient c(handle, 123456789, true, nullptr, GetParam());
        c.open("", "10");
        c.window->betSet(0);
        c.press("SafeArea/Controls/Start");
        c.answerStart();
        EXPECT_EQ(check(c), "") << handle;
        const auto field = c.root->find("SafeArea/Field")->worldRect();
        EXPECT_GT(field.width, 200.0f) << handle;
        // The field must be square to within one unit: 320 by 320.5 passes, 320 by 322 fails.
        EXPECT_NEAR(field.width, field.height, 1.0f) << handle;
    }
}

TEST_P(Match3Geometry, OverlaysOverTheWindow)
{
    Match3WindowClient c("slots_m3goldbag2", 123456789, true, nullptr, GetParam());
    c.open();
    c.popup->showMessage("The game is closed for maintenance; please come back in a few minutes", 3.5);
    EXPECT_EQ(check(c), "") << "popup";
    // Each overlay is closed before the next one opens, so that a finding belongs to the overlay
    // named in the message.
    c.popup->hidePopup();
    c.press("SafeArea/Controls/PayTableButton");
    EXPECT_EQ(check(c), "") << "pay table";
    c.press("SafeArea/PayTable/Panel/Close");
    c.press("SafeArea/Controls/RulesButton");
    EXPECT_EQ(check(c), "") << "rules";
}

INSTANTIATE_TEST_SUITE_P(Profiles, Match3Geometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);

#ifdef BV_MATCH3_WINDOW
// A suite of its own, built when BV_MATCH3_WINDOW is defined, so the geometry tests above do not
// depend on the window code.
struct Match3WindowShots : ::testing::TestWithParam<const char*> {};

TEST_P(Match3WindowShots, TheWindowInARound)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    Match3WindowClient c("slots_m3goldbag2", 123456789, true, nullptr, GetParam());
    c.open();
    c.press("SafeArea/Controls/Start");
    c.answerStart();
    ASSERT_TRUE(c.playMove());
    c.frames(10);
    Platform::BVWindow window(c.scene, c.device);
    std::string error;
    // A window that cannot open skips the test, as a lack of display does; once it is open, a
    // failed draw is a failure.
    if (!window.open("match3 window", error))
        GTEST_SKIP() << "no window: " << error;
    // The profile is part of the name, as in match3-phone-portrait.png, so the four runs do not
    // overwrite each other's picture.
    auto file = shotsDir(c.tmp) / (std::string("match3-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Match3WindowShots,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         profileTestName);
#endif

} // namespace
} // namespace BV::Test::Match3Window
