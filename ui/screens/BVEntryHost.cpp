#include "ui/screens/BVEntryHost.h"

#include "core/BVRuntime.h"

namespace BV::Views {

namespace {
// The runtime's slots are keyed by type: the host sits in a holder of its own.
struct BVEntryHostSlot {
    std::shared_ptr<BVEntryHost> host;
};
} // namespace

std::shared_ptr<BVEntryHost> BVEntryHost::current()
{
    auto s = Common::BVRuntime::current().slot<BVEntryHostSlot>();
    return s ? s->host : nullptr;
}

void BVEntryHost::setCurrent(std::shared_ptr<BVEntryHost> host)
{
    auto s = std::make_shared<BVEntryHostSlot>();
    s->host = std::move(host);
    Common::BVRuntime::current().slotSet<BVEntryHostSlot>(std::move(s));
}

} // namespace BV::Views
