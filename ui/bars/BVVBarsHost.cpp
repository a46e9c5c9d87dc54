/*
 * Hands out the runtime's one bars host, supplying an empty one as the fallback.
 */
#include "ui/bars/BVVBarsHost.h"

#include "core/BVRuntime.h"

namespace BV::Views {

std::shared_ptr<BVVBarsHost> BVVBarsHost::current()
{
    return Common::BVRuntime::current().slotOr<BVVBarsHost>([] { return std::make_shared<BVVBarsHost>(); });
}

} // namespace BV::Views
