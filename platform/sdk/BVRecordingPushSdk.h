#pragma once
// BVRecordingPushSdk: a push service that records the calls. Nothing completes by itself: a
// test completes the dependency check, the subscription and the permission request, and
// delivers tokens and messages, from any thread it likes (as the real service would).

#include "platform/sdk/BVPushSdk.h"

#include <mutex>
#include <vector>

namespace BV::Platform {

class BVRecordingPushSdk final : public BVPushSdk {
public:
    void start(std::function<void(bool available, const std::string& state)> done) override;
    void setOnToken(std::function<void(const std::string& token)> handler) override;
    void setOnMessage(std::function<void(const BVPushMessage& message)> handler) override;
    void subscribe(const std::string& topic, TaskDone done) override;
    void requestPermission(TaskDone done) override;

    // ---- Test side
    std::vector<std::string> calls() const;
    // Complete a pending operation; false when none is pending.
    bool completeStart(bool available, const std::string& state = "Available");
    bool completeSubscribe(const BVPushTask& task);
    bool completePermission(const BVPushTask& task);
    void deliverToken(const std::string& token);
    void deliverMessage(const BVPushMessage& message);

private:
    void record(std::string call);

    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
    std::function<void(bool, const std::string&)> m_pendingStart;
    TaskDone m_pendingSubscribe;
    TaskDone m_pendingPermission;
    std::function<void(const std::string&)> m_onToken;
    std::function<void(const BVPushMessage&)> m_onMessage;
};

} // namespace BV::Platform
