/*
 * Keeps one shared scaling record per client in a runtime slot, where layouts find it.
 */
#include "ui/navigation/BVVLayoutScaling.h"

#include "core/BVRuntime.h"

namespace BV::Views {

std::shared_ptr<BVVLayoutScaling> BVVLayoutScaling::current()
{
    return Common::BVRuntime::current().slotOr<BVVLayoutScaling>([] { return std::make_shared<BVVLayoutScaling>(); });
}

} // namespace BV::Views
