/*
 * Runs queued table steps frame by frame. The add calls append to the main queue, update takes
 * steps from it through next until a pause or an awaited event stops it, and onEventNext resumes
 * it when that event arrives. Steps given to addToEnd stay in a second list, which update does not
 * look at until addFromEnd moves them over.
 */
#include "games/poker/BVVAnimHandler.h"

#include "core/BVEvent.h"

#include <cmath>
#include <limits>

namespace BV::Game::Poker {

using BV::Common::BVObjectPtr;

// The value is kept weakly: queueing a step does not keep its object alive.
BVMAnim::BVMAnim(ActionObject action, BVObjectPtr value, std::optional<std::string> eventName,
                 const BVObjectPtr& eventOwner)
    : BVMActiveObject("BVMAnim"), m_methodWithParamObject(std::move(action)), m_valueObject(value)
{
    setEvent(std::move(eventName), eventOwner);
}

BVMAnim::BVMAnim(ActionInt action, int32_t value, std::optional<std::string> eventName, const BVObjectPtr& eventOwner)
    : BVMActiveObject("BVMAnim"), m_methodWithParamInt(std::move(action)), m_valueInt(value)
{
    setEvent(std::move(eventName), eventOwner);
}

BVMAnim::BVMAnim(ActionFloat action, float value, std::optional<std::string> eventName, const BVObjectPtr& eventOwner)
    : BVMActiveObject("BVMAnim"), m_methodWithParamFloat(std::move(action)), m_valueFloat(value)
{
    setEvent(std::move(eventName), eventOwner);
}

BVMAnim::BVMAnim(ActionBool action, bool value, std::optional<std::string> eventName, const BVObjectPtr& eventOwner)
    : BVMActiveObject("BVMAnim"), m_methodWithParamBool(std::move(action)), m_valueBool(value)
{
    setEvent(std::move(eventName), eventOwner);
}

BVMAnim::BVMAnim(Action action, const BVObjectPtr&, std::optional<std::string> eventName,
                 const BVObjectPtr& eventOwner)
    : BVMActiveObject("BVMAnim"), m_methodWithoutParam(std::move(action))
{
    setEvent(std::move(eventName), eventOwner);
}

// Both a name and an owner are needed for the step to hold the queue; a name alone leaves it a
// plain step. This is decided once, so an owner that goes away later does not change it.
void BVMAnim::setEvent(std::optional<std::string> name, const BVObjectPtr& owner)
{
    m_eventName = std::move(name);
    m_eventOwner = owner;
    m_isEvent = m_eventName && owner;
}

void BVMAnim::play() const
{
    // The lock gives null if the object died while the step was queued, and the action is still
    // called, so it must accept null.
    if (m_methodWithParamObject)
        m_methodWithParamObject(m_valueObject.lock());
    else if (m_methodWithParamInt)
        m_methodWithParamInt(m_valueInt);
    else if (m_methodWithParamFloat)
        m_methodWithParamFloat(m_valueFloat);
    else if (m_methodWithParamBool)
        m_methodWithParamBool(m_valueBool);
    else if (m_methodWithoutParam)
        m_methodWithoutParam();
}

// An empty std::function tests false. Refusing it here keeps steps that would do nothing out of
// the queue.
template <class F>
bool BVVAnimHandler::check(const F& action)
{
    if (action)
        return true;
    logWrn("Anim add error. Reason: method == null");
    return false;
}

void BVVAnimHandler::add(BVMAnim::ActionObject action, const BVObjectPtr& value, std::optional<std::string> eventName,
                         const BVObjectPtr& eventOwner)
{
    if (check(action))
        m_listAnim.push_back(std::make_shared<BVMAnim>(std::move(action), value, std::move(eventName), eventOwner));
}

void BVVAnimHandler::add(BVMAnim::ActionInt action, int32_t value, std::optional<std::string> eventName,
                         const BVObjectPtr& eventOwner)
{
    if (check(action))
        m_listAnim.push_back(std::make_shared<BVMAnim>(std::move(action), value, std::move(eventName), eventOwner));
}

void BVVAnimHandler::add(BVMAnim::ActionFloat action, float value, std::optional<std::string> eventName,
                         const BVObjectPtr& eventOwner)
{
    if (check(action))
        m_listAnim.push_back(std::make_shared<BVMAnim>(std::move(action), value, std::move(eventName), eventOwner));
}

void BVVAnimHandler::add(BVMAnim::ActionBool action, bool value, std::optional<std::string> eventName,
                         const BVObjectPtr& eventOwner)
{
    if (check(action))
        m_listAnim.push_back(std::make_shared<BVMAnim>(std::move(action), value, std::move(eventName), eventOwner));
}

void BVVAnimHandler::add(BVMAnim::Action action, const BVObjectPtr& value, std::optional<std::string> eventName,
                         const BVObjectPtr& eventOwner)
{
    if (check(action))
        m_listAnim.push_back(std::make_shared<BVMAnim>(std::move(action), value, std::move(eventName), eventOwner));
}

// Even a delay of 0 splits the steps around it into different frames, because update stops when it
// takes the pause and looks at it again only in the next call.
void BVVAnimHandler::pause(int32_t delay)
{
    m_listAnim.push_back(std::make_shared<BVMAnimPause>(delay));
}

void BVVAnimHandler::addToEnd(BVMAnim::Action action, const BVObjectPtr& value, std::optional<std::string> eventName,
                              const BVObjectPtr& eventOwner)
{
    if (check(action))
        m_listAnimEnd.push_back(std::make_shared<BVMAnim>(std::move(action), value, std::move(eventName), eventOwner));
}

// Keeps the order of the end list and places it behind whatever is already queued.
void BVVAnimHandler::addFromEnd()
{
    for (auto& step : m_listAnimEnd)
        m_listAnim.push_back(std::move(step));
    m_listAnimEnd.clear();
}

// The unsubscribing must come before m_current is reset, since the event name is read from it.
void BVVAnimHandler::clear()
{
    // A step waiting for its end event would otherwise resume the queue later.
    if (m_isWaitEvent && m_current && m_current->eventName())
        eventUnsign(*m_current->eventName(), &BVVAnimHandler::onEventNext);
    m_listAnim.clear();
    m_animPause.reset();
    m_current.reset();
    m_isWaitEvent = false;
}

BVMAnimPtr BVVAnimHandler::next()
{
    m_isWaitEvent = false;
    if (m_listAnim.empty()) {
        logMsg("next null");
        return nullptr;
    }
    m_current = m_listAnim.front();
    m_listAnim.pop_front();
    // The local copy keeps the step alive while it plays: its action may call clear or start the
    // next step, and both replace m_current.
    auto current = m_current;
    if (current->isEvent() && current->eventName()) {
        // Subscribes before playing, so an event raised from inside the action itself is not
        // missed.
        eventSign(*current->eventName(), &BVVAnimHandler::onEventNext);
        m_isWaitEvent = true;
    }
    current->play();
    return current;
}

// Unsubscribes before moving on: if the following step waits for the same event name,
// unsubscribing afterwards would remove its new subscription.
void BVVAnimHandler::onEventNext(const BV::Common::BVEventPtr&)
{
    if (!m_current)
        return;
    if (m_current->eventName()) {
        logMsg("eventUnsign eventName=" + *m_current->eventName());
        eventUnsign(*m_current->eventName(), &BVVAnimHandler::onEventNext);
    }
    next();
}

void BVVAnimHandler::update(double frameSeconds)
{
    if (m_isWaitEvent)
        return;
    if (m_animPause) {
        // Fractions of a millisecond are dropped in each frame: 0.0167 s counts as 16, so a pause
        // of 100 goes 84, 68, 52, 36, 20, 4, -12 and ends in the seventh frame.
        const double ms = std::trunc(frameSeconds * 1000.0);
        // A negative, infinite or NaN frame time counts as 0, and the cap of 1e9 keeps the cast in
        // range.
        const int64_t step = std::isfinite(ms) && ms > 0 ? static_cast<int64_t>(std::min(ms, 1e9)) : 0;
        // Subtracted in 64 bits because a very negative delay minus a long frame could overflow
        // int32_t; the clamp below brings it back into range.
        const int64_t left = static_cast<int64_t>(m_animPause->m_pause) - step;
        m_animPause->m_pause = static_cast<int32_t>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
        if (m_animPause->m_pause > 0)
            return;
        // Time beyond the end of the pause is not carried over, but the steps after it run in this
        // same frame.
        m_animPause.reset();
    }
    // The list is tested again after each step, so steps appended by a playing action can still
    // run in this frame, and a clear from inside one ends the loop.
    while (!m_listAnim.empty()) {
        auto step = next();
        if (m_isWaitEvent)
            return;
        if (step && step->isPause()) {
            // The static cast holds because only BVMAnimPause answers true to isPause. Counting
            // starts with the next frame.
            m_animPause = std::static_pointer_cast<BVMAnimPause>(step);
            return;
        }
    }
}

} // namespace BV::Game::Poker
