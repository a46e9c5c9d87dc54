// A small 3D scene drawn in the desktop window by its projection, to be looked at: a camera
// over a checked cloth with a ball on it. The picture goes to BV_SHOTS_DIR when it is set.
#ifdef BV_CASINO_WINDOW

#include "tests/casino_kit/BVKitFixture.h"
#include "tests/support/BVShotPixels.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/image/BVTexture.h"
#include "platform/scene3d/BV3DView.h"
#include "platform/scene3d/BVCamera3D.h"
#include "platform/scene3d/BVLight3D.h"
#include "platform/scene3d/BVMaterial.h"
#include "platform/scene3d/BVMesh3D.h"
#include "platform/scene3d/BVTransform3D.h"
#include "platform/window/BVWindow.h"

#include <cstdlib>

namespace BV::Test {
namespace {

using namespace Platform;

std::shared_ptr<BVTransform3D> place(const BVNodePtr& n, BVVector3 at, BVVector3 euler = {})
{
    auto t = n->addComponent<BVTransform3D>();
    t->localPosition = at;
    t->setLocalEulerAngles(euler);
    return t;
}

TEST(CasinoKitWindow, ACameraOverATexturedClothAndABallDrawsItsProjection)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVKitClient k;
    k.scene.setSize(480.0f, 360.0f);
    auto world = k.scene.root()->addChild("World");
    auto camNode = world->addChild("Camera");
    place(camNode, {0, 7, -9}, {38, 0, 0});
    auto cam = camNode->addComponent<BVCamera3D>();
    cam->pixelWidth = 480;
    cam->pixelHeight = 360;
    cam->fieldOfView = 50;
    auto sun = world->addChild("Sun");
    place(sun, {0, 10, 0}, {50, -30, 0});
    sun->addComponent<BVLight3D>()->intensity = 0.8f;

    auto cloth = world->addChild("Cloth");
    place(cloth, {0, 0, 0});
    auto clothMesh = cloth->addComponent<BVMeshRenderer>();
    clothMesh->mesh = BVMesh3D::plane(12, 12, 24);
    auto felt = BVMaterial::make("Felt");
    auto checks = std::make_shared<BVTexture>(2, 2, 0xff1f7a4au);
    checks->setPixel(1, 0, 0xffd8d0b0u);
    checks->setPixel(0, 1, 0xffd8d0b0u);
    felt->setMainTexture(checks);
    felt->setWrapMode(BVMaterial::Wrap::Repeat);
    felt->textureScale = {6, 6};
    clothMesh->setSharedMaterial(felt);

    auto ballNode = world->addChild("Ball");
    place(ballNode, {0, 1.2f, 0});
    auto ballMesh = ballNode->addComponent<BVMeshRenderer>();
    ballMesh->mesh = BVMesh3D::sphere(1.2f, 16, 32);
    auto red = BVMaterial::make("Ball");
    red->setColor({0.85f, 0.12f, 0.1f, 1});
    ballMesh->setSharedMaterial(red);

    auto screen = k.scene.root()->addChild("View");
    screen->transform().setAnchors({0, 0}, {1, 1});
    screen->transform().setSizeDelta({0, 0});
    auto view = screen->addComponent<BV3DView>();
    view->camera = cam;
    view->world = world;
    view->background = {0.12f, 0.14f, 0.2f, 1};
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
    EXPECT_GT(shot->drawnShare(projected({0, 1.2f, 0}, 20), sky), 0.9f) << "the ball";
    EXPECT_GT(shot->detailShare(projected({-3, 0, -3}, 30)), 0.2f) << "the cloth's checks";
    EXPECT_LT(shot->drawnShare(BVRect{200, 340, 80, 16}, sky), 0.1f) << "the sky above the cloth";
}

} // namespace
} // namespace BV::Test

#endif
