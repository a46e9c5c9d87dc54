#pragma once
// BVRecordingAnalyticsSdk: keeps every analytics event it is given, in order.

#include "platform/sdk/BVAnalyticsSdk.h"

#include <vector>

namespace BV::Platform {

class BVRecordingAnalyticsSdk final : public BVAnalyticsSdk {
public:
    struct Event {
        std::string name;
        std::string parameter;
        int64_t value = 0;
        bool operator==(const Event&) const = default;
    };

    void logEvent(const std::string& name, const std::string& parameter, int64_t value) override
    {
        m_events.push_back({name, parameter, value});
    }

    std::vector<Event> m_events;
};

} // namespace BV::Platform
