#pragma once
// One answer of the platform HTTP client: status, headers in arrival order (duplicates
// kept) and body bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Platform {

struct BVNetHttpResponse {
    int32_t status = 0;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    bool isSuccess() const { return (status >= 200 && status <= 299) || status == 304; }
    // First value of a header, names compared without case.
    std::optional<std::string> header(const std::string& name) const;
    // Every value of a header, in arrival order.
    std::vector<std::string> headerAll(const std::string& name) const;
};

} // namespace BV::Platform
