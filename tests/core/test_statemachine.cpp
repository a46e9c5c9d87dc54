#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVStateMachine.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BV::Common;
using BV::Test::BVTestRuntime;

namespace {

struct Tag : BVObject {
    explicit Tag(std::string n) : BVObject("Tag"), name(std::move(n)) {}
    std::string name;
};

// Receives the entry actions; records the tag each one was run with.
struct Actor : BVObject {
    Actor() : BVObject("Actor") {}
    void onAction(const BVObjectPtr& p)
    {
        auto tag = std::dynamic_pointer_cast<Tag>(p);
        calls.push_back(tag ? tag->name : "?");
    }
    std::vector<std::string> calls;
};

struct StateMachineNamed : ::testing::Test {
    BVTestRuntime rt;
    std::shared_ptr<Actor> actor = std::make_shared<Actor>();
    std::shared_ptr<BVStateMachine> m = std::make_shared<BVStateMachine>("Adapter StateMachine");

    BVCallbackPtr action(const std::string& name)
    {
        return BVCallback::bvCallback(actor, BVMethod::of(&Actor::onAction), std::make_shared<Tag>(name));
    }
    BVStableStatePtr state(const std::string& name, int32_t steps = 1)
    {
        return m->addStableStateToLibrary(name, action(name), steps);
    }
    std::vector<std::string> current()
    {
        std::vector<std::string> names;
        for (auto& s : m->currentStates())
            names.push_back(s->m_name);
        return names;
    }
    std::vector<std::string>& calls() { return actor->calls; }
};

// The casino adapter's states: four members collected in any order, then the convention
// decides between creator and non-creator.
struct StateMachineCasino : StateMachineNamed {
    void SetUp() override
    {
        auto def = m->addStableStateToLibrary("state_adapter_default");
        auto loaded = m->addStableStateToLibrary("state_adapter_game_loaded");
        auto ready = state("state_adapter_client_ready", 2);
        auto intention = m->addStableStateToLibrary("state_adapter_intention", 2);
        auto noConvention = m->addStableStateToLibrary("state_adapter_there_is_no_convention");
        auto applied = m->addStableStateToLibrary("state_adapter_convention_has_already_been_applied");
        state("state_adapter_creator");
        state("state_adapter_non_creator");
        m->addUnstableStateToLibrary({def, loaded, ready, intention, noConvention},
                                     m->addStableStateToLibrary("state_adapter_creator"));
        m->addUnstableStateToLibrary({def, loaded, ready, intention, applied},
                                     m->addStableStateToLibrary("state_adapter_non_creator"));
    }
};

} // namespace

TEST_F(StateMachineNamed, EveryMoveButStartIsRefusedBeforeAStart)
{
    state("a");
    state("b", 2);
    m->addUnstableStateToLibrary({m->addStableStateToLibrary("a"), m->addStableStateToLibrary("b")},
                                 m->addStableStateToLibrary("a"));
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(m->goToState("a")) << round;
        EXPECT_FALSE(m->goToStateWithoutAction("a")) << round;
        EXPECT_FALSE(m->addState("b")) << round;
        EXPECT_FALSE(m->addStateWithoutAction("b")) << round;
        EXPECT_FALSE(m->doStepForState("b")) << round;
        EXPECT_FALSE(m->delState("a")) << round;
        EXPECT_FALSE(m->checkState("a")) << round;
        EXPECT_FALSE(m->findState("a")) << round;
        EXPECT_EQ(m->addStableStateToLibrary("b")->m_step, 0) << round;
        EXPECT_TRUE(calls().empty()) << round;

        EXPECT_FALSE(m->startState("zz"));
        EXPECT_TRUE(m->startState("a"));
        EXPECT_TRUE(calls().empty()); // starting runs no action
        EXPECT_TRUE(m->checkState("a"));
        EXPECT_TRUE(m->addState("b"));
        m->restartMachine();
        EXPECT_EQ(m->addStableStateToLibrary("a")->m_step, 0);
        calls().clear();
    }
}

TEST_F(StateMachineNamed, EntryActionRunsOnlyOnTheEnteringStep)
{
    state("start");
    state("one");
    state("two", 2);
    ASSERT_TRUE(m->startState("start"));

    EXPECT_TRUE(m->goToState("one"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"one"}));
    EXPECT_TRUE(m->addState("two")); // no candidates: counts a step and runs the action
    EXPECT_EQ(calls(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(m->doStepForState("two"));
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_FALSE(m->doStepForState("two")); // already complete

    // An argument replaces the action's own data.
    EXPECT_TRUE(m->goToState("one", std::make_shared<Tag>("given")));
    EXPECT_EQ(calls().back(), "given");
    EXPECT_TRUE(m->goToStateWithoutAction("start"));
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(StateMachineNamed, GoToStateResetsTheStatesItLeaves)
{
    auto two = state("two", 2);
    state("other");
    ASSERT_TRUE(m->startState("two"));
    EXPECT_EQ(two->m_step, 1);
    EXPECT_TRUE(m->goToState("other"));
    EXPECT_EQ(two->m_step, 0);
    EXPECT_EQ(current(), (std::vector<std::string>{"other"}));
}

TEST_F(StateMachineNamed, AddStateFollowsTheCandidates)
{
    auto a = state("a");
    auto b = state("b", 2);
    auto c = state("c");
    auto x = state("x");
    m->addUnstableStateToLibrary({a, b}, x);
    ASSERT_TRUE(m->startState("a"));
    ASSERT_EQ(m->currentUnstableStates().size(), 1u);

    EXPECT_FALSE(m->addState("a")); // complete: refused, nothing changes
    EXPECT_EQ(current(), (std::vector<std::string>{"a"}));

    EXPECT_TRUE(m->addState("b"));
    EXPECT_TRUE(m->addState("b")); // incomplete and current: appended again
    EXPECT_EQ(current(), (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(b->m_step, 2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"b"})); // the second step runs no action

    // c is in no candidate: refused, yet it stays in the current set.
    EXPECT_FALSE(m->addState("c"));
    EXPECT_TRUE(m->findState("c"));
    EXPECT_EQ(c->m_step, 0);
    EXPECT_TRUE(m->currentUnstableStates().empty());
    // With no candidates left, an add just counts and runs the action.
    EXPECT_TRUE(m->addState("c"));
    EXPECT_EQ(c->m_step, 1);
    EXPECT_EQ(calls().back(), "c");
}

TEST_F(StateMachineNamed, StepForAStateOutsideTheCurrentSetStillCounts)
{
    state("a");
    auto b = state("b", 2);
    ASSERT_TRUE(m->startState("a"));
    EXPECT_TRUE(m->doStepForState("b"));
    EXPECT_TRUE(m->doStepForState("b"));
    EXPECT_EQ(b->m_step, 2);
    EXPECT_FALSE(m->findState("b"));
    EXPECT_TRUE(calls().empty()); // no candidates: no action
}

TEST_F(StateMachineNamed, DelStateRemovesTheFirstOccurrenceAndWidensTheCandidates)
{
    auto a = state("a");
    auto b = state("b", 2);
    auto c = state("c");
    auto x = state("x");
    auto y = state("y");
    m->addUnstableStateToLibrary({a, b, c}, x);
    m->addUnstableStateToLibrary({a, c}, y);
    ASSERT_TRUE(m->startState("a"));
    ASSERT_TRUE(m->addState("b"));
    EXPECT_EQ(m->currentUnstableStates().size(), 1u);
    EXPECT_FALSE(m->delState("b")); // incomplete
    ASSERT_TRUE(m->doStepForState("b"));
    ASSERT_TRUE(m->addState("c"));
    // a, b and c are all complete: the machine has passed into x.
    EXPECT_EQ(current(), (std::vector<std::string>{"x"}));
    EXPECT_EQ(calls().back(), "x");
    EXPECT_EQ(a->m_step, 0);
    EXPECT_EQ(b->m_step, 0);

    ASSERT_TRUE(m->startState("a"));
    ASSERT_TRUE(m->addState("c"));
    // a and c fit both unstable states, but only y's set exactly.
    EXPECT_EQ(m->currentUnstableStates().size(), 2u);
    ASSERT_TRUE(m->goToState("a"));
    ASSERT_TRUE(m->addState("b"));
    ASSERT_TRUE(m->doStepForState("b"));
    EXPECT_EQ(m->currentUnstableStates().size(), 1u);
    EXPECT_TRUE(m->delState("b"));
    EXPECT_EQ(b->m_step, 0);
    EXPECT_EQ(current(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(m->currentUnstableStates().size(), 2u);
    EXPECT_FALSE(m->delState("b")); // reset, and no longer current
}

TEST_F(StateMachineNamed, CheckStateIsTheFirstCurrentStateFindStateAny)
{
    state("a");
    state("b");
    ASSERT_TRUE(m->startState("a"));
    ASSERT_TRUE(m->addState("b"));
    EXPECT_TRUE(m->checkState("a"));
    EXPECT_FALSE(m->checkState("b"));
    EXPECT_TRUE(m->findState("a"));
    EXPECT_TRUE(m->findState("b"));
    EXPECT_FALSE(m->findState("zz"));
}

TEST_F(StateMachineNamed, LibraryKeepsTheFirstDefinition)
{
    auto first = m->addStableStateToLibrary("a", action("first"), 3);
    auto again = m->addStableStateToLibrary("a", action("second"), 1);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->m_desiredNumberOfSteps, 3);
    ASSERT_TRUE(m->startState("a"));
    ASSERT_TRUE(m->goToState("a"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"first"}));
}

TEST_F(StateMachineNamed, ActionOfAReceiverThatIsGoneIsNotCalled)
{
    state("start");
    state("a");
    state("b");
    ASSERT_TRUE(m->startState("start"));
    actor->create();
    actor->destroy();
    EXPECT_TRUE(m->goToState("a"));
    EXPECT_TRUE(calls().empty());
    std::weak_ptr<Actor> weak = actor;
    actor.reset();
    ASSERT_TRUE(weak.expired());
    EXPECT_TRUE(m->goToState("b"));
    EXPECT_FALSE(m->addStableStateToLibrary("b")->doAction(nullptr));
}

TEST_F(StateMachineNamed, PrintShowsTheCurrentStatesWithTheirSteps)
{
    state("a");
    state("b", 2);
    ASSERT_TRUE(m->startState("a"));
    ASSERT_TRUE(m->addState("b"));
    m->print();
    EXPECT_NE(BVCommon::logHistory().find("print Adapter StateMachine = a;b:1/2"), std::string::npos);
}

TEST_F(StateMachineCasino, MembersCompletedBeforeTheConventionPassIntoCreator)
{
    ASSERT_TRUE(m->startState("state_adapter_default"));
    EXPECT_EQ(m->currentUnstableStates().size(), 2u);
    EXPECT_TRUE(m->addState("state_adapter_game_loaded"));
    EXPECT_TRUE(m->addState("state_adapter_client_ready"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"state_adapter_client_ready"}));
    EXPECT_TRUE(m->addState("state_adapter_intention"));
    EXPECT_EQ(m->currentUnstableStates().size(), 2u);
    EXPECT_TRUE(m->doStepForState("state_adapter_client_ready"));
    EXPECT_TRUE(m->doStepForState("state_adapter_intention"));
    EXPECT_EQ(calls().size(), 1u); // re-yielded, already entered: no second run

    EXPECT_TRUE(m->addState("state_adapter_there_is_no_convention"));
    EXPECT_EQ(current(), (std::vector<std::string>{"state_adapter_creator"}));
    EXPECT_EQ(calls().back(), "state_adapter_creator");
    EXPECT_EQ(m->addStableStateToLibrary("state_adapter_client_ready")->m_step, 0);
    EXPECT_EQ(m->addStableStateToLibrary("state_adapter_intention")->m_step, 0);
}

TEST_F(StateMachineCasino, ConventionBeforeTheLastStepsPassesAtTheCompletingStep)
{
    ASSERT_TRUE(m->startState("state_adapter_default"));
    ASSERT_TRUE(m->addState("state_adapter_game_loaded"));
    ASSERT_TRUE(m->addState("state_adapter_client_ready"));
    ASSERT_TRUE(m->addState("state_adapter_intention"));
    // One candidate left and the sets agree, but client ready is incomplete: it is yielded
    // and, having counted only one step, its action runs again.
    EXPECT_TRUE(m->addState("state_adapter_there_is_no_convention"));
    EXPECT_EQ(m->currentUnstableStates().size(), 1u);
    EXPECT_EQ(calls(), (std::vector<std::string>{"state_adapter_client_ready", "state_adapter_client_ready"}));
    EXPECT_TRUE(m->doStepForState("state_adapter_client_ready"));
    EXPECT_TRUE(m->findState("state_adapter_intention"));
    EXPECT_TRUE(m->doStepForState("state_adapter_intention"));
    EXPECT_EQ(current(), (std::vector<std::string>{"state_adapter_creator"}));
    EXPECT_EQ(calls().back(), "state_adapter_creator");
    EXPECT_TRUE(m->checkState("state_adapter_creator"));
}

TEST_F(StateMachineCasino, AppliedConventionPassesIntoNonCreator)
{
    ASSERT_TRUE(m->startState("state_adapter_default"));
    for (auto s : {"state_adapter_game_loaded", "state_adapter_client_ready", "state_adapter_intention"})
        ASSERT_TRUE(m->addState(s));
    ASSERT_TRUE(m->doStepForState("state_adapter_client_ready"));
    ASSERT_TRUE(m->doStepForState("state_adapter_intention"));
    EXPECT_TRUE(m->addState("state_adapter_convention_has_already_been_applied"));
    EXPECT_EQ(current(), (std::vector<std::string>{"state_adapter_non_creator"}));
    EXPECT_EQ(calls().back(), "state_adapter_non_creator");
}
