// The 3D nodes: Euler angles, the perspective camera's projection and rays, materials, the
// areas the pointer reaches, and the 3D view's flat-shaded triangles.

#include "platform/image/BVTexture.h"
#include "platform/scene/BVScene.h"
#include "platform/scene3d/BV3DArea.h"
#include "platform/scene3d/BV3DView.h"
#include "platform/scene3d/BVCamera3D.h"
#include "platform/scene3d/BVLight3D.h"
#include "platform/scene3d/BVMaterial.h"
#include "platform/scene3d/BVMesh3D.h"
#include "platform/scene3d/BVTransform3D.h"

#include "tests/support/BVWorld3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace BV::Test {
namespace {

using namespace Platform;

std::shared_ptr<BVTransform3D> place(const BVNodePtr& n, BVVector3 at, BVVector3 euler = {})
{
    return BVWorld3D::place(n, at, euler);
}

TEST(Scene3D, EulerAnglesReadBackInZeroTo360)
{
    struct Case {
        BVVector3 set, want;
    };
    for (auto c : std::initializer_list<Case>{{{0, 0, 0}, {0, 0, 0}},
                                              {{-90, 370, 720}, {270, 10, 0}},
                                              {{359.5f, -0.5f, 360}, {359.5f, 359.5f, 0}},
                                              {{-1e-6f, 1080.25f, -720.5f}, {0, 0.25f, 359.5f}}}) {
        BVTransform3D t;
        t.setLocalEulerAngles(c.set);
        auto got = t.localEulerAngles();
        EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.set.x;
        EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.set.y;
        EXPECT_NEAR(got.z, c.want.z, 1e-3f) << c.set.z;
        EXPECT_GE(got.x, 0.0f);
        EXPECT_LT(got.y, 360.0f);
    }
}

TEST(Scene3D, NestedNodesComposeAndSetPositionIsInverse)
{
    BVScene scene;
    auto a = scene.root()->addChild("Table");
    auto ta = place(a, {10, 0, 0}, {0, 90, 0});
    ta->localScale = {2, 2, 2};
    auto b = a->addChild("Ball");
    auto tb = place(b, {0, 0, 1});
    auto p = tb->position();
    // Turned 90 degrees about y, local +z points along world +x; scaled by 2.
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    tb->setPosition({10, 4, -6});
    auto q = tb->position();
    EXPECT_NEAR(q.x, 10.0f, 1e-4f);
    EXPECT_NEAR(q.y, 4.0f, 1e-4f);
    EXPECT_NEAR(q.z, -6.0f, 1e-4f);
}

TEST(Scene3D, TheCameraProjectsToScreenPixelsAndBack)
{
    BVScene scene;
    auto n = scene.root()->addChild("Camera");
    place(n, {0, 10, 0}, {90, 0, 0}); // looking straight down
    auto cam = n->addComponent<BVCamera3D>();
    cam->pixelWidth = 800;
    cam->pixelHeight = 600;
    cam->fieldOfView = 90.0f;
    struct Case {
        BVVector3 world;
        BVVector3 want; // pixels and distance
    };
    // At 10 units below with a 90 degree view the half height spans 10 units: 30 pixels a unit.
    for (auto c : std::initializer_list<Case>{{{0, 0, 0}, {400, 300, 10}},
                                              {{5, 0, 0}, {550, 300, 10}},
                                              {{0, 0, 5}, {400, 450, 10}},
                                              {{0, 5, 0}, {400, 300, 5}}}) {
        auto s = cam->worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.want.x, 1e-2f);
        EXPECT_NEAR(s.y, c.want.y, 1e-2f);
        EXPECT_NEAR(s.z, c.want.z, 1e-3f);
        auto ray = cam->screenPointToRay(s.x, s.y);
        auto back = ray.origin + ray.direction * ((c.world - ray.origin).length());
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    }
    EXPECT_LE(cam->worldToScreenPoint({0, 20, 0}).z, 0.0f) << "behind the camera";
    // A narrower view at run time magnifies: the same point lies further from the centre.
    float wide = cam->worldToScreenPoint({5, 0, 0}).x - 400.0f;
    cam->fieldOfView = 45.0f;
    float narrow = cam->worldToScreenPoint({5, 0, 0}).x - 400.0f;
    EXPECT_GT(narrow, wide * 2.0f);
    EXPECT_NEAR(cam->pixelsPerUnitAt(10.0f) * 5.0f, narrow, 1e-2f);
}

TEST(Scene3D, MaterialsHoldNamedColoursAndWrapTheirTexture)
{
    auto m = BVMaterial::make("Cloth");
    EXPECT_EQ(m->color("_SpecColor"), (BVColor{1, 1, 1, 1})) << "an unset colour is white";
    m->setColor("_SpecColor", {0.1f, 0.2f, 0.3f, 2.0f});
    EXPECT_EQ(m->color("_SpecColor"), (BVColor{0.1f, 0.2f, 0.3f, 2.0f}));
    auto t = std::make_shared<BVTexture>(2, 1);
    t->setPixel(0, 0, 0xffff0000u);
    t->setPixel(1, 0, 0xff0000ffu);
    m->setMainTexture(t);
    m->textureScale = {2, 1};
    struct Case {
        BVMaterial::Wrap wrap;
        float u;
        float red;
    };
    for (auto c : std::initializer_list<Case>{{BVMaterial::Wrap::Repeat, 0.1f, 1},
                                              {BVMaterial::Wrap::Repeat, 0.3f, 0},
                                              {BVMaterial::Wrap::Repeat, 0.6f, 1},
                                              {BVMaterial::Wrap::Clamp, 0.6f, 0},
                                              {BVMaterial::Wrap::Clamp, 0.1f, 1}}) {
        m->setWrapMode(c.wrap);
        EXPECT_EQ(m->sample(c.u, 0.5f).r, c.red) << c.u;
    }
}

struct SceneHolder {
    BVScene scene;
};
struct World : SceneHolder, BVWorld3D {
    World() : BVWorld3D(scene, 400, 300) {}
};

TEST(Scene3D, TheViewListsLitTrianglesFarFirstWithTheRepeatedTexture)
{
    World w;
    auto tris = w.view->triangles();
    ASSERT_GT(tris.size(), 200u);
    for (size_t i = 1; i < tris.size(); ++i)
        ASSERT_GE(tris[i - 1].depth, tris[i].depth) << "far ones first";
    std::set<uint32_t> clothColours;
    bool redSeen = false;
    for (const auto& t : tris) {
        if (t.color.r > t.color.g * 2.0f)
            redSeen = true;
        else
            clothColours.insert(static_cast<uint32_t>(t.color.g * 255.0f) / 8u);
        // The ball's pieces lie where the camera projects the ball.
        if (t.color.r > t.color.g * 2.0f)
            for (const auto& p : t.points) {
                const auto c = w.at(w.ballCentre());
                const float reach = w.cam->pixelsPerUnitAt(w.cam->worldToScreenPoint(w.ballCentre()).z) *
                                    BVWorld3D::kBallRadius * 1.3f;
                EXPECT_LT(std::hypot(p.x - c.x, p.y - c.y), reach);
            }
    }
    EXPECT_TRUE(redSeen);
    EXPECT_GE(clothColours.size(), 2u) << "the checks of the repeated texture";
    // The sphere's back is not drawn: no more than about half of its triangles are listed.
    size_t ballTris = 0;
    for (const auto& t : tris)
        ballTris += t.color.r > t.color.g * 2.0f;
    EXPECT_LT(ballTris, size_t{BVWorld3D::kBallRings} * BVWorld3D::kBallSegments * 2u * 6u / 10u);
    w.cam->setEnabled(false);
    EXPECT_TRUE(w.view->triangles().empty());
}

TEST(Scene3D, ThePointerEntersLeavesAndPressesTheNearestArea)
{
    World w;
    std::vector<std::string> log;
    for (auto& [area, name] : {std::pair{w.ball, "ball"}, std::pair{w.cloth, "cloth"}}) {
        std::string n = name;
        area->pointerEnter.add([&log, n] { log.push_back("enter " + n); });
        area->pointerExit.add([&log, n] { log.push_back("exit " + n); });
        area->pointerDown.add([&log, n] { log.push_back("down " + n); });
        area->pointerUp.add([&log, n] { log.push_back("up " + n); });
    }
    BVPointerEvent e;
    e.position = w.at(w.ballCentre());
    w.view->onPointerEnter(e);
    e.position = w.at({4, 0, 3});
    w.view->onPointerMove(e);
    w.view->onPointerDown(e);
    w.view->onPointerUp(e);
    e.position = {2, 298}; // the sky above the cloth
    w.view->onPointerMove(e);
    e.position = w.at(w.ballCentre());
    w.view->onPointerMove(e);
    w.view->onPointerExit(e);
    EXPECT_EQ(log, (std::vector<std::string>{"enter ball", "exit ball", "enter cloth", "down cloth", "up cloth",
                                             "exit cloth", "enter ball", "exit ball"}));
    EXPECT_FALSE(w.ball->isPointerOver());
}

} // namespace
} // namespace BV::Test
