/*
 * Supplies the IBVGameHost defaults that read the model cache, and keeps one host per client in a
 * slot of the client's runtime. current and install work on the same slot, so an installed host is
 * what later callers get.
 */
#include "game/framework/IBVGameHost.h"

#include "core/BVRuntime.h"
#include "model/users/BVModelCache.h"
#include "model/users/IBVModelHost.h"

namespace BV::Game {

namespace {
struct HostSlot {
    std::shared_ptr<IBVGameHost> host;
};
} // namespace

int32_t IBVGameHost::userId() const
{
    return Models::BVModelCache::ownUserId();
}

std::string IBVGameHost::appVersion() const
{
    auto host = Models::BVModelCache::current()->host();
    return host ? host->appVersion() : std::string();
}

std::shared_ptr<IBVGameHost> IBVGameHost::current()
{
    auto slot = Common::BVRuntime::current().slotOr<HostSlot>([] { return std::make_shared<HostSlot>(); });
    // Covers a new slot and install(nullptr) alike: the default host is made on demand and then
    // kept.
    if (!slot->host)
        slot->host = std::make_shared<IBVGameHost>();
    return slot->host;
}

void IBVGameHost::install(std::shared_ptr<IBVGameHost> host)
{
    auto slot = Common::BVRuntime::current().slotOr<HostSlot>([] { return std::make_shared<HostSlot>(); });
    slot->host = std::move(host);
}

} // namespace BV::Game
