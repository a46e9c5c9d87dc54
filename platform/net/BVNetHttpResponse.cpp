/*
 * Looks up response headers by name with a linear scan over the list in arrival order.
 */
#include "platform/net/BVNetHttpResponse.h"

#include <strings.h>

namespace BV::Platform {

std::optional<std::string> BVNetHttpResponse::header(const std::string& name) const
{
    // The lengths must agree first, so "Content" does not match "Content-Type". A header present
    // with an empty value still counts as found.
    for (const auto& [n, v] : headers)
        if (n.size() == name.size() && strncasecmp(n.c_str(), name.c_str(), n.size()) == 0)
            return v;
    return std::nullopt;
}

std::vector<std::string> BVNetHttpResponse::headerAll(const std::string& name) const
{
    std::vector<std::string> out;
    for (const auto& [n, v] : headers)
        if (n.size() == name.size() && strncasecmp(n.c_str(), name.c_str(), n.size()) == 0)
            out.push_back(v);
    return out;
}

} // namespace BV::Platform
