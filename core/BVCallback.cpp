/*
 * Binds a handler to an optional sender, receiver and data, and decides at call time whether the
 * handler may still run. The factories fill one of two handler kinds; invoke and executeEvent lock
 * the weak receiver first, which keeps it alive while the handler runs. The execute family refuses
 * when no receiver was named, while call goes ahead without one.
 */
#include "core/BVCallback.h"

#include "core/BVEvent.h"

namespace BV::Common {


BVCallbackPtr BVCallback::bvCallback(const BVMethod& method, const BVObjectPtr& data)
{
    auto cb = std::make_shared<BVCallback>(Tag{});
    cb->m_method = method;
    cb->m_data = data;
    return cb;
}

BVCallbackPtr BVCallback::bvCallback(const BVAction& action, const BVObjectPtr& data)
{
    auto cb = std::make_shared<BVCallback>(Tag{});
    cb->m_action = action;
    cb->m_data = data;
    return cb;
}

BVCallbackPtr BVCallback::bvCallback(const BVObjectPtr& receiver, const BVMethod& method, const BVObjectPtr& data)
{
    return bvCallback(nullptr, receiver, method, data);
}

BVCallbackPtr BVCallback::bvCallback(const BVObjectPtr& receiver, const BVAction& action, const BVObjectPtr& data)
{
    return bvCallback(nullptr, receiver, action, data);
}

BVCallbackPtr BVCallback::bvCallback(const BVObjectPtr& sender, const BVObjectPtr& receiver, const BVMethod& method,
                                     const BVObjectPtr& data)
{
    auto cb = bvCallback(method, data);
    cb->m_sender = sender;
    cb->m_receiver = receiver;
    // An expired receiver locks to null just like one that was not given, so this flag keeps the
    // two cases apart.
    cb->m_hasReceiver = receiver != nullptr;
    return cb;
}

BVCallbackPtr BVCallback::bvCallback(const BVObjectPtr& sender, const BVObjectPtr& receiver, const BVAction& action,
                                     const BVObjectPtr& data)
{
    auto cb = bvCallback(action, data);
    cb->m_sender = sender;
    cb->m_receiver = receiver;
    cb->m_hasReceiver = receiver != nullptr;
    return cb;
}

// A callback without a receiver matches nothing, not even an empty pointer.
bool BVCallback::sameReceiver(const std::weak_ptr<BVObject>& other) const
{
    return m_hasReceiver && sameObject(m_receiver, other);
}

// With no receiver named this succeeds and leaves the pointer null, so the handler is then called
// with a null receiver.
bool BVCallback::receiverAlive(BVObjectPtr& receiver) const
{
    if (!m_hasReceiver)
        return true;
    receiver = m_receiver.lock();
    // A receiver that is gone or destroyed is never called.
    return receiver && !receiver->isDestroy();
}

bool BVCallback::invoke(const BVObjectPtr& data)
{
    BVObjectPtr receiver;
    if (!receiverAlive(receiver))
        return false;
    if (m_method) {
        m_method(receiver.get(), data);
        return true;
    }
    // The cast yields null when the data is not an event, so an action handler can be called with
    // a null event.
    if (m_action) {
        m_action(receiver.get(), std::dynamic_pointer_cast<BVEvent>(data));
        return true;
    }
    return false;
}

bool BVCallback::call()
{
    return invoke(m_data);
}

bool BVCallback::execute()
{
    if (!m_hasReceiver)
        return false;
    return invoke(m_data);
}

bool BVCallback::execute(const BVObjectPtr& data)
{
    if (!m_hasReceiver)
        return false;
    return invoke(data);
}

// The name plays no part. With store set, the data replaces the kept data even if the receiver
// then proves to be gone.
bool BVCallback::execute(const std::string&, const BVObjectPtr& data, bool store)
{
    if (!m_hasReceiver || (!m_method && !m_action))
        return false;
    if (store)
        m_data = data;
    return invoke(data);
}

bool BVCallback::executeEvent(const BVEventPtr& event)
{
    if (!m_hasReceiver || (!m_method && !m_action))
        return false;
    BVObjectPtr receiver;
    if (!receiverAlive(receiver))
        return false;
    if (m_method)
        m_method(receiver.get(), event);
    else
        m_action(receiver.get(), event);
    return true;
}

void BVCallback::deliver(const BVObjectPtr& event)
{
    if (m_hasReceiver) {
        execute(event);
        return;
    }
    // call passes m_data to the handler, so the event takes its place for this one call and the
    // kept data returns afterwards.
    auto kept = m_data;
    m_data = event;
    call();
    m_data = kept;
}

} // namespace BV::Common
