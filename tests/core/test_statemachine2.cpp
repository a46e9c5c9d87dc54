/*
 * Drives BVStateMachine2 through a test runtime whose clock and bus move when a test calls run()
 * or tick(), and checks definitions, script parsing, timers, events, history and teardown. The
 * fixture holds one machine with states stA (the default) and stB. Owner objects play the code
 * that fulfils a condition, and a Watcher records path events with a snapshot of the machine. Both
 * write to one shared trace, so the relative order of condition and path events can be compared. A
 * typical test defines conditions first, signs owners, defines paths, begins one and then answers
 * or lets time pass.
 */
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVEventSchedule.h"
#include "core/BVStateMachine2.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace BV::Common;
using BV::Test::BVTestRuntime;

namespace {

// Carried by the end event when a condition's timer or the path's own timer ended the run. A
// failure reported by an owner carries that owner's code instead.
constexpr int64_t kTimeout = BVError::errorStateMachineTimeout;

using Trace = std::vector<std::string>;

// A condition's owner: signed on the condition's event, it takes the work when asked and
// answers as told (or not at all, leaving the answer to the test).
struct Owner : BVObject {
    // With ignore the condition stays in Run; with work it is taken up and left open for a later
    // done() or fail(). The values done and fail report inside the event callback, so the machine
    // moves on before the callback returns.
    enum class Answer { ignore, work, done, fail };

    Owner(const BVStateMachine2Ptr& m, std::string c, Trace* t)
        : BVObject("Owner"), machine(m), condition(std::move(c)), trace(t)
    {
    }

    void onCondition(const BVEventPtr& e)
    {
        // Recorded before any check, so an ignored event still counts in events, times and the
        // trace.
        events.push_back(e);
        times.push_back(BVCommon::now());
        if (trace)
            trace->push_back(condition);
        auto m = machine.lock();
        // A condition that is not in Run can't be taken up, so the event is only recorded then.
        if (!m || !m->conditionIsRun(condition) || answer == Answer::ignore)
            return;
        // Must come before the report below: the machine refuses conditionDone and conditionFail
        // for a condition that is still in Run.
        m->conditionWork(condition);
        Answer a = answer;
        // Overrides the answer until used up. With failTimes 2 and answer work, the first two
        // events are failed and the third is taken up and left open.
        if (failTimes > 0) {
            --failTimes;
            a = Answer::fail;
        }
        if (a == Answer::done)
            m->conditionDone(condition);
        else if (a == Answer::fail)
            m->conditionFail(condition, failCode);
    }
    // Needs a machine that still exists. False means that the condition was not in Work or that
    // the machine refused the report.
    bool done() { return machine.lock()->conditionIsWork(condition) && machine.lock()->conditionDone(condition); }
    // Reports one failed attempt with the given code; failCode plays no part here. True means the
    // report was accepted, not that the path ended, since attempts may be left.
    bool fail(int32_t code) { return machine.lock()->conditionFail(condition, code); }

    // Weak, so that an owner doesn't keep the machine alive; the test that destroys the machine
    // relies on this.
    std::weak_ptr<BVStateMachine2> machine;
    std::string condition;
    Trace* trace = nullptr;
    Answer answer = Answer::work;
    int failTimes = 0; // answer fail this many times first
    int32_t failCode = 0;
    // Holding the events keeps their data reachable, so a test can compare it after the run has
    // ended.
    std::vector<BVEventPtr> events;
    std::vector<int64_t> times;
};

// Records a path's begin and end events and what the machine looked like at that moment.
struct Watcher : BVObject {
    // A copy taken during delivery, because the machine may have moved on by the time the test
    // looks. If the machine is gone, pathCurrent and state are empty, just as they are when it
    // reports none.
    struct Seen {
        std::string name;
        int64_t error = 0;
        BVObjectPtr data;
        std::optional<std::string> pathCurrent;
        std::optional<std::string> state;
        int64_t time = 0;
    };
    Watcher(const BVStateMachine2Ptr& m, Trace* t) : BVObject("Watcher"), machine(m), trace(t) {}
    // Takes the snapshot and the trace entry first and calls the hook last. A hook may begin
    // another path, which enters this method again before the outer call returns; recording first
    // keeps the entries in delivery order.
    void onEvent(const BVEventPtr& e)
    {
        auto m = machine.lock();
        seen.push_back({e->m_name, e->m_error, e->m_data, m ? m->pathCurrent() : std::nullopt,
                        m ? m->stateCurrent() : std::nullopt, BVCommon::now()});
        if (trace)
            trace->push_back(e->m_name);
        // Kept weak for the same reason as machine: a record of past events must not prolong the
        // sender's life.
        senders.push_back(e->senderAs<BVStateMachine2>());
        if (then)
            then(e);
    }
    std::weak_ptr<BVStateMachine2> machine;
    Trace* trace = nullptr;
    std::vector<Seen> seen;
    std::vector<std::weak_ptr<BVStateMachine2>> senders;
    // Runs inside event delivery, for every event this watcher receives, so a hook has to filter
    // by event name itself.
    std::function<void(const BVEventPtr&)> then;
};

// Member order matters: the runtime is built first and destroyed last, so the bus is there for the
// machine's whole life. The watcher's initialiser uses sm and trace, which therefore stand before
// it.
struct StateMachine2 : ::testing::Test {
    BVTestRuntime rt;
    BVStateMachine2Ptr sm = std::make_shared<BVStateMachine2>("M");
    Trace trace;
    // Keeps the owners alive for the length of a test. Signing an event doesn't do that, as the
    // test with a released owner shows.
    std::vector<std::shared_ptr<Owner>> owners;
    std::shared_ptr<Watcher> watcher = std::make_shared<Watcher>(sm, &trace);

    void SetUp() override
    {
        watcher->create();
        // The default state has to come first, because stateNew is refused on a machine that has
        // none.
        ASSERT_TRUE(sm->stateDefault("stA"));
        ASSERT_TRUE(sm->stateNew("stB"));
    }

    // Library conditions with generated events and the given base timeout.
    void conditions(std::initializer_list<const char*> names, int64_t timeout = 1000)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the name is printed to
        // show which definition was refused.
        for (auto n : names)
            ASSERT_TRUE(sm->conditionNew(n, timeout)) << n;
    }
    // The condition must already exist and have an event, since the event name is dereferenced
    // without a check. A condition defined with std::nullopt as its event can't be used here.
    std::shared_ptr<Owner> own(const std::string& condition, Owner::Answer answer = Owner::Answer::work)
    {
        auto o = std::make_shared<Owner>(sm, condition, &trace);
        o->create();
        o->answer = answer;
        // An EXPECT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(o->eventSign(*sm->conditionEvent(condition), &Owner::onCondition));
        owners.push_back(o);
        return o;
    }
    // A path stA -> stB whose begin and end events the watcher sees.
    void path(const std::string& name, const std::optional<std::string>& script,
              std::optional<int64_t> timeout = std::nullopt, const std::string& from = "stA",
              const std::string& to = "stB")
    {
        // Without a timeout the overload is used that takes the path's timer from the script, or
        // from the machine's default when there is no script.
        bool ok = timeout ? sm->pathNew(name, script, *timeout) : sm->pathNew(name, script);
        ASSERT_TRUE(ok) << name;
        ASSERT_TRUE(sm->pathAdd(name, from, to));
        watcher->eventSign(*sm->pathEventBegin(name), &Watcher::onEvent);
        watcher->eventSign(*sm->pathEventEnd(name), &Watcher::onEvent);
    }
    std::string timerName(const std::string& name, const std::string& suffix)
    {
        // For machine number 3, ctA with _condition_timeout gives M_3_ctA_condition_timeout. It
        // must match the machine's own naming: with a wrong name, a check that a timer is absent
        // would pass for no reason.
        return sm->name() + "_" + std::to_string(sm->number()) + "_" + name + suffix;
    }
    // The delay a running timer was armed with; -1 when it is not armed.
    int64_t armed(const std::string& name, const std::string& suffix)
    {
        auto s = rt.bus()->schedule(timerName(name, suffix));
        return s ? s->m_delay : -1;
    }
    // Finds the first end event recorded, not the latest, and gives null when there is none. The
    // pointer goes into the seen vector, so it must not be used after more events arrive or the
    // vector is cleared.
    const Watcher::Seen* endEvent()
    {
        for (auto& s : watcher->seen)
            if (s.name.size() > 4 && s.name.ends_with("_end"))
                return &s;
        return nullptr;
    }
};

} // namespace

// ---- Definitions and the condition script

TEST_F(StateMachine2, GeneratedNamesJoinMachineNameNumberAndItemName)
{
    // Built at run time, because the number depends on how many machines were made before this one
    // in the same process.
    auto prefix = "M_" + std::to_string(sm->number()) + "_";
    // Needed for the timer checks at the end: ctA has no timeout of its own, and with the initial
    // default of -1 neither its timer nor the path's would be armed.
    ASSERT_TRUE(sm->defaultTimeout(1000));
    ASSERT_TRUE(sm->conditionNew("ctA"));
    ASSERT_TRUE(sm->conditionNew("ctB", std::string("/event/b")));
    ASSERT_TRUE(sm->conditionNew("ctC", std::string("")));
    ASSERT_TRUE(sm->conditionNew("ctD", std::nullopt));
    EXPECT_EQ(sm->conditionEvent("ctA"), prefix + "ctA");
    EXPECT_EQ(sm->conditionEvent("ctB"), "/event/b");
    EXPECT_EQ(sm->conditionEvent("ctC"), prefix + "ctC");
    // The same answer as for the unknown ctZ below, so this call can't tell a condition without an
    // event from one that doesn't exist.
    EXPECT_EQ(sm->conditionEvent("ctD"), std::nullopt);
    EXPECT_EQ(sm->conditionEvent("ctZ"), std::nullopt);

    ASSERT_TRUE(sm->pathNew("ptA", "ctA"));
    ASSERT_TRUE(sm->pathNew("ptB", "ctB", std::string("/b/begin"), std::nullopt));
    EXPECT_EQ(sm->pathEventBegin("ptA"), prefix + "ptA_begin");
    EXPECT_EQ(sm->pathEventEnd("ptA"), prefix + "ptA_end");
    EXPECT_EQ(sm->pathEventBegin("ptB"), "/b/begin");
    EXPECT_EQ(sm->pathEventEnd("ptB"), std::nullopt);

    // Machines are numbered one after the other.
    auto other = std::make_shared<BVStateMachine2>("M");
    // Holds as long as no other machine is created between the fixture's and this one.
    EXPECT_EQ(other->number(), sm->number() + 1);

    // Timers carry the generated names too.
    ASSERT_TRUE(sm->pathAdd("ptA", "stA", "stB"));
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_TRUE(rt.bus()->eventScheduled(prefix + "ctA_condition_timeout"));
    EXPECT_TRUE(rt.bus()->eventScheduled(prefix + "ptA_path_timeout"));
}

TEST_F(StateMachine2, ScriptEntriesGiveTheirTimers)
{
    // Library timeout 700 for every condition.
    conditions({"ctSocketReconnect", "ctGlobalQuery", "ctSocketConnect", "ctLastQuery", "ctA"}, 700);
    struct Case {
        const char* entry;
        const char* condition;
        int64_t timer;
    };
    // In an entry, + gives the attempts, : the timeout of one attempt, . the wait before the first
    // and * the wait before each later one. The timer is first wait + attempts * timeout +
    // (attempts - 1) * later wait. For the first case that is 1000 + 6 * 17000 + 5 * 2500 =
    // 115500. Missing attempts count as one.
    const Case cases[] = {
        {"ctSocketReconnect+6:17000.1000*2500", "ctSocketReconnect", 115500},
        {"ctGlobalQuery+5:5000", "ctGlobalQuery", 25000},
        {"ctSocketConnect+5:5000*500", "ctSocketConnect", 27000},
        {"ctSocketConnect*500:5000+5", "ctSocketConnect", 27000}, // settings in another order
        {"ctSocketConnect.0+5*500:5000", "ctSocketConnect", 27000},
        {"ctLastQuery+1:10000", "ctLastQuery", 10000},
        {"ctA+1:100*50", "ctA", 100}, // one attempt: the later wait is dropped
        {"ctA.20:100", "ctA", 120},
        {"ctA", "ctA", 700},    // bare name: library timeout
        {"ctA+0", "ctA", 700},  // no attempts: library timeout kept as it is
        {"ctA+3", "ctA", 2100}, // library timeout per attempt
    };
    int i = 0;
    for (const auto& c : cases) {
        // A fresh name for each case, because a path name can be defined only once.
        auto name = "pt" + std::to_string(i++);
        ASSERT_TRUE(sm->pathNew(name, c.entry)) << c.entry;
        ASSERT_TRUE(sm->pathAdd(name, "stA", "stB"));
        ASSERT_TRUE(sm->pathBegin(name)) << c.entry;
        EXPECT_EQ(armed(c.condition, "_condition_timeout"), c.timer) << c.entry;
        // A single-step path's own timer is the same figure.
        EXPECT_EQ(armed(name, "_path_timeout"), c.timer) << c.entry;
        // Ends the run without a state change. Otherwise the next pathBegin would be refused while
        // this path still runs, and the next case needs to start from stA again.
        sm->clear();
    }
}

TEST_F(StateMachine2, PathTimerIsTheSumOfTheLongestTimerOfEachStep)
{
    conditions({"ctA", "ctB", "ctC"});
    // A comma joins conditions of one step and a semicolon starts the next step. The first step
    // takes the longer of 100 and 300, the second 2 * 50 + 10 = 110, which makes 410.
    path("ptA", "ctA+1:100,ctB+1:300;ctC+2:50*10");
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_EQ(armed("ptA", "_path_timeout"), 300 + 110);
    EXPECT_EQ(sm->pathConditions("ptA"), (std::vector<std::string>{"ctA", "ctB", "ctC"}));
}

TEST_F(StateMachine2, PathTimerGivenAtDefinitionWins)
{
    // ptReconnect's own timer is shorter than its condition's 115,500 ms.
    conditions({"ctSocketReconnect"});
    auto o = own("ctSocketReconnect");
    path("ptReconnect", "ctSocketReconnect+6:17000.1000*2500", 25000);
    ASSERT_TRUE(sm->pathBegin("ptReconnect"));
    EXPECT_EQ(armed("ptReconnect", "_path_timeout"), 25000);
    EXPECT_EQ(armed("ctSocketReconnect", "_condition_timeout"), 115500);

    // The two runs bracket the 25000 ms limit; the second goes a little past it because timers
    // fire on bus updates.
    rt.run(24990);
    EXPECT_TRUE(sm->pathIsRun("ptReconnect"));
    rt.run(30);
    ASSERT_FALSE(sm->pathIsRun());
    ASSERT_NE(endEvent(), nullptr);
    EXPECT_EQ(endEvent()->error, kTimeout);
    // The path's own timer ended the run, so no condition is blamed. Compare the condition timeout
    // in SocketConnectTimesOutAt27000MsFromItsFirstRun, where the condition is named in both
    // fields.
    EXPECT_EQ(sm->historyConditionFailed(), std::nullopt);
    EXPECT_EQ(sm->historyConditionTimeout(), std::nullopt);
    EXPECT_TRUE(sm->historyPathIsTimeout());
    EXPECT_EQ(sm->historyPathFailed(), "ptReconnect");
    EXPECT_EQ(sm->stateCurrent(), "stA");
}

TEST_F(StateMachine2, RejectedScriptsAreLoggedAndAddNothing)
{
    // Both names are known, so a refusal comes from the script's form or from a name the case gets
    // wrong on purpose.
    conditions({"ctA", "ctB"});
    struct Case {
        const char* script;
        std::string log;
    };
    // The log text tells which check refused the script. An empty step is reported with the whole
    // script, a malformed value with its entry, an unknown name alone, and a repeated condition
    // with the step that repeats it: for ctA;ctB,ctA that is ctB,ctA. The repeat is refused across
    // steps as well, so a condition stands at most once in a path.
    const Case cases[] = {
        {"", "' has invalid (empty) conditions list ''"},
        {"ctA;;ctB", "' has invalid (empty) conditions list 'ctA;;ctB'"},
        {"ctA;", "' has invalid (empty) conditions list 'ctA;'"},
        {"ctA+1+2", "' has at least invalid (no name) condition 'ctA+1+2'"},
        {"ctA+:100", "' has at least invalid (no name) condition 'ctA+:100'"},
        {"ctA:100+", "' has at least invalid (no name) condition 'ctA:100+'"},
        {"ctA+x", "' has at least invalid (no name) condition 'ctA+x'"},
        {"ctA:99999999999", "' has at least invalid (no name) condition 'ctA:99999999999'"},
        {"ctA,,ctB", "' has invalid (unknown) condition ''"},
        {"ctZ+2", "' has invalid (unknown) condition 'ctZ'"},
        {"ctA,ctA", "' can't add condition 'ctA,ctA'"},
        {"ctA;ctB,ctA", "' can't add condition 'ctB,ctA'"},
    };
    int i = 0;
    for (const auto& c : cases) {
        auto name = "ptBad" + std::to_string(i++);
        EXPECT_FALSE(sm->pathNew(name, c.script)) << c.script;
        EXPECT_FALSE(sm->pathExist(name)) << c.script;
        auto log = BVCommon::logHistory();
        // The path name is part of the text searched for and differs in each case, so a message
        // left in the log by an earlier case can't satisfy this check.
        EXPECT_NE(log.find("path '" + name + c.log), std::string::npos) << c.script << "\n" << log;
    }
}

TEST_F(StateMachine2, DigitsAfterAMarkSetTheLengthOfItsValue)
{
    // The value is as many characters after the mark as there are digits up to the next mark.
    conditions({"ctA"});
    // Between + and : stands 2x, which has one digit, so one character is read: 2 attempts of 100
    // ms make 200.
    path("ptA", "ctA+2x:100");
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_EQ(armed("ctA", "_condition_timeout"), 200);
}

TEST_F(StateMachine2, DefaultTimeoutReachesOnlyWhatFollowsTheDefault)
{
    ASSERT_TRUE(sm->conditionNew("ctA")); // no timeout of its own
    ASSERT_TRUE(sm->conditionNew("ctB", int64_t{300}));
    // Defined while the default is still -1: one attempt of -1 gives no timer, for good.
    path("ptEarly", "ctA");
    // An entry without attempts keeps following the default.
    path("ptZero", "ctA+0");
    // Leads back to stA, so that ptLate can still begin from there after this path has run.
    path("ptNull", std::nullopt, std::nullopt, "stA", "stA");
    // Its place between the definitions is the point of the test: what a path took from the
    // default before this line stays as it was.
    ASSERT_TRUE(sm->defaultTimeout(25000));
    // One step with two conditions: ctA takes 25000 from the default and ctB keeps its own 300, so
    // the path's timer is the longer one, 25000.
    path("ptLate", "ctA,ctB");

    struct Case {
        const char* path;
        int64_t condition; // ctA's timer
        int64_t pathTimer;
    };
    // ptZero's own timer was summed from the script while it was -1.
    const Case cases[] = {{"ptEarly", -1, -1}, {"ptZero", 25000, -1}, {"ptLate", 25000, 25000}};
    for (const auto& c : cases) {
        ASSERT_TRUE(sm->pathBegin(c.path)) << c.path;
        EXPECT_EQ(armed("ctA", "_condition_timeout"), c.condition) << c.path;
        EXPECT_EQ(armed(c.path, "_path_timeout"), c.pathTimer) << c.path;
        sm->clear();
    }
    // A path without a script follows the default; it ends at once, so look from inside
    // its begin event.
    int64_t nullTimer = 0;
    watcher->then = [&](const BVEventPtr& e) {
        if (e->m_name.ends_with("ptNull_begin"))
            nullTimer = armed("ptNull", "_path_timeout");
    };
    ASSERT_TRUE(sm->pathBegin("ptNull"));
    EXPECT_EQ(nullTimer, 25000);
    EXPECT_TRUE(sm->historyPathIsDone("ptNull"));
    // The hook holds a reference to a local variable, while the watcher lives longer than this
    // test body.
    watcher->then = nullptr;

    // Values given at construction or by a script stay.
    ASSERT_TRUE(sm->defaultTimeout(40000));
    ASSERT_TRUE(sm->pathBegin("ptLate"));
    EXPECT_EQ(armed("ctB", "_condition_timeout"), 300);
    EXPECT_EQ(armed("ctA", "_condition_timeout"), 25000);
}

TEST_F(StateMachine2, DefinitionsNeedADefaultStateExceptConditions)
{
    // A second machine, because the fixture's already has its default state.
    auto fresh = std::make_shared<BVStateMachine2>("F");
    EXPECT_FALSE(fresh->stateNew("stB"));
    EXPECT_TRUE(fresh->conditionNew("ctA"));
    EXPECT_FALSE(fresh->conditionNew("ctA"));
    EXPECT_FALSE(fresh->pathNew("ptA", "ctA"));
    EXPECT_FALSE(fresh->pathAdd("ptA", "stA", "stA"));
    EXPECT_FALSE(fresh->pathBegin("ptA"));
    EXPECT_EQ(fresh->stateCurrent(), std::nullopt);
    // Without a state there is nothing that counts as done. Once stateDefault is accepted the same
    // call gives true, although no path has run yet.
    EXPECT_FALSE(fresh->historyPathIsDone());

    ASSERT_TRUE(fresh->stateDefault("stA"));
    EXPECT_FALSE(fresh->stateDefault("stA"));
    EXPECT_EQ(fresh->stateDefault(), "stA");
    EXPECT_EQ(fresh->stateCurrent(), "stA");
    EXPECT_EQ(fresh->historyStatePrev(), "stA");
    EXPECT_TRUE(fresh->historyPathIsDone());
    ASSERT_TRUE(fresh->stateNew("stB"));
    EXPECT_FALSE(fresh->stateNew("stB"));
    ASSERT_TRUE(fresh->pathNew("ptA", "ctA"));
    EXPECT_FALSE(fresh->pathNew("ptA", "ctA"));
    EXPECT_TRUE(fresh->pathAdd("ptA", "stA", "stA")); // a path may lead to its own start
    EXPECT_FALSE(fresh->pathAdd("ptA", "stA", "stB")); // one target per start state
    EXPECT_TRUE(fresh->pathAdd("ptA", "stB", "stA"));
    // Refused because stC was never defined; the next call is refused because ptZ wasn't.
    EXPECT_FALSE(fresh->pathAdd("ptA", "stC", "stA"));
    EXPECT_FALSE(fresh->pathAdd("ptZ", "stA", "stB"));

    EXPECT_EQ(fresh->statePaths("stA"), (std::vector<std::string>{"ptA"}));
    EXPECT_EQ(fresh->statePaths("stC"), std::nullopt);
    // Gives the target of ptA when begun from stB. The next call goes the other way and lists the
    // start states from which ptA reaches stA, in the order they were added.
    EXPECT_EQ(fresh->pathStateTo("ptA", "stB"), "stA");
    EXPECT_EQ(fresh->pathStatesFrom("ptA", "stA"), (std::vector<std::string>{"stA", "stB"}));
    EXPECT_EQ(fresh->pathStatesFrom("ptA", "stB"), std::nullopt);
    EXPECT_EQ(fresh->pathName("stB", "stA"), "ptA");
    // The refused pathAdd from stA to stB left no transition behind.
    EXPECT_EQ(fresh->pathName("stA", "stB"), std::nullopt);

    auto ctx = std::make_shared<BVObject>();
    EXPECT_TRUE(fresh->stateContext("stB", ctx));
    EXPECT_EQ(fresh->stateContext("stB"), ctx);
    EXPECT_TRUE(fresh->conditionContext("ctA", ctx));
    EXPECT_EQ(fresh->conditionContext("ctA"), ctx);
    EXPECT_FALSE(fresh->conditionContext("ctZ", ctx));
}

// ---- Running paths

TEST_F(StateMachine2, PathWithoutStepsBeginsAndEndsAtOnce)
{
    path("ptEmpty", std::nullopt);
    ASSERT_TRUE(sm->pathBegin("ptEmpty"));
    ASSERT_EQ(watcher->seen.size(), 2u);
    EXPECT_TRUE(watcher->seen[0].name.ends_with("ptEmpty_begin"));
    // The snapshots fix the order: the begin event is delivered while the path is current, the end
    // event after the state has become stB.
    EXPECT_EQ(watcher->seen[0].pathCurrent, "ptEmpty");
    EXPECT_TRUE(watcher->seen[1].name.ends_with("ptEmpty_end"));
    EXPECT_EQ(watcher->seen[1].error, 0);
    EXPECT_EQ(watcher->seen[1].state, "stB");
    EXPECT_EQ(watcher->senders[0].lock(), sm);
    EXPECT_EQ(sm->stateCurrent(), "stB");
    EXPECT_EQ(rt.bus()->scheduleTotal(), 0u);
}

TEST_F(StateMachine2, OwnersAnsweringAtOnceEndThePathInsidePathBegin)
{
    conditions({"ctA", "ctB", "ctC", "ctD"});
    // Each owner reports inside its own callback, so each next step is started from within the
    // previous report, and all of it happens before pathBegin returns.
    for (auto c : {"ctA", "ctB", "ctC", "ctD"})
        own(c, Owner::Answer::done);
    path("ptA", "ctA,ctB;ctC;ctD");
    auto context = std::make_shared<BVObject>();
    trace.push_back("before");
    ASSERT_TRUE(sm->pathBegin("ptA", context));
    trace.push_back("after");
    auto prefix = timerName("ptA", "");
    // ctA is done before ctB is even asked, yet ctC comes after ctB: the step doesn't end until
    // its last condition has reported.
    EXPECT_EQ(trace, (Trace{"before", prefix + "_begin", "ctA", "ctB", "ctC", "ctD", prefix + "_end", "after"}));
    EXPECT_EQ(sm->stateCurrent(), "stB");
    EXPECT_FALSE(sm->pathIsRun());
    // Every event of the run carries the context; the path forgets it at the end.
    for (auto& o : owners)
        EXPECT_EQ(o->events.at(0)->m_data, context);
    EXPECT_EQ(watcher->seen.back().data, context);
    EXPECT_EQ(sm->pathContext("ptA"), nullptr);
    EXPECT_EQ(rt.bus()->scheduleTotal(), 0u);
}

TEST_F(StateMachine2, BeginEventComesOnceThePathRunsAndItsTimerIsArmed)
{
    conditions({"ctA"});
    auto o = own("ctA");
    path("ptA", "ctA");
    bool running = false, timer = false;
    // A start value that differs from the expected 0, so the test can't pass if the hook did not
    // run.
    size_t conditionEvents = 99;
    watcher->then = [&](const BVEventPtr& e) {
        if (!e->m_name.ends_with("_begin"))
            return;
        running = sm->pathIsRun("ptA");
        timer = rt.bus()->eventScheduled(timerName("ptA", "_path_timeout"));
        conditionEvents = o->events.size();
    };
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_TRUE(running);
    EXPECT_TRUE(timer);
    EXPECT_EQ(conditionEvents, 0u);
}

TEST_F(StateMachine2, ParallelConditionsAreAskedTogetherAndTheStepWaitsForAll)
{
    conditions({"ctA", "ctB", "ctC"});
    auto a = own("ctA"), b = own("ctB"), c = own("ctC");
    path("ptA", "ctA,ctB;ctC");
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_EQ(trace, (Trace{timerName("ptA", "_begin"), "ctA", "ctB"}));
    // With two conditions in Work the first of the step is reported, and that stays so after ctB
    // has finished below.
    EXPECT_EQ(sm->conditionCurrent(), "ctA");
    EXPECT_TRUE(sm->conditionIsWork("ctA"));
    EXPECT_TRUE(sm->conditionIsWork("ctB"));
    EXPECT_FALSE(sm->conditionIsRun("ctC"));

    EXPECT_TRUE(b->done());
    EXPECT_TRUE(sm->conditionIsDone("ctB"));
    EXPECT_TRUE(c->events.empty());
    EXPECT_EQ(sm->conditionCurrent(), "ctA");
    // The last report of the step delivers ctC's event before it returns, so no bus update is
    // needed in between.
    EXPECT_TRUE(a->done());
    ASSERT_EQ(c->events.size(), 1u);
    EXPECT_EQ(sm->conditionCurrent(), "ctC");
    EXPECT_EQ(sm->stateNext(), "stB");
    EXPECT_TRUE(sm->stateIsNext("stB"));
    EXPECT_TRUE(c->done());
    EXPECT_EQ(sm->stateCurrent(), "stB");
    EXPECT_TRUE(sm->historyPathIsDone("ptA"));
}

TEST_F(StateMachine2, ReportsOutsideWorkAreRefused)
{
    conditions({"ctA", "ctB"});
    // An owner that only listens leaves ctA in Run, so the test can send the reports itself and in
    // the wrong order.
    auto a = own("ctA", Owner::Answer::ignore);
    path("ptA", "ctA;ctB");
    EXPECT_FALSE(sm->conditionDone("ctA")); // no path runs
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_TRUE(sm->conditionIsRun("ctA"));
    EXPECT_FALSE(sm->conditionDone("ctA")); // in Run, not taken up
    EXPECT_FALSE(sm->conditionFail("ctA", 5));
    EXPECT_TRUE(sm->conditionIsRun("ctA"));
    EXPECT_FALSE(sm->conditionWork("ctB")); // not asked yet
    EXPECT_FALSE(sm->conditionWork("ctZ"));
    // The accepted order is Run, Work, Done, and every step counts once: the repeated
    // conditionWork and conditionDone are refused.
    EXPECT_TRUE(sm->conditionWork("ctA"));
    EXPECT_FALSE(sm->conditionWork("ctA"));
    EXPECT_TRUE(sm->conditionDone("ctA"));
    EXPECT_FALSE(sm->conditionDone("ctA"));
    // Accepting ctA's report started the second step at once. ctB has no owner, so it stays in
    // Run.
    EXPECT_TRUE(sm->conditionIsRun("ctB"));
}

TEST_F(StateMachine2, SecondBeginAndBeginWithoutTransitionAreRefused)
{
    conditions({"ctA", "ctB"});
    own("ctA");
    path("ptA", "ctA");
    ASSERT_TRUE(sm->pathNew("ptB", "ctB"));
    ASSERT_TRUE(sm->pathAdd("ptB", "stB", "stA"));
    EXPECT_FALSE(sm->pathBegin("ptB")); // no transition from stA
    EXPECT_FALSE(sm->pathBegin("ptZ"));
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_FALSE(sm->pathBegin("ptA"));
    EXPECT_TRUE(sm->pathIsRun("ptA"));
    EXPECT_TRUE(sm->conditionIsWork("ctA"));
    // The refused second begin of ptA sent no event; the one entry is the first begin.
    EXPECT_EQ(watcher->seen.size(), 1u);
}

TEST_F(StateMachine2, SocketConnectRetriesEvery500MsAndFailsWithTheFifthFailure)
{
    conditions({"ctSocketConnect"});
    auto o = own("ctSocketConnect");
    o->answer = Owner::Answer::fail;
    o->failCode = BVError::errorSessionConnection;
    path("ptConnect", "ctSocketConnect+5:5000*500");
    // Comparable with the times in Owner, because the runtime's clock is the one BVCommon::now()
    // reads.
    int64_t begin = rt.now();
    ASSERT_TRUE(sm->pathBegin("ptConnect"));
    ASSERT_EQ(o->times.size(), 1u);
    EXPECT_EQ(o->times[0], begin); // the first attempt goes out at once
    // The first failure came inside pathBegin, so the machine already counts the second attempt,
    // whose wait is running: of 5 attempts, 5 - 2 = 3 are left.
    EXPECT_EQ(sm->conditionAttemptsCurrent("ctSocketConnect"), 2);
    EXPECT_EQ(sm->conditionAttemptsLeft("ctSocketConnect"), 3);

    // Enough for four waits of 500 ms, about 2000 ms in all, and far below the condition's timer
    // of 27000, so the fifth failure has to be what ends the path.
    rt.run(5000);
    ASSERT_EQ(o->times.size(), 5u);
    for (size_t i = 1; i < o->times.size(); ++i) {
        // A wait fires on the first bus update after it has run out: not early, and less than one
        // bus period late.
        EXPECT_GE(o->times[i] - o->times[i - 1], 500) << i;
        EXPECT_LT(o->times[i] - o->times[i - 1], 500 + BVTestRuntime::kBusPeriod) << i;
    }
    ASSERT_NE(endEvent(), nullptr);
    EXPECT_EQ(endEvent()->error, BVError::errorSessionConnection);
    EXPECT_EQ(sm->historyConditionFailed(), "ctSocketConnect");
    EXPECT_EQ(sm->historyConditionError(), BVError::errorSessionConnection);
    EXPECT_EQ(sm->historyConditionTimeout(), std::nullopt);
    EXPECT_FALSE(sm->historyPathIsTimeout());
    EXPECT_EQ(sm->stateCurrent(), "stA");
    EXPECT_EQ(rt.bus()->scheduleTotal(), 0u);
}

TEST_F(StateMachine2, SocketConnectTimesOutAt27000MsFromItsFirstRun)
{
    // Retries do not restart the condition timer: two quick failures, then silence.
    conditions({"ctSocketConnect"});
    auto o = own("ctSocketConnect");
    o->failTimes = 2;
    // The long path timer leaves the condition's timer to end the run. Taken from the script it
    // would be 27000 as well, and the two could not be told apart.
    path("ptConnect", "ctSocketConnect+5:5000*500", 100000);
    int64_t begin = rt.now();
    ASSERT_TRUE(sm->pathBegin("ptConnect"));
    rt.run(26990);
    EXPECT_TRUE(sm->pathIsRun());
    // Attempts at about 0, 500 and 1000 ms. Had the timer started anew with the third, the path
    // would end near 28000 instead of 27000.
    EXPECT_EQ(o->events.size(), 3u);
    EXPECT_TRUE(sm->conditionIsWork("ctSocketConnect"));
    rt.run(30);
    ASSERT_NE(endEvent(), nullptr);
    EXPECT_EQ(endEvent()->error, kTimeout);
    EXPECT_GE(endEvent()->time - begin, 27000);
    EXPECT_LT(endEvent()->time - begin, 27000 + BVTestRuntime::kBusPeriod);
    EXPECT_EQ(sm->historyConditionTimeout(), "ctSocketConnect");
    EXPECT_EQ(sm->historyConditionFailed(), "ctSocketConnect");
    // A condition that times out makes the path count as timed out too, not just a path whose own
    // timer ran out.
    EXPECT_TRUE(sm->historyPathIsTimeout());
    EXPECT_EQ(rt.bus()->scheduleTotal(), 0u);
}

TEST_F(StateMachine2, WaitBeforeTheFirstAttemptDelaysTheEvent)
{
    conditions({"ctA"});
    auto o = own("ctA", Owner::Answer::done);
    path("ptA", "ctA.200");
    int64_t begin = rt.now();
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_TRUE(o->events.empty());
    EXPECT_TRUE(sm->conditionIsRun("ctA")); // waiting counts as running
    rt.run(300);
    ASSERT_EQ(o->times.size(), 1u);
    EXPECT_GE(o->times[0] - begin, 200);
    EXPECT_LT(o->times[0] - begin, 200 + BVTestRuntime::kBusPeriod);
    EXPECT_EQ(sm->stateCurrent(), "stB");
}

TEST_F(StateMachine2, FailWithEndUsesUpAllAttempts)
{
    conditions({"ctA"});
    auto o = own("ctA");
    path("ptA", "ctA+5");
    ASSERT_TRUE(sm->pathBegin("ptA"));
    // The third argument gives up the four attempts left, so this one report ends the path and no
    // second event is sent.
    EXPECT_TRUE(sm->conditionFail("ctA", 77, true));
    EXPECT_FALSE(sm->pathIsRun());
    EXPECT_EQ(o->events.size(), 1u);
    EXPECT_EQ(endEvent()->error, 77);
}

TEST_F(StateMachine2, PathFailNeedsTheRunningPath)
{
    conditions({"ctA"});
    own("ctA");
    path("ptA", "ctA");
    // Shares ctA with ptA, so pathFail has to go by the path's name and not by the condition in
    // progress.
    path("ptB", "ctA");
    EXPECT_FALSE(sm->pathFail(5));
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_FALSE(sm->pathFail("ptB", 5));
    EXPECT_FALSE(sm->pathFail("ptZ", 5));
    EXPECT_TRUE(sm->pathIsRun("ptA"));
    EXPECT_TRUE(sm->pathFail("ptA", 9));
    EXPECT_EQ(endEvent()->error, 9);
    // pathFail blames the path alone: the condition was still in Work and didn't fail.
    EXPECT_EQ(sm->historyConditionFailed(), std::nullopt);
    EXPECT_EQ(sm->historyPathFailed(), "ptA");
    EXPECT_FALSE(sm->historyPathIsTimeout());
}

TEST_F(StateMachine2, HistoryAfterSuccessAndAfterFailure)
{
    conditions({"ctA"});
    auto o = own("ctA");
    path("ptGo", "ctA");
    // Uses the same condition as ptGo. Beginning it asks ctA anew although ctA was done before, so
    // the same owner can answer again.
    path("ptBack", "ctA", std::nullopt, "stB", "stA");

    ASSERT_TRUE(sm->pathBegin("ptGo"));
    // From and To are set when the path begins, while done, previous and failed wait for its end.
    EXPECT_EQ(sm->historyStateFrom(), "stA");
    EXPECT_EQ(sm->historyStateTo(), "stB");
    EXPECT_FALSE(sm->historyPathIsDone()); // a path runs
    ASSERT_TRUE(o->done());
    EXPECT_TRUE(sm->historyPathIsDone());
    EXPECT_TRUE(sm->historyPathIsDone("ptGo"));
    EXPECT_EQ(sm->historyPathPrev(), "ptGo");
    EXPECT_EQ(sm->historyStatePrev(), "stA");
    EXPECT_EQ(sm->historyConditionError(), 0);
    EXPECT_EQ(sm->historyStateFailed(), std::nullopt);

    ASSERT_TRUE(sm->pathBegin("ptBack"));
    ASSERT_TRUE(o->fail(42));
    EXPECT_EQ(sm->stateCurrent(), "stB");
    // The state in which the failed path began, and in which the machine therefore stays.
    EXPECT_EQ(sm->historyStateFailed(), "stB");
    EXPECT_EQ(sm->historyStateTo(), "stA");
    EXPECT_EQ(sm->historyStatePrev(), "stA"); // unchanged by the failure
    EXPECT_EQ(sm->historyPathFailed(), "ptBack");
    // The last path that ended, even if it failed; the previous state, by contrast, changes with a
    // success.
    EXPECT_EQ(sm->historyPathPrev(), "ptBack");
    EXPECT_TRUE(sm->historyPathIsFailed());
    EXPECT_FALSE(sm->historyPathIsDone("ptBack"));
    EXPECT_FALSE(sm->historyPathIsDone());
    EXPECT_EQ(sm->historyPathError(), 42);
}

TEST_F(StateMachine2, ConditionTimerOfZeroFiresAtTheNextBusUpdateAndNegativeNever)
{
    ASSERT_TRUE(sm->conditionNew("ctZero", int64_t{0}));
    ASSERT_TRUE(sm->conditionNew("ctNone", int64_t{-1}));
    own("ctZero");
    own("ctNone");
    // No attempts keeps the library timeouts of 0 and -1 as they are, and the long path timers
    // leave only the condition timers to be observed.
    path("ptZero", "ctZero+0", 100000);
    path("ptNone", "ctNone+0", 100000);

    ASSERT_TRUE(sm->pathBegin("ptZero"));
    // A timer of zero still goes through the bus: it doesn't fire inside pathBegin but on the tick
    // that follows.
    EXPECT_TRUE(sm->pathIsRun());
    rt.tick();
    EXPECT_FALSE(sm->pathIsRun());
    EXPECT_EQ(sm->historyConditionTimeout(), "ctZero");

    ASSERT_TRUE(sm->pathBegin("ptNone"));
    EXPECT_FALSE(rt.bus()->eventScheduled(timerName("ctNone", "_condition_timeout")));
    // Stays below the path's own 100000 ms, so the condition can be checked while the path still
    // runs.
    rt.run(60000);
    EXPECT_TRUE(sm->conditionIsWork("ctNone"));
}

TEST_F(StateMachine2, EndEventSeesTheMachineSettledAndMayBeginAnotherPath)
{
    conditions({"ctA", "ctB"});
    // Fails at once and has one attempt, so ptA ends inside its own pathBegin and the hook runs
    // there as well.
    auto a = own("ctA", Owner::Answer::fail);
    a->failCode = 3;
    auto b = own("ctB");
    path("ptA", "ctA");
    path("ptB", "ctB");
    // Start values opposite to what is expected, so that the checks fail if the hook is not
    // reached.
    std::optional<std::string> current = "x";
    bool runA = true;
    bool beganB = false;
    watcher->then = [&](const BVEventPtr& e) {
        // Beginning ptB below delivers its begin event to this same hook, and the name check keeps
        // that inner call from going further.
        if (!e->m_name.ends_with("ptA_end"))
            return;
        current = sm->pathCurrent();
        runA = sm->pathIsRun("ptA");
        beganB = sm->pathBegin("ptB");
    };
    // True means that the path was begun, even though it has already failed by the time the call
    // returns.
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_EQ(current, std::nullopt);
    EXPECT_FALSE(runA);
    EXPECT_TRUE(beganB);
    EXPECT_TRUE(sm->pathIsRun("ptB"));
    EXPECT_TRUE(sm->conditionIsWork("ctB"));
    // The failed path's timers went with it; ptB's are armed.
    EXPECT_FALSE(rt.bus()->eventScheduled(timerName("ptA", "_path_timeout")));
    EXPECT_TRUE(rt.bus()->eventScheduled(timerName("ptB", "_path_timeout")));
}

TEST_F(StateMachine2, ConditionWithoutEventWaitsForItsOwnersWork)
{
    // No event is sent for this condition, so own() can't be used and the test reports in the
    // owner's place.
    ASSERT_TRUE(sm->conditionNew("ctQuiet", std::nullopt, int64_t{500}));
    path("ptA", "ctQuiet");
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_TRUE(sm->conditionIsRun("ctQuiet"));
    EXPECT_TRUE(sm->conditionIsRun());
    EXPECT_TRUE(sm->conditionWork("ctQuiet"));
    EXPECT_TRUE(sm->conditionDone("ctQuiet"));
    EXPECT_EQ(sm->stateCurrent(), "stB");
}

TEST_F(StateMachine2, ReceiversGivenAtDefinitionAreSigned)
{
    // Not added to owners, so these local pointers are what keeps the receivers alive while the
    // path runs.
    auto o = std::make_shared<Owner>(sm, "ctA", &trace);
    o->create();
    o->answer = Owner::Answer::done;
    ASSERT_TRUE(sm->conditionNew("ctA", o, BVAction::of(&Owner::onCondition)));
    auto w = std::make_shared<Watcher>(sm, &trace);
    w->create();
    ASSERT_TRUE(sm->pathNew("ptA", "ctA", w, BVAction::of(&Watcher::onEvent), w, BVAction::of(&Watcher::onEvent)));
    ASSERT_TRUE(sm->pathAdd("ptA", "stA", "stB"));
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_EQ(o->events.size(), 1u);
    // The same receiver is given for both begin and end, hence two entries. The fixture's watcher
    // isn't signed here.
    ASSERT_EQ(w->seen.size(), 2u);
    EXPECT_EQ(sm->stateCurrent(), "stB");
}

TEST_F(StateMachine2, SelfPathIsDoneInItsOwnState)
{
    conditions({"ctA"});
    auto o = own("ctA");
    path("ptStay", "ctA", std::nullopt, "stA", "stA");
    EXPECT_FALSE(sm->stateIsDone("stA"));
    ASSERT_TRUE(sm->pathBegin("ptStay"));
    // While the path runs, its start and its target are both stA; before the begin and after the
    // end the same question is answered with false.
    EXPECT_TRUE(sm->stateIsDone("stA"));
    EXPECT_FALSE(sm->stateIsDone("stB"));
    EXPECT_TRUE(o->done());
    EXPECT_FALSE(sm->stateIsDone("stA"));
    EXPECT_EQ(sm->stateCurrent(), "stA");
}

TEST_F(StateMachine2, PathBeginToDefaultReturnsToTheDefaultState)
{
    // Moves the machine away from stA first, so that the return to the default is a visible
    // change.
    ASSERT_TRUE(sm->stateCurrent("stB"));
    auto w = std::make_shared<Watcher>(sm, &trace);
    w->create();
    auto prefix = timerName("ptDefault", "");
    // Signed by its generated name, because this test defines no path called ptDefault itself.
    w->eventSign(prefix + "_begin", &Watcher::onEvent);
    w->eventSign(prefix + "_end", &Watcher::onEvent);
    ASSERT_TRUE(sm->pathBeginToDefault());
    EXPECT_EQ(sm->stateCurrent(), "stA");
    EXPECT_EQ(sm->historyStatePrev(), "stB");
    EXPECT_EQ(w->seen.size(), 2u);
}

// ---- Forcing the state, resuming a path and dropping it

TEST_F(StateMachine2, ForcingTheStateDropsThePathSilently)
{
    conditions({"ctA"});
    own("ctA");
    path("ptA", "ctA");
    ASSERT_TRUE(sm->pathBegin("ptA", std::make_shared<BVObject>()));
    EXPECT_FALSE(sm->stateCurrent("stZ"));
    ASSERT_TRUE(sm->stateCurrent("stB"));
    EXPECT_FALSE(sm->pathIsRun());
    EXPECT_EQ(sm->pathContext("ptA"), nullptr);
    EXPECT_EQ(watcher->seen.size(), 1u); // the begin event only
    EXPECT_EQ(sm->historyStateFrom(), "stA");
    EXPECT_EQ(sm->historyStateTo(), "stB");
    EXPECT_EQ(sm->historyStatePrev(), "stA");
    // A dropped path did not end, so it isn't recorded as the previous one.
    EXPECT_EQ(sm->historyPathPrev(), std::nullopt);
}

// Dropping a path removes its timers, so none of them fails a later path.
TEST_F(StateMachine2, DroppedPathLeavesNoTimerBehind)
{
    conditions({"ctA", "ctB"});
    own("ctA");
    own("ctB");
    // Three ways to drop a running path: clearing, forcing a state, and resuming another path in
    // its place.
    const std::function<void(BVStateMachine2&)> drops[] = {
        [](BVStateMachine2& m) { m.clear(); },
        [](BVStateMachine2& m) { m.stateCurrent("stA"); },
        [](BVStateMachine2& m) { m.current("stA", "ptB", std::nullopt); },
    };
    // The timers are short so that a leftover would show: the path's fires at 150 ms and the
    // condition's at 2 * 100 + 100 = 300, both within the later run of 1000 ms, while ptB lasts
    // 60000.
    path("ptA", "ctA+2:100*100", 150);
    path("ptB", "ctB+1:60000");
    for (size_t i = 0; i < std::size(drops); ++i) {
        sm->stateCurrent("stA");
        // endEvent() gives the first end event in the list, so each round has to start with an
        // empty one.
        watcher->seen.clear();
        ASSERT_TRUE(sm->pathBegin("ptA")) << i;
        // The first of two attempts fails, so the path goes on and the wait before the second
        // attempt is armed under the suffix _condition_delay2.
        ASSERT_TRUE(sm->conditionFail("ctA", 1)) << i; // arms the later wait as well
        drops[i](*sm);
        EXPECT_FALSE(rt.bus()->eventScheduled(timerName("ctA", "_condition_timeout"))) << i;
        EXPECT_FALSE(rt.bus()->eventScheduled(timerName("ctA", "_condition_delay2"))) << i;
        EXPECT_FALSE(rt.bus()->eventScheduled(timerName("ptA", "_path_timeout"))) << i;
        // The third way has already set ptB running, and beginning it again would be refused.
        if (!sm->pathIsRun()) {
            ASSERT_TRUE(sm->pathBegin("ptB")) << i;
        }
        rt.run(1000);
        EXPECT_TRUE(sm->pathIsRun("ptB")) << i;
        EXPECT_FALSE(sm->historyPathIsFailed()) << i;
        EXPECT_EQ(endEvent(), nullptr) << i;
        sm->clear();
    }
    EXPECT_EQ(rt.bus()->scheduleTotal(), 0u);
}

TEST_F(StateMachine2, ResumeTakesUpAPathPartWay)
{
    conditions({"ctA", "ctB", "ctC", "ctD"});
    auto a = own("ctA"), b = own("ctB"), c = own("ctC"), d = own("ctD");
    path("ptA", "ctA;ctB,ctC;ctD");
    auto ctx = std::make_shared<BVObject>();
    sm->pathContext("ptA", ctx);

    // Refused lists change nothing.
    EXPECT_FALSE(sm->current("stA", "ptA", std::string("ctZ")));
    EXPECT_FALSE(sm->current("stA", "ptA", std::string("ctA,ctB")));
    EXPECT_FALSE(sm->current("stA", "ptA", std::string("ctC,")));
    EXPECT_FALSE(sm->current("stB", "ptA", std::string("ctC")));
    EXPECT_FALSE(sm->pathIsRun());

    // Naming ctC picks the second step. The step before it counts as done, and so does ctB, which
    // shares the step but isn't in the list.
    ASSERT_TRUE(sm->current("stA", "ptA", std::string("ctC")));
    EXPECT_TRUE(sm->pathIsRun("ptA"));
    EXPECT_TRUE(watcher->seen.empty()); // no begin event
    EXPECT_EQ(sm->pathContext("ptA"), ctx);
    EXPECT_TRUE(sm->conditionIsDone("ctA"));
    EXPECT_TRUE(sm->conditionIsDone("ctB"));
    EXPECT_TRUE(sm->conditionIsWork("ctC"));
    // The resumed condition goes straight to Work: no attempt is counted, no event is sent and no
    // condition timer is armed. The path's timer alone limits it.
    EXPECT_EQ(sm->conditionAttemptsCurrent("ctC"), 0);
    EXPECT_TRUE(c->events.empty());
    EXPECT_TRUE(rt.bus()->eventScheduled(timerName("ptA", "_path_timeout")));
    EXPECT_FALSE(rt.bus()->eventScheduled(timerName("ctC", "_condition_timeout")));

    // ctC was the last open condition of its step, so from here the path goes on normally: ctD
    // gets its event, with the context set before the resume.
    EXPECT_TRUE(c->done());
    ASSERT_EQ(d->events.size(), 1u);
    EXPECT_EQ(d->events[0]->m_data, ctx);
    EXPECT_TRUE(d->done());
    EXPECT_EQ(sm->stateCurrent(), "stB");
    EXPECT_TRUE(a->events.empty());
    EXPECT_TRUE(b->events.empty());
}

// ---- Receivers that are gone

TEST_F(StateMachine2, OwnerThatIsGoneIsNeverCalled)
{
    conditions({"ctA", "ctB"}, 300);
    auto destroyed = own("ctA", Owner::Answer::done);
    auto released = own("ctB", Owner::Answer::done);
    std::weak_ptr<Owner> weakReleased = released;
    // Path timers long enough that the condition timers fail the paths.
    path("ptA", "ctA", 100000);
    path("ptB", "ctB", 100000);

    // This owner still exists but has been destroyed through BVObject; the second one below is
    // released instead. Neither may be called.
    destroyed->destroy();
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_TRUE(destroyed->events.empty());
    // Just past the 300 ms timeout. With nobody to answer, the condition's timer is what ends the
    // path.
    rt.run(330);
    EXPECT_EQ(sm->historyConditionTimeout(), "ctA");

    // Takes out the reference to released, which works because it was signed last. Both this one
    // and the local pointer must go before the owner expires.
    owners.pop_back();
    released.reset();
    ASSERT_TRUE(weakReleased.expired());
    ASSERT_TRUE(sm->pathBegin("ptB"));
    rt.run(330);
    EXPECT_EQ(sm->historyConditionTimeout(), "ctB");
}

TEST_F(StateMachine2, MachineThatIsGoneLeavesNothingThatFires)
{
    conditions({"ctA"});
    auto o = own("ctA");
    // The wait of 100 ms keeps ctA's event pending, so there is something that could still fire
    // after the machine is gone.
    path("ptA", "ctA.100");
    ASSERT_TRUE(sm->pathBegin("ptA"));
    EXPECT_GT(rt.bus()->scheduleTotal(), 0u);
    watcher->machine.reset();
    sm.reset();
    // The timers go with the machine itself, before any bus update. The run below passes the 100
    // ms at which the owner would have been asked.
    EXPECT_EQ(rt.bus()->scheduleTotal(), 0u);
    rt.run(5000);
    EXPECT_TRUE(o->events.empty());
    EXPECT_EQ(watcher->seen.size(), 1u); // the begin event only
}
