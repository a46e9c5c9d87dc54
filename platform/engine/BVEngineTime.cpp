/*
 * Advances a scaled game clock once per driven frame and runs fixed steps, timed calls and
 * coroutines on it. begin() settles which scene drives the clock, moves the time and drains the
 * fixed-step accumulator; afterUpdate() from that same scene then runs due calls before routines.
 * Callbacks may change the lists while they run, so the passes walk copies, and a dead flag shared
 * through the pointers tells a copy that its call or routine was cancelled meanwhile.
 */
#include "platform/engine/BVEngineTime.h"

#include "platform/engine/BVTouchInput.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <algorithm>

namespace BV::Platform {

namespace {

// Compares ownership, not addresses, so it still matches once the owner has died. Two empty weak
// pointers count as the same owner.
bool sameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

// A repeating call with a short period catches up within one long frame, but no further.
// Times compare with a microsecond's slack: frame times add up in floats, and a 0.2 s wait must
// end on the tenth 20 ms frame, not the eleventh.
constexpr int32_t kMaxCatchUp = 10000;

} // namespace

std::shared_ptr<BVEngineTime> BVEngineTime::current()
{
    return Common::BVRuntime::current().slotOr<BVEngineTime>([] { return std::make_shared<BVEngineTime>(); });
}

void BVEngineTime::sceneGone(const BVScene* scene)
{
    if (auto t = Common::BVRuntime::current().slot<BVEngineTime>()) {
        // Both pointers are compared, not followed. Clearing them keeps a later scene at the same
        // address from passing for this one.
        if (t->m_driver == scene)
            t->m_driver = nullptr;
        if (t->m_lastCaller == scene)
            t->m_lastCaller = nullptr;
    }
}

int64_t BVEngineTime::addFixedStep(std::weak_ptr<void> owner, std::function<void()> fn)
{
    m_steps.push_back({++m_nextId, std::move(owner), std::move(fn)});
    return m_nextId;
}

void BVEngineTime::removeFixedStep(int64_t id)
{
    std::erase_if(m_steps, [id](const Step& s) { return s.id == id; });
}

void BVEngineTime::invoke(std::weak_ptr<void> owner, const std::string& name, double delay, std::function<void()> fn)
{
    invokeRepeating(std::move(owner), name, delay, -1.0, std::move(fn));
}

void BVEngineTime::invokeRepeating(std::weak_ptr<void> owner, const std::string& name, double delay, double period,
                                   std::function<void()> fn)
{
    if (!fn)
        return;
    auto c = std::make_shared<Call>();
    c->owner = std::move(owner);
    c->name = name;
    c->due = m_time + std::max(0.0, delay);
    c->period = period < 0.0 ? -1.0 : period;
    // With this stamp a zero delay waits for the next frame, even when the call is added before
    // this frame's runCalls().
    c->frame = m_frameCount;
    c->fn = std::move(fn);
    m_calls.push_back(std::move(c));
}

void BVEngineTime::cancelInvoke(const std::weak_ptr<void>& owner, const std::string& name)
{
    // Marking matters as well as erasing: runCalls() may be walking a copy that still holds these
    // calls.
    for (auto& c : m_calls)
        if (sameOwner(c->owner, owner) && c->name == name)
            c->dead = true;
    std::erase_if(m_calls, [](const auto& c) { return c->dead; });
}

void BVEngineTime::cancelInvoke(const std::weak_ptr<void>& owner)
{
    for (auto& c : m_calls)
        if (sameOwner(c->owner, owner))
            c->dead = true;
    std::erase_if(m_calls, [](const auto& c) { return c->dead; });
}

bool BVEngineTime::isInvoking(const std::weak_ptr<void>& owner, const std::string& name) const
{
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const auto& c) {
        return !c->dead && !c->owner.expired() && sameOwner(c->owner, owner) && c->name == name;
    });
}

bool BVEngineTime::isInvoking(const std::weak_ptr<void>& owner) const
{
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const auto& c) { return !c->dead && !c->owner.expired() && sameOwner(c->owner, owner); });
}

int64_t BVEngineTime::startRoutine(std::weak_ptr<void> owner, BVRoutine routine)
{
    if (!routine.valid() || owner.expired())
        return 0;
    auto r = std::make_shared<Running>();
    r->id = ++m_nextId;
    r->owner = std::move(owner);
    r->routine = std::move(routine);
    m_routines.push_back(r);
    // Listed before its first step, so that the routine may stop itself or its owner's others.
    resume(*r);
    // A routine stopped between waits stays listed until runRoutines() clears it.
    std::erase_if(m_routines, [](const auto& x) { return x->dead && x->routine.done(); });
    // Ids start at 1, so 0 can tell the caller that the routine already ended or was stopped in
    // its first step.
    return r->dead ? 0 : r->id;
}

void BVEngineTime::resume(Running& r)
{
    if (r.routine.resume()) {
        plan(r);
        return;
    }
    if (r.routine.failed())
        Common::BVCommon::log("BVEngineTime", "a routine failed");
    r.dead = true;
}

void BVEngineTime::plan(Running& r)
{
    // For a frame wait this stamp alone holds the routine back, as resumeAt is already reached. A
    // 0.5 s wait planned at 2.0 resumes at 2.5; a negative one acts as zero.
    r.frame = m_frameCount;
    BVWait w = r.routine.wait();
    r.resumeAt = w.kind == BVWait::Kind::Seconds ? m_time + std::max(0.0, w.duration) : m_time;
}

void BVEngineTime::stopRoutine(int64_t id)
{
    // Marks without erasing, since the routine may be the one running now and its coroutine must
    // outlive the step.
    for (auto& r : m_routines)
        if (r->id == id)
            r->dead = true;
}

void BVEngineTime::stopAllRoutines(const std::weak_ptr<void>& owner)
{
    for (auto& r : m_routines)
        if (sameOwner(r->owner, owner))
            r->dead = true;
}

size_t BVEngineTime::routineCount(const std::weak_ptr<void>& owner) const
{
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(), [&](const auto& r) {
        return !r->dead && !r->owner.expired() && sameOwner(r->owner, owner);
    }));
}

void BVEngineTime::begin(const BVScene* scene, int64_t realDeltaMs)
{
    if (!m_driver)
        m_driver = scene;
    // A scene that runs two frames while the driver runs none takes over: the driver is gone
    // (ended under another runtime) or no longer runs.
    if (m_driver != scene && m_lastCaller == scene)
        m_driver = scene;
    // Recorded even for a scene that does not drive: its second call in a row is what hands it the
    // clock.
    m_lastCaller = scene;
    if (m_driver != scene)
        return;
    BVTouchInput::current()->beginFrame();
    ++m_frameCount;
    m_realDelta = static_cast<float>(std::max<int64_t>(0, realDeltaMs)) / 1000.0f;
    m_realTime += m_realDelta;
    // The cap applies after scaling: at scale 3 a 0.2 s frame would give 0.6 s and is cut to the
    // default third of a second. Real time above keeps the full 0.2 s.
    m_deltaTime = std::min(m_realDelta * m_timeScale, m_maximumDeltaTime);
    m_time += m_deltaTime;
    m_accumulator += m_deltaTime;
    // A whisker below a whole step counts as one, so that float steps do not drift by a step.
    const double step = m_fixedDeltaTime;
    // A 50 ms frame with 0.02 s steps runs two and carries about 0.01 s over. The length was read
    // before the loop, so a callback that changes it takes effect from the next frame.
    while (m_accumulator >= step * (1.0 - 1e-6)) {
        m_accumulator -= step;
        ++m_fixedSteps;
        // Copied anew for each step, so steps added or removed by a callback take effect from the
        // following step.
        auto steps = m_steps;
        for (auto& s : steps)
            if (!s.owner.expired() && s.fn)
                s.fn();
    }
    // The slack in the loop's test can take off a hair more than was there.
    if (m_accumulator < 0.0)
        m_accumulator = 0.0;
    std::erase_if(m_steps, [](const Step& s) { return s.owner.expired(); });
}

void BVEngineTime::afterUpdate(const BVScene* scene)
{
    if (m_driver != scene)
        return;
    runCalls();
    runRoutines();
}

void BVEngineTime::runCalls()
{
    auto calls = m_calls;
    for (auto& c : calls) {
        // Due at 1.0 with a 0.1 s period and the clock at 1.25, a call runs for 1.0, 1.1 and 1.2,
        // then waits for 1.3. The checks repeat each round because the callback may cancel the
        // call or end its owner.
        for (int32_t n = 0; n < kMaxCatchUp; ++n) {
            if (c->dead || c->frame >= m_frameCount || c->due > m_time + 1e-6)
                break;
            if (c->owner.expired()) {
                c->dead = true;
                break;
            }
            // Done before the callback, so a one-shot call no longer counts as pending inside it.
            // A zero period sets the due time 1 ms past the clock and leaves the loop below,
            // giving at most one run a frame.
            if (c->period < 0.0)
                c->dead = true;
            else
                c->due += c->period > 0.0 ? c->period : (m_time - c->due) + 1e-3;
            auto fn = c->fn; // the call may cancel itself
            fn();
            if (c->period <= 0.0)
                break;
        }
    }
    std::erase_if(m_calls, [](const auto& c) { return c->dead || c->owner.expired(); });
}

void BVEngineTime::runRoutines()
{
    auto routines = m_routines;
    for (auto& r : routines) {
        if (r->dead)
            continue;
        if (r->owner.expired()) {
            r->dead = true;
            continue;
        }
        if (r->frame >= m_frameCount || r->resumeAt > m_time + 1e-6)
            continue;
        resume(*r);
    }
    // Drops finished, failed, stopped and ownerless routines; their coroutines are destroyed when
    // the local copy goes too.
    std::erase_if(m_routines, [](const auto& r) { return r->dead; });
}

} // namespace BV::Platform
