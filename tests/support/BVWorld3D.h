#pragma once
// A small 3D world for the tests of the 3D nodes: a camera looking down over a checked cloth
// with a red ball on it, under a light, seen through a view that fills the scene, and the two
// areas the pointer reaches (the cloth and the ball). Header only: its users link the platform.

#include "platform/image/BVTexture.h"
#include "platform/scene/BVScene.h"
#include "platform/scene3d/BV3DArea.h"
#include "platform/scene3d/BV3DView.h"
#include "platform/scene3d/BVCamera3D.h"
#include "platform/scene3d/BVLight3D.h"
#include "platform/scene3d/BVMaterial.h"
#include "platform/scene3d/BVMesh3D.h"
#include "platform/scene3d/BVTransform3D.h"

#include <memory>

namespace BV::Test {

struct BVWorld3D {
    static constexpr int32_t kBallRings = 16;
    static constexpr int32_t kBallSegments = 32;
    static constexpr float kBallRadius = 1.2f;

    Platform::BVNodePtr world;
    std::shared_ptr<Platform::BVCamera3D> cam;
    std::shared_ptr<Platform::BV3DView> view;
    std::shared_ptr<Platform::BV3DArea> cloth, ball;

    static std::shared_ptr<Platform::BVTransform3D> place(const Platform::BVNodePtr& n, Platform::BVVector3 at,
                                                          Platform::BVVector3 euler = {})
    {
        auto t = n->addComponent<Platform::BVTransform3D>();
        t->localPosition = at;
        t->setLocalEulerAngles(euler);
        return t;
    }

    // The scene is `width` x `height`; so is the camera's viewport.
    BVWorld3D(Platform::BVScene& scene, float width, float height)
    {
        using namespace Platform;
        scene.setSize(width, height);
        world = scene.root()->addChild("World");
        auto c = world->addChild("Camera");
        place(c, {0, 7, -9}, {38, 0, 0});
        cam = c->addComponent<BVCamera3D>();
        cam->pixelWidth = width;
        cam->pixelHeight = height;
        cam->fieldOfView = 50;
        auto sun = world->addChild("Sun");
        place(sun, {0, 10, 0}, {50, -30, 0});
        sun->addComponent<BVLight3D>()->intensity = 0.8f;

        auto clothNode = world->addChild("Cloth");
        place(clothNode, {0, 0, 0});
        auto clothMesh = clothNode->addComponent<BVMeshRenderer>();
        clothMesh->mesh = BVMesh3D::plane(12, 12, 24);
        auto felt = BVMaterial::make("Felt");
        auto checks = std::make_shared<BVTexture>(2, 2, 0xff1f7a4au);
        checks->setPixel(1, 0, 0xffd8d0b0u);
        checks->setPixel(0, 1, 0xffd8d0b0u);
        felt->setMainTexture(checks);
        felt->setWrapMode(BVMaterial::Wrap::Repeat);
        felt->textureScale = {6, 6};
        clothMesh->setSharedMaterial(felt);
        cloth = clothNode->addComponent<BV3DArea>();
        cloth->size = {12, 0.01f, 12};

        auto ballNode = world->addChild("Ball");
        place(ballNode, {0, kBallRadius, 0});
        auto ballMesh = ballNode->addComponent<BVMeshRenderer>();
        ballMesh->mesh = BVMesh3D::sphere(kBallRadius, kBallRings, kBallSegments);
        auto red = BVMaterial::make("Ball");
        red->setColor({0.85f, 0.12f, 0.1f, 1});
        ballMesh->setSharedMaterial(red);
        ball = ballNode->addComponent<BV3DArea>();
        ball->shape = BV3DArea::Shape::Sphere;
        ball->radius = kBallRadius;

        auto screen = scene.root()->addChild("View");
        screen->transform().setAnchors({0, 0}, {1, 1});
        screen->transform().setSizeDelta({0, 0});
        view = screen->addComponent<BV3DView>();
        view->camera = cam;
        view->world = world;
    }

    // Where a world point shows, in the scene root's coordinates.
    Platform::BVVector2 at(Platform::BVVector3 p) const
    {
        auto s = cam->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    Platform::BVVector3 ballCentre() const { return {0, kBallRadius, 0}; }
};

} // namespace BV::Test
