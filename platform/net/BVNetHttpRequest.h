#pragma once
// One request of the platform HTTP client. Limits below 1 take the service's settings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace BV::Platform {

struct BVNetHttpRequest {
    std::string method = "GET"; // GET or POST
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int64_t connectTimeoutMs = 0;
    int64_t timeoutMs = 0; // the whole exchange
    size_t maxBodyBytes = 0;
};

} // namespace BV::Platform
