/*
 * Keeps the device facts by value in a runtime slot: setCurrent() stores a copy and current()
 * returns one.
 */
#include "ui/templates/BVVDevice.h"

#include "core/BVRuntime.h"

#include <memory>

namespace BV::Views {

BVVDevice BVVDevice::current()
{
    auto d = Common::BVRuntime::current().slot<BVVDevice>();
    return d ? *d : BVVDevice{};
}

void BVVDevice::setCurrent(const BVVDevice& device)
{
    Common::BVRuntime::current().slotSet<BVVDevice>(std::make_shared<BVVDevice>(device));
}

} // namespace BV::Views
