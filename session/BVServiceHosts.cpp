/*
 * Turns the session's current hosts into a table of words, then uses that copy to map a word to
 * its base address or to tell whether an address points at one of the hosts.
 */
#include "session/BVServiceHosts.h"

#include "platform/net/BVUrl.h"
#include "session/BVSession.h"

namespace BV::Modules {

BVServiceHosts serviceHosts(const BVSession& s)
{
    return {{"cgi", s.getUrlCgi()},   {"img", s.getUrlImg()},       {"ps", s.getUrlPs()},
            {"Auth", s.getUrlAuth()}, {"Nodejs", s.getUrlNodejs()}, {"Single", s.getUrlSingle()}};
}

std::optional<std::string> serviceHostBase(const std::string& word, const BVServiceHosts& hosts)
{
    // The first matching word decides; a host that is still empty gives none rather than a bare
    // scheme.
    for (const auto& [w, host] : hosts)
        if (w == word)
            return host.empty() ? std::nullopt : std::optional<std::string>("https://" + host);
    return std::nullopt;
}

bool isServiceUrl(const std::string& address, const BVServiceHosts& hosts)
{
    auto url = Platform::BVUrl::parse(address);
    if (!url || url->scheme != "https" || !url->userInfo.empty())
        return false;
    const std::string at = url->hostPort();
    // Empty hosts are skipped, so a table not yet filled matches nothing.
    for (const auto& [word, host] : hosts)
        if (!host.empty()) {
            // Compare in the parser's form: a host is named with or without its port.
            auto named = Platform::BVUrl::parse("https://" + host);
            if (named && named->hostPort() == at)
                return true;
        }
    return false;
}

} // namespace BV::Modules
