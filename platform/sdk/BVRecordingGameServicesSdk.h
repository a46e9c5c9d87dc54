#pragma once
// BVRecordingGameServicesSdk: records the calls. By default it is the absent service of this
// build: not available, and every sign-in fails at once. A test may hold the answer back
// (m_answerAtOnce = false) and give it with completeAuthenticate().

#include "platform/sdk/BVGameServicesSdk.h"

#include <vector>

namespace BV::Platform {

class BVRecordingGameServicesSdk final : public BVGameServicesSdk {
public:
    bool isAvailable() override;
    void authenticate(std::function<void(bool ok)> done) override;
    std::string playerId() override;

    // ---- Test side
    bool m_available = false;
    bool m_answerAtOnce = true;
    bool m_result = false;
    std::string m_playerId;
    std::vector<std::string> m_calls;
    bool completeAuthenticate(bool ok);

private:
    std::function<void(bool)> m_pending;
};

} // namespace BV::Platform
