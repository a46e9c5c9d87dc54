// The die's faces and rolling frames drawn in a window over the felt, to be looked at. The
// picture goes to BV_SHOTS_DIR when it is set.
#ifdef BV_BOARD_WINDOW

#include "tests/support/BVShotPixels.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVWindowFixture.h"

#include "game/board/views/BVVBoardDice.h"
#include "game/board/views/BVVBoardTemplates.h"

#include "platform/device/BVPlatform.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/window/BVWindow.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace BV::Test {
namespace {

namespace Kit = Views::Kit;
using Game::Board::BVVBoardDice;

// Lays six dice in one row and the rolling frames in another, rolls the dice, draws the scene to a
// picture and then measures each node's own rectangle in it. With neither a display nor a window
// the test is skipped rather than failed.
TEST(BoardShots, TheDieFacesAndRollFramesShowOverTheFelt)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    auto clock = std::make_shared<Common::BVManualClock>();
    // The order of these locals matters, since they are destroyed in reverse: the window, probe
    // and scene go before the platform, and the platform before the runtime that all of them work
    // under.
    Common::BVRuntime runtime {clock};
    Common::BVRuntime::Scope scope {runtime};
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = Platform::BVDeviceProfile::phonePortrait();
    auto platform
        = Platform::BVPlatform::makeForTests(tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install {platform};
    Platform::BVScene scene;
    scene.setSize(420.0f, 200.0f);
    Platform::BVSceneProbe probe {scene, clock};
    auto felt = scene.root()->addChild("Felt");
    Kit::fill(felt);
    Kit::image(felt, Views::Style::Sprite::felt, Views::Style::felt);

    std::vector<Platform::BVNodePtr> drawn;
    std::vector<std::shared_ptr<BVVBoardDice>> dice;
    for (int32_t face = 1; face <= 6; ++face) {
        auto holder = felt->addChild("Die" + std::to_string(face));
        // The offsets run from 10 for face 1 to 10 + 68 * 5 = 350 for face 6, so the 60 wide dice
        // stand 8 units apart and never cover each other's rectangle.
        Kit::place(holder, {0.0f, 1.0f}, {60.0f, 60.0f}, {10.0f + 68.0f * (face - 1), -20.0f});
        auto die = BVVBoardDice::dice(Game::Board::BVVBoardTemplates::diceTemplate(), holder, nullptr, {}, face);
        ASSERT_TRUE(die);
        dice.push_back(die);
        drawn.push_back(holder);
    }
    for (int32_t frame = 1; frame <= Game::Board::BVVBoardTemplates::diceRollFrames; ++frame) {
        auto n = felt->addChild("Roll" + std::to_string(frame));
        Kit::place(n, {0.0f, 0.0f}, {60.0f, 60.0f}, {10.0f + 68.0f * (frame - 1), 30.0f});
        Kit::image(n, "board_die_roll_" + std::to_string(frame));
        drawn.push_back(n);
    }
    probe.step();
    // Faces count from 1 and the vector from 0, so face 6 is rolled by dice[5].
    for (int32_t face = 1; face <= 6; ++face)
        dice[static_cast<size_t>(face - 1)]->rollTo(face);
    probe.step();

    // The window takes the scene's own 420 by 200 size, with the whole of it as safe area.
    profile.widthPx = 420;
    profile.heightPx = 200;
    profile.safeArea = {0.0f, 0.0f, 420.0f, 200.0f};
    profile.cutouts.clear();
    Platform::BVWindow window(scene, profile);
    std::string error;
    if (!window.open("board dice", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    // A variable that is set but empty counts as unset; the pointer is tested before its first
    // character is read.
    const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    auto file = dir / "board-dice.png";
    ASSERT_TRUE(window.draw(file, &error)) << error;
    auto shot = BVShotPixels::read(file, window);
    ASSERT_TRUE(shot) << file;
    EXPECT_GT(shot->colours(), 16u) << "a blank picture";
    // Both the dice holders and the rolling frames were pushed into drawn, so one loop checks the
    // two rows. The commonest colour serves as the background to measure against.
    for (auto& n : drawn)
        EXPECT_GT(shot->drawnShare(n->worldRect(), shot->commonest()), 0.3f) << n->path() << " is not drawn there";
}

} // namespace
} // namespace BV::Test

#endif
