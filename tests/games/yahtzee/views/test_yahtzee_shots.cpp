// The Yahtzee table of three drawn in a window in my turn, to be looked at. The pictures go to
// BV_SHOTS_DIR when it is set.
#ifdef BV_YAHTZEE_VIEWS_WINDOW

#include "tests/games/yahtzee/views/BVYahtzeeTableFixture.h"

#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace BV::Test::Yahtzee {
namespace {

struct YahtzeeShots : ::testing::WithParamInterface<const char*>, BVShotDevice, YahtzeeTableTest {
    YahtzeeShots() : BVShotDevice(GetParam()), YahtzeeTableTest(3, 2) { fit(m_scene); }
};

TEST_P(YahtzeeShots, TheTableInMyTurn)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    ASSERT_TRUE(playing()) << log();
    Platform::BVSceneProbe probe(m_scene);
    ASSERT_TRUE(probe.press(boxMy().m_buttonThrow->node()));
    run(3000);
    Platform::BVWindow window(m_scene, profile);
    std::string error;
    if (!window.open("yahtzee table", error))
        GTEST_SKIP() << "no window: " << error;
    auto file = shotsDir(tmp) / (std::string("yahtzee-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

INSTANTIATE_TEST_SUITE_P(Profiles, YahtzeeShots, ::testing::Values("phone-landscape", "tablet-landscape", "phone-portrait", "tablet-portrait"),
                         profileTestName);

} // namespace
} // namespace BV::Test::Yahtzee

#endif
