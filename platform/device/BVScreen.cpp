/*
 * Keeps one portrait description of the screen and turns it into the current orientation whenever
 * it is read. The constructor brings the profile's rectangles into the portrait frame with
 * toPortrait; safeArea() and cutouts() bring them out with fromPortrait. Turning the device thus
 * changes only m_current, and no rounding builds up over repeated turns. The client's request and
 * the rotation flags decide whether a turn by the host is accepted.
 */
#include "platform/device/BVScreen.h"

#include <cmath>

namespace BV::Platform {

namespace {

bool isLandscape(BVScreenOrientation o)
{
    return o == BVScreenOrientation::LandscapeLeft || o == BVScreenOrientation::LandscapeRight;
}

bool isPhysical(BVScreenOrientation o)
{
    return o == BVScreenOrientation::Portrait || o == BVScreenOrientation::PortraitUpsideDown || isLandscape(o);
}

// A rectangle of the portrait frame (W x H) seen in orientation o.
BVRect fromPortrait(const BVRect& r, float W, float H, BVScreenOrientation o)
{
    // A quarter turn swaps width and height and measures one axis from the opposite edge. With W
    // 1080 and H 2340, the rectangle {480, 2226, 120, 114} becomes {0, 480, 114, 120} in
    // LandscapeLeft and {2226, 480, 114, 120} in LandscapeRight.
    switch (o) {
    case BVScreenOrientation::LandscapeLeft: // the portrait top is on the left
        return {H - r.y - r.height, r.x, r.height, r.width};
    case BVScreenOrientation::LandscapeRight: // the portrait top is on the right
        return {r.y, W - r.x - r.width, r.height, r.width};
    case BVScreenOrientation::PortraitUpsideDown:
        return {W - r.x - r.width, H - r.y - r.height, r.width, r.height};
    default:
        return r;
    }
}

// The inverse: a rectangle seen in orientation o, back in the portrait frame (W x H).
BVRect toPortrait(const BVRect& r, float W, float H, BVScreenOrientation o)
{
    // Must stay the exact inverse of fromPortrait: {0, 480, 114, 120} in LandscapeLeft gives back
    // {480, 2340 - 0 - 114 = 2226, 120, 114}. The upside-down case is its own inverse, so both
    // functions share that formula.
    switch (o) {
    case BVScreenOrientation::LandscapeLeft:
        return {r.y, H - r.x - r.width, r.height, r.width};
    case BVScreenOrientation::LandscapeRight:
        return {W - r.y - r.height, r.x, r.height, r.width};
    case BVScreenOrientation::PortraitUpsideDown:
        return {W - r.x - r.width, H - r.y - r.height, r.width, r.height};
    default:
        return r;
    }
}

} // namespace

BVScreen::BVScreen(const BVDeviceProfile& profile)
    : m_dpi(profile.dpi), m_auto(profile.autoRotation)
{
    // A profile that names Unknown or AutoRotation starts in Portrait. m_requested keeps its
    // AutoRotation default, so the host can turn the device from the start.
    m_current = isPhysical(profile.orientation) ? profile.orientation : BVScreenOrientation::Portrait;
    bool land = isLandscape(m_current);
    m_widthPortrait = land ? profile.heightPx : profile.widthPx;
    m_heightPortrait = land ? profile.widthPx : profile.heightPx;
    float W = static_cast<float>(m_widthPortrait);
    float H = static_cast<float>(m_heightPortrait);
    m_safePortrait = toPortrait(profile.safeArea, W, H, m_current);
    for (const auto& c : profile.cutouts)
        m_cutoutsPortrait.push_back(toPortrait(c, W, H, m_current));
}

int32_t BVScreen::width() const
{
    return isLandscape(m_current) ? m_heightPortrait : m_widthPortrait;
}

int32_t BVScreen::height() const
{
    return isLandscape(m_current) ? m_widthPortrait : m_heightPortrait;
}

BVRect BVScreen::safeArea() const
{
    return fromPortrait(m_safePortrait, static_cast<float>(m_widthPortrait), static_cast<float>(m_heightPortrait),
                        m_current);
}

std::vector<BVRect> BVScreen::cutouts() const
{
    std::vector<BVRect> out;
    for (const auto& c : m_cutoutsPortrait)
        out.push_back(fromPortrait(c, static_cast<float>(m_widthPortrait), static_cast<float>(m_heightPortrait),
                                   m_current));
    return out;
}

// A fixed request turns the screen without asking the flags. AutoRotation is only recorded: the
// screen stays as it is until the next accepted rotateDevice.
void BVScreen::setOrientation(BVScreenOrientation orientation)
{
    if (orientation == BVScreenOrientation::Unknown)
        return;
    m_requested = orientation;
    if (isPhysical(orientation))
        m_current = orientation;
}

bool BVScreen::allowed(BVScreenOrientation o) const
{
    switch (o) {
    case BVScreenOrientation::Portrait:
        return m_auto.portrait;
    case BVScreenOrientation::PortraitUpsideDown:
        return m_auto.portraitUpsideDown;
    case BVScreenOrientation::LandscapeLeft:
        return m_auto.landscapeLeft;
    case BVScreenOrientation::LandscapeRight:
        return m_auto.landscapeRight;
    default:
        return false;
    }
}

bool BVScreen::rotateDevice(BVScreenOrientation orientation)
{
    if (!isPhysical(orientation) || m_requested != BVScreenOrientation::AutoRotation || !allowed(orientation))
        return false;
    m_current = orientation;
    return true;
}

void BVScreen::resize(int32_t width, int32_t height)
{
    bool land = isLandscape(m_current);
    int32_t w = land ? height : width;
    int32_t h = land ? width : height;
    // A size below 1 is ignored: scaling by zero would flatten the rectangles, and no later resize
    // could bring them back.
    if (w < 1 || h < 1)
        return;
    // The window shows the whole device, so its safe area and cutouts keep their places.
    float kx = m_widthPortrait > 0 ? static_cast<float>(w) / static_cast<float>(m_widthPortrait) : 1.0f;
    // Both factors need the old size, so the new one is stored last. A 1080 x 2340 phone in
    // landscape resized to 1170 x 540 gives w 540, h 1170 and factors of 0.5, and its density goes
    // from 420 to 210.
    float ky = m_heightPortrait > 0 ? static_cast<float>(h) / static_cast<float>(m_heightPortrait) : 1.0f;
    auto scaled = [&](const BVRect& r) { return BVRect{r.x * kx, r.y * ky, r.width * kx, r.height * ky}; };
    m_safePortrait = scaled(m_safePortrait);
    for (auto& c : m_cutoutsPortrait)
        c = scaled(c);
    // The device keeps its physical size: its density follows the pixels.
    m_dpi *= std::sqrt(kx * ky);
    m_widthPortrait = w;
    m_heightPortrait = h;
}

} // namespace BV::Platform
