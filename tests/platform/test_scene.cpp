#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"

#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BV::Platform;
using BV::Common::BVManualClock;
using BV::Common::BVRuntime;

namespace {

// Writes every hook it receives, tagged with its name, into a shared journal.
struct Recorder : BVComponent {
    Recorder(std::string tag, std::vector<std::string>& journal)
        : BVComponent("Recorder"), m_tag(std::move(tag)), m_journal(journal)
    {
    }
    void sceneAwake() override { note("awake"); }
    void sceneEnable() override { note("enable"); }
    void sceneDisable() override { note("disable"); }
    void sceneStart() override { note("start"); }
    void sceneUpdate() override
    {
        note("update");
        if (onUpdate)
            onUpdate();
    }
    void sceneLateUpdate() override { note("late"); }
    void sceneDestroy() override { note("destroy"); }
    void note(const char* what) { m_journal.push_back(m_tag + ":" + what); }

    std::string m_tag;
    std::vector<std::string>& m_journal;
    std::function<void()> onUpdate;
};

struct Ticker : BVTicker {
    explicit Ticker(std::vector<std::string>& journal) : m_journal(journal) {}
    void tick(int64_t, int64_t delta) override { m_journal.push_back("tick " + std::to_string(delta)); }
    std::vector<std::string>& m_journal;
};

struct SceneFixture : ::testing::Test {
    std::shared_ptr<BVManualClock> clock = std::make_shared<BVManualClock>(1'000'000);
    BVRuntime runtime{clock};
    BVRuntime::Scope scope{runtime};
    std::vector<std::string> journal; // outlives the scene, whose end runs destroy hooks
    BVScene scene;
    BVSceneProbe probe{scene, clock};

    std::vector<std::string> take()
    {
        auto out = std::move(journal);
        journal.clear();
        return out;
    }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(SceneFixture, FramePhasesRunInOrder)
{
    auto a = scene.root()->addChild("A");
    a->addComponent<Recorder>("a", journal);
    EXPECT_EQ(take(), (Strings{"a:awake", "a:enable"}));

    auto ticker = std::make_shared<Ticker>(journal);
    scene.addTicker(ticker);
    scene.atEndOfFrame([this] { journal.push_back("end of frame"); });
    a->destroy();
    probe.step(1, 20);
    EXPECT_EQ(take(), (Strings{"a:start", "a:update", "a:late", "tick 0", "end of frame", "a:disable", "a:destroy"}));

    probe.step(1, 20);
    EXPECT_EQ(take(), (Strings{"tick 20"})) << "a destroyed node gets no more hooks";
    EXPECT_EQ(scene.find("A"), nullptr);
}

TEST_F(SceneFixture, ComponentAddedDuringUpdateStartsNextFrame)
{
    auto a = scene.root()->addChild("A");
    auto first = a->addComponent<Recorder>("a", journal);
    first->onUpdate = [&] {
        if (scene.frameCount() == 1)
            a->addChild("B")->addComponent<Recorder>("b", journal);
    };
    take();
    probe.step();
    EXPECT_EQ(take(), (Strings{"a:start", "a:update", "b:awake", "b:enable", "a:late"}));
    probe.step();
    EXPECT_EQ(take(), (Strings{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(SceneFixture, ActivityFollowsTheWholeParentChain)
{
    auto parent = scene.root()->addChild("P");
    parent->setActive(false);
    auto child = parent->addChild("C");
    child->addComponent<Recorder>("c", journal);
    EXPECT_TRUE(take().empty()) << "no awake while the parent is inactive";

    probe.step();
    EXPECT_TRUE(take().empty());

    parent->setActive(true);
    EXPECT_EQ(take(), (Strings{"c:awake", "c:enable"}));
    probe.step();
    EXPECT_EQ(take(), (Strings{"c:start", "c:update", "c:late"}));

    parent->setActive(false);
    probe.step();
    parent->setActive(true);
    EXPECT_EQ(take(), (Strings{"c:disable", "c:enable"})) << "awake and start run once only";

    // A node outside the scene runs nothing until it is attached.
    auto loose = BVNode::make("Loose");
    loose->addComponent<Recorder>("l", journal);
    EXPECT_FALSE(loose->activeInHierarchy());
    EXPECT_TRUE(take().empty());
    scene.root()->addChild(loose);
    EXPECT_EQ(take(), (Strings{"l:awake", "l:enable"}));
}

TEST_F(SceneFixture, DisabledComponentSkipsUpdatesButKeepsItsNode)
{
    auto a = scene.root()->addChild("A");
    auto r = a->addComponent<Recorder>("a", journal);
    probe.step();
    take();
    r->setEnabled(false);
    probe.step();
    EXPECT_EQ(take(), (Strings{"a:disable"}));
    EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(SceneFixture, DestroyWaitsForTheEndOfTheFrameAndTakesTheSubtree)
{
    auto a = scene.root()->addChild("A");
    auto b = a->addChild("B");
    b->addComponent<Recorder>("b", journal);
    auto killer = scene.root()->addChild("K")->addComponent<Recorder>("k", journal);
    killer->onUpdate = [&] {
        a->destroy();
        // Still there for the rest of this frame.
        EXPECT_NE(scene.find("A/B"), nullptr);
    };
    probe.step();
    auto j = take();
    EXPECT_EQ(j.back(), "b:destroy");
    EXPECT_EQ(scene.find("A"), nullptr);
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_EQ(a->childCount(), 1) << "the subtree goes as one";
}

TEST_F(SceneFixture, WorkQueuedAtEndOfFrameWaitsOneFrame)
{
    int steps = 0;
    scene.atEndOfFrame([&] {
        ++steps;
        scene.atEndOfFrame([&] { ++steps; });
    });
    probe.step();
    EXPECT_EQ(steps, 1);
    probe.step();
    EXPECT_EQ(steps, 2);
}

TEST_F(SceneFixture, ProbeFindsAndReadsNodesByPath)
{
    auto nav = scene.root()->addChild("NavigatorPlace");
    auto first = nav->addChild("Screen");
    first->addComponent<Recorder>("s", journal);
    nav->addChild("Screen")->setActive(false);
    nav->addChild("Other");

    EXPECT_EQ(probe.find(""), scene.root());
    EXPECT_EQ(probe.find("NavigatorPlace/Screen"), first) << "the first of equal names";
    EXPECT_EQ(probe.find("/NavigatorPlace//Screen/"), first);
    EXPECT_EQ(probe.find("NavigatorPlace/Missing"), nullptr);
    EXPECT_EQ(probe.find("Missing/Screen"), nullptr);

    auto r = probe.read("NavigatorPlace/Screen");
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.path, "NavigatorPlace/Screen");
    EXPECT_EQ(r.components, (Strings{"Recorder"}));
    EXPECT_TRUE(r.activeInHierarchy);
    EXPECT_EQ(probe.read("NavigatorPlace").children, (Strings{"Screen", "Screen", "Other"}));
    EXPECT_FALSE(probe.read("Nope").exists);
}

TEST_F(SceneFixture, ChildrenKeepTheirOrderAndRefuseCycles)
{
    auto a = scene.root()->addChild("A");
    auto b = a->addChild("B");
    auto c = a->addChild("C");
    c->setSiblingIndex(0);
    EXPECT_EQ(a->child(0), c);
    EXPECT_EQ(b->siblingIndex(), 1);
    EXPECT_FALSE(b->addChild(a)) << "a node cannot go under its own child";
    EXPECT_FALSE(a->addChild(scene.root()));
    EXPECT_TRUE(c->addChild(b));
    EXPECT_EQ(scene.find("A/C/B"), b);
}

TEST_F(SceneFixture, StepMovesTheClockAndTimesTheFrames)
{
    probe.step(1, 16);
    int64_t t0 = scene.frameTime();
    probe.step(3, 33);
    EXPECT_EQ(scene.frameTime() - t0, 99);
    EXPECT_EQ(scene.deltaTime(), 33);
    EXPECT_EQ(scene.frameCount(), 4);
}

TEST_F(SceneFixture, TickerThatIsGoneIsDropped)
{
    auto ticker = std::make_shared<Ticker>(journal);
    scene.addTicker(ticker);
    probe.step();
    ticker.reset();
    probe.step();
    EXPECT_EQ(take(), (Strings{"tick 0"}));
}

TEST(SceneInput, KeyGoesDownForOneFrameAndStaysHeld)
{
    BVScene scene;
    auto& in = scene.input();
    in.keyDown(BVKey::Insert);
    in.keyDown(BVKey::RightControl);
    in.keyDown(BVKey::End);
    scene.frame();
    EXPECT_TRUE(in.getKeyDown(BVKey::End));
    in.keyDown(BVKey::F12);
    in.keyDown(BVKey::End); // the host's auto-repeat
    scene.frame();
    EXPECT_TRUE(in.getKeyDown(BVKey::F12));
    EXPECT_FALSE(in.getKeyDown(BVKey::End));
    for (auto k : {BVKey::Insert, BVKey::RightControl, BVKey::End, BVKey::F12})
        EXPECT_TRUE(in.getKey(k));
    scene.frame();
    EXPECT_FALSE(in.getKeyDown(BVKey::F12));
    EXPECT_TRUE(in.getKey(BVKey::F12));
    in.keyUp(BVKey::F12);
    scene.frame();
    EXPECT_TRUE(in.getKeyUp(BVKey::F12));
    EXPECT_FALSE(in.getKey(BVKey::F12));
}

TEST(SceneRect, AnchorsPivotAndOffsetsPlaceTheNode)
{
    BVScene scene;
    scene.setSize(2048, 1152);
    auto window = scene.root()->addChild("MainWindow");
    auto& t = window->transform();
    // Stretched over the whole parent.
    t.setAnchors({0, 0}, {1, 1});
    t.setSizeDelta({0, 0});
    EXPECT_EQ(window->worldRect(), (BVRect{0, 0, 2048, 1152}));

    // Inset left and right as for a display cutout.
    t.setOffsetMin({100, 0});
    t.setOffsetMax({-100, 0});
    EXPECT_EQ(window->worldRect(), (BVRect{100, 0, 1848, 1152}));
    EXPECT_EQ(t.offsetMin(), (BVVector2{100, 0}));
    EXPECT_EQ(t.offsetMax(), (BVVector2{-100, 0}));

    // A fixed-size child anchored at the top-right corner, pivot at its own top-right.
    auto button = window->addChild("Button");
    auto& b = button->transform();
    b.setAnchors({1, 1}, {1, 1});
    b.setPivot({1, 1});
    b.setSizeDelta({200, 80});
    b.setAnchoredPosition({-10, -20});
    EXPECT_EQ(button->worldRect(), (BVRect{100 + 1848 - 10 - 200, 1152 - 20 - 80, 200, 80}));
}
