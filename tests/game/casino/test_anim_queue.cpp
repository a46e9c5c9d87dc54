// The animation queue: steps one after another, waits for end events and pauses on the game
// clock, and what clear and the deferred end list leave behind.

#include "tests/game/casino/BVKitFixture.h"

#include "game/casino/BVVAnimHandler.h"

#include "core/BVEvent.h"

#include <functional>

namespace BV::Test {
namespace {

using Game::Casino::BVAnimIntAction;
using Game::Casino::BVAnimObjectAction;
using Game::Casino::BVAnimOwner;
using Game::Casino::BVAnimVoidAction;
using Game::Casino::BVVAnimHandler;

// Drives a real animation queue over a manual clock and compares the log of what it started, in
// what order and in which frame. The recorder is the target of the steps and stamps each call with
// the scene's frame count, so a wrong order and a wrong delay both show up in one list of strings.
// The table cases build a client of their own, fill the queue at frame 0 and then step 30 frames
// of 20 ms; the fixture tests drive the handler directly. Pauses and waits end through events on
// the client's bus.
class OpenHandler : public BVVAnimHandler {
public:
    using BVVAnimHandler::next;
};

// The target of the steps: it writes "label@frame" for every call.
class Recorder : public Common::BVObject {
public:
    explicit Recorder(Platform::BVScene& scene) : BVObject("Recorder"), m_scene(scene) {}
    std::vector<std::string> calls;
    std::function<void()> inA;
    void note(const std::string& label) { calls.push_back(label + "@" + std::to_string(m_scene.frameCount())); }
    void a()
    {
        // The two marks bracket the hook, so whatever the queue starts while this step is still
        // running is logged between them.
        note("A<");
        if (inA)
            inA();
        note("A>");
    }
    void b() { note("B"); }
    void c() { note("C"); }
    void d() { note("D"); }
    void e() { note("E"); }
    void value(int32_t v) { note("V" + std::to_string(v)); }

private:
    // A reference, so the scene must outlive the recorder; in the client it does, being a member
    // of the base class.
    Platform::BVScene& m_scene;
};

struct QueueClient : BVKitClient {
    std::shared_ptr<OpenHandler> handler = node("Field")->addComponent<OpenHandler>();
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>(scene);
    BVAnimVoidAction act(void (Recorder::*m)()) { return BVAnimVoidAction::of(rec, m); }
};

struct QueueFixture : ::testing::Test, QueueClient {};

TEST(AnimQueue, EdgeCasesRunInTheirFramesAndOrder)
{
    struct Case {
        const char* name;
        std::function<void(QueueClient&)> script; // before the first frame
        // Runs once the frame is over, so a step started from here is still stamped with that
        // frame's number.
        std::function<void(QueueClient&, int32_t frame)> atFrame; // after each frame
        std::vector<std::string> want;
    };
    auto none = [](QueueClient&, int32_t) {};
    const std::vector<Case> cases{
        {"an empty queue starts nothing", [](QueueClient&) {}, none, {}},
        {"A and B start with the pause in one frame; C 0.2 s of game time later",
         [](QueueClient& f) {
             // Neither A nor B awaits an event, so both start in frame 1 together with the pause.
             // 200 ms is ten frames of 20 ms, which puts C in frame 11.
             f.handler->add(f.act(&Recorder::a));
             f.handler->add(f.act(&Recorder::b));
             f.handler->pause(200);
             f.handler->add(f.act(&Recorder::c));
         },
         none,
         {"A<@1", "A>@1", "B@1", "C@11"}},
        {"a waiting step whose action sends its own event does not stop the queue",
         [](QueueClient& f) {
             // The event goes out while A is still being called. B logged before A's closing mark
             // shows that the wait was already set up by then; otherwise the event would be missed
             // and B would never start.
             f.rec->inA = [&f] { f.rec->eventSend("/test/aEnd"); };
             f.handler->add(f.act(&Recorder::a), nullptr, "/test/aEnd");
             f.handler->add(f.act(&Recorder::b));
         },
         none,
         {"A<@1", "B@1", "A>@1"}},
        {"pause(0) still waits for its event, a frame later",
         [](QueueClient& f) {
             f.handler->pause(0);
             f.handler->add(f.act(&Recorder::c));
         },
         none,
         {"C@2"}},
        {"an integer step passes its value; a step awaiting an event waits for it",
         [](QueueClient& f) {
             f.handler->add(BVAnimIntAction::of(f.rec, &Recorder::value), 7, "/test/valueEnd");
             f.handler->add(f.act(&Recorder::b));
         },
         [](QueueClient& f, int32_t frame) {
             // The send starts B at once, without another frame, hence B@3 and not B@4.
             if (frame == 3)
                 f.rec->eventSend("/test/valueEnd");
         },
         {"V7@1", "B@3"}},
        {"clear during a pause: the old pause's event ends a new pause early",
         [](QueueClient& f) {
             f.handler->pause(200);
             f.handler->add(f.act(&Recorder::c));
         },
         [](QueueClient& f, int32_t frame) {
             if (frame == 5) {
                 // The first pause began in frame 1 and its event is due in frame 11. The new 400
                 // ms pause alone would hold E back for twenty frames, so E@11 comes from the old
                 // event.
                 f.handler->clear();
                 f.handler->pause(400);
                 f.handler->add(f.act(&Recorder::e));
             }
         },
         {"E@11"}},
        {"clear keeps the end list; addFromEnd queues it after what is there",
         [](QueueClient& f) {
             f.handler->addToEnd(f.act(&Recorder::d));
             f.handler->add(f.act(&Recorder::c));
             // Drops C but not D, which sits on the separate end list. B is queued next and D is
             // moved in behind it, once, although addFromEnd is called twice.
             f.handler->clear();
             f.handler->add(f.act(&Recorder::b));
             f.handler->addFromEnd();
             f.handler->addFromEnd(); // an empty end list changes nothing
         },
         none,
         {"B@1", "D@1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QueueClient f;
        c.script(f);
        // Thirty frames reach well past the last expected call in frame 11, so a step that runs
        // twice or too late spoils the list.
        for (int32_t frame = 1; frame <= 30; ++frame) {
            f.frames(1);
            c.atFrame(f, frame);
        }
        EXPECT_EQ(f.rec->calls, c.want);
        EXPECT_FALSE(f.handler->isWaitEvent());
    }
}

TEST_F(QueueFixture, EmptyQueueNextReturnsNothing)
{
    EXPECT_EQ(handler->next(), nullptr);
    handler->add(act(&Recorder::b));
    // Called by hand with no frame run, so the step starts at frame 0. It also leaves the queue,
    // as the null from the next call shows.
    auto started = handler->next();
    ASSERT_TRUE(started);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"B@0"}));
    EXPECT_EQ(handler->next(), nullptr);
}

TEST_F(QueueFixture, AddWithoutActionIsLoggedAndIgnored)
{
    handler->add(BVAnimVoidAction{});
    // Refused even with an event name: accepting it would leave the queue waiting for an end that
    // no action brings about.
    handler->add(BVAnimObjectAction{}, nullptr, "/test/x");
    handler->addToEnd(BVAnimVoidAction{});
    EXPECT_EQ(handler->queued(), 0u);
    EXPECT_EQ(handler->queuedAtEnd(), 0u);
    EXPECT_EQ(logged("Anim add error. Reason: method == null").size(), 3u);
}

TEST_F(QueueFixture, PauseEventsNameTheirHandlerAndCounter)
{
    auto other = node("Other")->addComponent<OpenHandler>();
    handler->pause(1000);
    handler->add(act(&Recorder::b));
    other->pause(1000);
    other->add(act(&Recorder::c));
    const std::string mine = "BVVAnimHandler::eventPause" + handler->uniqueName() + "_1";
    EXPECT_EQ(handler->pauseEventName(1.0f), mine);
    EXPECT_NE(other->pauseEventName(1.0f), mine);
    frames(1);
    // The first handler's pause event ends only its own pause.
    handler->eventSend(mine);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"B@1"}));
    handler->pause(10);
    // No frame has run since the second pause was queued, so the counter already reads 2 when
    // pause returns.
    EXPECT_EQ(handler->pauseEventName(handler->pauseId()), "BVVAnimHandler::eventPause" + handler->uniqueName() + "_2");
}

TEST_F(QueueFixture, StepsOfGoneTargetsOrOwnersAreSkipped)
{
    auto gone = std::make_shared<Recorder>(scene);
    auto owner = std::make_shared<Recorder>(scene);
    handler->add(BVAnimVoidAction::of(gone, &Recorder::a));
    // Waits for an event of an owner that will be gone: nobody could end the wait.
    handler->add(act(&Recorder::b), nullptr, "/test/never", BVAnimOwner(owner));
    handler->add(act(&Recorder::c));
    // Drops the last strong references. The test relies on queued steps not keeping their target
    // or event owner alive.
    gone.reset();
    owner.reset();
    frames(1);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"C@1"}));
}

TEST_F(QueueFixture, ARetiredHandlerLeavesNoRegistrationAndIsNeverCalled)
{
    auto owner = std::make_shared<Recorder>(scene);
    handler->add(act(&Recorder::b), nullptr, "/test/end", BVAnimOwner(owner));
    handler->add(act(&Recorder::c));
    handler->pause(100);
    frames(1);
    ASSERT_TRUE(handler->isWaitEvent());
    EXPECT_EQ(bus->eventSignCount("/test/end"), 1);
    handler->node()->destroy();
    // A frame passes between the destroy and the count, then the test lets go of its own pointer
    // too. The late event must not start C.
    frames(1);
    EXPECT_EQ(bus->eventSignCount("/test/end"), 0);
    handler.reset();
    owner->eventSend("/test/end");
    frames(10);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"B@1"}));
}

TEST_F(QueueFixture, PausesCountGameTime)
{
    // Each 20 ms frame now counts as 60 ms of game time, so 600 ms takes ten frames. Counted in
    // real time it would take thirty, and C would be missing after eleven.
    time().setTimeScale(3.0f);
    handler->pause(600);
    handler->add(act(&Recorder::c));
    // 0.6 s of game time at three times real time: ten 20 ms frames after the first.
    frames(11);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"C@11"}));
}

} // namespace
} // namespace BV::Test
