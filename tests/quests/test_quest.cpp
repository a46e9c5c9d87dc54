/*
 * Feeds quests written as XML through their whole life and checks the records, the state machine
 * and the events after each call. fromData reads the four lists, create resolves the names between
 * them and starts the quest, then stepBegin, stepEnd, stageBegin and stageEnd carry it on until
 * end closes it. Two layers move separately: the machine holds the current state, path and
 * condition, while the stage and step records hold what has begun and ended. Many checks here pin
 * the moments when these two differ. Events arrive during the call that causes them, so their
 * order can be compared without running the runtime.
 */
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "quests/BVQuest.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace BV::Common;
using namespace BV::Common::Quest;
using BV::Test::BVTestRuntime;

namespace {

// Four stages: the quest begins through "intro", plays "hunt" (two steps in a row) and ends
// through "boss" (the last but one) into "done".
const char* kQuest = R"(<quest name="q" begin="0" end="0"><machine>)"
                     R"(<steps><step name="s0"/><step name="s1"/><step name="s2"/><step name="s3"/></steps>)"
                     R"(<stages><stage name="intro"/><stage name="hunt"/><stage name="boss"/><stage name="done"/></stages>)"
                     R"(<pathes><path name="pIntro" steps="s0"/><path name="pHunt" steps="s1;s2"/>)"
                     R"(<path name="pBoss" steps="s3"/></pathes>)"
                     R"(<moves><move name="m0" path="pIntro" from="intro" to="hunt"/>)"
                     R"(<move name="m1" path="pHunt" from="hunt" to="boss"/>)"
                     R"(<move name="m2" path="pBoss" from="boss" to="done"/></moves>)"
                     R"(</machine></quest>)";

// Keeps every event as one text, the event name, a space and the record's name, so that a whole
// sequence is compared with a single equality. A payload that is no quest record gives "?" instead
// of a crash.
struct Listener : BVObject {
    Listener() : BVObject("Listener") {}
    void onEvent(const BVEventPtr& e)
    {
        auto record = std::dynamic_pointer_cast<BVQuestObject>(e->m_data);
        seen.push_back(e->m_name + " " + (record ? record->name() : std::string("?")));
    }
    // Signing is a call of its own so that a test picks the moment: before create() the list
    // includes the start of the quest, after it only what the test itself causes.
    void listen()
    {
        for (auto* name : {BVQuest::eventStageBegin, BVQuest::eventStageEnd, BVQuest::eventStepBegin,
                           BVQuest::eventStepEnd})
            eventSign(name, &Listener::onEvent);
    }
    std::vector<std::string> seen;
};

// Members are built in order and destroyed in reverse, so the runtime exists before the listener
// and outlives it. GoogleTest makes a new fixture for each test, so `seen` starts empty.
struct QuestTest : ::testing::Test {
    // Only reads the quest and leaves create() to the test. A failed read is recorded by EXPECT
    // and the quest is still returned, because ASSERT cannot be used in a function that returns a
    // value.
    BVQuestPtr read(const std::string& xml)
    {
        auto q = std::make_shared<BVQuest>("q");
        EXPECT_TRUE(q->fromData(BVData::bvDataFromString(xml)));
        return q;
    }
    BVTestRuntime rt;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

// Changes the first occurrence only. A fragment that is not found fails the test; otherwise a
// later edit of kQuest would leave the cases running on the unchanged quest.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST_F(QuestTest, NodeIsRefusedWithoutTheMachineOrAnyOfItsLists)
{
    struct Case {
        const char* xml;
        bool ok;
    };
    // Each refused row lacks one thing: the machine, one of the four lists, or the right root tag
    // with all lists present. The last row shows the least that is accepted: four empty lists and
    // no times.
    const Case cases[] = {
        {R"(<quest name="q"/>)", false},
        {R"(<quest name="q"><machine><steps/><stages/><pathes/></machine></quest>)", false},
        {R"(<quest name="q"><machine><steps/><stages/><moves/></machine></quest>)", false},
        {R"(<quest name="q"><machine><steps/><pathes/><moves/></machine></quest>)", false},
        {R"(<quest name="q"><machine><stages/><pathes/><moves/></machine></quest>)", false},
        {R"(<other name="q"><machine><steps/><stages/><pathes/><moves/></machine></other>)", false},
        {R"(<quest name="q"><machine><steps/><stages/><pathes/><moves/></machine></quest>)", true},
    };
    for (const auto& c : cases) {
        BVQuest q("q");
        EXPECT_EQ(q.fromData(BVData::bvDataFromString(c.xml)), c.ok) << c.xml;
    }
    BVQuest q("q");
    EXPECT_FALSE(q.fromData(nullptr));
}

TEST_F(QuestTest, ASecondStepOfOneNameStopsTheReadAndKeepsWhatCameBefore)
{
    BVQuest q("q");
    EXPECT_FALSE(q.fromData(BVData::bvDataFromString(
        R"(<quest name="q"><machine><steps><step name="a" begin="4"/><step name="a"/><step name="b"/></steps>)"
        R"(<stages><stage name="x"/></stages><pathes/><moves/></machine></quest>)")));
    // The lists are read in turn and the read ends at the repeated "a". So "b" is absent, the
    // stage list is never reached, and the time 4 shows that the first "a" was not overwritten by
    // the second, which has no time.
    EXPECT_EQ(q.stepCount(), 1);
    EXPECT_EQ(q.step("a")->beginTime(), 4);
    EXPECT_EQ(q.stageCount(), 0);
}

TEST_F(QuestTest, NodeReadsBackAsItWasWritten)
{
    auto q = read(kQuest);
    // What was read is written back whole, its steps, stages, paths and moves: the input text,
    // with the times the writer gives every record.
    EXPECT_EQ(q->toData()->toString(),
              R"(<quest name="q" begin="0" end="0"><machine>)"
              R"(<steps><step name="s0" begin="0" end="0"/><step name="s1" begin="0" end="0"/>)"
              R"(<step name="s2" begin="0" end="0"/><step name="s3" begin="0" end="0"/></steps>)"
              R"(<stages><stage name="intro" begin="0" end="0"/><stage name="hunt" begin="0" end="0"/>)"
              R"(<stage name="boss" begin="0" end="0"/><stage name="done" begin="0" end="0"/></stages>)"
              R"(<pathes><path name="pIntro" begin="0" end="0" steps="s0"/><path name="pHunt" begin="0" end="0" steps="s1;s2"/>)"
              R"(<path name="pBoss" begin="0" end="0" steps="s3"/></pathes>)"
              R"(<moves><move name="m0" begin="0" end="0" path="pIntro" from="intro" to="hunt"/>)"
              R"(<move name="m1" begin="0" end="0" path="pHunt" from="hunt" to="boss"/>)"
              R"(<move name="m2" begin="0" end="0" path="pBoss" from="boss" to="done"/></moves>)"
              R"(</machine></quest>)");
    // Built under another name to show what a read replaces: the quest takes "q" from the node,
    // while its machine keeps "other" from the constructor.
    auto again = std::make_shared<BVQuest>("other");
    ASSERT_TRUE(again->fromData(q->toData()));
    EXPECT_EQ(again->toData()->toString(), q->toData()->toString());
    EXPECT_EQ(again->name(), "q");
    EXPECT_EQ(again->machine()->name(), "other");
    // The script stays the text that was read; it is not split in the record.
    EXPECT_EQ(q->path("pHunt")->steps(), std::optional<std::string>("s1;s2"));
    EXPECT_EQ(q->move(2)->to(), std::optional<std::string>("done"));
    // A quest that never read anything still writes the machine and all four lists, which is the
    // least that fromData accepts.
    EXPECT_EQ(BVQuest("e").toData()->toString(),
              R"(<quest name="e" begin="0" end="0"><machine><steps/><stages/><pathes/><moves/></machine></quest>)");
}

TEST_F(QuestTest, MachineIsRefusedForBadContent)
{
    struct Case {
        const char* what;
        std::string xml;
    };
    // Every fault here passes fromData, since read() expects success, and is found only by
    // create(), which matches the names between the lists. In the last case m2 and m3 both take
    // pBoss from "boss", one to "done" and one to "intro", so the path would have two targets.
    const Case cases[] = {
        {"a stage named none", replaced(kQuest, R"(<stage name="done"/>)", R"(<stage name="none"/>)")},
        {"an unknown step in a script", replaced(kQuest, R"(steps="s3")", R"(steps="s9")")},
        {"an empty script", replaced(kQuest, R"(steps="s3")", R"(steps="")")},
        {"a move from an unknown state", replaced(kQuest, R"(from="boss")", R"(from="lost")")},
        {"a move of an unknown path", replaced(kQuest, R"(path="pBoss")", R"(path="pLost")")},
        {"a second move of a path from one state",
         replaced(kQuest, R"(<move name="m2" path="pBoss" from="boss" to="done"/>)",
                  R"(<move name="m2" path="pBoss" from="boss" to="done"/><move name="m3" path="pBoss" from="boss" to="intro"/>)")},
    };
    for (const auto& c : cases) {
        auto q = read(c.xml);
        EXPECT_FALSE(q->create()) << c.what;
    }

    // Records from a factory without a node have empty texts: their path is refused.
    auto q = read(kQuest);
    // An empty script is refused just as steps="" is in the table. Only a path with no steps
    // attribute at all may go without steps.
    q->pathes()->add("blank", q->pathNew("blank"));
    EXPECT_FALSE(q->create());
    auto m = read(kQuest);
    m->moves()->add("blank", m->moveNew("blank"));
    EXPECT_FALSE(m->create());
}

TEST_F(QuestTest, CreateRunsTheFirstStageAndStartsTheNext)
{
    // Signed before create() so that an event of the first stage would be caught if there were
    // one.
    listener->listen();
    auto q = read(kQuest);
    ASSERT_TRUE(q->create());
    EXPECT_TRUE(q->isWork());
    EXPECT_TRUE(q->stage("intro")->isEnd());
    EXPECT_TRUE(q->step("s0")->isEnd());
    EXPECT_EQ(q->stageCurrent(), std::optional<std::string>("hunt"));
    EXPECT_EQ(q->stepCurrent(), std::optional<std::string>("s1"));
    EXPECT_EQ(q->pathCurrent(), std::optional<std::string>("pHunt"));
    // Within create() intro begins, s0 runs and ends, m0 leads to hunt, and hunt and s1 begin.
    // Only the last two are announced; the first stage and its step pass silently.
    EXPECT_EQ(listener->seen, (std::vector<std::string>{BVQuest::eventStageBegin + std::string(" hunt"),
                                                         BVQuest::eventStepBegin + std::string(" s1")}));
}

TEST_F(QuestTest, StepsAndStagesCarryTheQuestToItsEnd)
{
    auto q = read(kQuest);
    ASSERT_TRUE(q->create());
    // Signed after create(), so the begin events of hunt and s1 are not in the list compared at
    // the end.
    listener->listen();

    EXPECT_FALSE(q->stepBegin()) << "the condition is in Work already";
    EXPECT_FALSE(q->stageEnd()) << "a path runs";
    EXPECT_FALSE(q->stageBegin()) << "a path runs";
    // Ending s1 moves the script on to s2 but does not begin it. Each later step needs its own
    // stepBegin before stepEnd is accepted.
    EXPECT_TRUE(q->stepEnd());
    EXPECT_FALSE(q->stepEnd()) << "s2 is in Run, not yet begun";
    EXPECT_EQ(q->stepCurrent(), std::nullopt) << "s2 runs but has not begun";
    EXPECT_TRUE(q->stepBegin());
    EXPECT_EQ(q->stepCurrent(), std::optional<std::string>("s2"));
    EXPECT_FALSE(q->end(BVCommon::now())) << "the machine is not in the last but one stage";
    // s2 is the last step of pHunt, so ending it completes the path and m1 takes the machine to
    // "boss". The records do not follow: hunt is still open and boss has not begun.
    EXPECT_TRUE(q->stepEnd());
    EXPECT_EQ(q->machine()->stateCurrent(), std::optional<std::string>("boss"));
    EXPECT_FALSE(q->machine()->pathIsRun());
    EXPECT_EQ(q->stageCurrent(), std::nullopt) << "boss has not begun";
    EXPECT_FALSE(q->tryEnd()) << "hunt has not ended";
    // stageEnd closes the stage of the previous state, here hunt, although the machine already
    // stands in boss. Until then tryEnd refuses.
    EXPECT_TRUE(q->stageEnd());
    EXPECT_TRUE(q->stage("hunt")->isEnd());
    // tryEnd only answers whether the quest may end; the end() after it still finds the work to
    // do.
    EXPECT_TRUE(q->tryEnd());
    // end() plays the last but one stage by itself: boss and s3 begin and end, and the machine
    // moves to "done", whose own record never begins.
    EXPECT_TRUE(q->end(BVCommon::now()));
    EXPECT_TRUE(q->isEnd());
    EXPECT_TRUE(q->stage("boss")->isEnd());
    EXPECT_TRUE(q->step("s3")->isEnd());
    EXPECT_FALSE(q->stage("done")->isBegin());
    EXPECT_EQ(q->machine()->stateCurrent(), std::optional<std::string>("done"));

    // Nothing is announced for boss or s3, just as create() is silent about intro and s0. The
    // names are written out here, so a change of an event constant's text fails the test.
    const std::vector<std::string> want = {
        "/event/quest/step/end s1", "/event/quest/step/begin s2", "/event/quest/step/end s2",
        "/event/quest/stage/end hunt"};
    EXPECT_EQ(listener->seen, want);
}

TEST_F(QuestTest, ABeginThatCannotCompleteFails)
{
    struct Case {
        const char* what;
        std::string xml;
    };
    // The first path must finish inside create(). With "s0;s3" the path stops at s3, and with m0
    // leaving from "done" there is no path out of intro at all.
    const Case cases[] = {
        {"no stages", R"(<quest name="q"><machine><steps/><stages/><pathes/><moves/></machine></quest>)"},
        {"a first path of two steps", replaced(kQuest, R"(steps="s0")", R"(steps="s0;s3")")},
        {"a first stage with no path", replaced(kQuest, R"(from="intro")", R"(from="done")")},
    };
    for (const auto& c : cases) {
        auto q = read(c.xml);
        EXPECT_FALSE(q->create()) << c.what;
        EXPECT_FALSE(q->isEnd()) << c.what;
    }
    auto none = read(cases[0].xml);
    EXPECT_FALSE(none->tryBegin());
    // Nothing rolls back: the first stage has begun and ended, and its path still runs.
    auto two = read(cases[1].xml);
    // s0 is ended by create() and the script moves to s3, which stays in Run. The quest itself is
    // not begun, though intro has ended, so a caller must not take a failed create() for an
    // untouched quest.
    EXPECT_FALSE(two->create());
    EXPECT_FALSE(two->isBegin());
    EXPECT_TRUE(two->stage("intro")->isEnd());
    EXPECT_TRUE(two->machine()->pathIsRun());
    EXPECT_TRUE(two->machine()->conditionIsRun("s3"));
}

TEST_F(QuestTest, APathWithoutStepsPassesAtOnce)
{
    // With no steps attribute pIntro ends as soon as it starts and m0 still leads to hunt, all
    // inside create(). s0 is then in no script, so nothing begins it.
    auto q = read(replaced(kQuest, R"(<path name="pIntro" steps="s0"/>)", R"(<path name="pIntro"/>)"));
    ASSERT_TRUE(q->create());
    EXPECT_FALSE(q->step("s0")->isBegin());
    EXPECT_EQ(q->stageCurrent(), std::optional<std::string>("hunt"));
}

TEST_F(QuestTest, FewerThanTwoStagesNeverEnd)
{
    // Ending needs a last but one stage, and a single stage has none. It also has no path to leave
    // by, so create() fails too, and tryEnd answers false before and after it.
    auto q = read(R"(<quest name="q"><machine><steps/><stages><stage name="only"/></stages><pathes/><moves/>)"
                  R"(</machine></quest>)");
    EXPECT_FALSE(q->tryEnd());
    EXPECT_FALSE(q->create());
    EXPECT_FALSE(q->tryEnd());
}

TEST_F(QuestTest, ProgressPlacesTheMachineOrChangesNothing)
{
    auto q = read(kQuest);
    ASSERT_TRUE(q->create());
    struct Case {
        const char* stage;
        const char* path;
        const char* step;
    };
    // The first two name an unknown stage and path. pHunt does not leave from intro, s3 is not in
    // pHunt's script, and "s1,s2" is refused though both steps are there, because the script sets
    // them one after the other with ";".
    const Case refused[] = {
        {"lost", "pHunt", ""},  {"hunt", "pLost", ""}, {"intro", "pHunt", ""},
        {"hunt", "pHunt", "s3"}, {"hunt", "pHunt", "s1,s2"},
    };
    // State, path and condition are all compared after each refusal, so a call that moved one of
    // them before it failed would show.
    for (const auto& c : refused) {
        EXPECT_FALSE(q->progress(c.stage, c.path, c.step)) << c.stage << " " << c.path << " " << c.step;
        EXPECT_EQ(q->machine()->stateCurrent(), std::optional<std::string>("hunt"));
        EXPECT_EQ(q->machine()->pathCurrent(), std::optional<std::string>("pHunt"));
        EXPECT_EQ(q->machine()->conditionCurrent(), std::optional<std::string>("s1"));
    }
    // A named step goes straight to Work in the machine, but its record is not begun, so
    // stepCurrent has nothing to give.
    ASSERT_TRUE(q->progress("hunt", "pHunt", "s2"));
    EXPECT_TRUE(q->machine()->conditionIsWork("s2"));
    EXPECT_EQ(q->stepCurrent(), std::nullopt) << "progress begins no step";
    // An empty step name starts the path at the head of its script, with s3 waiting in Run and not
    // in Work.
    ASSERT_TRUE(q->progress("boss", "pBoss", ""));
    EXPECT_TRUE(q->machine()->conditionIsRun("s3"));
}

// A script without time-outs gives its path no timer: the path keeps running across updates.
TEST_F(QuestTest, APathWithoutTimeOutsHasNoTimer)
{
    auto q = read(kQuest);
    ASSERT_TRUE(q->create());
    // 10 * 60 * 1000 is 600,000, far beyond the time-out of 100 that the next test gives to s1.
    rt.run(10 * 60 * 1000);
    EXPECT_TRUE(q->machine()->pathIsRun());
    EXPECT_EQ(q->stepCurrent(), std::optional<std::string>("s1"));
    EXPECT_TRUE(q->stepEnd());
}

TEST_F(QuestTest, ATimedOutPathLeavesTheStageToBeginAgain)
{
    // "s1:100" gives the step a time-out of 100, and the run of 1000 passes it while nobody ends
    // s1.
    auto q = read(replaced(kQuest, R"(steps="s1;s2")", R"(steps="s1:100;s2")"));
    ASSERT_TRUE(q->create());
    listener->listen();
    rt.run(1000);
    EXPECT_FALSE(q->machine()->pathIsRun());
    EXPECT_EQ(q->machine()->stateCurrent(), std::optional<std::string>("hunt"));
    EXPECT_FALSE(q->stepEnd());
    EXPECT_FALSE(q->stepBegin());
    EXPECT_FALSE(q->stageEnd()) << "the previous state is intro, which has ended";
    // The time-out stopped the path but left the machine in hunt, so stageBegin can start the
    // stage again. It announces hunt a second time though its record had already begun, and no
    // step event follows.
    EXPECT_TRUE(q->stageBegin());
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"/event/quest/stage/begin hunt"}));
}

TEST_F(QuestTest, AListenerMayDriveTheQuestFromInsideAnEvent)
{
    auto q = read(kQuest);
    struct Driver : BVObject {
        Driver() : BVObject("Driver") {}
        void onStep(const BVEventPtr&)
        {
            if (auto quest = q.lock())
                quest->stepEnd();
        }
        // Weak, so that the driver does not keep the quest alive.
        std::weak_ptr<BVQuest> q;
    };
    auto driver = std::make_shared<Driver>();
    driver->q = q;
    // Signed before create(), since s1's begin event is sent from within it. stepEnd therefore
    // runs while create() is still at work, and create() must still succeed. The driver is called
    // only for s1, because s2 waits for a stepBegin that nobody calls.
    driver->eventSign(BVQuest::eventStepBegin, &Driver::onStep);
    ASSERT_TRUE(q->create());
    // s1 began and was ended from inside its begin event; s2 now waits in Run.
    EXPECT_TRUE(q->step("s1")->isEnd());
    EXPECT_TRUE(q->machine()->conditionIsRun("s2"));
}

TEST_F(QuestTest, DestroyReleasesTheRecordsAndTheMachine)
{
    auto q = read(kQuest);
    ASSERT_TRUE(q->create());
    // A weak pointer, so that the test does not hold the machine itself; it expires only if
    // destroy() lets go of the last owner.
    std::weak_ptr<BVStateMachine2> machine = q->machine();
    q->destroy();
    EXPECT_EQ(q->machine(), nullptr);
    EXPECT_TRUE(machine.expired());
    EXPECT_EQ(q->stepCount(), 0);
    EXPECT_EQ(q->stage("hunt"), nullptr);
    EXPECT_EQ(q->name(), "");
    // Calls on a destroyed quest are answered with false or no value, though its machine is gone.
    EXPECT_FALSE(q->stepEnd());
    EXPECT_EQ(q->stageCurrent(), std::nullopt);
    // Lets time pass after the destroy, so that anything still registered for updates would run
    // against the released machine here.
    rt.run(1000);
}
