/*
 * Checks a view's life, from awake to retire and destruction, by logging its callbacks as strings
 * and comparing the log with the expected list. The views hang in the fixture's scene, and the
 * tests move time on with probe.step(), since starting a view and finishing a node's destruction
 * both wait for a step. The event tests also ask the bus what is still signed or scheduled. A log
 * grows from the moment its view wakes, so a test clears it before the part it wants to judge
 * alone.
 */
#include "tests/ui/BVUiFixture.h"

#include "ui/view/BVVObject.h"

#include "core/BVEvent.h"
#include "core/BVEventSchedule.h"

#include <string>
#include <vector>

using namespace BV::Views;
using BV::Common::BVEventPtr;
using BV::Platform::BVNodePtr;

namespace {

using Strings = std::vector<std::string>;

struct Journal : BVVObject {
    Journal() : BVVObject("Journal") {}
    void onAwake() override { log.push_back("onAwake"); }
    // The argument is compared with this, so a call that passes another object shows up as
    // "onAwake(?)" in the failed list.
    void onAwake(BVVObject* o) override { log.push_back(o == this ? "onAwake(this)" : "onAwake(?)"); }
    void onStart() override { log.push_back("onStart"); }
    void onCreate() override { log.push_back("onCreate"); }
    void onCreate(BVVObject*) override { log.push_back("onCreate(this)"); }
    void onRetire() override { log.push_back("onRetire"); }
    // Not an override: this and onOther are handed to eventSign as two distinct handlers, so one
    // view can sign twice for one event.
    void onEvent(const BVEventPtr& e) { log.push_back("event " + e->m_name); }
    void onOther(const BVEventPtr& e) { log.push_back("other " + e->m_name); }
    Strings log;
};

struct ViewLife : BV::Test::BVUiFixture {
    // Without a parent the node goes under the scene's root. The component is added first, while
    // the node is still outside the tree.
    std::shared_ptr<Journal> make(const std::string& name = "View", BVNodePtr parent = nullptr)
    {
        auto n = BV::Platform::BVNode::make(name);
        auto v = n->addComponent<Journal>();
        (parent ? parent : scene.root())->addChild(n);
        return v;
    }
};

} // namespace

TEST_F(ViewLife, StepsRunInOrderAndRetireOnlyOnce)
{
    auto v = make();
    auto ctx = std::make_shared<BV::Common::BVObject>();
    v->create(ctx);
    // A second create is ignored: the context stays the first one, and the log below holds a
    // single onCreate pair.
    v->create(std::make_shared<BV::Common::BVObject>());
    EXPECT_EQ(v->context(), ctx);
    probe.step();
    // onStart comes last although create was called by hand, because it waits for the step.
    EXPECT_EQ(v->log, (Strings{"onAwake", "onAwake(this)", "onCreate", "onCreate(this)", "onStart"}));
    EXPECT_TRUE(v->isAwake() && v->isStarted() && v->isCreate());

    v->log.clear();
    v->retire(false);
    EXPECT_TRUE(v->isRetire());
    EXPECT_FALSE(v->isAwake() || v->isStarted() || v->isCreate());
    // The node is held here so that its state can still be asked after its destruction.
    auto n = v->node();
    v->retire(true); // the second call only destroys the node
    EXPECT_TRUE(n->isDestroyPending());
    probe.step();
    EXPECT_TRUE(n->isDestroyed());
    EXPECT_EQ(v->log, (Strings{"onRetire"}));

    // A later create is guarded only by the create flag: it runs onCreate again.
    v->log.clear();
    v->create();
    EXPECT_EQ(v->log, (Strings{"onCreate", "onCreate(this)"}));
    EXPECT_TRUE(v->isRetire());
}

TEST_F(ViewLife, DestroyingTheParentRetiresTheView)
{
    auto parent = node("Parent");
    auto v = make("Child", parent);
    probe.step();
    // Nobody calls retire on the child: destroying the parent has to reach it, and exactly once.
    parent->destroy();
    probe.step();
    EXPECT_EQ(v->log.back(), "onRetire");
    EXPECT_EQ(std::count(v->log.begin(), v->log.end(), "onRetire"), 1);
}

TEST_F(ViewLife, RetireDropsSubscriptionsAndOwnSchedulesButNotGlobalOnes)
{
    auto v = make();
    EXPECT_TRUE(v->eventSign("/event/a", &Journal::onEvent));
    EXPECT_TRUE(v->eventSign("/event/a", &Journal::onEvent)); // the same pair is not listed twice
    EXPECT_TRUE(v->eventSign("/event/a", &Journal::onOther));
    EXPECT_TRUE(v->eventSign("/event/b", &Journal::onEvent));
    // Three signs for this event gave two entries: onEvent, whose repeat returned true but added
    // nothing, and onOther.
    EXPECT_EQ(bus->eventSignCount("/event/a"), 2);
    ASSERT_TRUE(v->eventSchedule("s1", 0, 100, 100));
    ASSERT_TRUE(v->eventSchedule("s2", 0, 100, 100));
    ASSERT_TRUE(v->eventScheduleGlobal("g", 0, 100, 100));

    v->retire(false);
    EXPECT_EQ(bus->eventSignCount("/event/a"), 0);
    EXPECT_EQ(bus->eventSignCount("/event/b"), 0);
    EXPECT_FALSE(bus->eventScheduled("s1"));
    EXPECT_FALSE(bus->eventScheduled("s2"));
    EXPECT_TRUE(bus->eventScheduled("g"));
    // Removes the onRetire entry, so that an empty log means no handler ran.
    v->log.clear();
    v->eventSend("/event/a");
    EXPECT_TRUE(v->log.empty());
}

TEST_F(ViewLife, ScheduleOfAnotherViewIsRefusedAndOwnIsRearmed)
{
    auto a = make("A");
    auto b = make("B");
    auto first = a->eventSchedule("tick", 1, 10, 500);
    ASSERT_TRUE(first);
    // A name in use by another view gives null and leaves the schedule alone: the delay is still
    // 500. The owner's own call with that name goes through and changes it to 30.
    EXPECT_EQ(b->eventSchedule("tick", 1, 10, 20), nullptr);
    EXPECT_FALSE(b->eventUnschedule("tick"));
    EXPECT_EQ(bus->schedule("tick")->m_delay, 500);
    ASSERT_TRUE(a->eventSchedule("tick", 1, 10, 30));
    EXPECT_EQ(bus->schedule("tick")->m_delay, 30);
}

TEST_F(ViewLife, ADestroyedViewIsNeverCalledBack)
{
    auto v = make();
    std::weak_ptr<Journal> weak = v;
    v->eventSign("/event/x", &Journal::onEvent);
    auto n = v->node();
    v.reset();
    n->destroy();
    probe.step();
    // The test gives up its own handles on view and node, so that expired() tells whether anything
    // else still holds the view.
    n.reset();
    EXPECT_TRUE(weak.expired());
    auto sender = make("Sender");
    EXPECT_EQ(sender->eventSend("/event/x"), nullptr); // nobody listens any more
}

TEST_F(ViewLife, HiddenBeforeTheFirstFrameStartsOnlyWhenShown)
{
    auto v = make();
    v->hide();
    // Three frames pass without onStart; it comes with the first step after show().
    probe.step(3);
    EXPECT_FALSE(v->node()->activeSelf());
    EXPECT_EQ(std::count(v->log.begin(), v->log.end(), "onStart"), 0);
    v->show();
    probe.step();
    EXPECT_EQ(std::count(v->log.begin(), v->log.end(), "onStart"), 1);
    EXPECT_TRUE(v->isShow());
}

TEST_F(ViewLife, EventNamesAndLookups)
{
    auto v = make();
    EXPECT_EQ(v->uniqueEvent("close"), "/event/Journal(" + std::to_string(v->uniqueId()) + ")/close");
    EXPECT_EQ(v->uniqueName(), "Journal(" + std::to_string(v->uniqueId()) + ")");

    auto hidden = make("HiddenChild", v->node());
    hidden->node()->setActive(false);
    auto shown = make("ShownChild", v->node());
    // The name sought is the node's, compared without regard to case, and a hidden node is found
    // too.
    EXPECT_EQ(v->find<Journal>("hiddenCHILD"), hidden);
    EXPECT_EQ(v->finds<Journal>().size(), 2u);          // the view and the shown child
    EXPECT_EQ(v->findAll<Journal>(true).size(), 3u);       // with hidden nodes
    // The match is a sibling, so the search is not limited to the nodes straight above.
    EXPECT_EQ(shown->findInParent<Journal>("HIDDENCHILD"), hidden);
    EXPECT_EQ(v->finds<Journal>("shownchild").size(), 1u);
}

TEST_F(ViewLife, WithoutABusTheHelpersGiveTheirFixedAnswers)
{
    auto v = make();
    bus->destroy();
    EXPECT_FALSE(v->eventSign("/event/a", &Journal::onEvent));
    // Unsigning reports success with no bus, while signing and unscheduling report failure.
    EXPECT_TRUE(v->eventUnsign("/event/a", &Journal::onEvent));
    EXPECT_TRUE(v->eventUnsignAll());
    EXPECT_EQ(v->eventSend("/event/a"), nullptr);
    EXPECT_EQ(v->eventSchedule("s", 1, 1, 1), nullptr);
    EXPECT_FALSE(v->eventUnschedule("s"));
    EXPECT_EQ(v->localizable("missing.key"), "");
    EXPECT_EQ(v->localizable("missing.key", "fallback"), "fallback");
}

TEST_F(ViewLife, InstantiateBuildsTheTemplateAgain)
{
    // The function makes a new node at each call, so the placed view and its copy share nothing
    // built here.
    auto t = BV::Platform::BVTemplate::make("Card", [] {
        auto n = BV::Platform::BVNode::make("Card");
        n->addComponent<Journal>();
        return n;
    });
    auto placed = t->build();
    scene.root()->addChild(placed);
    auto view = placed->component<Journal>();
    auto parent = node("Parent");
    auto copy = view->instantiate<Journal>(parent);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, view);
    EXPECT_EQ(copy->node()->parent(), parent);
    // No step has run since the copy was made, so it is awake but has no onStart yet.
    EXPECT_EQ(copy->log, (Strings{"onAwake", "onAwake(this)"}));
}
