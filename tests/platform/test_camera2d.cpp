// The flat camera: where it shows world points, that the world node it places draws its parts
// exactly there (so hit tests and measured rectangles follow the picture), its framing of a
// part of the world, and a field of view changed at run time.

#include "platform/scene/BVCamera2D.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVScene.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace BV::Test {
namespace {

using namespace Platform;

void place(const BVNodePtr& n, float x, float y, float w, float h)
{
    auto& t = n->transform();
    t.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    t.setPivot({0.0f, 0.0f});
    t.setSizeDelta({w, h});
    t.setAnchoredPosition({x, y});
}

BVVector2 centre(const BVRect& r) { return {r.x + r.width / 2.0f, r.y + r.height / 2.0f}; }

// A 400 x 300 viewport at (100, 50) of an 800 x 600 scene; a world of the same size with a
// 20 x 10 part at (300, 200), seen by the viewport's camera.
struct Flat {
    BVScene scene;
    BVNodePtr viewport = BVNode::make("Viewport");
    BVNodePtr world = BVNode::make("World");
    BVNodePtr part = BVNode::make("Part");
    std::shared_ptr<BVCamera2D> cam;
    Flat()
    {
        scene.setSize(800.0f, 600.0f);
        viewport->setParent(scene.root());
        place(viewport, 100.0f, 50.0f, 400.0f, 300.0f);
        world->setParent(viewport);
        world->transform().setSizeDelta({400.0f, 300.0f});
        part->setParent(world);
        place(part, 300.0f, 200.0f, 20.0f, 10.0f);
        cam = viewport->addComponent<BVCamera2D>();
        cam->world = world;
    }
};

TEST(Camera2D, ProjectsWorldPointsToTheScreenAndTheWorldDrawsThere)
{
    struct Case {
        BVVector2 position;
        float viewHeight;
        BVVector2 point, screen;
    };
    // The viewport's centre is (300, 200) on the screen.
    for (const auto& c : std::initializer_list<Case>{
             {{200.0f, 150.0f}, 0.0f, {0.0f, 0.0f}, {100.0f, 50.0f}},        // the whole world, unmoved
             {{200.0f, 150.0f}, 300.0f, {310.0f, 205.0f}, {410.0f, 255.0f}}, // the same said outright
             {{310.0f, 205.0f}, 150.0f, {310.0f, 205.0f}, {300.0f, 200.0f}}, // twice as close, on the part
             {{310.0f, 205.0f}, 150.0f, {320.0f, 205.0f}, {320.0f, 200.0f}}, // ten units are twenty pixels
             {{0.0f, 0.0f}, 600.0f, {100.0f, -50.0f}, {350.0f, 175.0f}},     // twice as far, below the origin
         }) {
        Flat f;
        f.cam->position = c.position;
        f.cam->viewHeight = c.viewHeight;
        f.cam->apply();
        const auto s = f.cam->worldToScreenPoint(c.point);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.viewHeight << " " << c.point.x;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.viewHeight << " " << c.point.y;
        const auto back = f.cam->screenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.point.x, 1e-3f);
        EXPECT_NEAR(back.y, c.point.y, 1e-3f);
        // The part's drawn rectangle is its world rectangle as the camera shows it.
        const auto drawn = f.part->worldRect();
        const auto at = f.cam->worldToScreenPoint(f.cam->worldPointOf(f.part));
        EXPECT_NEAR(centre(drawn).x, at.x, 1e-3f) << c.viewHeight;
        EXPECT_NEAR(centre(drawn).y, at.y, 1e-3f) << c.viewHeight;
        EXPECT_NEAR(drawn.width, 20.0f * f.cam->zoom(), 1e-3f) << c.viewHeight;
        // Where the world stands does not move its points in its own units.
        EXPECT_NEAR(f.cam->worldPointOf(f.part).x, 310.0f, 1e-3f);
        EXPECT_NEAR(f.cam->worldPointOf(f.part).y, 205.0f, 1e-3f);
    }
}

TEST(Camera2D, FramesAPartWholeAndFollowsAFieldOfViewChangedInAFrame)
{
    Flat f;
    // A wide part fills the viewport's width, a tall one its height; both centred.
    for (auto [w, h, viewHeight] : {std::tuple{40.0f, 10.0f, 30.0f}, {10.0f, 40.0f, 40.0f}}) {
        f.cam->frame({300.0f, 200.0f, w, h});
        EXPECT_FLOAT_EQ(f.cam->viewHeight, viewHeight) << w << " x " << h;
        EXPECT_FLOAT_EQ(f.cam->position.x, 300.0f + w / 2.0f);
    }
    f.cam->frame({300.0f, 200.0f, 20.0f, 10.0f}, 2.0f);
    EXPECT_FLOAT_EQ(f.cam->viewHeight, 30.0f) << "twice the part's room";
    f.scene.frame();
    EXPECT_NEAR(f.part->worldRect().width, 20.0f * 10.0f, 1e-2f);
    // The field of view widened at run time: the next frame draws the part at the new size.
    f.cam->viewHeight = 150.0f;
    f.scene.frame();
    EXPECT_NEAR(f.part->worldRect().width, 40.0f, 1e-3f);
    EXPECT_NEAR(centre(f.part->worldRect()).x, 300.0f, 1e-3f) << "still looking at the part";
}

TEST(Camera2D, KeepsItsClipOnTheViewportWhereverTheClipHangs)
{
    // The camera on a 200 x 100 view inside the viewport; the world under a clip of its own.
    Flat f;
    auto shot = BVNode::make("Shot");
    shot->setParent(f.viewport);
    place(shot, 50.0f, 100.0f, 200.0f, 100.0f);
    auto clip = BVNode::make("Clip");
    clip->setParent(f.viewport);
    f.world->setParent(clip);
    auto cam = shot->addComponent<BVCamera2D>();
    cam->world = f.world;
    cam->clip = clip;
    cam->position = {310.0f, 205.0f};
    cam->viewHeight = 50.0f;
    cam->apply();
    const auto c = clip->worldRect(), v = shot->worldRect();
    EXPECT_NEAR(c.x, v.x, 1e-3f);
    EXPECT_NEAR(c.y, v.y, 1e-3f);
    EXPECT_NEAR(c.width, 200.0f, 1e-3f);
    EXPECT_NEAR(c.height, 100.0f, 1e-3f);
    // The part at the view's centre, twice its size.
    const auto drawn = centre(f.part->worldRect());
    EXPECT_NEAR(drawn.x, v.x + 100.0f, 1e-3f);
    EXPECT_NEAR(drawn.y, v.y + 50.0f, 1e-3f);
    EXPECT_NEAR(f.part->worldRect().width, 40.0f, 1e-3f);
}

} // namespace
} // namespace BV::Test
