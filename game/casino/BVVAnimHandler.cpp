/*
 * Plays queued steps one after another, holding the queue while a step waits for its event. The
 * add methods and pause put steps into the list; sceneUpdate takes them out through next until one
 * has to wait, and onEventNext resumes when the event arrives. A pause is an ordinary waiting step
 * whose action starts a timed routine that sends the event itself. m_signed records the
 * registrations still open, so that onRetire can remove them.
 */
#include "game/casino/BVVAnimHandler.h"

#include "platform/engine/BVEngineTime.h"
#include "platform/scene/BVNode.h"

#include "core/BVEvent.h"

#include <charconv>
#include <cmath>

namespace BV::Game::Casino {

namespace {

// The two values a pause step hands to its action: the counter and the seconds.
class BVAnimPauseArgument : public Common::BVObject {
public:
    BVAnimPauseArgument(float counter, float seconds)
        : BVObject("BVAnimPauseArgument"), m_counter(counter), m_seconds(seconds)
    {
    }
    float m_counter;
    float m_seconds;
};

} // namespace

// A pause step needs a shared pointer to this handler as target and owner, and the node's
// component list supplies it; the result is null while the handler is on no node.
std::shared_ptr<BVVAnimHandler> BVVAnimHandler::selfShared() const
{
    auto n = node();
    if (!n)
        return nullptr;
    for (auto& c : n->components())
        if (c.get() == this)
            return std::static_pointer_cast<BVVAnimHandler>(c);
    return nullptr;
}

// Built once and kept, because eventUnsign has to be given the same action that eventSign
// registered. It reaches the handler through a weak token, so an event that comes after the
// handler is gone does nothing.
const Common::BVAction& BVVAnimHandler::nextHandler()
{
    if (!m_onEventNext) {
        std::weak_ptr<Views::BVVObject*> guard = token();
        m_onEventNext = Common::BVAction::fn([guard](const Common::BVEventPtr& e) {
            auto g = guard.lock();
            if (g && *g)
                static_cast<BVVAnimHandler*>(*g)->onEventNext(e);
        });
    }
    return m_onEventNext;
}

void BVVAnimHandler::onAwake()
{
    m_listAnim.clear();
    m_listAnimEnd.clear();
    m_isWaitEvent = false;
    m_pauseId = 0.0f;
}

template <class Action, class Value>
void BVVAnimHandler::append(std::deque<std::shared_ptr<BVMAnim>>& list, Action action, Value value,
                            std::optional<std::string> eventName, BVAnimOwner owner)
{
    if (!action) {
        logWrn("Anim add error. Reason: method == null");
        return;
    }
    // Without an explicit owner the step waits for its event on the action's target. This has to
    // be read before the action is moved into the step below.
    if (!owner.isSet())
        owner = action.target();
    list.push_back(std::make_shared<BVMAnim>(std::move(action), std::move(value), std::move(eventName),
                                             std::move(owner)));
}

void BVVAnimHandler::add(BVAnimObjectAction action, Common::BVObjectPtr value, std::optional<std::string> eventName,
                         BVAnimOwner owner)
{
    append(m_listAnim, std::move(action), std::move(value), std::move(eventName), std::move(owner));
}

void BVVAnimHandler::add(BVAnimIntAction action, int32_t value, std::optional<std::string> eventName, BVAnimOwner owner)
{
    append(m_listAnim, std::move(action), value, std::move(eventName), std::move(owner));
}

void BVVAnimHandler::add(BVAnimFloatAction action, float value, std::optional<std::string> eventName, BVAnimOwner owner)
{
    append(m_listAnim, std::move(action), value, std::move(eventName), std::move(owner));
}

void BVVAnimHandler::add(BVAnimBoolAction action, bool value, std::optional<std::string> eventName, BVAnimOwner owner)
{
    append(m_listAnim, std::move(action), value, std::move(eventName), std::move(owner));
}

void BVVAnimHandler::add(BVAnimVoidAction action, Common::BVObjectPtr value, std::optional<std::string> eventName,
                         BVAnimOwner owner)
{
    append(m_listAnim, std::move(action), std::move(value), std::move(eventName), std::move(owner));
}

void BVVAnimHandler::addToEnd(BVAnimVoidAction action, Common::BVObjectPtr value,
                              std::optional<std::string> eventName, BVAnimOwner owner)
{
    append(m_listAnimEnd, std::move(action), std::move(value), std::move(eventName), std::move(owner));
}

// Steps added by addToEnd do not play until this call puts them, in their order, behind whatever
// is queued at that moment.
void BVVAnimHandler::addFromEnd()
{
    for (auto& a : m_listAnimEnd)
        m_listAnim.push_back(a);
    m_listAnimEnd.clear();
}

// The handler's unique name keeps its pauses apart from those of other handlers, and the counter
// keeps them apart from each other: 2.0 ends the name in "_2".
std::string BVVAnimHandler::pauseEventName(float n) const
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(std::trunc(n)));
    return std::string(eventPause) + uniqueName() + "_" + std::string(buf, r.ptr);
}

// The wait begins when the queue reaches the step, not at this call. A delay of 1500 is stored as
// 1.5 seconds.
void BVVAnimHandler::pause(int32_t delayMs)
{
    m_pauseId += 1.0f;
    auto argument = std::make_shared<BVAnimPauseArgument>(m_pauseId, static_cast<float>(delayMs) / 1000.0f);
    auto self = selfShared();
    if (!self) {
        logWrn("Anim pause error. Reason: the handler is on no node");
        return;
    }
    add(BVAnimObjectAction::of(self, &BVVAnimHandler::makePause), argument, pauseEventName(m_pauseId),
        BVAnimOwner(self));
}

void BVVAnimHandler::clear()
{
    // Registrations of a waiting step and a running pause routine stay: their event, when it
    // comes, moves on whatever is queued by then.
    m_listAnim.clear();
    m_isWaitEvent = false;
    m_current.reset();
    m_pauseId = 0.0f;
}

void BVVAnimHandler::sceneUpdate()
{
    // Steps without an event all run in the same frame. With three queued and an event on the
    // second, the first two play now and the third once the event has come.
    while (!m_isWaitEvent && !m_listAnim.empty())
        next();
}

std::shared_ptr<BVMAnim> BVVAnimHandler::next()
{
    m_isWaitEvent = false;
    if (m_listAnim.empty())
        return nullptr;
    m_current = m_listAnim.front();
    m_listAnim.pop_front();
    // The local pointer keeps the step alive through play, whose action may call clear and so
    // reset m_current.
    auto step = m_current;
    // Nobody left to run it for, or to send its end: the queue goes on without it.
    if (step->isOrphan())
        return m_current;
    // Registration and the wait flag come before play because the action may send its event at
    // once. onEventNext would then run inside play, and setting the flag afterwards would hold the
    // queue for an event already past.
    if (step->isEvent()) {
        if (step->eventSign(nextHandler()))
            m_signed.emplace_back(step->eventOwner(), *step->eventName());
        m_isWaitEvent = true;
    }
    step->play();
    return m_current;
}

void BVVAnimHandler::onEventNext(const Common::BVEventPtr&)
{
    // The registration is dropped first, so the same event sent again does not move the queue a
    // second time. The following step then plays right here, without waiting for the next frame.
    if (m_current && m_current->eventName()) {
        m_current->eventUnsign(nextHandler());
        const auto& owner = m_current->eventOwner();
        const auto& name = *m_current->eventName();
        std::erase_if(m_signed, [&](const auto& s) { return s.second == name && s.first.same(owner); });
    }
    next();
}

void BVVAnimHandler::makePause(const Common::BVObjectPtr& argument)
{
    auto a = std::dynamic_pointer_cast<BVAnimPauseArgument>(argument);
    if (!a)
        return;
    Platform::BVEngineTime::current()->startRoutine(token(), beginPause(a->m_counter, a->m_seconds));
}

// The counter comes from the step and not from m_pauseId, which has moved on if more pauses were
// queued: with two of them it stands at 2 while the first still has to send "_1".
Platform::BVRoutine BVVAnimHandler::beginPause(float counter, float seconds)
{
    co_yield Platform::BVWait::seconds(seconds);
    eventSend(pauseEventName(counter), nullptr, 0);
}

void BVVAnimHandler::onRetire()
{
    Platform::BVEngineTime::current()->stopAllRoutines(token());
    // m_signed also covers steps that clear has dropped from m_current but left registered.
    // Without a handler nothing was ever signed.
    if (m_onEventNext)
        for (auto& [owner, name] : m_signed)
            owner.eventUnsign(name, m_onEventNext);
    m_signed.clear();
    BVVObject::onRetire();
}

} // namespace BV::Game::Casino
