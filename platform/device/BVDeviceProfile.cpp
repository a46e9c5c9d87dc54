/*
 * Builds four fixed Android device descriptions and finds one by name. Each landscape variant
 * starts as a copy of its portrait one and replaces what turning changes: name, orientation, pixel
 * size and rectangles. Density, kind and facts carry over. BVScreen takes its starting state from
 * such a profile, so size and rectangles must all belong to the orientation set beside them.
 */
#include "platform/device/BVDeviceProfile.h"

namespace BV::Platform {

BVDeviceProfile BVDeviceProfile::phonePortrait()
{
    BVDeviceProfile p;
    p.name = "phone-portrait";
    p.kind = BVDeviceKind::Phone;
    p.orientation = BVScreenOrientation::Portrait;
    p.widthPx = 1080;
    p.heightPx = 2340;
    p.dpi = 420.0f;
    // A punch-hole camera at the top: the safe area leaves out the status bar band.
    p.safeArea = BVRect{0.0f, 0.0f, 1080.0f, 2214.0f};
    // The hole reaches from y 2226 to the top edge at 2340, wholly above the safe area, which ends
    // at 2214.
    p.cutouts = {BVRect{480.0f, 2226.0f, 120.0f, 114.0f}};
    p.facts.model = "Generic Android Phone";
    return p;
}

BVDeviceProfile BVDeviceProfile::phoneLandscape()
{
    BVDeviceProfile p = phonePortrait();
    p.name = "phone-landscape";
    p.orientation = BVScreenOrientation::LandscapeLeft;
    p.widthPx = 2340;
    p.heightPx = 1080;
    // The portrait top (with the camera) is on the left in landscape-left.
    p.safeArea = BVRect{126.0f, 0.0f, 2214.0f, 1080.0f};
    // The portrait hole turned: x = 2340 - 2226 - 114 = 0, y = 480, width and height swapped.
    p.cutouts = {BVRect{0.0f, 480.0f, 114.0f, 120.0f}};
    return p;
}

BVDeviceProfile BVDeviceProfile::tabletPortrait()
{
    BVDeviceProfile p;
    p.name = "tablet-portrait";
    p.kind = BVDeviceKind::Tablet;
    p.orientation = BVScreenOrientation::Portrait;
    p.widthPx = 1600;
    p.heightPx = 2560;
    p.dpi = 276.0f; // about 10.9 inches diagonal
    // Must be set even though it covers the whole screen: the default rectangle is 1080 x 2340.
    p.safeArea = BVRect{0.0f, 0.0f, 1600.0f, 2560.0f};
    p.facts.model = "Generic Android Tablet";
    p.facts.deviceName = "android-tablet";
    return p;
}

BVDeviceProfile BVDeviceProfile::tabletLandscape()
{
    BVDeviceProfile p = tabletPortrait();
    p.name = "tablet-landscape";
    p.orientation = BVScreenOrientation::LandscapeLeft;
    p.widthPx = 2560;
    p.heightPx = 1600;
    p.safeArea = BVRect{0.0f, 0.0f, 2560.0f, 1600.0f};
    return p;
}

std::optional<BVDeviceProfile> BVDeviceProfile::byName(std::string_view name)
{
    if (name == "phone-portrait")
        return phonePortrait();
    if (name == "phone-landscape")
        return phoneLandscape();
    if (name == "tablet-portrait")
        return tabletPortrait();
    if (name == "tablet-landscape")
        return tabletLandscape();
    return std::nullopt;
}

} // namespace BV::Platform
