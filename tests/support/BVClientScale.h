#pragma once
// The scale the client runs a device at, as its root picks it from the screen's pixels (UI units
// are pixels divided by it): a view test's scene then has the size a person meets on that device.

#include "app/BVVRoot.h"
#include "platform/device/BVDeviceProfile.h"
#include "platform/scene/BVScene.h"

namespace BV::Test {

inline float clientScale(const Platform::BVDeviceProfile& p)
{
    return Modules::BVVRoot::classify(p.widthPx, p.heightPx, p.dpi, p.mobile, false).scale;
}

// The scene of `p` at the client's scale.
inline void fitScene(Platform::BVScene& scene, const Platform::BVDeviceProfile& p)
{
    const float k = clientScale(p);
    scene.setSize(static_cast<float>(p.widthPx) / k, static_cast<float>(p.heightPx) / k);
}

} // namespace BV::Test
