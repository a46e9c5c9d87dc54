#include "platform/scene/BVCanvas.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"
#include "platform/scene/BVScrollView.h"
#include "platform/scene/BVTemplate.h"
#include "platform/scene/BVTween.h"

#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace BV::Platform;
using BV::Common::BVManualClock;
using BV::Common::BVRuntime;

namespace {

struct Widgets : ::testing::Test {
    std::shared_ptr<BVManualClock> clock = std::make_shared<BVManualClock>(1'000'000);
    BVRuntime runtime{clock};
    BVRuntime::Scope scope{runtime};
    BVScene scene;
    BVSceneProbe probe{scene, clock};

    Widgets() { scene.setSize(800, 600); }
    BVNodePtr node(const std::string& name, BVNodePtr parent = nullptr, float w = 100, float h = 100)
    {
        auto n = (parent ? parent : scene.root())->addChild(name);
        n->transform().setSizeDelta({w, h});
        return n;
    }
};

bool near(BVVector2 a, BVVector2 b)
{
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

} // namespace

TEST_F(Widgets, WorldCornersFollowScaleAndRotationOfTheParents)
{
    auto parent = node("Parent", nullptr, 200, 200); // centred: 300..500 x 200..400
    parent->transform().setLocalScale({2, 2});
    auto child = node("Child", parent, 50, 50);
    child->transform().setAnchoredPosition({25, 0});
    auto c = child->worldCorners();
    EXPECT_TRUE(near(c[0], {400, 250})) << c[0].x << "," << c[0].y;
    EXPECT_TRUE(near(c[2], {500, 350}));
    parent->transform().setRotation(90);
    c = child->worldCorners();
    BVRect b = boundsOf(c); // turned a quarter about the parent's pivot (400, 300)
    EXPECT_TRUE(near({b.x, b.y}, {350, 300})) << b.x << "," << b.y;
    EXPECT_TRUE(near({b.width, b.height}, {100, 100}));
    EXPECT_FLOAT_EQ(child->worldRotation(), 90.0f);
}

TEST_F(Widgets, ATweenRunsOnRealTimeAndCallsItsFinishedListOnce)
{
    auto n = node("Moving");
    probe.step(1, 0); // the first frame of a scene has no elapsed time
    float target[3] = {100, 0, 0};
    auto t = BVTween::begin(n, BVTween::Kind::Position, 0.5f, target);
    t->delay = 0.1f;
    int done = 0;
    t->addFinished("a", [&done] { ++done; });
    t->addFinished("a", [&done] { done += 100; }); // the same key is not added twice
    probe.step(1, 100);
    EXPECT_FLOAT_EQ(n->transform().anchoredPosition().x, 0.0f); // still waiting its delay
    probe.step(1, 250);
    EXPECT_NEAR(n->transform().anchoredPosition().x, 50.0f, 1e-3);
    probe.step(1, 250);
    EXPECT_FLOAT_EQ(n->transform().anchoredPosition().x, 100.0f);
    EXPECT_FALSE(t->isRunning());
    probe.step(5, 16);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->finishedCount(), 1u); // persistent
}

TEST_F(Widgets, HeightAndAlphaTweensAddWhatTheyDrive)
{
    auto n = node("Row");
    probe.step(1, 0);
    float h[3] = {120, 0, 0};
    BVTween::begin(n, BVTween::Kind::Height, 0.2f, h);
    float a[3] = {0.5f, 0, 0};
    BVTween::begin(n, BVTween::Kind::Alpha, 0.2f, a);
    probe.step(20, 16);
    ASSERT_TRUE(n->component<BVLayoutElement>());
    EXPECT_FLOAT_EQ(n->component<BVLayoutElement>()->preferredHeight, 120.0f);
    EXPECT_FLOAT_EQ(n->component<BVCanvasGroup>()->alpha(), 0.5f);
}

TEST_F(Widgets, AMaskReportsGraphicsEnteringAndLeaving)
{
    auto view = node("View", nullptr, 200, 200);
    view->addComponent<BVRectMask>();
    auto item = node("Item", view, 50, 50);
    auto g = item->addComponent<BVImageGraphic>();
    std::vector<bool> reports;
    g->onCullStateChanged.add([&reports](bool culled) { reports.push_back(culled); });
    probe.step();
    EXPECT_TRUE(reports.empty()); // visible from the start: no change to report
    item->transform().setAnchoredPosition({500, 0});
    probe.step();
    item->transform().setAnchoredPosition({0, 0});
    probe.step();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    auto draw = scene.drawList();
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_TRUE(draw[0].clipped);
    EXPECT_EQ(draw[0].clip, view->worldRect());
}

TEST_F(Widgets, ToggleGroupKeepsOneOnAndItsLastOneUnlessAllowed)
{
    auto box = node("Box");
    auto group = box->addComponent<BVToggleGroup>();
    std::vector<std::shared_ptr<BVToggle>> ts;
    for (int i = 0; i < 3; ++i) {
        auto t = node("T" + std::to_string(i), box)->addComponent<BVToggle>();
        t->setGroup(group);
        ts.push_back(t);
    }
    probe.press("Box/T0");
    probe.press("Box/T1");
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_TRUE(ts[1]->isOn());
    probe.press("Box/T1");
    EXPECT_TRUE(ts[1]->isOn());
    group->allowSwitchOff = true;
    probe.press("Box/T1");
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(Widgets, ElasticScrollComesBackInsideItsBounds)
{
    auto view = node("List", nullptr, 200, 200);
    auto scroll = view->addComponent<BVScrollView>();
    auto content = node("Content", view, 200, 1000);
    content->transform().setAnchors({0, 1}, {1, 1});
    content->transform().setPivot({0.5f, 1});
    content->transform().setSizeDelta({0, 1000});
    scroll->content = content;
    scroll->horizontal = false;
    probe.step();
    probe.drag("List/Content", 0, -100, 2); // pulled down past the top
    EXPECT_LT(content->transform().anchoredPosition().y, 0.0f);
    EXPECT_GT(content->transform().anchoredPosition().y, -100.0f); // resisted
    probe.step(60, 16);
    EXPECT_NEAR(content->transform().anchoredPosition().y, 0.0f, 0.5f);

    probe.drag("List/Content", 0, 300, 3); // a fling: inertia carries it on
    float released = content->transform().anchoredPosition().y;
    probe.step(5, 16);
    EXPECT_GT(content->transform().anchoredPosition().y, released);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - content->transform().anchoredPosition().y / 800.0f, 1e-3);
}

TEST_F(Widgets, LayoutGroupStacksActiveChildrenAndFitsItsNode)
{
    auto box = node("Box", nullptr, 300, 0);
    auto layout = box->addComponent<BVLayoutGroup>();
    layout->spacing = 10;
    node("A", box, 10, 40);
    node("B", box, 10, 60)->setActive(false);
    auto c = node("C", box, 10, 20);
    c->addComponent<BVLayoutElement>()->preferredHeight = 30;
    probe.step();
    EXPECT_FLOAT_EQ(box->transform().sizeDelta().y, 80.0f);
    EXPECT_FLOAT_EQ(c->transform().anchoredPosition().y, -50.0f);
    EXPECT_FLOAT_EQ(c->worldRect().height, 30.0f);
}

// Quiet frames skip stacking and culling; whatever they read changing brings them back: a
// child resized, a bare child switched off or taken out, the group's spacing, a new child, a
// scene resized, a graphic moved out of the mask and back.
TEST_F(Widgets, LayoutAndCullingRedoneWhenWhatTheyReadChanges)
{
    auto view = node("View", nullptr, 300, 300);
    view->addComponent<BVRectMask>();
    auto box = node("Box", view, 300, 0);
    auto layout = box->addComponent<BVLayoutGroup>();
    auto a = node("A", box, 10, 40);
    auto b = node("B", box, 10, 60);
    auto c = node("C", box, 10, 20);
    auto g = c->addComponent<BVImageGraphic>();
    std::vector<bool> reports;
    g->onCullStateChanged.add([&reports](bool culled) { reports.push_back(culled); });
    probe.step(3, 16);
    const auto cAt = [&] { return c->transform().anchoredPosition().y; };
    EXPECT_FLOAT_EQ(cAt(), -100.0f);
    a->transform().setSizeDelta({10, 50});
    probe.step();
    EXPECT_FLOAT_EQ(cAt(), -110.0f);
    b->setActive(false);
    probe.step();
    EXPECT_FLOAT_EQ(cAt(), -50.0f);
    b->setActive(true);
    layout->spacing = 5;
    probe.step();
    EXPECT_FLOAT_EQ(cAt(), -120.0f);
    b->setParent(nullptr);
    probe.step();
    EXPECT_FLOAT_EQ(cAt(), -55.0f);
    node("D", box, 10, 300)->setSiblingIndex(0);
    probe.step();
    EXPECT_FLOAT_EQ(cAt(), -360.0f);
    EXPECT_EQ(reports, (std::vector<bool>{true})); // pushed below the mask
    box->children().front()->transform().setSizeDelta({10, 10});
    probe.step();
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(box->transform().sizeDelta().y, 10 + 5 + 50 + 5 + 20);
    scene.setSize(400, 300);
    probe.step();
    EXPECT_FLOAT_EQ(cAt(), -70.0f);
}

TEST_F(Widgets, TemplatesBuildFreshCopiesThatKnowTheirTemplate)
{
    int built = 0;
    auto& lib = BVTemplateLibrary::current();
    auto t = lib.add("Badge", [&built] {
        ++built;
        auto n = BVNode::make("Badge");
        n->addComponent<BVLabel>("new");
        return n;
    });
    EXPECT_EQ(lib.get("Badge"), t);
    EXPECT_EQ(lib.get("badge"), nullptr);
    auto a = t->build(), b = t->build();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->sourceTemplate(), t);
    EXPECT_EQ(t->prototype(), t->prototype());
    EXPECT_EQ(built, 3);
    EXPECT_FALSE(t->prototype()->activeInHierarchy()); // outside any scene
}

TEST_F(Widgets, ProbeReadsAndTypes)
{
    auto f = node("Name")->addComponent<BVInputField>();
    f->characterLimit = 4;
    std::string ended;
    f->onEndEdit.add([&ended](const std::string& s) { ended = s; });
    auto label = node("Title")->addComponent<BVLabel>("Лобби");
    node("Title")->addComponent<BVCanvasGroup>();
    EXPECT_TRUE(probe.type("Name", "Привет"));
    EXPECT_EQ(ended, "Прив");
    auto r = probe.read("Name");
    EXPECT_EQ(r.text, "Прив");
    EXPECT_TRUE(r.interactable);
    EXPECT_EQ(label->textLayout().characters.size(), 5u);
    EXPECT_FALSE(probe.press("Missing"));
}

TEST_F(Widgets, AWholeNumberSliderRoundsWithinItsBoundsAndTellsOnlyChanges)
{
    auto n = node("Slider", nullptr, 100, 20);
    auto slider = n->addComponent<BVSlider>();
    slider->minValue = 0.5f;
    slider->maxValue = 9.6f;
    slider->wholeNumbers = true;
    std::vector<float> told;
    slider->onValueChanged.add([&told](float v) { told.push_back(v); });
    struct Case {
        float set;
        float expected;
    };
    for (Case c : {Case{2.4f, 2}, Case{2.6f, 3}, Case{3.4f, 3}, Case{0.5f, 1}, Case{-4, 1}, Case{9.6f, 9},
                   Case{100, 9}, Case{NAN, 1}}) {
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << c.set;
    }
    EXPECT_EQ(told, (std::vector<float>{2, 3, 1, 9, 1})); // 3.4, -4, 100 changed nothing

    // A slow drag: each step alone is under half a unit, together they move the knob.
    slider->setValue(5);
    BVPointerEvent e;
    slider->onBeginDrag(e);
    e.delta.x = 3; // 3/100 of 9.1 units each
    for (int i = 0; i < 4; ++i)
        slider->onDrag(e);
    EXPECT_EQ(slider->value(), 6);
}
