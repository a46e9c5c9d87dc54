// The spin state driven by real frames: the slot events sent from a component's update, the
// stop decision in that frame's end-of-frame phase, and which state object is current.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/BVVSlotState.h"

#include <functional>
#include <map>

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVVSlotState;
using State = BVVSlotState::State;

// Sends the events a case lists in the update of the frame it names.
class Script : public Platform::BVComponent {
public:
    Script() : BVComponent("Script") {}
    // Keyed by the scene's frame count. Events listed for the same frame are sent in the order
    // they were added, which the cases with two steps in one frame depend on.
    std::map<int64_t, std::vector<std::function<void()>>> at;
    // Must be set before the first frame runs, because the update reads it without a check.
    // StateClient does this in its constructor.
    Platform::BVScene* scene = nullptr;
    void sceneUpdate() override
    {
        // A lookup with find leaves the map unchanged on frames that have no events, where
        // indexing would insert an empty list each time.
        if (auto it = at.find(scene->frameCount()); it != at.end())
            for (auto& f : it->second)
                f();
    }
};

struct StateClient : SlotKitClient {
    // Built by a member initializer, so machine() runs before the constructor body and may rely
    // only on what the base fixture has already set up.
    std::shared_ptr<BVVSlotState> state = machine();
    std::shared_ptr<Script> script = node("Script")->addComponent<Script>();
    StateClient()
    {
        script->scene = &scene;
        // Makes the listener record the stop, so a case's expected list can be compared with
        // everything heard.
        listener->hear(BVES::eStopping);
    }
    // The create() call is what subscribes the state to the slot events. A component that is only
    // added stays at None whatever is sent.
    std::shared_ptr<BVVSlotState> machine()
    {
        auto s = node("Machine")->addComponent<BVVSlotState>();
        s->create();
        return s;
    }
    // Only queues the event; it goes out when that frame's update runs. The closure keeps `this`
    // and the bare pointer, so the fixture must stay in place and the event name must outlive the
    // run.
    void at(int64_t frame, const char* event) { script->at[frame].push_back([this, event] { send(event); }); }
};

struct Step {
    int64_t frame;
    const char* event;
};

TEST(SlotSpinState, PhasesFollowTheEventsAndTheStopIsDecidedAtTheEndOfTheFrame)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The state after all the frames have run, not right after the last step.
        State want;
        // The frames in which "/event/slot/stopping" was heard.
        std::vector<std::string> stopping;
    };
    // A stop needs both the result and the stop request, in either order. With the result at frame
    // 2 and the request at 102, it is heard at 102. With a new start at frame 3 between them, the
    // earlier result no longer counts, so the request at 4 leaves the state at Spin.
    const std::vector<Case> cases{
        {"the result first, the stop request 2 s later",
         {{1, BVES::eSpinStart}, {2, BVES::eSpinResult}, {102, BVES::eSpinResultWait}},
         State::Stopping,
         {"/event/slot/stopping@102"}},
        {"the stop pressed first, the result later",
         {{1, BVES::eSpinStart}, {2, BVES::eSpinResultWait}, {5, BVES::eSpinResult}},
         State::Stopping,
         {"/event/slot/stopping@5"}},
        {"a bonus that starts in the decision's frame keeps the reels going",
         {{1, BVES::eSpinStart}, {2, BVES::eSpinResult}, {3, BVES::eSpinResultWait}, {3, BVES::eBonusStart}},
         State::BonusOrGamble,
         {}},
        {"a second result after the decision decides again",
         {{1, BVES::eSpinStart}, {2, BVES::eSpinResult}, {2, BVES::eSpinResultWait}, {4, BVES::eSpinResult}},
         State::Stopping,
         {"/event/slot/stopping@2", "/event/slot/stopping@4"}},
        {"a new spin resets both conditions",
         {{1, BVES::eSpinStart}, {2, BVES::eSpinResult}, {3, BVES::eSpinStart}, {4, BVES::eSpinResultWait}},
         State::Spin,
         {}},
        {"a win, then its presentation's passive phase",
         {{1, BVES::eSpinStart}, {2, BVES::eSpinStopWin}, {3, BVES::eAnimPassive}},
         State::AnimPassive,
         {}},
        {"no win", {{1, BVES::eSpinStart}, {2, BVES::eSpinStopLose}}, State::WinNone, {}},
        {"a gamble and its end", {{1, BVES::eGambleStart}, {2, BVES::eGambleEnd}}, State::AfterGambleOrBonus, {}},
        {"a bonus and its end", {{1, BVES::eBonusStart}, {2, BVES::eBonusEnd}}, State::AfterGambleOrBonus, {}},
        {"the match-3 gamble's result ends a gamble",
         {{1, BVES::eGambleStart}, {2, BVES::eMatch3GambleResult}},
         State::AfterGambleOrBonus,
         {}},
        // The spin's own name is not its start's.
        {"the spin request alone changes nothing", {{1, BVES::eSpin}}, State::None, {}},
    };
    for (const auto& c : cases) {
        // A fresh client for each case restarts the frame count and leaves no state or heard
        // events from the case before.
        StateClient f;
        for (const auto& s : c.steps)
            f.at(s.frame, s.event);
        // Runs past the latest step, frame 102, so a stop sent late or repeated would also end up
        // in the heard list and fail the comparison.
        f.frames(110);
        EXPECT_EQ(f.state->m_state, c.want) << c.name;
        EXPECT_EQ(f.listener->heard, c.stopping) << c.name;
    }
}

TEST(SlotSpinState, ListenersOfTheSameSendStillSeeTheSpin)
{
    StateClient f;
    std::vector<bool> seen;
    // Subscribed after the state: it hears the result after the state's own handler.
    f.listener->eventSign(BVES::eSpinResult, Common::BVAction::fn([&](const Common::BVEventPtr&) {
        // Reads the state in the middle of the send. It is still Spin here although both
        // conditions are now met, because the decision waits for the end of frame 3.
        seen.push_back(BVVSlotState::state()->isSpin());
    }));
    f.at(1, BVES::eSpinStart);
    f.at(2, BVES::eSpinResultWait);
    f.at(3, BVES::eSpinResult);
    // Frames 1 and 2 deliver the start and the stop request. The result is still to come, so no
    // stop can have been decided yet.
    f.frames(2);
    EXPECT_TRUE(f.state->isSpinOrStopping());
    f.frames(1);
    // A single entry also shows that the handler ran exactly once.
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(f.state->isStopping());
    EXPECT_TRUE(f.state->isSpinOrStopping());
    // The handler signed above fills `seen` only, so the one recorded item is the stop's own data,
    // a boxed true.
    ASSERT_EQ(f.listener->data.size(), 1u);
    EXPECT_TRUE(Game::Slots::slotUnbox<bool>(f.listener->data[0]));
}

TEST(SlotSpinState, BonusAndGambleAreOneState)
{
    StateClient f;
    // Sent directly, with no frame run: the state changes inside the event handler, and only the
    // stop decision needs the end of a frame.
    f.send(BVES::eBonusStart);
    EXPECT_TRUE(f.state->isBonus());
    EXPECT_TRUE(f.state->isGamble());
    EXPECT_FALSE(f.state->isAfterGambleOrBonus());
}

TEST(SlotSpinState, TheLastMadeStateIsTheCurrentOneAndARetiredOneAnswersNothing)
{
    StateClient f;
    // This pointer keeps the first state readable after it has been replaced as the current one.
    auto first = f.state;
    EXPECT_EQ(BVVSlotState::state(), first.get());
    auto second = f.node("Second")->addComponent<BVVSlotState>();
    // Current at once, before its own subscriptions exist.
    EXPECT_EQ(BVVSlotState::state(), second.get());
    EXPECT_TRUE(second->isNone());
    // Neither state reacts: the first has lost its subscriptions and the second has none until
    // create() below.
    f.send(BVES::eSpinStart);
    EXPECT_TRUE(first->isNone()) << "the first stopped listening when the second was made";
    second->create();
    f.send(BVES::eSpinStart);
    EXPECT_TRUE(first->isNone());
    EXPECT_TRUE(second->isSpin());
    // Retiring the current state leaves none current; the first one does not take its place.
    second->retire(false);
    EXPECT_EQ(BVVSlotState::state(), nullptr);
    f.send(BVES::eSpinStopWin);
    // The win event no longer reaches the retired state, so it keeps the Spin it had, and the
    // local pointer still allows reading it.
    EXPECT_TRUE(second->isSpin());
}

} // namespace
} // namespace BV::Test::SlotKit
