#pragma once
// BVRecordingWebHost: the absent page of this build, keeping the calls it receives.

#include "platform/sdk/BVWebHost.h"

#include <utility>
#include <vector>

namespace BV::Platform {

class BVRecordingWebHost final : public BVWebHost {
public:
    bool isWeb() override { return false; }
    std::optional<std::string> call(const std::string& function, const std::string& argument) override
    {
        m_calls.emplace_back(function, argument);
        return std::nullopt;
    }

    std::vector<std::pair<std::string, std::string>> m_calls;
};

} // namespace BV::Platform
