/*
 * Checks an address and passes it to the opener kept in the current runtime's slot. open() refuses
 * and logs what allowed() rejects, so launch() gets only addresses that passed. Its result is also
 * false when the opener's own launch fails.
 */
#include "platform/device/BVUrlOpener.h"

#include "platform/net/BVUrl.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <algorithm>
#include <cctype>

namespace BV::Platform {

namespace {
struct BVUrlOpenerSlot {
    std::shared_ptr<BVUrlOpener> opener;
};

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool hasControl(const std::string& text)
{
    // Spaces count too. The cast keeps bytes of 0x80 and above from comparing as negative numbers,
    // which would refuse them as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' '; });
}
} // namespace

bool BVUrlOpener::allowed(const std::string& url)
{
    if (url.empty() || hasControl(url))
        return false;
    // The prefix is 7 characters long, so a bare "market:" with nothing after it is refused.
    if (startsWithNoCase(url, "market:"))
        return url.size() > 7;
    if (!startsWithNoCase(url, "https://"))
        return false;
    auto parsed = BVUrl::parse(url);
    // User information before the host is refused as well.
    return parsed && parsed->scheme == "https" && !parsed->host.empty() && parsed->userInfo.empty();
}

bool BVUrlOpener::open(const std::string& url)
{
    if (!allowed(url)) {
        Common::BVCommon::log(std::string("BVUrlOpener"), "refused " + BVUrl::forLog(url));
        return false;
    }
    auto opener = current();
    return opener && opener->launch(url);
}

std::shared_ptr<BVUrlOpener> BVUrlOpener::current()
{
    auto& runtime = Common::BVRuntime::current();
    auto s = runtime.slotOr<BVUrlOpenerSlot>([] {
        auto made = std::make_shared<BVUrlOpenerSlot>();
        made->opener = std::make_shared<BVRecordingUrlOpener>();
        return made;
    });
    return s->opener;
}

void BVUrlOpener::install(std::shared_ptr<BVUrlOpener> opener)
{
    auto s = std::make_shared<BVUrlOpenerSlot>();
    // Passing null puts a fresh recording opener in place, so the slot does not hold an empty
    // pointer.
    s->opener = opener ? std::move(opener) : std::make_shared<BVRecordingUrlOpener>();
    Common::BVRuntime::current().slotSet<BVUrlOpenerSlot>(std::move(s));
}

bool BVRecordingUrlOpener::launch(const std::string& url)
{
    m_opened.push_back(url);
    // m_opened keeps the whole address; only the log line is shortened. A market link without '?'
    // is logged whole, as find then returns npos.
    const std::string shown = startsWithNoCase(url, "market:") ? url.substr(0, url.find('?')) : BVUrl::forLog(url);
    Common::BVCommon::log(std::string("BVUrlOpener"), "open " + shown);
    return true;
}

} // namespace BV::Platform
