#pragma once
// The scale the client runs a device at, as its root picks it from the screen's pixels (UI units
// are pixels divided by it): a view test's scene then has the size a person meets on that device.

#include "app/BVVRoot.h"
#include "platform/device/BVDeviceProfile.h"

namespace BV::Test {

inline float clientScale(const Platform::BVDeviceProfile& p)
{
    return Modules::BVVRoot::classify(p.widthPx, p.heightPx, p.dpi, p.mobile, false).scale;
}

} // namespace BV::Test
