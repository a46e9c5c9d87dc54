#pragma once
// The profile of a device in a desktop window on a desktop of `desktop` pixels: its shape scaled
// down to fit with a margin (never up), its safe area and cutouts with it, its density following
// the pixels, the client laid out for the window's own pixels. The host's window gives the client
// no screen narrower than its layouts are made for (it draws one scaled down instead); these
// profiles go narrower, so that the layouts stay sound on any screen that narrow.

#include "platform/device/BVDeviceProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace BV::Test {

inline Platform::BVDeviceProfile inADesktopWindow(Platform::BVDeviceProfile p, float desktopWidth = 1600.0f,
                                                  float desktopHeight = 1000.0f)
{
    const float k = std::min({1.0f, 0.9f * desktopWidth / static_cast<float>(p.widthPx),
                              0.9f * desktopHeight / static_cast<float>(p.heightPx)});
    const int32_t w = std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(p.widthPx) * k)));
    const int32_t h = std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(p.heightPx) * k)));
    const float kx = static_cast<float>(w) / static_cast<float>(p.widthPx);
    const float ky = static_cast<float>(h) / static_cast<float>(p.heightPx);
    auto scaled = [&](const Platform::BVRect& r) {
        return Platform::BVRect{r.x * kx, r.y * ky, r.width * kx, r.height * ky};
    };
    p.safeArea = scaled(p.safeArea);
    for (auto& c : p.cutouts)
        c = scaled(c);
    p.dpi *= std::sqrt(kx * ky);
    p.widthPx = w;
    p.heightPx = h;
    return p;
}

// An upright device in a short desktop's window (a laptop's 768 lines less the desktop's bars,
// and less again with a taller bar): under 300 units wide on a phone. As a test's parameter.
struct ShortDesktop {
    const char* device;
    float high;
};
inline constexpr ShortDesktop kShortDesktops[] = {
    {"phone-portrait", 689.0f}, {"phone-portrait", 644.0f}, {"tablet-portrait", 689.0f}, {"tablet-portrait", 644.0f}};

inline Platform::BVDeviceProfile inAShortDesktop(const ShortDesktop& d)
{
    return inADesktopWindow(*Platform::BVDeviceProfile::byName(d.device), 1280.0f, d.high);
}

// "phone_portrait_689".
inline std::string shortDesktopName(const ShortDesktop& d)
{
    std::string n = std::string(d.device) + "_" + std::to_string(static_cast<int>(d.high));
    for (auto& c : n)
        if (c == '-')
            c = '_';
    return n;
}

// A device on its own screen, or in a window on a desktop of these pixels; as a test's parameter.
struct DesktopShape {
    const char* device;
    float desktopWidth = 0.0f, desktopHeight = 0.0f; // none: the device's own screen
};

inline Platform::BVDeviceProfile profileOf(const DesktopShape& s)
{
    const auto p = *Platform::BVDeviceProfile::byName(s.device);
    return s.desktopWidth > 0.0f ? inADesktopWindow(p, s.desktopWidth, s.desktopHeight) : p;
}

// "phone_portrait", "phone_portrait_on_1280x689".
inline std::string desktopShapeName(const DesktopShape& s)
{
    std::string n = s.device;
    if (s.desktopWidth > 0.0f)
        n += "_on_" + std::to_string(static_cast<int>(s.desktopWidth)) + "x" +
             std::to_string(static_cast<int>(s.desktopHeight));
    for (auto& c : n)
        if (c == '-')
            c = '_';
    return n;
}

} // namespace BV::Test
