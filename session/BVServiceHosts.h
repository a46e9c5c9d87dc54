#pragma once
// The service's own hosts by the words its answers name them with ("cgi", "img", "ps", "Auth",
// "Nodejs", "Single"). Anything that carries the session key is sent only to one of these.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Modules {

class BVSession;

using BVServiceHosts = std::vector<std::pair<std::string, std::string>>; // word, "host" or "host:port"

BVServiceHosts serviceHosts(const BVSession& session);
// "https://" and the host a word names; none for another word or a host not known yet.
std::optional<std::string> serviceHostBase(const std::string& word, const BVServiceHosts& hosts);
// An https address without user info on one of the hosts (port included).
bool isServiceUrl(const std::string& address, const BVServiceHosts& hosts);

} // namespace BV::Modules
