// A small 3D scene drawn in the desktop window by its projection, to be looked at: a camera
// over a checked cloth with a ball on it. The picture goes to BV_SHOTS_DIR when it is set.
#ifdef BV_CASINO_WINDOW

#include "tests/game/casino/BVKitFixture.h"
#include "tests/support/BVShotPixels.h"
#include "tests/support/BVWorld3D.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/scene/BVEffects.h"
#include "platform/scene/BVGraphics.h"
#include "platform/window/BVWindow.h"

#include <cstdlib>

namespace BV::Test {
namespace {

using namespace Platform;

// Scenes are drawn through a real window into a PNG, which is read back and measured by the share
// of chosen rectangles that differs from the picture's commonest colour, taken as the background.
// Scene and window profile get the same size, so rectangles worked out in scene units can be
// looked up in the picture. Without a display or a window the tests skip instead of failing.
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
    // Has to match the size given to the world, or projected points would miss the pixels they are
    // compared with. The safe area and cutouts come from a phone and are reset to fit the plain
    // window.
    profile.widthPx = 480;
    profile.heightPx = 360;
    profile.safeArea = {0.0f, 0.0f, 480.0f, 360.0f};
    profile.cutouts.clear();
    BVWindow window(k.scene, profile);
    std::string error;
    if (!window.open("casino kit 3D", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    // An unset variable and an empty one are treated alike: the picture then goes to the client's
    // temporary folder.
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
    // This is the sky only while the sky covers more of the picture than any other single colour.
    // A changed camera or cloth could upset the shares below.
    const auto sky = shot->commonest();
    EXPECT_GT(shot->drawnShare(projected(w.ballCentre(), 20), sky), 0.9f) << "the ball";
    EXPECT_GT(shot->detailShare(projected({-3, 0, -3}, 30)), 0.2f) << "the cloth's checks";
    EXPECT_LT(shot->drawnShare(BVRect{200, 340, 80, 16}, sky), 0.1f) << "the sky above the cloth";
}

TEST(CasinoKitWindow, AnOutlineAndAShadowDrawAroundTheirImageWhileEnabled)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVKitClient k;
    k.scene.setSize(300.0f, 200.0f);
    auto pad = [&](const std::string& name, float x) {
        auto n = k.node(name);
        n->transform().setAnchoredPosition({x, 0});
        n->addComponent<BVImageGraphic>()->setColor({0.2f, 0.3f, 0.8f, 1});
        return n;
    };
    auto deal = pad("Deal", -70), hit = pad("Hit", 70);
    auto outline = deal->addComponent<BVOutline>();
    outline->effectColor = {1.0f, 0.9f, 0.2f, 1.0f};
    // The outline reaches 6 units and the shadow 8, both further than the 5 units that the strips
    // beside the images extend to.
    outline->effectDistance = {6, -6};
    auto shadow = hit->addComponent<BVShadow>();
    shadow->effectColor = {0, 0, 0, 1};
    shadow->effectDistance = {8, -8};
    k.frames(1);
    BVDeviceProfile profile = BVDeviceProfile::phoneLandscape();
    profile.widthPx = 300;
    profile.heightPx = 200;
    profile.safeArea = {0.0f, 0.0f, 300.0f, 200.0f};
    profile.cutouts.clear();
    BVWindow window(k.scene, profile);
    std::string error;
    if (!window.open("casino kit effects", error))
        GTEST_SKIP() << "no window: " << error;
    const char* env = std::getenv("BV_SHOTS_DIR");
    const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : k.tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    // Strips just right of each image, and just below the shadowed one.
    auto right = [](const BVNodePtr& n) {
        auto r = n->worldRect();
        return BVRect{r.x + r.width + 1, r.y + 10, 4, r.height - 20};
    };
    // Covers 2 to 6 units under the image. It starts 12 in from the left because the shadow,
    // shifted right by 8, leaves the first 8 bare.
    auto below = [](const BVNodePtr& n) {
        auto r = n->worldRect();
        return BVRect{r.x + 12, r.y - 6, r.width - 12, 4};
    };
    // The off pass looks at the same strips of the same nodes, so colour found there in the on
    // pass comes from the effects. No frame is run after the switch, so the draw itself has to
    // heed the enabled flags.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        outline->setEnabled(on);
        shadow->setEnabled(on);
        auto file = dir / (on ? "casino-kit-effects.png" : "casino-kit-effects-off.png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        auto shot = BVShotPixels::read(file, window);
        ASSERT_TRUE(shot) << file;
        const auto ground = shot->commonest();
        for (auto strip : {right(deal), right(hit), below(hit)}) {
            // The middle half of a strip four units wide is the two units next to the image.
            if (on)
                EXPECT_GT(shot->drawnShare(strip, ground), 0.9f);
            else
                EXPECT_LT(shot->drawnShare(strip, ground), 0.1f);
        }
    }
}

} // namespace
} // namespace BV::Test

#endif
