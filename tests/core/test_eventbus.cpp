/*
 * Exercises the event bus on a clock that moves only when a test ticks it. A listener records the
 * events it is handed and can run a hook inside its handler, which lets a test change the bus in
 * the middle of a send. Plain sends call the handlers before they return, while delayed events,
 * delayed callbacks and due schedules wait for the next bus update. Further tests cover buses of
 * separate runtimes, and callbacks and handlers used without a bus.
 */
#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVEventSchedule.h"
#include "core/BVRuntime.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace BV::Common;

namespace {

struct Listener : BVObject {
    Listener() : BVObject("Listener") {}
    void onEvent(const BVEventPtr& e)
    {
        // The event is recorded before the hook runs, so a hook that sends again or destroys
        // objects already finds this call in the list.
        got.push_back(e);
        if (onCall)
            onCall(e);
    }
    void onOther(const BVEventPtr& e) { other.push_back(e); }
    std::vector<BVEventPtr> got, other;
    // Hooks capture the tests' shared pointers by reference, so a listener does not keep itself
    // alive through its own hook.
    std::function<void(const BVEventPtr&)> onCall;
};

struct Bus : ::testing::Test {
    BV::Test::BVTestRuntime rt;
    // This must stay declared after the runtime, since members are initialised in declaration
    // order and the reference is taken from it.
    const std::shared_ptr<BVEventManager>& bus = rt.bus();

    // One bus update after moving the clock on by ms.
    void tick(int64_t ms = BV::Test::BVTestRuntime::kBusPeriod) { rt.tick(ms); }
    std::shared_ptr<Listener> listener(const std::string& name)
    {
        // The caller has to hold the returned pointer. A subscription does not keep its receiver
        // alive, so a dropped result would silently stop receiving.
        auto l = std::make_shared<Listener>();
        l->create();
        l->eventSign(name, &Listener::onEvent);
        return l;
    }
};

} // namespace

TEST_F(Bus, SendWithoutSubscribersReturnsNone)
{
    auto sender = std::make_shared<BVObject>();
    EXPECT_EQ(bus->eventSend(sender, "/nobody"), nullptr);
}

TEST_F(Bus, HandlerReceivesTheReturnedEvent)
{
    auto l = listener("/a");
    auto data = std::make_shared<BVObject>();
    // The last two arguments are the data object and the error code. Any handler gets the very
    // event object that the send returns, hence the pointer comparison below.
    auto e = l->eventSend("/a", data, 7);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(l->got.size(), 1u);
    EXPECT_EQ(l->got[0], e);
    EXPECT_EQ(e->m_error, 7);
    EXPECT_TRUE(e->isError());
    EXPECT_EQ(e->m_data, data);
    EXPECT_EQ(e->senderAs<Listener>(), l);
}

TEST_F(Bus, SigningTwiceKeepsOneSubscription)
{
    auto l = listener("/a");
    EXPECT_TRUE(l->eventSign("/a", &Listener::onEvent));
    EXPECT_EQ(bus->eventSignCount("/a"), 1);
    EXPECT_TRUE(l->eventSign("/a", &Listener::onOther)) << "another handler is another subscription";
    EXPECT_EQ(bus->eventSignCount("/a"), 2);
    EXPECT_TRUE(l->eventUnsign("/a", &Listener::onEvent));
    EXPECT_TRUE(l->eventUnsign("/a", &Listener::onOther));
    // Nothing is left to remove on the second try, and with a live bus that is reported as false.
    EXPECT_FALSE(l->eventUnsign("/a", &Listener::onOther));
    EXPECT_EQ(bus->eventSignCount("/a"), 0);
    EXPECT_EQ(l->eventSend("/a"), nullptr) << "the name left the table";
}

TEST_F(Bus, SendGoesInSubscriptionOrderOverACopy)
{
    std::vector<std::string> order;
    auto a = listener("/x");
    auto b = listener("/x");
    auto late = std::make_shared<Listener>();
    late->create();
    a->onCall = [&](const BVEventPtr&) {
        order.push_back("a");
        b->eventUnsign("/x", &Listener::onEvent);     // still called in this send
        late->eventSign("/x", &Listener::onEvent);    // not called in this send
    };
    b->onCall = [&](const BVEventPtr&) { order.push_back("b"); };
    late->onCall = [&](const BVEventPtr&) { order.push_back("late"); };
    a->eventSend("/x");
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    order.clear();
    a->onCall = [&](const BVEventPtr&) { order.push_back("a"); };
    // The first hook is replaced before this send so that it does not sign and unsign again. The
    // table now holds the first listener and the late one, which was appended in the previous
    // send.
    a->eventSend("/x");
    EXPECT_EQ(order, (std::vector<std::string>{"a", "late"}));
}

// A send keeps the subscribers it started with however its handlers change the name's list:
// dropping the name, signing anew and sending it again inside the send.
TEST_F(Bus, SendKeepsItsSubscribersWhileHandlersRewriteTheName)
{
    std::vector<std::string> order;
    auto a = listener("/y");
    auto b = listener("/y");
    auto c = std::make_shared<Listener>();
    c->create();
    bool nested = false;
    a->onCall = [&](const BVEventPtr&) {
        order.push_back("a");
        if (nested)
            return;
        // The flag is set before the inner send, so if that send ever reached this handler again
        // it would return early instead of recursing without end.
        nested = true;
        bus->eventUnsignName("/y");
        c->eventSign("/y", &Listener::onEvent);
        a->eventSend("/y"); // reaches only the new list
    };
    b->onCall = [&](const BVEventPtr&) { order.push_back("b"); };
    c->onCall = [&](const BVEventPtr&) { order.push_back("c"); };
    a->eventSend("/y");
    // The first handler drops the name, signs the third listener and sends again, which calls only
    // that one. Then the outer send goes on with the list it started with and still reaches the
    // second listener.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(bus->eventSignCount("/y"), 1);
    order.clear();
    a->eventSend("/y");
    EXPECT_EQ(order, (std::vector<std::string>{"c"}));
}

TEST_F(Bus, NestedSendRunsDepthFirst)
{
    std::vector<std::string> order;
    auto outer1 = listener("/outer");
    auto outer2 = listener("/outer");
    auto inner = listener("/inner");
    outer1->onCall = [&](const BVEventPtr&) {
        order.push_back("outer1");
        // The inner send runs its handlers to the end before this call returns, so "inner" is
        // recorded ahead of the second outer listener.
        outer1->eventSend("/inner");
    };
    outer2->onCall = [&](const BVEventPtr&) { order.push_back("outer2"); };
    inner->onCall = [&](const BVEventPtr&) { order.push_back("inner"); };
    outer1->eventSend("/outer");
    EXPECT_EQ(order, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(Bus, DestroyedOrFreedReceiverIsNeverCalled)
{
    auto a = listener("/x");
    auto b = listener("/x");
    auto sender = std::make_shared<BVObject>();
    // Destroying during a send: the destroyed receiver is skipped even though the send works on a copy.
    a->onCall = [&](const BVEventPtr&) { b->destroy(); };
    // The first listener signed first, so its hook has destroyed the second one before the send
    // gets to it.
    bus->eventSend(sender, "/x");
    EXPECT_EQ(b->got.size(), 0u);
    // A receiver freed without destroy() is skipped, and nothing dangles.
    auto c = listener("/y");
    // The weak pointer proves that the subscription holds no owning reference: dropping the only
    // shared pointer frees the object at once.
    std::weak_ptr<Listener> weak = c;
    c.reset();
    EXPECT_TRUE(weak.expired());
    // The name still has an entry although its receiver is gone, so the send returns an event.
    // Null is returned only when the name has no entry or there is no bus.
    EXPECT_NE(bus->eventSend(sender, "/y"), nullptr);
}

TEST_F(Bus, DestroyRemovesSubscriptionsAndSchedules)
{
    auto l = listener("/a");
    // The numbers are the count of firings, with 0 for endless, then the interval and then the
    // delay before the first firing, both in milliseconds.
    l->eventSchedule(std::string("sched"), 0, 100, 0);
    EXPECT_TRUE(bus->eventScheduled("sched"));
    l->destroy();
    EXPECT_EQ(bus->eventSignCount("/a"), 0);
    EXPECT_FALSE(bus->eventScheduled("sched"));
}

TEST_F(Bus, DelayedEventWaitsForNextUpdate)
{
    auto l = listener("/d");
    auto e = l->eventDelay("/d");
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->isDelay()) << "the flag is cleared when queued";
    EXPECT_TRUE(l->got.empty());
    tick();
    ASSERT_EQ(l->got.size(), 1u);
    EXPECT_EQ(l->got[0], e);
    EXPECT_FALSE(l->got[0]->isDelay());
}

TEST_F(Bus, ItemQueuedDuringDrainWaitsOneMoreUpdate)
{
    auto l = listener("/d");
    auto l2 = listener("/d2");
    // An event queued while the queue is being drained is left for the next update. Without this
    // rule a handler that queues a new event on each call could keep a single update running for
    // ever.
    l->onCall = [&](const BVEventPtr&) { l->eventDelay("/d2"); };
    l->eventDelay("/d");
    tick();
    EXPECT_EQ(l->got.size(), 1u);
    EXPECT_TRUE(l2->got.empty());
    tick();
    EXPECT_EQ(l2->got.size(), 1u);
}

TEST_F(Bus, DrainComesBeforeSchedulesInQueueOrder)
{
    std::vector<std::string> order;
    auto l = std::make_shared<Listener>();
    l->create();
    for (auto name : {"/q1", "/q2", "/s1", "/s2"})
        l->eventSign(name, &Listener::onEvent);
    l->onCall = [&](const BVEventPtr& e) { order.push_back(e->m_name); };
    // Both schedules are armed before anything is queued and are due at once, so the expected
    // order shows that the queue goes first however early a schedule was armed.
    l->eventSchedule(std::string("/s1"), 1, 0, 0);
    l->eventSchedule(std::string("/s2"), 1, 0, 0);
    l->eventDelay("/q1");
    // Delayed callbacks share one queue with delayed events, which is why "/cb" comes out between
    // "/q1" and "/q2".
    l->callbackDelay(&Listener::onEvent, BVEvent::bvEvent("/cb"));
    l->eventDelay("/q2");
    tick();
    EXPECT_EQ(order, (std::vector<std::string>{"/q1", "/cb", "/q2", "/s1", "/s2"}));
}

TEST_F(Bus, DelayedCallbackSkipsReceiverThatIsGone)
{
    auto l = std::make_shared<Listener>();
    l->create();
    // A receiver can be gone in two ways. This one is destroyed while its memory is still held by
    // the test; the one below is freed without being destroyed.
    l->callbackDelay(&Listener::onEvent, BVEvent::bvEvent("/cb"));
    l->destroy();
    tick();
    EXPECT_TRUE(l->got.empty());
    auto freed = std::make_shared<Listener>();
    freed->callbackDelay(&Listener::onEvent, BVEvent::bvEvent("/cb"));
    freed.reset();
    tick(); // must not touch freed memory (ASan)
}

TEST_F(Bus, ForeignThreadPostsWhileMainThreadSends)
{
    auto l = listener("/net");
    auto local = listener("/local");
    // The worker thread opens no runtime scope of its own, so it is handed the bus directly.
    BVEventManager* shared = bus.get();
    std::atomic<bool> done{false};
    std::thread net([&] {
        // The loop counter travels as the error code, which lets the check below verify the order
        // of arrival as well as the number of events.
        for (int i = 0; i < 2000; ++i)
            shared->eventDelay(nullptr, "/net", nullptr, i);
        done = true;
    });
    auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    l->onCall = [&](const BVEventPtr&) { seen.push_back(std::this_thread::get_id()); };
    // Sending and updating go on for as long as the worker posts, so that posting overlaps with
    // both.
    while (!done) {
        local->eventSend("/local");
        tick();
    }
    // The worker may post its last events after the final update in the loop has drained the
    // queue. One more update after the join collects whatever is left, so the count of 2000 is
    // exact.
    net.join();
    tick();
    ASSERT_EQ(l->got.size(), 2000u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(l->got[i]->m_error, i) << "queue order kept";
    for (auto& id : seen)
        ASSERT_EQ(id, mainThread);
}

TEST_F(Bus, OneShotScheduleFiresOnceThenIsGone)
{
    auto l = listener("once");
    auto s = l->eventSchedule(std::string("once"), 1, 1000, 1000);
    ASSERT_NE(s, nullptr);
    BVEventSchedulePtr seenInfo;
    l->onCall = [&](const BVEventPtr& e) { seenInfo = e->infoAs<BVEventSchedule>(); };
    // The schedule is due at 1000 ms. The clock stands at 990 here and at 1005 after the next
    // step, where the single firing happens and the schedule is removed.
    tick(990);
    EXPECT_TRUE(l->got.empty());
    tick(15);
    ASSERT_EQ(l->got.size(), 1u) << "first bus update at or after 1000 ms";
    EXPECT_EQ(seenInfo, s) << "handlers see the schedule as the event's info";
    EXPECT_FALSE(bus->eventScheduled("once"));
    tick(1000);
    EXPECT_EQ(l->got.size(), 1u);
}

TEST_F(Bus, EndlessScheduleNeverCatchesUp)
{
    auto l = listener("tick");
    l->eventSchedule(std::string("tick"), 0, 200, 0);
    tick();
    EXPECT_EQ(l->got.size(), 1u) << "delay 0 fires at the first update";
    tick(100);
    EXPECT_EQ(l->got.size(), 1u);
    tick(100);
    EXPECT_EQ(l->got.size(), 2u);
    // 5000 ms cover 25 intervals of 200 ms, yet one update fires the schedule at most once. The
    // next due time is then set 200 ms after this firing, so the following step of 100 ms is too
    // short.
    tick(5000);
    EXPECT_EQ(l->got.size(), 3u) << "a late update fires once, not 25 times";
    tick(100);
    EXPECT_EQ(l->got.size(), 3u) << "next due time counts from the firing";
}

TEST_F(Bus, RearmingRestartsDelayOnlyForTheOwner)
{
    auto owner = listener("s");
    auto other = std::make_shared<Listener>();
    auto s = owner->eventSchedule(std::string("s"), 1, 0, 1000);
    tick(900);
    // Arming an existing name again by the same owner returns the same schedule object and
    // restarts its delay. After another 900 ms it is therefore still 100 ms short, although 1800
    // ms have passed since the first arming.
    EXPECT_EQ(owner->eventSchedule(std::string("s"), 1, 0, 1000), s);
    tick(900);
    EXPECT_TRUE(owner->got.empty()) << "re-arming restarted the delay";
    // Another object can neither re-arm nor remove the schedule. Both calls fail and leave the
    // owner's timing as it was, so the last 100 ms complete its delay of 1000.
    EXPECT_EQ(other->eventSchedule(std::string("s"), 1, 0, 10), nullptr);
    EXPECT_FALSE(other->eventUnschedule("s"));
    tick(100);
    EXPECT_EQ(owner->got.size(), 1u);
}

TEST_F(Bus, AutomaticScheduleNamesCount)
{
    auto l = std::make_shared<Listener>();
    // Without a name the bus makes one from a fixed word and a running number. The test matches
    // the text exactly, so changing its spelling breaks this check.
    auto a = l->eventSchedule(std::nullopt, 1, 0, 0);
    auto b = l->eventSchedule(std::nullopt, 1, 0, 0);
    EXPECT_EQ(a->m_event->m_name, "shedule1");
    EXPECT_EQ(b->m_event->m_name, "shedule2");
}

TEST_F(Bus, GlobalSchedulesBelongToTheBus)
{
    auto l = std::make_shared<Listener>();
    auto g = l->eventScheduleGlobal("g", 0, 100, 0);
    ASSERT_NE(g, nullptr);
    // Unlike an object's own schedule, an existing global one is not re-armed: the new numbers are
    // ignored and the count stays 0.
    EXPECT_EQ(l->eventScheduleGlobal("g", 5, 5, 5), g) << "existing one is returned unchanged";
    EXPECT_EQ(g->m_countAll, 0);
    // An empty owner matches nothing, so no schedule is removed and the global one survives for
    // the checks below.
    EXPECT_EQ(bus->eventUnscheduleAll(std::weak_ptr<BVObject>{}), 0) << "none does not mean the bus here";
    // The bus owns a global schedule, even when an object asked for it, so the object's ordinary
    // removal fails and the global call is needed.
    EXPECT_FALSE(l->eventUnschedule("g"));
    EXPECT_TRUE(l->eventUnscheduleGlobal("g"));
    EXPECT_FALSE(bus->eventScheduled("g"));
}

TEST_F(Bus, ScheduleRemovedDuringPassIsSkipped)
{
    auto l = listener("first");
    auto l2 = listener("second");
    auto owner = std::make_shared<Listener>();
    owner->eventSchedule(std::string("first"), 0, 0, 0);
    owner->eventSchedule(std::string("second"), 0, 0, 0);
    // Both schedules are due in the same update. The first one's handler removes the second before
    // its turn, so the pass must check that a schedule still exists before firing it.
    l->onCall = [&](const BVEventPtr&) { owner->eventUnschedule("second"); };
    tick();
    EXPECT_EQ(l->got.size(), 1u);
    EXPECT_TRUE(l2->got.empty());
}

TEST_F(Bus, StoppedBusQueuesButDoesNotDeliver)
{
    auto l = listener("/d");
    bus->stop();
    // A stopped bus still accepts delayed events. The update does not deliver this one, and it
    // arrives with the first update after the restart.
    l->eventDelay("/d");
    tick();
    EXPECT_TRUE(l->got.empty());
    bus->start(15);
    tick();
    EXPECT_EQ(l->got.size(), 1u);
}

TEST_F(Bus, DestroyedBusBehavesAsNoBus)
{
    auto l = listener("/a");
    bus->destroy();
    EXPECT_EQ(BVEventManager::manager(), nullptr);
    EXPECT_FALSE(l->eventSign("/b", &Listener::onEvent));
    // Without a bus, unsigning reports success even for a name that was never signed, while
    // signing, sending and scheduling fail and removing a schedule returns false.
    EXPECT_TRUE(l->eventUnsign("/b", &Listener::onEvent));
    EXPECT_EQ(l->eventSend("/a"), nullptr);
    EXPECT_EQ(l->eventSchedule(std::string("s"), 1, 0, 0), nullptr);
    EXPECT_FALSE(l->eventUnschedule("s"));
}

TEST_F(Bus, SecondBusIsRefusedAndFirstStays)
{
    auto second = std::make_shared<BVEventManager>();
    // A runtime has one bus. Creating another does not replace it, and the newcomer can tell from
    // isSingle() that it was refused.
    EXPECT_FALSE(second->isSingle());
    EXPECT_EQ(BVEventManager::manager(), bus.get());
}

TEST(BusPerClient, TwoClientsKeepSeparateBuses)
{
    // The runtimes are declared before the bus pointers, so at the end of the test the buses are
    // released first.
    BVRuntime a{std::make_shared<BVManualClock>()}, b{std::make_shared<BVManualClock>()};
    std::shared_ptr<BVEventManager> busA, busB;
    {
        BVRuntime::Scope s(a);
        // A new bus belongs to the runtime whose scope is open when it is constructed, so each of
        // these is the first in its own runtime.
        busA = std::make_shared<BVEventManager>();
        EXPECT_TRUE(busA->isSingle());
    }
    {
        BVRuntime::Scope s(b);
        busB = std::make_shared<BVEventManager>();
        EXPECT_TRUE(busB->isSingle());
        EXPECT_EQ(BVEventManager::manager(), busB.get());
    }
    // Entering the first runtime again must find its own bus, even though the other one was
    // created later.
    BVRuntime::Scope s(a);
    EXPECT_EQ(BVEventManager::manager(), busA.get());
}

TEST(Callback, FreeHandlerNeedsNoReceiver)
{
    int calls = 0;
    // A null event would add 100 instead of 1, so a total of 1 proves both that the handler ran
    // once and that it was given an event.
    auto cb = BVCallback::bvCallback(BVAction::fn([&](const BVEventPtr& e) { calls += e ? 1 : 100; }),
                                     BVEvent::bvEvent("x"));
    EXPECT_TRUE(cb->call());
    EXPECT_FALSE(cb->execute()) << "execute needs a receiver";
    EXPECT_EQ(calls, 1);
    auto none = BVCallback::bvCallback(BVAction{}, nullptr);
    EXPECT_FALSE(none->call());
}

TEST(Callback, DeliverGivesTheEventToAFreeHandlerAndOnlyToALiveReceiver)
{
    std::vector<std::string> seen;
    auto kept = BVEvent::bvEvent("kept");
    auto free = BVCallback::bvCallback(BVAction::fn([&](const BVEventPtr& e) { seen.push_back(e->m_name); }), kept);
    // The handler is given the argument of deliver() and not the event stored at creation, so
    // "done" is recorded instead of "kept".
    free->deliver(BVEvent::bvEvent("done"));
    EXPECT_EQ(free->m_data, kept) << "the callback's own data stays";

    auto l = std::make_shared<Listener>();
    l->create();
    auto bound = BVCallback::bvCallback(l, BVAction::of(&Listener::onEvent));
    bound->deliver(BVEvent::bvEvent("to receiver"));
    l->destroy();
    // The listener is destroyed but still allocated. It has to be skipped because of its state,
    // since its memory is still there.
    bound->deliver(BVEvent::bvEvent("to nobody"));
    EXPECT_EQ(seen, std::vector<std::string>{"done"});
    ASSERT_EQ(l->got.size(), 1u);
    EXPECT_EQ(l->got[0]->m_name, "to receiver");
}

TEST(Handler, EqualityIsByMemberFunction)
{
    EXPECT_EQ(BVAction::of(&Listener::onEvent), BVAction::of(&Listener::onEvent));
    EXPECT_FALSE(BVAction::of(&Listener::onEvent) == BVAction::of(&Listener::onOther));
    auto f = BVAction::fn([](const BVEventPtr&) {});
    auto copy = f;
    EXPECT_EQ(f, copy);
    // Two free handlers made separately differ even when their lambdas read the same. Only copies
    // of one handler compare equal, so code that needs to find a free handler again must keep a
    // copy.
    EXPECT_FALSE(f == BVAction::fn([](const BVEventPtr&) {}));
}
