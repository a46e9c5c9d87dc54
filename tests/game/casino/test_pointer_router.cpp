// The desktop pointer as the window routes it: enter and exit as it passes from node to node,
// moves over a node, a drop where a drag ends, the finger's touch phases, and a kit button and
// a 3D area reached through it.
#ifdef BV_CASINO_WINDOW

#include "tests/game/casino/BVKitFixture.h"
#include "tests/support/BVWorld3D.h"

#include "game/casino/BVGameButton.h"

#include "platform/engine/BVTouchInput.h"
#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/window/BVPointerRouter.h"

namespace BV::Test {
namespace {

// Pointer calls go into a BVPointerRouter bound to the fixture's scene, and their effect is read
// back from a string log, the touch input or the scene's own components. Pads carry a Listener
// that appends its name and the event to one shared log, so a single comparison checks both who
// was told and in which order. Nodes are built first and a frame is run before the pointer reaches
// them. The touch tests run one more frame after a router call before they read the phase.
class Listener : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    Listener(std::string name, std::vector<std::string>& log, bool drags)
        : BVComponent("Listener"), m_name(std::move(name)), m_log(log), m_drags(drags)
    {
    }
    void onPointerEnter(const Platform::BVPointerEvent&) override { m_log.push_back(m_name + " enter"); }
    void onPointerExit(const Platform::BVPointerEvent&) override { m_log.push_back(m_name + " exit"); }
    void onPointerMove(const Platform::BVPointerEvent&) override { m_log.push_back(m_name + " move"); }
    void onDrop(const Platform::BVPointerEvent&) override { m_log.push_back(m_name + " drop"); }
    void onEndDrag(const Platform::BVPointerEvent&) override { m_log.push_back(m_name + " end drag"); }
    bool handlesDrag() const override { return m_drags; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_drags;
};

struct RouterFixture : BVKitFixture {
    Platform::BVPointerRouter router{scene};
    std::vector<std::string> log;
    // drags is handed on to the Listener's handlesDrag(), which lets a test have one pad that
    // takes drags beside one that does not.
    Platform::BVNodePtr pad(const std::string& name, float x, bool drags = false)
    {
        auto n = node(name);
        n->transform().setAnchoredPosition({x, 0});
        n->addComponent<Platform::BVImageGraphic>();
        n->addComponent<Listener>(name, log, drags);
        return n;
    }
    static Platform::BVVector2 centre(const Platform::BVNodePtr& n)
    {
        auto r = n->worldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(RouterFixture, ThePointerEntersLeavesAndDropsWhereTheDragEnds)
{
    auto a = pad("A", -150, true), b = pad("B", 150);
    frames(1);
    router.move(centre(a));
    // Two units on is still inside A, so this adds a second move and no second enter.
    router.move({centre(a).x + 2, centre(a).y});
    // Going straight from A to B, the exit of the old node comes before the enter of the new one,
    // and the same call then gives B its move.
    router.move(centre(b));
    router.move({0, 0}); // between them
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A move", "A move", "A exit", "B enter", "B move", "B exit"}));
    log.clear();
    // The pointer was last over empty space, so a press on A with no move before it must still
    // enter A.
    router.down(centre(a));
    router.move(centre(b));
    // The release drops on B, the node under the pointer, and then ends the drag on A, the node
    // that was pressed. B was made without drags and logs no end drag.
    router.up(centre(b));
    EXPECT_EQ(log, (std::vector<std::string>{"A enter", "A move", "A exit", "B enter", "B move", "B drop", "A end drag"}));
    // Letting go does not clear the hover.
    EXPECT_EQ(router.hovered(), b);
}

TEST_F(RouterFixture, ThePressIsAFingerWithItsPhases)
{
    auto a = pad("A", 0);
    frames(1);
    auto& touches = *Platform::BVTouchInput::current();
    router.down(centre(a));
    // The touch input shows a router call once a frame has run, so the steps here go call, frame,
    // check.
    frames(1);
    ASSERT_EQ(touches.touchCount(), 1);
    EXPECT_EQ(touches.getTouch(0).phase, Platform::BVTouchPhase::Began);
    router.move({centre(a).x + 30, centre(a).y});
    frames(1);
    EXPECT_EQ(touches.getTouch(0).phase, Platform::BVTouchPhase::Moved);
    // The delta covers the one move since the last frame: x went on by 30.
    EXPECT_EQ(touches.getTouch(0).deltaPosition.x, 30.0f);
    router.up({centre(a).x + 30, centre(a).y});
    frames(1);
    // A lifted finger is still listed for one frame, with the phase Ended; the frame after that
    // takes it off the list.
    EXPECT_EQ(touches.getTouch(0).phase, Platform::BVTouchPhase::Ended);
    frames(1);
    EXPECT_EQ(touches.touchCount(), 0);
    router.move(centre(a)); // hovering is no touch
    frames(1);
    EXPECT_EQ(touches.touchCount(), 0);
}

// What follows the mouse unpressed (a cannon's aim) reads its last position from the touch
// input: none before it came, then every move, over a node or over nothing, and the press.
TEST_F(RouterFixture, TheMousesLastPositionIsKeptPressedOrNot)
{
    auto a = pad("A", 0);
    frames(1);
    auto& touches = *Platform::BVTouchInput::current();
    // Empty before the first mouse call, not zero, so a reader can tell no mouse from a mouse at
    // the origin.
    EXPECT_FALSE(touches.pointer());
    struct Case {
        const char* what;
        Platform::BVVector2 at;
        int kind; // 0 move, 1 down, 2 up
    };
    // The order matters: the move called dragged comes after the press, so the button is held,
    // while the first two moves run unpressed.
    for (const Case c : {Case{"over A", centre(a), 0}, Case{"over nothing", {centre(a).x + 400, centre(a).y + 300}, 0},
                         Case{"pressed", {centre(a).x + 5, centre(a).y}, 1},
                         Case{"dragged", {centre(a).x + 60, centre(a).y + 20}, 0},
                         Case{"released", {centre(a).x + 70, centre(a).y + 25}, 2}}) {
        if (c.kind == 0)
            router.move(c.at);
        else if (c.kind == 1)
            router.down(c.at);
        else
            router.up(c.at);
        frames(1);
        ASSERT_TRUE(touches.pointer()) << c.what;
        EXPECT_EQ(touches.pointer()->x, c.at.x) << c.what;
        EXPECT_EQ(touches.pointer()->y, c.at.y) << c.what;
    }
}

TEST_F(RouterFixture, AKitButtonTakesTheHoverFromTheMouse)
{
    auto n = node("Deal");
    n->addComponent<Platform::BVImageGraphic>();
    auto btn = n->addComponent<Platform::BVButton>();
    auto outline = n->addComponent<Platform::BVOutline>();
    // The node is off while the button component is added, so m_highlight is set before activation
    // can wake it.
    n->setActive(false);
    auto button = n->addComponent<Game::Casino::BVGameButton>();
    button->m_highlight = outline;
    n->setActive(true);
    frames(1);
    router.move(centre(n));
    // The hover state and the outline's enabled flag have to change together, on with the enter
    // and off with the exit.
    EXPECT_TRUE(button->isPointerEnter());
    EXPECT_TRUE(outline->isEnabled());
    router.move({10, 10});
    EXPECT_FALSE(button->isPointerEnter());
    EXPECT_FALSE(outline->isEnabled());
}

TEST_F(RouterFixture, A3DAreaTakesThePointerThroughItsView)
{
    BVWorld3D w(scene, 800, 600);
    auto ball = w.ball;
    std::vector<std::string> got;
    ball->pointerEnter.add([&got] { got.push_back("enter"); });
    ball->pointerExit.add([&got] { got.push_back("exit"); });
    ball->pointerDown.add([&got] { got.push_back("down"); });
    frames(1);
    // The ball's centre in the world is turned into a point on the view, so the pointer has to go
    // through the camera to find it.
    const auto onBall = w.at(w.ballCentre());
    router.move(onBall);
    router.down(onBall);
    router.up(onBall);
    router.move({40, 590}); // the sky
    // Three entries for four calls: the release adds none, as no callback is attached for it, and
    // the last move leaves the ball.
    EXPECT_EQ(got, (std::vector<std::string>{"enter", "down", "exit"}));
}

// An overlay canvas's subtree is drawn last and hit first, even where a later sibling lies
// over it in the tree; a mask inside it still clips what it holds.
TEST_F(RouterFixture, AnOverlayCanvasIsDrawnLastAndHitFirst)
{
    auto overlay = node("Overlay");
    auto canvas = overlay->addComponent<Platform::BVCanvas>();
    auto low = pad("Low", 0);
    // pad() does not place Low under the canvas; this does. Low and High share the position 0 and
    // cover each other, so only the order decides which is hit.
    overlay->addChild(low);
    auto high = pad("High", 0); // a later sibling of the overlay: on top in tree order
    frames(1);
    EXPECT_EQ(Platform::BVPointerRouter::hit(scene, centre(high)), high);

    canvas->setRenderMode(Platform::BVCanvas::RenderMode::ScreenOverlay);
    frames(1);
    auto draw = scene.drawList();
    ASSERT_FALSE(draw.empty());
    // Last in the draw list means on top, and the hit test has to agree with it.
    EXPECT_EQ(draw.back().node, low);
    EXPECT_EQ(Platform::BVPointerRouter::hit(scene, centre(high)), low);

    auto clip = overlay->addChild("Clip");
    clip->transform().setSizeDelta({10, 10});
    clip->addComponent<Platform::BVRectMask>();
    // Low moves from the overlay into a 10 by 10 mask but keeps its own size, so its corners now
    // lie outside what is shown.
    clip->addChild(low);
    frames(1);
    auto shown = scene.drawList();
    ASSERT_EQ(shown.back().node, low);
    EXPECT_TRUE(shown.back().clipped);
    auto corner = low->worldRect();
    // Two units in from the corner is within Low's rectangle but outside the mask, so the hit
    // falls through to High even though the overlay comes first.
    EXPECT_EQ(Platform::BVPointerRouter::hit(scene, {corner.x + 2, corner.y + 2}), high); // clipped away

    // Back in tree order the later sibling wins again, so the mode takes effect in both
    // directions.
    canvas->setRenderMode(Platform::BVCanvas::RenderMode::InTree);
    frames(1);
    EXPECT_EQ(Platform::BVPointerRouter::hit(scene, centre(high)), high);
}

} // namespace
} // namespace BV::Test

#endif
