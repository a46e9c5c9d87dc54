/*
 * Keeps the bank's host in a slot of the current runtime and answers the default facts by going
 * from the bank host to its session and on to the session's host. If either link is missing, the
 * texts are empty and events are dropped.
 */
#include "bank/BVBankHost.h"

#include "session/BVSession.h"

#include "core/BVRuntime.h"

namespace BV::Modules::Bank {

namespace {
struct BVBankHostSlot {
    std::shared_ptr<BVBankHost> host;
};

std::shared_ptr<BVSessionHost> sessionHost(const BVBankHost& host)
{
    auto s = host.session();
    return s ? s->host() : nullptr;
}
} // namespace

std::shared_ptr<BVBankHost> BVBankHost::current()
{
    // The first call in a runtime makes the default host, and later calls return that same one
    // until setCurrent replaces it.
    auto s = Common::BVRuntime::current().slotOr<BVBankHostSlot>([] {
        auto made = std::make_shared<BVBankHostSlot>();
        made->host = std::make_shared<BVBankHost>();
        return made;
    });
    return s->host;
}

void BVBankHost::setCurrent(std::shared_ptr<BVBankHost> host)
{
    // A new slot object is installed, so a caller still holding the earlier host keeps it alive
    // until done.
    auto s = std::make_shared<BVBankHostSlot>();
    // None brings back the default host, so that callers never meet an empty slot.
    s->host = host ? std::move(host) : std::make_shared<BVBankHost>();
    Common::BVRuntime::current().slotSet<BVBankHostSlot>(std::move(s));
}

std::string BVBankHost::projectId() const
{
    auto h = sessionHost(*this);
    return h ? h->projectId() : std::string();
}

std::string BVBankHost::deviceCode() const
{
    auto h = sessionHost(*this);
    return h ? h->deviceCode() : std::string();
}

std::string BVBankHost::deviceSummary() const
{
    auto h = sessionHost(*this);
    return h ? h->deviceSummary() : std::string();
}

std::string BVBankHost::version() const
{
    auto h = sessionHost(*this);
    return h ? h->version() : std::string();
}

std::string BVBankHost::language() const
{
    auto h = sessionHost(*this);
    return h ? h->interfaceLanguage() : std::string();
}

void BVBankHost::trackEvent(const std::string& category, const std::string& action, const std::string& info,
                            int64_t error)
{
    if (auto h = sessionHost(*this))
        h->trackEvent(category, action, info, error);
}

} // namespace BV::Modules::Bank
