/*
 * Logs each request as text and parks its callback in a slot until a complete or deliver call
 * fires it. One mutex guards the log and the slots, and callbacks run only after it is released,
 * so they may call back into this object. Completing a start, subscription or permission request
 * uses its callback up, while the token and message handlers stay set for further deliveries.
 */
#include "platform/sdk/BVRecordingPushSdk.h"

namespace BV::Platform {

namespace {

// Takes a pending handler out under the lock, so it runs outside it.
template <class F>
F takeOut(std::mutex& lock, F& slot)
{
    std::lock_guard guard(lock);
    F taken = std::move(slot);
    // A moved-from std::function is in an unspecified state, so the slot is cleared by hand; the
    // next completion then finds nothing pending.
    slot = nullptr;
    return taken;
}

} // namespace

void BVRecordingPushSdk::record(std::string call)
{
    std::lock_guard guard(m_lock);
    m_calls.push_back(std::move(call));
}

std::vector<std::string> BVRecordingPushSdk::calls() const
{
    std::lock_guard guard(m_lock);
    return m_calls;
}

void BVRecordingPushSdk::start(std::function<void(bool, const std::string&)> done)
{
    record("start");
    // Taken only after record() has returned: record() locks the same mutex, which is not
    // recursive.
    std::lock_guard guard(m_lock);
    m_pendingStart = std::move(done);
}

void BVRecordingPushSdk::setOnToken(std::function<void(const std::string&)> handler)
{
    record("setOnToken");
    std::lock_guard guard(m_lock);
    m_onToken = std::move(handler);
}

void BVRecordingPushSdk::setOnMessage(std::function<void(const BVPushMessage&)> handler)
{
    record("setOnMessage");
    std::lock_guard guard(m_lock);
    m_onMessage = std::move(handler);
}

void BVRecordingPushSdk::subscribe(const std::string& topic, TaskDone done)
{
    record("subscribe " + topic);
    std::lock_guard guard(m_lock);
    // There is one slot, so a second subscribe before the first completes replaces its handler,
    // whatever the topic.
    m_pendingSubscribe = std::move(done);
}

void BVRecordingPushSdk::requestPermission(TaskDone done)
{
    record("requestPermission");
    std::lock_guard guard(m_lock);
    m_pendingPermission = std::move(done);
}

bool BVRecordingPushSdk::completeStart(bool available, const std::string& state)
{
    auto done = takeOut(m_lock, m_pendingStart);
    if (!done)
        return false;
    done(available, state);
    return true;
}

bool BVRecordingPushSdk::completeSubscribe(const BVPushTask& task)
{
    auto done = takeOut(m_lock, m_pendingSubscribe);
    if (!done)
        return false;
    done(task);
    return true;
}

bool BVRecordingPushSdk::completePermission(const BVPushTask& task)
{
    auto done = takeOut(m_lock, m_pendingPermission);
    if (!done)
        return false;
    done(task);
    return true;
}

void BVRecordingPushSdk::deliverToken(const std::string& token)
{
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard guard(m_lock);
        // Copied rather than moved, so the handler remains for the next token.
        handler = m_onToken;
    }
    if (handler)
        handler(token);
}

void BVRecordingPushSdk::deliverMessage(const BVPushMessage& message)
{
    std::function<void(const BVPushMessage&)> handler;
    {
        std::lock_guard guard(m_lock);
        handler = m_onMessage;
    }
    if (handler)
        handler(message);
}

} // namespace BV::Platform
