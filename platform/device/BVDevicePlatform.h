#pragma once
// The device platform a client presents: Android, iOS or a desktop computer. Read from the
// device profile (a profile that is not mobile is a desktop; a mobile one names its system).

#include "platform/device/BVDeviceProfile.h"

#include <cstdint>

namespace BV::Platform {

enum class BVDevicePlatform : int32_t { Android = 0, IOS, Desktop };

BVDevicePlatform devicePlatformOf(const BVDeviceProfile& profile);
// The current client's (Android without a platform installed).
BVDevicePlatform devicePlatform();

} // namespace BV::Platform
