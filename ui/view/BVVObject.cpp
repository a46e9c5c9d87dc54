/*
 * Gives views one base for their life cycle, bus events and node animations. The scene hooks run
 * the view's own callbacks behind state flags, and retire() ends the view's dealings with the bus.
 * Events pass through a receiver object that stands for the view, and handlers signed by member
 * function reach the view through a token that the destructor nulls. A timed animation detaches
 * the earlier tween of its kind, reports its begin, starts a tween and registers endStep(), from
 * whose callback the next animation may be started.
 */
#include "ui/view/BVVObject.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVObject.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace BV::Views {

using Common::BVAction;
using Common::BVEventPtr;
using Common::BVObjectPtr;
using Platform::BVTween;

// The view's stand-in on the bus: receiver, sender and schedule owner. It points back to
// the view only while the view lives.
class BVVObjectReceiver : public Common::BVObject {
public:
    explicit BVVObjectReceiver(BVVObject* view) : BVObject("BVVObjectReceiver"), m_view(view) {}
    BVVObject* m_view;
};

namespace {

// Both arrays are indexed by BVVObject::Kind, so their order must stay alpha, position, rotation,
// scale, and a new kind needs an entry in each.
const char* kEndKey[] = {"alphaEnd", "moveEnd", "rotateEnd", "scaleEnd"};
constexpr BVTween::Kind kTweenKind[] = {BVTween::Kind::Alpha, BVTween::Kind::Position, BVTween::Kind::Rotation,
                                        BVTween::Kind::Scale};

} // namespace

// The header declares m_className and m_uniqueId before m_uniqueName, so both are ready when the
// name is built: class BVVObject with id 7 gives "BVVObject(7)". Logs, uniqueEvent() and the tween
// callback keys use that name.
BVVObject::BVVObject(const char* className)
    : BVComponent(className), m_className(className), m_uniqueId(useNextId()),
      m_uniqueName(m_className + "(" + std::to_string(m_uniqueId) + ")"), m_token(std::make_shared<BVVObject*>(this))
{
    m_show = true;
}

// The token is nulled first, so even a callback that already holds a locked copy of it finds no
// view.
BVVObject::~BVVObject()
{
    *m_token = nullptr;
    if (m_receiver) {
        if (auto* bus = Common::BVEventManager::manager()) {
            bus->eventUnsignAll(m_receiver);
            bus->eventUnscheduleAll(m_receiver);
        }
        // Others may still share the receiver, for example as the sender of an event, so its back
        // pointer must not dangle; senderView() then returns null.
        m_receiver->m_view = nullptr;
    }
}

int32_t BVVObject::useNextId()
{
    return Common::BVObject::useNextId();
}

std::string BVVObject::lower(const std::string& s)
{
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// ---- Life cycle

void BVVObject::sceneAwake()
{
    if (m_awake)
        return;
    m_awake = true;
    onAwake();
    onAwake(this);
}

// onStart() is guarded by the flag, but visibility is applied on every call, so a show() or hide()
// made before the start still decides whether the node is active.
void BVVObject::sceneStart()
{
    if (!m_start) {
        m_start = true;
        onStart();
    }
    _setShow(m_show);
}

// The node is already going away, so only the view's own state is wound up and no second destroy()
// is requested.
void BVVObject::sceneDestroy()
{
    retire(false);
}

void BVVObject::create()
{
    create(nullptr);
}

// A repeated call is ignored, its context included, until retire() clears m_create. The context is
// stored before the onCreate() hooks so that they can read it.
void BVVObject::create(BVObjectPtr context)
{
    if (m_create)
        return;
    m_context = std::move(context);
    m_create = true;
    onCreate();
    onCreate(this);
}

void BVVObject::retire(bool destroy)
{
    // m_retire is never set back, so onRetire() runs once per view, even when destroying the node
    // below leads back here through sceneDestroy().
    if (!m_retire) {
        m_awake = false;
        m_start = false;
        m_create = false;
        m_retire = true;
        onRetire();
        eventUnsignAll();
        eventUnscheduleAll();
    }
    // Stands outside the guard, so retire(true) still destroys the node of a view that was retired
    // earlier with false.
    if (destroy)
        if (auto n = node(); n && !n->isDestroyed())
            n->destroy();
}

float BVVObject::x() const
{
    auto n = node();
    return n ? n->transform().anchoredPosition().x : 0.0f;
}

float BVVObject::y() const
{
    auto n = node();
    return n ? n->transform().anchoredPosition().y : 0.0f;
}

void BVVObject::bringSubviewToFront(BVVObject* v)
{
    if (v)
        bringSubviewToFront(v->node());
}

void BVVObject::bringSubviewToFront(const Platform::BVNodePtr& v)
{
    if (v && v->parent())
        v->setSiblingIndex(v->parent()->childCount());
}

void BVVObject::_setShow(bool b)
{
    if (auto n = node())
        n->setActive(b);
}

void BVVObject::show()
{
    m_show = true;
    _setShow(true);
}

void BVVObject::hide()
{
    m_show = false;
    _setShow(false);
}

Platform::BVTemplatePtr BVVObject::getPrefab() const
{
    auto n = node();
    return n ? n->sourceTemplate() : nullptr;
}

// ---- Events

const std::shared_ptr<BVVObjectReceiver>& BVVObject::receiver()
{
    if (!m_receiver)
        m_receiver = std::make_shared<BVVObjectReceiver>(this);
    return m_receiver;
}

// Signs a member function under the pair of event name and method key. The action made for a pair
// is kept in m_actions, because the bus must be given the same action later to recognise or remove
// it. Signing a pair twice returns true and adds nothing.
bool BVVObject::signKeyed(const std::string& name, const std::string& key, Invoke invoke)
{
    auto* bus = Common::BVEventManager::manager();
    if (!bus)
        return false;
    if (name.empty())
        return false;
    auto& r = receiver();
    auto id = std::make_pair(name, key);
    auto it = m_actions.find(id);
    if (it == m_actions.end()) {
        // The action holds the token weakly, so it neither keeps the view's token alive nor calls
        // a view that has been destroyed.
        std::weak_ptr<BVVObject*> guard = m_token;
        auto action = BVAction::fn([guard, invoke = std::move(invoke)](const BVEventPtr& e) {
            auto g = guard.lock();
            if (g && *g)
                invoke(*g, e);
        });
        it = m_actions.emplace(id, action).first;
    }
    if (bus->eventIsSign(r, name, it->second))
        return true;
    return bus->eventSign(r, name, it->second);
}

// Without a bus there is nothing to remove and the result is true; a pair that was never signed
// gives false.
bool BVVObject::unsignKeyed(const std::string& name, const std::string& key)
{
    auto* bus = Common::BVEventManager::manager();
    if (!bus)
        return true;
    auto it = m_actions.find({name, key});
    if (it == m_actions.end() || !m_receiver)
        return false;
    bool removed = bus->eventUnsign(m_receiver, name, it->second);
    // The entry goes whatever the bus answered, so signing the pair again builds a new action.
    m_actions.erase(it);
    return removed;
}

// This action is not stored in m_actions and gets no token guard, so the caller keeps it for
// eventUnsign() and whatever it captures must outlive the subscription.
bool BVVObject::eventSign(const std::string& name, const BVAction& action)
{
    auto* bus = Common::BVEventManager::manager();
    if (!bus || name.empty())
        return false;
    auto& r = receiver();
    if (bus->eventIsSign(r, name, action))
        return true;
    return bus->eventSign(r, name, action);
}

bool BVVObject::eventUnsign(const std::string& name, const BVAction& action)
{
    auto* bus = Common::BVEventManager::manager();
    if (!bus)
        return true;
    return m_receiver ? bus->eventUnsign(m_receiver, name, action) : false;
}

// The stored actions are cleared even without a bus. With one, true means that at least one
// subscription was removed, so false is normal for a view that had none.
bool BVVObject::eventUnsignAll()
{
    auto* bus = Common::BVEventManager::manager();
    m_actions.clear();
    if (!bus)
        return true;
    return m_receiver ? bus->eventUnsignAll(m_receiver) > 0 : false;
}

bool BVVObject::eventIsSign(const std::string& name)
{
    auto* bus = Common::BVEventManager::manager();
    return bus && m_receiver ? bus->eventIsSign(m_receiver, name) : false;
}

BVEventPtr BVVObject::eventSend(const std::string& name, const BVObjectPtr& data, int64_t error)
{
    auto* bus = Common::BVEventManager::manager();
    return bus ? bus->eventSend(receiver(), name, data, error) : nullptr;
}

BVEventPtr BVVObject::eventDelay(const std::string& name, const BVObjectPtr& data, int64_t error)
{
    auto* bus = Common::BVEventManager::manager();
    return bus ? bus->eventDelay(receiver(), name, data, error) : nullptr;
}

Common::BVEventSchedulePtr BVVObject::eventSchedule(const std::string& name, int64_t count, int64_t period,
                                                    int64_t delay, const BVObjectPtr& data)
{
    auto* bus = Common::BVEventManager::manager();
    return bus ? bus->eventSchedule(receiver(), name, count, period, delay, data) : nullptr;
}

bool BVVObject::eventUnschedule(const std::string& name)
{
    auto* bus = Common::BVEventManager::manager();
    if (!bus)
        return false;
    return bus->eventUnschedule(receiver(), name);
}

bool BVVObject::eventUnscheduleAll()
{
    auto* bus = Common::BVEventManager::manager();
    if (!bus)
        return true;
    return m_receiver ? bus->eventUnscheduleAll(m_receiver) > 0 : false;
}

// Asks by name alone, without naming this view's receiver, unlike eventUnschedule().
bool BVVObject::eventIsSchedule(const std::string& name)
{
    auto* bus = Common::BVEventManager::manager();
    return bus ? bus->eventScheduled(name) : false;
}

Common::BVEventSchedulePtr BVVObject::eventScheduleGlobal(const std::string& name, int64_t count, int64_t period,
                                                          int64_t delay, const BVObjectPtr& data)
{
    return receiver()->eventScheduleGlobal(name, count, period, delay, data);
}

bool BVVObject::eventUnscheduleGlobal(const std::string& name)
{
    return receiver()->eventUnscheduleGlobal(name);
}

// Builds an event name that belongs to one view: "tick" on "BVVObject(7)" gives
// "/event/BVVObject(7)/tick".
std::string BVVObject::uniqueEvent(const std::string& name) const
{
    return "/event/" + m_uniqueName + "/" + name;
}

BVVObject* BVVObject::senderView(const BVEventPtr& e)
{
    if (!e)
        return nullptr;
    // The cast gives null for a sender that is not a view's receiver, so events sent by other
    // objects have no sender view.
    auto r = e->senderAs<BVVObjectReceiver>();
    return r ? r->m_view : nullptr;
}

// ---- Texts and log

std::string BVVObject::localizable(const std::string& name) const
{
    return localizable(name, "");
}

std::string BVVObject::localizable(const std::string& name, const std::string& empty) const
{
    // The runtime may have no localize function set; the caller's fallback text is returned then.
    const auto& fn = Common::BVRuntime::current().localize();
    return fn ? fn(name, empty) : empty;
}

void BVVObject::logMsg(const std::string& log) const { Common::BVCommon::log(m_uniqueName, log, std::nullopt); }
void BVVObject::logMsg(const std::string& log, const std::string& color) const { Common::BVCommon::log(m_uniqueName, log, color); }
void BVVObject::logWrn(const std::string& log) const { Common::BVCommon::log(m_uniqueName, log, std::string("yellow")); }
void BVVObject::logWrn(const std::string& log, const std::string& color) const { Common::BVCommon::log(m_uniqueName, log, color); }
void BVVObject::logErr(const std::string& log) const { Common::BVCommon::log(m_uniqueName, log, std::string("red")); }
void BVVObject::logErr(const std::string& log, const std::string& color) const { Common::BVCommon::log(m_uniqueName, log, color); }

// ---- Geometry and hierarchy

float BVVObject::rotation() const
{
    auto n = node();
    return n ? n->worldRotation() : 0.0f;
}

void BVVObject::bringToFront()
{
    bringSubviewToFront(node());
}

// Drops the child's subscriptions before its node is destroyed. The child may be freed by that, so
// the pointer must not be used afterwards.
void BVVObject::removeChild(BVVObject* child)
{
    if (!child)
        return;
    child->eventUnsignAll();
    if (auto n = child->node(); n && !n->isDestroyed())
        n->destroy();
}

Platform::BVNodePtr BVVObject::createNode(const Platform::BVNodePtr& parent, const std::string& name)
{
    auto n = Platform::BVNode::make(name);
    if (parent)
        parent->addChild(n);
    return n;
}

Platform::BVNodePtr BVVObject::instantiate() const
{
    auto t = getPrefab();
    if (!t) {
        logErr("instantiate: no template");
        return nullptr;
    }
    return t->build();
}

// ---- Animations

std::weak_ptr<BVTween>& BVVObject::handle(Kind k)
{
    // The slots are weak: the view does not keep a tween alive, and ta(), tp(), tr() and ts()
    // return null once it is gone.
    switch (k) {
    case Alpha: return m_ta;
    case Position: return m_tp;
    case Rotation: return m_tr;
    default: return m_ts;
    }
}

namespace {

// A callback may set its own slot anew (the next step of a chain) or clear it: it runs as a copy,
// so its captures live until it returns.
template <class F, class O>
void runKept(const F& slot, O* self)
{
    if (!slot)
        return;
    auto keep = slot;
    keep(self);
}

} // namespace

void BVVObject::callBegin(Kind k)
{
    switch (k) {
    case Alpha: runKept(onAlphaBegin, this); break;
    case Position: runKept(onMoveBegin, this); break;
    case Rotation: runKept(onRotateBegin, this); break;
    case Scale: runKept(onScaleBegin, this); break;
    }
}

void BVVObject::callEnd(Kind k)
{
    switch (k) {
    case Alpha: runKept(onAlphaEnd, this); break;
    case Position: runKept(onMoveEnd, this); break;
    case Rotation: runKept(onRotateEnd, this); break;
    case Scale: runKept(onScaleEnd, this); break;
    }
}

// Removes the old tween's finished callbacks first, so an animation that is replaced does not
// report its end. The begin callback therefore runs before the new tween is set up.
void BVVObject::beginStep(Kind k)
{
    auto& h = handle(k);
    if (auto t = h.lock())
        t->clearFinished();
    h.reset();
    callBegin(k);
}

void BVVObject::endStep(Kind k)
{
    auto& h = handle(k);
    if (auto t = h.lock())
        t->clearFinished();
    // Must come before callEnd(): the end callback may start the next animation of this kind, and
    // a later reset would throw away its new handle.
    h.reset();
    callEnd(k);
}

// The key joins view and kind, as in "BVVObject(7).moveEnd", so the callbacks of different views
// and kinds stay apart.
void BVVObject::registerEnd(const std::shared_ptr<BVTween>& t, Kind k)
{
    std::weak_ptr<BVVObject*> guard = m_token;
    t->addFinished(m_uniqueName + "." + kEndKey[k], [guard, k] {
        auto g = guard.lock();
        if (g && *g)
            (*g)->endStep(k);
    });
}

// Shared last step of the timed animations; callers run beginStep() or delayedRotateBegin() first.
// If no tween can be begun, it returns without a handle or an end callback.
void BVVObject::startAnimation(Kind k, const float target[3], float duration, float delay, int32_t method,
                               bool spherical)
{
    auto t = BVTween::begin(node(), kTweenKind[k], duration, target);
    if (!t)
        return;
    handle(k) = t;
    t->delay = delay;
    t->steeperCurves = true;
    // Keeps the number within the range 0 to 5 before the cast: 9 becomes 5 and -1 becomes 0.
    t->method = static_cast<Platform::BVTweenMethod>(std::clamp(method, 0, 5));
    if (spherical)
        t->sphericalRotation = true;
    registerEnd(t, k);
}

void BVVObject::alphaTo(float alpha, float duration, float delay)
{
    beginStep(Alpha);
    auto n = node();
    // With no live node the fade counts as finished at once, so a chain that waits for onAlphaEnd
    // goes on.
    if (!n || n->isDestroyed()) {
        endStep(Alpha);
        return;
    }
    float target[3] = {alpha, 0, 0};
    startAnimation(Alpha, target, duration, delay, 1, false);
}

// Places the node without callbacks and without touching the move handle, whereas move(x, y)
// reports both begin and end.
void BVVObject::moveTo(float x, float y)
{
    if (auto n = node())
        n->transform().setAnchoredPosition({x, y});
}

// A move that is still running is bent towards the new target instead of being restarted, so the
// node does not jump. In that case the running tween keeps its own curve and delay; the delay and
// method given here count only for a new tween.
void BVVObject::moveTo(float x, float y, float duration, float delay, int32_t method)
{
    beginStep(Position);
    auto n = node();
    auto t = BVTween::of(n, BVTween::Kind::Position);
    if (t && t->isRunning()) {
        float f = t->tweenFactor();
        // Folds the second half of the curve onto the first, so 0.8 becomes 0.2 and the tween has
        // at least half its factor left to run.
        if (f > 0.5f)
            f = 1.0f - f;
        f = std::clamp(f, 0.0f, 1.0f);
        t->setTweenFactor(f);
        // The curve the running move is on, so that moves on any curve continue smoothly.
        float e = Platform::BVTweenCurve::value(t->method, t->steeperCurves, f);
        // Keeps 1 - e at 0.001 or more, because the two divisions below would fail at e = 1.
        e = std::min(e, 0.999f);
        auto p = n->transform().anchoredPosition();
        float T[2] = {x, y};
        float P[2] = {p.x, p.y};
        for (int i = 0; i < 2; ++i) {
            t->to[i] = T[i];
            // Solves from + e * (to - from) = current position for from, so the curve passes
            // through the node's present place. At 100 with target 200 and e = 0.2, from is 100 -
            // 0.25 * 100 = 75, and 75 + 0.2 * 125 is 100 again.
            t->from[i] = P[i] - e / (1.0f - e) * (T[i] - P[i]);
        }
        t->to[2] = t->from[2] = 0.0f;
        // Part of the curve already counts as done, so the whole is stretched: 0.4 s with e = 0.2
        // becomes 0.5 s.
        t->duration = duration / (1.0f - e);
        // beginStep() cleared the finished callbacks of the tween in the handle, so the end must
        // be registered again or onMoveEnd would not follow.
        registerEnd(t, Position);
        return;
    }
    float target[3] = {x, y, 0};
    startAnimation(Position, target, duration, delay, method, false);
}

// Moves by an offset at once. The position is read after the begin callback, so a change made
// there is included.
void BVVObject::move(float x, float y)
{
    beginStep(Position);
    if (auto n = node()) {
        auto p = n->transform().anchoredPosition();
        n->transform().setAnchoredPosition({p.x + x, p.y + y});
    }
    endStep(Position);
}

void BVVObject::move(float x, float y, float duration, float delay)
{
    beginStep(Position);
    auto n = node();
    if (!n)
        return;
    auto p = n->transform().anchoredPosition();
    // The goal is fixed now, not when the delay ends: from (10, 5), an offset of (3, -2) always
    // aims at (13, 3).
    float target[3] = {p.x + x, p.y + y, 0};
    startAnimation(Position, target, duration, delay, 3, false);
}

void BVVObject::rotateTo(float a)
{
    beginStep(Rotation);
    if (auto n = node()) {
        float parentWorld = n->parent() ? n->parent()->worldRotation() : 0.0f;
        // The angle asked for is a world angle while the transform takes a local one: 90 under a
        // parent turned by 30 is set as 60.
        n->transform().setRotation(a - parentWorld);
    }
    endStep(Rotation);
}

// Detaches the old rotation at once but reports the new one's begin only after the delay, through
// a one-time bus event. Without a bus, onRotateBegin is not called.
void BVVObject::delayedRotateBegin(float delay)
{
    auto& h = handle(Rotation);
    if (auto t = h.lock())
        t->clearFinished();
    h.reset();
    if (!Common::BVEventManager::manager())
        return;
    // The counter gives each delayed begin its own event name, so two that wait at the same time
    // cannot answer for each other.
    ++m_ctr;
    std::string name = "BVVObjectRotateBegin" + std::to_string(m_uniqueId) + "-" + std::to_string(m_ctr);
    eventSign(name, &BVVObject::rotateBegin);
    // Runs once; the delay is turned from seconds into milliseconds, so 0.5 becomes 500.
    eventSchedule(name, 1, 1, static_cast<int64_t>(delay * 1000.0f), receiver());
}

void BVVObject::rotateBegin(const BVEventPtr& e)
{
    if (!e)
        return;
    std::string name = e->m_name;
    // The event name is used for one begin only, so its schedule and subscription are removed
    // here; otherwise m_actions would grow with every delayed rotation.
    eventUnschedule(name);
    eventUnsign(name, &BVVObject::rotateBegin);
    if (onRotateBegin)
        onRotateBegin(this);
}

void BVVObject::rotateTo(float a, float duration, float delay, int32_t method)
{
    // A delayed rotation reports its begin when the delay is over; fades, moves and scalings
    // report theirs at the call.
    if (delay > 0.0f)
        delayedRotateBegin(delay);
    else
        beginStep(Rotation);
    float target[3] = {0, 0, a};
    startAnimation(Rotation, target, duration, delay, method, true);
}

void BVVObject::rotate(float a)
{
    if (auto n = node()) {
        float parentWorld = n->parent() ? n->parent()->worldRotation() : 0.0f;
        // Adds to the world angle, then takes the parent's share off: world 50, parent 20 and a =
        // 10 give a local 40. No callbacks run.
        n->transform().setRotation(n->worldRotation() + a - parentWorld);
    }
}

void BVVObject::rotate(float a, float duration, float delay)
{
    if (delay > 0.0f)
        delayedRotateBegin(delay);
    else
        beginStep(Rotation);
    // The sum is not wrapped, so turning by 20 from 350 aims at 370.
    float target[3] = {0, 0, rotation() + a};
    startAnimation(Rotation, target, duration, delay, 3, false);
}

// Differs from rotate() only in the curve, method 1 instead of 3.
void BVVObject::rotate2(float a, float duration, float delay)
{
    if (delay > 0.0f)
        delayedRotateBegin(delay);
    else
        beginStep(Rotation);
    float target[3] = {0, 0, rotation() + a};
    startAnimation(Rotation, target, duration, delay, 1, false);
}

// Uses a tween of zero duration directly, past startAnimation(), so there is no handle and no
// begin or end callback.
void BVVObject::scaleTo(float w, float h)
{
    float target[3] = {w, h, 1};
    BVTween::begin(node(), BVTween::Kind::Scale, 0.0f, target);
}

void BVVObject::scaleTo(float w, float h, float duration, float delay, int32_t method)
{
    beginStep(Scale);
    float target[3] = {w, h, 1};
    startAnimation(Scale, target, duration, delay, method, false);
}

// Adds to the present scale and does not multiply: 1 with 0.5 becomes 1.5, and 0 leaves an axis as
// it is. The third axis is set to 1.
void BVVObject::scale(float w, float h)
{
    auto n = node();
    if (!n)
        return;
    auto s = n->transform().localScale();
    float target[3] = {s.x + w, s.y + h, 1};
    BVTween::begin(n, BVTween::Kind::Scale, 0.0f, target);
}

void BVVObject::scale(float w, float h, float duration, float delay)
{
    beginStep(Scale);
    auto n = node();
    if (!n)
        return;
    auto s = n->transform().localScale();
    // Measured after the begin callback and fixed for the whole animation, so later changes of
    // scale do not shift the goal.
    float target[3] = {s.x + w, s.y + h, 1};
    startAnimation(Scale, target, duration, delay, 3, false);
}

} // namespace BV::Views
