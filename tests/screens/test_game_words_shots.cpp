// The game's result and its questions with the shipped English texts, drawn in a window to be
// looked at: a table of four whose winner and losers the server's record tells, then the leave
// question. The pictures go to BV_SHOTS_DIR when it is set.
#ifdef BV_SCREENS_WINDOW

#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVClientScale.h"
#include "tests/support/BVShippedTexts.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVWindowFixture.h"
#include "tests/support/BVDrawnCheck.h"

#include "game/views/BVVGameResult.h"

#include "game/framework/BVMGameResult.h"

#include "core/BVData.h"
#include "platform/device/BVPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace BV::Test {
namespace {

using namespace Game;

// Renders the game view at one device profile's size and saves two pictures of it, checking after
// each that the expected words were really drawn. The fixture prepares the platform, texts and
// scene size, and the test then seats four players, feeds a result record through the controller
// to the view, and draws. The result modal is closed before the leave question opens, so each
// picture holds one modal. Member order matters: the platform is built from the directory and
// profile above it, and is released before them.
struct GameWordsShots : BVGameViewFixture, ::testing::WithParamInterface<const char*> {
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(
        tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);

    GameWordsShots()
    {
        // Texts and size are set before the view is rebuilt, so the view is built with both in
        // place.
        runtime.setLocalize(shippedEnglishLocalize());
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        rebuildView();
    }
};

TEST_P(GameWordsShots, TheResultAndTheLeaveQuestion)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    seats(4, 4, "Очень длинное имя игрока ");
    enterAs(BVAGame::playerType, 1);
    probe.step(3);
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("game words", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    // An empty BV_SHOTS_DIR counts as unset, and the pictures then go to the test's temporary
    // directory.
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    // Cash is in hundredths: 3750 is 37.50, exactly what the three losers give up at 1250 each.
    // The losers differ in reason: none, time_expired and leave.
    auto record = Common::BVData::bvDataFromString(
        R"(<users><user id="100"><result result="win" cash="3750" rate_before="1500" rate_after="1518"/></user>)"
        R"(<user id="101"><result result="lose" cash="-1250" rate_before="1500" rate_after="1494"/></user>)"
        R"(<user id="102"><result result="lose" reason="time_expired" cash="-1250" rate_before="1500" )"
        R"(rate_after="1494"/></user><user id="103"><result result="lose" reason="leave" cash="-1250" )"
        R"(rate_before="1500" rate_after="1494"/></user></users>)");
    view->gameEnd(controller->onGameResultReceive(record));
    run(300);
    auto file = dir / (std::string("result-") + GetParam() + ".png");
    // Stops here on failure, since file_size below throws when the file does not exist.
    ASSERT_TRUE(window.draw(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // The result drawn on the screen: its title and each player's line by nick.
    auto m = std::dynamic_pointer_cast<BVVGameResult>(view->modalFind(view->modalGameResultTemplate));
    ASSERT_TRUE(m);
    EXPECT_TRUE(drawnOnScreen(scene, m->node(), "the result"));
    EXPECT_TRUE(drawnText(scene, m->node(), "Game over"));
    // The text looked for is the beginning all four nicks share, so the check does not depend on
    // the order of the lines.
    for (size_t k = 0; k < 4; ++k) {
        ASSERT_TRUE(m->Player[k].Nick) << k;
        EXPECT_TRUE(drawnText(scene, m->Player[k].Nick->node(), "Очень длинное имя")) << "line " << k;
    }
    view->modalHideAll();
    mgr->modalHideAll();
    probe.step();
    view->m_canPerformActions = true;
    view->modalVotingExit();
    run(300);
    auto exit = dir / (std::string("leave-") + GetParam() + ".png");
    ASSERT_TRUE(window.draw(exit, &error)) << error;
    // The question drawn on the screen with its words and its two answers.
    EXPECT_TRUE(drawnOnScreen(scene, modalPlace, "the leave question"));
    EXPECT_GE(drawnTexts(scene, modalPlace), 3u) << "the question and its two answers";
}

INSTANTIATE_TEST_SUITE_P(Profiles, GameWordsShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in parameter
                             // names, so "phone-portrait" becomes "phone_portrait"; the picture
                             // files keep the dash.
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test

#endif
