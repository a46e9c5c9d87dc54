#include "platform/device/BVDevicePlatform.h"

#include "platform/device/BVPlatform.h"

namespace BV::Platform {

BVDevicePlatform devicePlatformOf(const BVDeviceProfile& profile)
{
    if (!profile.mobile)
        return BVDevicePlatform::Desktop;
    const auto& f = profile.facts;
    for (const std::string* word : {&f.platform, &f.osFamily})
        if (word->rfind("iOS", 0) == 0 || word->rfind("iPhone", 0) == 0 || word->rfind("iPad", 0) == 0)
            return BVDevicePlatform::IOS;
    if (f.platform == "Android" || f.osFamily == "Android")
        return BVDevicePlatform::Android;
    return BVDevicePlatform::Desktop;
}

BVDevicePlatform devicePlatform()
{
    auto p = BVPlatform::current();
    return p ? devicePlatformOf(p->profile()) : BVDevicePlatform::Android;
}

} // namespace BV::Platform
