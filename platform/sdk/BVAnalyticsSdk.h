#pragma once
// BVAnalyticsSdk: the analytics service: named events with one parameter each.

#include <cstdint>
#include <string>

namespace BV::Platform {

class BVAnalyticsSdk {
public:
    virtual ~BVAnalyticsSdk() = default;
    virtual void logEvent(const std::string& name, const std::string& parameter, int64_t value) = 0;
};

} // namespace BV::Platform
