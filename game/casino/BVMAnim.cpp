/*
 * Builds and runs single steps of the animation queue. Each public constructor fills one action
 * field with its value and passes the event name and owner to setEvent, which decides whether the
 * queue has to wait for the step. The queue then asks isOrphan, registers through eventSign, calls
 * play, and takes the registration back through eventUnsign.
 */
#include "game/casino/BVMAnim.h"

namespace BV::Game::Casino {

BVMAnim::BVMAnim(const char* className) : BVMActiveObject(className) {}

void BVMAnim::setEvent(std::optional<std::string> eventName, BVAnimOwner owner)
{
    m_eventName = std::move(eventName);
    m_eventOwner = std::move(owner);
    // Both are needed for a wait: a name without an owner gives a step that the queue passes
    // without waiting. The members are tested because the parameters have been moved from.
    m_isEvent = m_eventName.has_value() && m_eventOwner.isSet();
}

BVMAnim::BVMAnim(BVAnimObjectAction action, Common::BVObjectPtr value, std::optional<std::string> eventName,
                 BVAnimOwner owner)
    : BVMActiveObject("BVMAnim"), m_methodWithParamObject(std::move(action)), m_valueObject(std::move(value))
{
    setEvent(std::move(eventName), std::move(owner));
}

BVMAnim::BVMAnim(BVAnimIntAction action, int32_t value, std::optional<std::string> eventName, BVAnimOwner owner)
    : BVMActiveObject("BVMAnim"), m_methodWithParamInt(std::move(action)), m_valueInt(value)
{
    setEvent(std::move(eventName), std::move(owner));
}

BVMAnim::BVMAnim(BVAnimFloatAction action, float value, std::optional<std::string> eventName, BVAnimOwner owner)
    : BVMActiveObject("BVMAnim"), m_methodWithParamFloat(std::move(action)), m_valueFloat(value)
{
    setEvent(std::move(eventName), std::move(owner));
}

BVMAnim::BVMAnim(BVAnimBoolAction action, bool value, std::optional<std::string> eventName, BVAnimOwner owner)
    : BVMActiveObject("BVMAnim"), m_methodWithParamBool(std::move(action)), m_valueBool(value)
{
    setEvent(std::move(eventName), std::move(owner));
}

// The unused value gives this form the same four arguments as the others, so the queue's append
// template can build any of them with one call.
BVMAnim::BVMAnim(BVAnimVoidAction action, Common::BVObjectPtr, std::optional<std::string> eventName,
                 BVAnimOwner owner)
    : BVMActiveObject("BVMAnim"), m_methodWithoutParam(std::move(action))
{
    setEvent(std::move(eventName), std::move(owner));
}

void BVMAnim::play()
{
    if (m_methodWithParamObject)
        m_methodWithParamObject(m_valueObject);
    else if (m_methodWithParamInt)
        m_methodWithParamInt(m_valueInt);
    else if (m_methodWithParamFloat)
        m_methodWithParamFloat(m_valueFloat);
    else if (m_methodWithParamBool)
        m_methodWithParamBool(m_valueBool);
    else if (m_methodWithoutParam)
        m_methodWithoutParam();
}

// The result tells the queue whether to record the registration for later removal. eventUnsign
// needs the same handler that was given here.
bool BVMAnim::eventSign(const Common::BVAction& handler) const
{
    if (!m_eventOwner.isSet() || !m_eventName)
        return false;
    return m_eventOwner.eventSign(*m_eventName, handler);
}

bool BVMAnim::eventUnsign(const Common::BVAction& handler) const
{
    if (!m_eventOwner.isSet() || !m_eventName)
        return false;
    return m_eventOwner.eventUnsign(*m_eventName, handler);
}

// An owner or target that was never set does not count as gone, so the action fields left empty by
// the constructor do not make a step an orphan.
bool BVMAnim::isOrphan() const
{
    return m_eventOwner.gone() || m_methodWithParamObject.targetGone() || m_methodWithParamInt.targetGone() ||
           m_methodWithParamFloat.targetGone() || m_methodWithParamBool.targetGone() ||
           m_methodWithoutParam.targetGone();
}

} // namespace BV::Game::Casino
