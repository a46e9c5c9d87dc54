// A small 3D scene drawn in the desktop window by its projection, to be looked at: a camera
// over a checked cloth with a ball on it. The picture goes to BV_SHOTS_DIR when it is set.
#ifdef BV_CASINO_WINDOW

#include "tests/casino_kit/BVKitFixture.h"
#include "tests/support/BVShotPixels.h"
#include "tests/support/BVWorld3D.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/window/BVWindow.h"

#include <cstdlib>

namespace BV::Test {
namespace {

using namespace Platform;

TEST(CasinoKitWindow, ACameraOverATexturedClothAndABallDrawsItsProjection)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVKitClient k;
    BVWorld3D w(k.scene, 480.0f, 360.0f);
    auto cam = w.cam;
    w.view->background = {0.12f, 0.14f, 0.2f, 1};
    k.frames(1);

    BVDeviceProfile profile = BVDeviceProfile::phoneLandscape();
    profile.widthPx = 480;
    profile.heightPx = 360;
    profile.safeArea = {0.0f, 0.0f, 480.0f, 360.0f};
    profile.cutouts.clear();
    BVWindow window(k.scene, profile);
    std::string error;
    if (!window.open("casino kit 3D", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : k.tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    auto file = dir / "casino-kit-3d.png";
    ASSERT_TRUE(window.draw(file, &error)) << error;
    auto shot = BVShotPixels::read(file, window);
    ASSERT_TRUE(shot) << file;
    EXPECT_GT(shot->colours(), 16u) << "a blank picture";
    // The ball where the camera projects it, on the cloth where it projects that.
    auto projected = [&](BVVector3 p, float half) {
        auto s = cam->worldToScreenPoint(p);
        return BVRect{s.x - half, s.y - half, 2 * half, 2 * half};
    };
    const auto sky = shot->commonest();
    EXPECT_GT(shot->drawnShare(projected(w.ballCentre(), 20), sky), 0.9f) << "the ball";
    EXPECT_GT(shot->detailShare(projected({-3, 0, -3}, 30)), 0.2f) << "the cloth's checks";
    EXPECT_LT(shot->drawnShare(BVRect{200, 340, 80, 16}, sky), 0.1f) << "the sky above the cloth";
}

} // namespace
} // namespace BV::Test

#endif
