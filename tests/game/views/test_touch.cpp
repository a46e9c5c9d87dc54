// Table objects: states and skins, the tap of an active object, the table view's pointer ids
// and its pick among overlapping objects.
#include "tests/game/views/BVGameViewFixture.h"

#include "game/views/BVVActiveObject.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::BVVActiveObject;
using Platform::BVVector2;

// Counts taps and what reached it as a receiver.
class Tappable : public BVVActiveObject {
public:
    Tappable() : BVVActiveObject("Tappable") {}
    int taps = 0;
    std::vector<std::string> seen;
    void onTouch() override { ++taps; }
    // These four overrides only log, without calling the base, so an object used as a receiver
    // never runs the base's tap logic from them.
    void touchesBegan(BVVector2) override { seen.push_back("began"); }
    void touchesMoved(BVVector2) override { seen.push_back("moved"); }
    void touchesEnded(BVVector2) override { seen.push_back("ended"); }
    void touchesCancelled(BVVector2) override { seen.push_back("cancelled"); }
    using BVVActiveObject::touchesBegan;
    using BVVActiveObject::touchesEnded;
    // The qualified call goes past the logging override above to the base's own handler, which is
    // where a tap is recognised. Tests of taps use began and ended; tests of receivers read seen.
    void began(BVVector2 p) { BVVActiveObject::touchesBegan(p); }
    void ended(BVVector2 p) { BVVActiveObject::touchesEnded(p); }
};

// Places tappable objects on the view that the base fixture provides, with helpers for their
// positions.
struct TouchTest : BVGameViewFixture {
    std::shared_ptr<Tappable> object(const std::string& name, BVVector2 centre, BVVector2 size,
                                     Platform::BVNodePtr parent = nullptr)
    {
        // Without a parent the object lands in the view's game layer, where siblings are ordered
        // by creation.
        auto n = (parent ? parent : view->m_gameLayer)->addChild(name);
        auto& t = n->transform();
        // Both anchors sit at the parent's origin and the pivot is in the middle, so the anchored
        // position is the object's centre: centre (300, 300) with size (100, 140) spans 250 to 350
        // across and 230 to 370 up.
        t.setAnchors({0, 0}, {0, 0});
        t.setPivot({0.5f, 0.5f});
        t.setSizeDelta(size);
        t.setAnchoredPosition(centre);
        auto o = n->addComponent<Tappable>();
        // Set by hand, since the object is added straight to a node, and before the step, so that
        // the first frame already finds the owner.
        o->m_owner = view.get();
        probe.step();
        return o;
    }
    // A point of the object's rectangle in the scene's units, as the table view passes it on.
    BVVector2 at(const std::shared_ptr<Tappable>& o, float fx, float fy)
    {
        // fx and fy are fractions of the width and height: 0.5, 0.5 is the centre. The result
        // still has to be divided by the view's uiScale before it goes to hitTest.
        auto r = o->node()->worldRect();
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
};

TEST_F(TouchTest, TapNeedsAnEndWithin999MsAndUnder50UnitsOnEachAxis)
{
    struct Case {
        int64_t held;
        float dx, dy;
        bool tap;
    };
    auto o = object("Card", {300, 300}, {100, 140});
    // The rows sit on both sides of each limit. The third moves 49.9 on both axes, about 70.6
    // along the diagonal, and is still a tap, so the axes are judged separately; the last shows
    // that a negative offset counts by its size.
    for (auto c : std::initializer_list<Case>{
             {999, 0, 0, true}, {1000, 0, 0, false}, {10, 49.9f, 49.9f, true}, {10, 50, 0, false}, {10, 0, -50, false}}) {
        o->taps = 0;
        o->began({300, 300});
        // The hold is made by moving the test clock, so no real time passes.
        clock->advance(c.held);
        o->ended({300 + c.dx, 300 + c.dy});
        EXPECT_EQ(o->taps, c.tap ? 1 : 0) << c.held << " ms, " << c.dx << "," << c.dy;
        // A tap forgets where it began: another end without a begin is no second tap.
        o->ended({300 + c.dx, 300 + c.dy});
        EXPECT_EQ(o->taps, c.tap ? 1 : 0) << "a second end";
    }
}

TEST_F(TouchTest, AnInactiveObjectNeitherReportsNorHits)
{
    auto receiver = object("Receiver", {100, 100}, {50, 50});
    // Registered so that anything the card reported through the view would show up in this log.
    view->activeAdd(receiver);
    auto o = object("Card", {300, 300}, {100, 140});
    auto r = o->node()->worldRect();
    BVVector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    EXPECT_TRUE(o->hitTestAux({centre.x, centre.y, 0}));
    // The edge counts as inside.
    EXPECT_TRUE(o->hitTestAux({r.x, r.y, 0}));
    // Half a unit left of the edge is already outside.
    EXPECT_FALSE(o->hitTestAux({r.x - 0.5f, r.y, 0}));
    o->m_active = false;
    EXPECT_FALSE(o->hitTestAux({centre.x, centre.y, 0}));
    // Begin and end at the same point with no time between them would be a tap if the object were
    // active.
    o->began(centre);
    o->ended(centre);
    EXPECT_EQ(o->taps, 0);
    EXPECT_TRUE(receiver->seen.empty());
}

TEST_F(TouchTest, PointerIdsReachTheReceiversAsTheTableExpects)
{
    auto receiver = object("Receiver", {100, 100}, {50, 50});
    view->activeAdd(receiver);
    struct Step {
        const char* what;
        int32_t id;
        const char* reaches; // "" for nothing
    };
    // The steps run in order on one view, and each depends on the pointer state left by those
    // before it. Finger 0 moves unheard until its own down; while it is held, the up of finger 1
    // is dropped, and only the up of finger 0 ends the touch. The mouse, id -1, is heard even with
    // no button down.
    const Step steps[] = {
        {"move", 0, ""},      // a touch move without the touch down
        {"move", -1, "moved"}, // the mouse moves without a button
        {"down", 1, ""},      // a second finger
        {"down", 0, "began"}, {"move", 0, "moved"}, {"up", 1, ""}, {"up", 0, "ended"}, {"down", -1, "began"},
        {"cancel", -1, "cancelled"},
    };
    for (const auto& s : steps) {
        // Cleared for each step, so that the log holds only what this step caused.
        receiver->seen.clear();
        std::string what = s.what;
        if (what == "move")
            view->onPointerMove(s.id, {10, 10});
        else if (what == "down")
            view->onPointerDown(s.id, {10, 10});
        else if (what == "up")
            view->onPointerUp(s.id, {10, 10});
        else
            view->onPointerCancel(s.id, {10, 10});
        // An empty log becomes "", which matches the rows that expect nothing.
        std::string got = receiver->seen.empty() ? "" : receiver->seen.front();
        EXPECT_EQ(got, s.reaches) << s.what << " " << s.id;
    }
}

TEST_F(TouchTest, ThePickIsTheGreaterSiblingIndexAndNeverAHiddenObject)
{
    auto below = object("Below", {300, 300}, {200, 200});
    auto above = object("Above", {320, 320}, {200, 200});
    // In layer units Below spans 200 to 400 and Above 220 to 420 on both axes, so a tenth into
    // Above is 240, which lies in both.
    auto point = at(above, 0.1f, 0.1f); // inside both
    // worldRect gives scene units while hitTest takes the view's own, hence the division by the
    // scale.
    float s = view->uiScale();
    BVVector2 ref{point.x / s, point.y / s};
    EXPECT_EQ(view->hitTest(ref), above);
    // Moves Above to the front of the child list, which leaves Below with the greater index
    // although it was added first.
    above->node()->setSiblingIndex(0);
    EXPECT_EQ(view->hitTest(ref), below);
    below->node()->setActive(false);
    probe.step();
    // Above still has the lesser index and is picked only because Below is hidden.
    EXPECT_EQ(view->hitTest(ref), above);
    // Equal sibling indexes under different parents: the one found first from the end wins.
    auto holderA = view->m_gameLayer->addChild("A");
    auto holderB = view->m_gameLayer->addChild("B");
    // Each object is the only child of its holder, so both have sibling index 0 and cover the same
    // rectangle. Only the order of the holders can decide, and B was added after A.
    auto inA = object("InA", {600, 600}, {100, 100}, holderA);
    auto inB = object("InB", {600, 600}, {100, 100}, holderB);
    auto p = at(inA, 0.5f, 0.5f);
    EXPECT_EQ(view->hitTest({p.x / s, p.y / s}), inB);
}

TEST_F(TouchTest, SkinsFollowTheirStates)
{
    auto o = object("Cell", {300, 300}, {100, 100});
    // One blank sprite serves both skins, as only their alpha is looked at.
    auto sprite = std::make_shared<Platform::BVSprite>();
    o->skinAdd("white", sprite);
    o->skinAdd("black", sprite);
    o->stateAdd("none");
    o->stateAdd("active_white");
    o->stateChange("active_white");
    // Listed under the current state: hidden until the next change.
    o->skinAdd("white", "active_white");
    EXPECT_EQ(o->skin("white")->alpha(), 0.0f);
    // Listed under another state: shown until the next change.
    o->skinAdd("black", "none");
    EXPECT_EQ(o->skin("black")->alpha(), 1.0f);
    // Changing to the state that is already current is not skipped: it applies the lists again,
    // which is what shows white and hides black.
    o->stateChange("active_white");
    EXPECT_EQ(o->skin("white")->alpha(), 1.0f);
    EXPECT_EQ(o->skin("black")->alpha(), 0.0f);
    // An undeclared name becomes the current state but leaves the skins as they were, so white
    // stays visible.
    o->stateChange("undeclared");
    EXPECT_EQ(o->stateCurrent(), "undeclared");
    EXPECT_EQ(o->skin("white")->alpha(), 1.0f);
    // A declared state with no skins listed hides them, unlike an undeclared one.
    o->stateAdd("empty");
    o->stateChange("empty");
    EXPECT_EQ(o->skin("white")->alpha(), 0.0f);
    o->clear();
    // After clear the old state names are gone too; changing to one must neither fail nor declare
    // it again.
    o->stateChange("none");
    EXPECT_FALSE(o->isSkin("white"));
    EXPECT_TRUE(o->m_states && o->m_states->empty());
}

} // namespace
} // namespace BV::Test

namespace BV::Test {
namespace {

// Sends the events through the scene's probe to the felt node, where the pointer id test calls the
// view's handlers directly.
TEST_F(TouchTest, TheTablesPointerEventsReachTheReceivers)
{
    auto receiver = object("Receiver", {100, 100}, {50, 50});
    view->activeAdd(receiver);
    auto felt = view->node()->find("Felt");
    // Fatal, because the node is dereferenced below.
    ASSERT_TRUE(felt);
    EXPECT_TRUE(probe.pointerDown(felt));
    EXPECT_TRUE(probe.pointerUp(felt));
    EXPECT_TRUE(probe.drag(felt->path(), 80, 0));
    // Fatal as well, since the next lines index the log. The down and the up give the first two
    // entries, and the drag adds the rest.
    ASSERT_GE(receiver->seen.size(), 3u);
    EXPECT_EQ(receiver->seen[0], "began");
    EXPECT_EQ(receiver->seen[1], "ended");
    // Searched for rather than indexed, so the test doesn't depend on where in the drag's events
    // the move comes.
    EXPECT_NE(std::find(receiver->seen.begin(), receiver->seen.end(), "moved"), receiver->seen.end());
    // A receiver that went is skipped.
    view->activeDel(receiver);
    receiver->seen.clear();
    probe.pointerDown(felt);
    EXPECT_TRUE(receiver->seen.empty());
}

} // namespace
} // namespace BV::Test
