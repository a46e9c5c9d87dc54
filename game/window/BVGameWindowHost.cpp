/*
 * Keeps one host per runtime in a slot and makes one with unset hooks on first use, so current()
 * does not return null.
 */
#include "game/window/BVGameWindowHost.h"

#include "core/BVRuntime.h"

namespace BV::Game {

namespace {
struct HostSlot {
    std::shared_ptr<BVGameWindowHost> host;
};
std::shared_ptr<HostSlot> slot()
{
    return Common::BVRuntime::current().slotOr<HostSlot>([] { return std::make_shared<HostSlot>(); });
}
} // namespace

std::shared_ptr<BVGameWindowHost> BVGameWindowHost::current()
{
    auto s = slot();
    if (!s->host)
        s->host = std::make_shared<BVGameWindowHost>();
    return s->host;
}

void BVGameWindowHost::install(std::shared_ptr<BVGameWindowHost> host)
{
    // Installing null empties the slot; the next current() makes a fresh host.
    slot()->host = std::move(host);
}

} // namespace BV::Game
