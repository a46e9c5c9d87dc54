#pragma once
// BVRecordingPushSdk: a push service that records the calls; a test completes the dependency
// check and delivers tokens and messages.

#include "platform/sdk/BVPushSdk.h"

#include <vector>

namespace BV::Platform {

class BVRecordingPushSdk final : public BVPushSdk {
public:
    void start(std::function<void(bool available, const std::string& state)> done) override;
    void setOnToken(std::function<void(const std::string& token)> handler) override;
    void setOnMessage(std::function<void(const std::string& from)> handler) override;

    // ---- Test side
    std::vector<std::string> m_calls;
    // Completes a pending start; false when none is pending.
    bool completeStart(bool available, const std::string& state = "Available");
    void deliverToken(const std::string& token);
    void deliverMessage(const std::string& from);

private:
    std::function<void(bool, const std::string&)> m_pendingStart;
    std::function<void(const std::string&)> m_onToken;
    std::function<void(const std::string&)> m_onMessage;
};

} // namespace BV::Platform
