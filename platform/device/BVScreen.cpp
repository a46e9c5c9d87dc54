#include "platform/device/BVScreen.h"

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
    m_widthPortrait = land ? height : width;
    m_heightPortrait = land ? width : height;
    m_safePortrait = BVRect{0.0f, 0.0f, static_cast<float>(m_widthPortrait), static_cast<float>(m_heightPortrait)};
    m_cutoutsPortrait.clear();
}

} // namespace BV::Platform
