/*
 * Runs a quest on top of a state machine: stages become states, steps become conditions, and moves
 * join two stages by a path of steps. Records are read into four containers, machineCreate
 * registers them under their names, and those names lead from the machine's position back to the
 * records. Play then goes stageBegin, stepBegin and stepEnd for each step, and stageEnd once the
 * path is over. The first stage, and the one before the final entry, are passed automatically when
 * the quest begins and ends. A record and its machine entry have to advance together, so the
 * methods check both.
 */
#include "quests/BVQuest.h"

#include "core/BVCommon.h"

namespace BV::Common::Quest {

namespace {

constexpr int32_t kCapacity = 32;

// Tolerates a missing container, since onDestroy resets all four; lookups then give null instead
// of crashing.
template <class C>
auto findIn(const std::shared_ptr<C>& c, const std::string& name)
{
    return c ? c->find(name) : nullptr;
}

template <class C>
auto getIn(const std::shared_ptr<C>& c, int32_t i)
{
    return c ? c->get(i) : nullptr;
}

// Counts a missing container as empty, so loops over it simply do not run.
template <class C>
int32_t countIn(const std::shared_ptr<C>& c)
{
    return c ? c->count() : 0;
}

// Reads the children of one list element into a container; false on a refused add.
template <class C, class Make>
bool readList(const BVDataPtr& list, C& container, Make make)
{
    // Records added before a refused one stay in the container, so false can leave it partly
    // filled.
    for (int32_t i = 0; i < list->nodeCount(); ++i) {
        auto record = make(list->node(i));
        if (!container.add(record->name(), record))
            return false;
    }
    return true;
}

template <class C>
void writeList(const BVDataPtr& list, const std::shared_ptr<C>& container)
{
    for (int32_t i = 0; i < countIn(container); ++i)
        list->nodeAdd(container->get(i)->toData());
}

// At most one record of a kind may run its own timer while the machine is built.
struct OneTimer {
    bool seen = false;
    // Records that do not run a timer pass freely. The first running one is let through and a
    // second is refused: of three stages with the last two running, the third makes this false.
    bool admit(const BVObjectUpdate& record)
    {
        if (!record.isRun())
            return true;
        if (seen)
            return false;
        seen = true;
        return true;
    }
};

} // namespace

// The name is copied into the machine's members first and moved into m_name last, because the body
// runs after the initialisers. m_machineName is kept so that machineCreate can make the machine
// anew.
BVQuest::BVQuest(std::string name)
    : BVQuestObject("BVQuest"),
      m_machineName(name),
      m_machine(std::make_shared<BVStateMachine2>(name)),
      m_steps(std::make_shared<BVQuestSteps>(kCapacity, true)),
      m_stages(std::make_shared<BVQuestStages>(kCapacity, true)),
      m_pathes(std::make_shared<BVQuestPathes>(kCapacity, true)),
      m_moves(std::make_shared<BVQuestMoves>(kCapacity, true))
{
    m_name = std::move(name);
}

// ---- Records

BVQuestStepPtr BVQuest::step(const std::string& name) const { return findIn(m_steps, name); }
BVQuestStagePtr BVQuest::stage(const std::string& name) const { return findIn(m_stages, name); }
BVQuestPathPtr BVQuest::path(const std::string& name) const { return findIn(m_pathes, name); }
BVQuestMovePtr BVQuest::move(const std::string& name) const { return findIn(m_moves, name); }
BVQuestStepPtr BVQuest::step(int32_t i) const { return getIn(m_steps, i); }
BVQuestStagePtr BVQuest::stage(int32_t i) const { return getIn(m_stages, i); }
BVQuestPathPtr BVQuest::path(int32_t i) const { return getIn(m_pathes, i); }
BVQuestMovePtr BVQuest::move(int32_t i) const { return getIn(m_moves, i); }
int32_t BVQuest::stepCount() const { return countIn(m_steps); }
int32_t BVQuest::stageCount() const { return countIn(m_stages); }
int32_t BVQuest::pathCount() const { return countIn(m_pathes); }
int32_t BVQuest::moveCount() const { return countIn(m_moves); }

// ---- Factories

BVQuestStepPtr BVQuest::stepNew() { return std::make_shared<BVQuestStep>(); }
BVQuestStagePtr BVQuest::stageNew() { return std::make_shared<BVQuestStage>(); }
BVQuestPathPtr BVQuest::pathNew() { return std::make_shared<BVQuestPath>(); }
BVQuestMovePtr BVQuest::moveNew() { return std::make_shared<BVQuestMove>(); }

// Makes two overloads per kind, one setting a name and one reading a node. Both start from the
// version without arguments, so the record's type is chosen in one place.
#define BV_QUEST_FACTORIES(Kind, kind)                                                                                 \
    BVQuest##Kind##Ptr BVQuest::kind##New(const std::string& name)                                                     \
    {                                                                                                                  \
        auto record = kind##New();                                                                                     \
        record->name(name);                                                                                            \
        return record;                                                                                                 \
    }                                                                                                                  \
    BVQuest##Kind##Ptr BVQuest::kind##New(const BVDataPtr& node)                                                       \
    {                                                                                                                  \
        auto record = kind##New();                                                                                     \
        record->fromData(node);                                                                                        \
        return record;                                                                                                 \
    }
BV_QUEST_FACTORIES(Step, step)
BV_QUEST_FACTORIES(Stage, stage)
BV_QUEST_FACTORIES(Path, path)
BV_QUEST_FACTORIES(Move, move)
#undef BV_QUEST_FACTORIES

// ---- Node form

bool BVQuest::fromData(const BVDataPtr& node)
{
    // The node's name is checked before the base class reads from it, so a node of another kind
    // changes nothing. A failure further down leaves what was already read in place.
    if (!node || !node->isName("quest") || !BVQuestObject::fromData(node))
        return false;
    auto steps = node->node("machine.steps");
    auto stages = node->node("machine.stages");
    auto pathes = node->node("machine.pathes");
    auto moves = node->node("machine.moves");
    // m_steps stands for all four containers, which are created and reset together; it is null
    // after onDestroy.
    if (!steps || !stages || !pathes || !moves || !m_steps)
        return false;
    // Reading adds to the containers without clearing them, so records already present remain. The
    // first list that fails stops the ones after it.
    return readList(steps, *m_steps, [this](const BVDataPtr& n) { return stepNew(n); }) &&
           readList(stages, *m_stages, [this](const BVDataPtr& n) { return stageNew(n); }) &&
           readList(pathes, *m_pathes, [this](const BVDataPtr& n) { return pathNew(n); }) &&
           readList(moves, *m_moves, [this](const BVDataPtr& n) { return moveNew(n); });
}

// Writes the layout fromData looks up: the four lists sit under machine, which is what the dotted
// names such as machine.steps reach.
BVDataPtr BVQuest::toData() const
{
    auto node = BVQuestObject::toData();
    node->nameSet("quest");
    auto machine = node->nodeAdd(BVData::bvData("machine"));
    writeList(machine->nodeAdd(BVData::bvData("steps")), m_steps);
    writeList(machine->nodeAdd(BVData::bvData("stages")), m_stages);
    writeList(machine->nodeAdd(BVData::bvData("pathes")), m_pathes);
    writeList(machine->nodeAdd(BVData::bvData("moves")), m_moves);
    return node;
}

// ---- Building the machine

bool BVQuest::machineCreate()
{
    // Rebuilds the machine from the containers. Stages and steps are registered before the paths
    // that list steps, and paths before the moves that name a path and two stages. Any refusal
    // returns false and leaves the machine partly built, so it must not be run then.
    if (!m_steps)
        return false;
    if (m_machine)
        m_machine->clear();
    else
        m_machine = std::make_shared<BVStateMachine2>(m_machineName);
    // tryBegin and onBegin compare the current state with this default to tell that the quest has
    // not entered a stage yet.
    m_machine->stateDefault(stateNone);

    OneTimer stages;
    for (int32_t i = 0; i < m_stages->count(); ++i) {
        auto s = m_stages->get(i);
        // The record is attached as the state's context, and the shared name lets currentStage
        // find it again. The timer check is made per kind, so one stage and one step may both run
        // a timer.
        if (!m_machine->stateNew(s->name()) || !m_machine->stateContext(s->name(), s) || !stages.admit(*s))
            return false;
    }
    OneTimer steps;
    for (int32_t i = 0; i < m_steps->count(); ++i) {
        auto s = m_steps->get(i);
        if (!m_machine->conditionNew(s->name()) || !m_machine->conditionContext(s->name(), s) || !steps.admit(*s))
            return false;
    }
    OneTimer pathes;
    for (int32_t i = 0; i < m_pathes->count(); ++i) {
        auto p = m_pathes->get(i);
        if (!m_machine->pathNew(p->name(), p->steps()) || !m_machine->pathContext(p->name(), p) || !pathes.admit(*p))
            return false;
    }
    OneTimer moves;
    for (int32_t i = 0; i < m_moves->count(); ++i) {
        auto m = m_moves->get(i);
        // The path and both ends are optional, so they are tested before being dereferenced.
        if (!m->path() || !m->from() || !m->to() || !m_machine->pathAdd(*m->path(), *m->from(), *m->to()) ||
            !moves.admit(*m))
            return false;
    }
    return true;
}

// ---- Life cycle

bool BVQuest::onCreate()
{
    // The order matters: onLoad comes before machineCreate, which reads the records; begin must
    // put the quest to work before stageBegin accepts it; stepBegin needs the path that stageBegin
    // starts. The first failure skips the rest.
    return BVQuestObject::onCreate() && onLoad() && machineCreate() && begin(BVCommon::now()) && stageBegin() &&
           stepBegin();
}

// Empties and releases the containers and the machine, then lets the base class finish. The
// methods that test these members for null can still be called afterwards and report nothing or
// false.
void BVQuest::onDestroy()
{
    if (m_steps)
        m_steps->clear();
    if (m_stages)
        m_stages->clear();
    if (m_pathes)
        m_pathes->clear();
    if (m_moves)
        m_moves->clear();
    m_steps.reset();
    m_stages.reset();
    m_pathes.reset();
    m_moves.reset();
    if (m_machine) {
        // Contents, event subscriptions and scheduled events are dropped before the pointer,
        // because another holder of the shared machine would keep it alive.
        m_machine->clear();
        m_machine->eventUnsignAll();
        m_machine->eventUnscheduleAll();
        m_machine.reset();
    }
    BVQuestObject::onDestroy();
}

// ---- Helpers

BVQuestStagePtr BVQuest::currentStage() const
{
    auto state = m_machine ? m_machine->stateCurrent() : std::nullopt;
    return state ? stage(*state) : nullptr;
}

// Gives the stage the machine has just left. When a path is over the machine has already moved on,
// so this is the stage that stageEnd has to close.
BVQuestStagePtr BVQuest::previousStage() const
{
    auto state = m_machine ? m_machine->historyStatePrev() : std::nullopt;
    return state ? stage(*state) : nullptr;
}

// Takes the current step from start to finish without asking its tryBegin or tryEnd, for the
// automatic stages. The caller must have checked m_machine. With no current condition there is
// nothing to pass, which counts as success.
bool BVQuest::passCurrentStep(int64_t time)
{
    auto condition = m_machine->conditionCurrent();
    if (!condition)
        return true;
    auto s = step(*condition);
    if (!s)
        return false;
    // Steps already begun or ended, for instance by loaded data, are not begun or ended twice.
    if (!s->isBegin())
        s->begin(time);
    if (!s->isEnd())
        s->end(time);
    return m_machine->conditionWork(*condition) && m_machine->conditionDone(*condition);
}

// ---- Beginning and ending the quest

bool BVQuest::tryBegin()
{
    // A quest can begin once, from the machine's default state, and needs at least one stage.
    return !isBegin() && m_machine && m_machine->stateCurrent() == m_machine->stateDefault() && stage(0);
}

// Enters the first stage, starts its first path, passes one step and ends the stage. That leaves
// an ended stage behind the current one, which stageBegin requires.
bool BVQuest::onBegin(int64_t time)
{
    auto first = stage(0);
    if (!m_machine || !first || m_machine->stateCurrent() != m_machine->stateDefault())
        return false;
    if (!first->isBegin() && !first->begin(time))
        return false;
    if (!m_machine->stateIsCurrent(first->name()) && !m_machine->stateCurrent(first->name()))
        return false;
    auto paths = m_machine->statePaths(first->name());
    if (!paths || paths->empty() || !m_machine->pathBegin(paths->front()))
        return false;
    if (!passCurrentStep(time))
        return false;
    if (!first->isEnd())
        first->end(time);
    // passCurrentStep is called once, so the path must be over after it; a path that is still
    // current makes the beginning fail.
    return !m_machine->pathCurrent();
}

bool BVQuest::tryEnd()
{
    if (!isWork() || !m_machine)
        return false;
    auto prev = previousStage();
    // The stage played out at the end is the last but one: with 5 stages, indexes 0 to 4, it is
    // stage 3.
    auto last = stage(stageCount() - 2);
    // The stage before it must have been closed through stageEnd, and no path may be running.
    return prev && prev->isEnd() && last && m_machine->stateIsCurrent(last->name()) && !m_machine->pathIsRun();
}

// Repeats the checks on stages and path from tryEnd, so a direct call cannot end the quest early.
// It then begins the closing stage if needed, passes its path and ends it, with the same demand as
// onBegin that no path is left.
bool BVQuest::onEnd(int64_t time)
{
    if (!m_machine)
        return false;
    auto prev = previousStage();
    auto last = stage(stageCount() - 2);
    if (!prev || !prev->isEnd() || !last || !m_machine->stateIsCurrent(last->name()) || m_machine->pathIsRun())
        return false;
    auto paths = m_machine->statePaths(last->name());
    if (!paths || paths->empty())
        return false;
    if (!last->isBegin())
        last->begin(BVCommon::now());
    if (!m_machine->pathBegin(paths->front()) || !passCurrentStep(time))
        return false;
    if (!last->isEnd())
        last->end(time);
    return !m_machine->pathCurrent();
}

// ---- Stages and steps

bool BVQuest::stageBegin()
{
    // Opens the stage the machine stands on and starts its path. No path may be running and the
    // stage before must have ended, so stages cannot be skipped or overlap.
    if (!isWork() || !m_machine || m_machine->pathIsRun())
        return false;
    auto prev = previousStage();
    if (!prev || !prev->isEnd())
        return false;
    auto state = m_machine->stateCurrent();
    auto paths = state ? m_machine->statePaths(*state) : std::nullopt;
    auto s = currentStage();
    if (!paths || paths->empty() || !s)
        return false;
    // A stage that has already begun is accepted, so its path can still be started, for example
    // after loading.
    if (!s->isBegin() && (!s->tryBegin() || !s->begin(BVCommon::now())))
        return false;
    // Where several paths leave a stage, the first one listed is taken.
    if (!m_machine->pathBegin(paths->front()))
        return false;
    logMsg("QUEST: stage begin " + s->name() + " ok", "blue");
    // Sent last, so listeners find the stage begun and its path running.
    eventSend(eventStageBegin, s);
    return true;
}

bool BVQuest::stepBegin()
{
    // Opens the step the running path has reached; its stage must be at work.
    if (!isWork() || !m_machine || !m_machine->pathIsRun())
        return false;
    auto s = currentStage();
    if (!s || !s->isWork())
        return false;
    auto condition = m_machine->conditionCurrent();
    auto st = condition ? step(*condition) : nullptr;
    if (!st || !m_machine->conditionIsRun(*condition) || !m_machine->conditionWork(*condition))
        return false;
    // A step that has begun but not ended is taken up again and announced, while an ended one is
    // refused.
    if (!st->isBegin()) {
        if (!st->tryBegin() || !st->begin(BVCommon::now()))
            return false;
    } else if (st->isEnd()) {
        return false;
    }
    logMsg("QUEST: step begin " + st->name() + " ok", "blue");
    eventSend(eventStepBegin, st);
    return true;
}

// Closes the working step and lets the machine go on. The record ends first: if its tryEnd
// refuses, conditionDone is not reached and the path stays where it is.
bool BVQuest::stepEnd()
{
    if (!isWork() || !m_machine || !m_machine->pathIsRun())
        return false;
    auto s = currentStage();
    if (!s || !s->isWork())
        return false;
    auto condition = m_machine->conditionCurrent();
    auto st = condition ? step(*condition) : nullptr;
    if (!st || !m_machine->conditionIsWork(*condition) || !st->isBegin())
        return false;
    // An already ended step skips this, so that the machine's condition can still be completed.
    if (!st->isEnd() && (!st->tryEnd() || !st->end(BVCommon::now())))
        return false;
    if (!m_machine->conditionDone(*condition))
        return false;
    logMsg("QUEST: step end " + st->name() + " ok", "blue");
    eventSend(eventStepEnd, st);
    return true;
}

// Closes the stage whose path has just finished. It works on the previous stage, as the machine's
// state has moved on by now, and that record must still be at work.
bool BVQuest::stageEnd()
{
    if (!isWork() || !m_machine || m_machine->pathIsRun())
        return false;
    auto prev = previousStage();
    if (!prev || !prev->isWork() || !prev->tryEnd() || !prev->end(BVCommon::now()))
        return false;
    logMsg("QUEST: stage end " + prev->name() + " ok", "blue");
    eventSend(eventStageEnd, prev);
    return true;
}

// ---- Queries

std::optional<std::string> BVQuest::stageCurrent() const
{
    // The three queries build on each other: a step is reported just inside a working stage, and a
    // path just while a step is at work. Between steps both are empty although the stage is known.
    auto s = isWork() ? currentStage() : nullptr;
    return s && s->isWork() ? std::optional<std::string>(s->name()) : std::nullopt;
}

std::optional<std::string> BVQuest::stepCurrent() const
{
    if (!stageCurrent())
        return std::nullopt;
    // m_machine needs no test here, because stageCurrent gives a name just when the machine
    // exists.
    auto condition = m_machine->conditionCurrent();
    auto st = condition ? step(*condition) : nullptr;
    return st && st->isWork() ? std::optional<std::string>(st->name()) : std::nullopt;
}

std::optional<std::string> BVQuest::pathCurrent() const
{
    if (!stepCurrent())
        return std::nullopt;
    auto p = m_machine->pathCurrent();
    return p && !p->empty() ? p : std::nullopt;
}

bool BVQuest::progress(const std::string& stage, const std::string& path, const std::string& step)
{
    // The names are passed on in the order stage, path, step; without a machine the answer is
    // false.
    return m_machine && m_machine->current(stage, path, step);
}

void BVQuest::onSleep(const BVEventPtr& event)
{
    // Progress is saved on going to sleep, while waking does no more than log.
    logMsg("QUEST: sleep event receved");
    onSave();
}

void BVQuest::onWake(const BVEventPtr& event) { logMsg("QUEST: wake event receved"); }

} // namespace BV::Common::Quest
