#pragma once
// BVDeviceProfile: the device the host presents: phone or tablet, starting orientation, pixel
// size, density, safe area, display cutouts, automatic-rotation flags and device facts.
// Sizes and rectangles are in pixels of the starting orientation, origin lower-left.

#include "platform/device/BVDeviceFacts.h"
#include "platform/scene/BVGeometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Platform {

enum class BVDeviceKind : int32_t { Phone = 1, Tablet = 2 };

// Physical orientations, and AutoRotation as a request ("follow the device within the flags").
enum class BVScreenOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct BVAutoRotation {
    bool portrait = true;
    bool portraitUpsideDown = false;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool operator==(const BVAutoRotation&) const = default;
};

struct BVDeviceProfile {
    std::string name;
    BVDeviceKind kind = BVDeviceKind::Phone;
    bool mobile = true; // a mobile platform (the desktop classification rules do not apply)
    BVScreenOrientation orientation = BVScreenOrientation::Portrait;
    int32_t widthPx = 1080;
    int32_t heightPx = 2340;
    float dpi = 420.0f; // 0: unknown
    BVRect safeArea{0.0f, 0.0f, 1080.0f, 2340.0f};
    std::vector<BVRect> cutouts;
    BVAutoRotation autoRotation;
    BVDeviceFacts facts;

    // Built-in profiles: "phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape".
    static BVDeviceProfile phonePortrait();
    static BVDeviceProfile phoneLandscape();
    static BVDeviceProfile tabletPortrait();
    static BVDeviceProfile tabletLandscape();
    static std::optional<BVDeviceProfile> byName(std::string_view name);
};

} // namespace BV::Platform
