// The bank's offer list reader over arbitrary answer text: every element is read or skipped
// without crashing, each group keeps one offer per key, the assembled list holds only offers
// of the groups, and every activity address stays an https address on one of the hosts.
#include "bank/BVBankList.h"
#include "platform/net/BVUrl.h"

#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

using namespace BV::Common;
using namespace BV::Modules::Bank;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkAddress(const std::string& url)
{
    auto parsed = BV::Platform::BVUrl::parse(url);
    check(parsed && parsed->scheme == "https" && parsed->userInfo.empty());
    const std::string at = parsed->hostPort();
    check(at == "cgi.example.net:443" || at == "img.example.net:8443");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    runtime.log().enabled = false;

    const std::string text(reinterpret_cast<const char*>(bytes), size);
    auto root = BVData::bvDataFromString(text);
    if (!root)
        return 0;
    BVBankListContext context;
    context.balance = size % 2 ? 1000 : 0;
    context.videoLoaded = size % 3 == 0;
    context.launchCount = static_cast<int32_t>(size % 16);
    context.hosts = {{"cgi", "cgi.example.net"}, {"img", "img.example.net:8443"}, {"ps", ""}};
    auto groups = BVBankList::read(*root, context);
    check(groups.groups.size() == BVBankList::groupNames().size());
    std::set<const BVMBuy*> held;
    for (const auto& [name, group] : groups.groups) {
        std::set<std::string> keys;
        for (const auto& [key, offer] : group) {
            check(offer && keys.insert(key).second);
            held.insert(offer.get());
            for (const auto& [k, url] : offer->m_icons)
                checkAddress(url);
            for (const auto& [k, url] : offer->m_api)
                checkAddress(url);
        }
    }
    auto list = BVBankList::assemble(groups);
    check(list.size() <= groups.count());
    for (const auto& offer : list)
        check(held.count(offer.get()) == 1);
    return 0;
}
