#pragma once
// BVScreen: the screen of the presented device as the client sees it now: pixel size,
// density, safe area and cutouts in the current orientation, the requested orientation and
// the automatic-rotation flags. The client requests an orientation; the host turns the
// device (rotateDevice), which takes effect only as the request and the flags allow.
// Main thread only.

#include "platform/device/BVDeviceProfile.h"

#include <cstdint>
#include <vector>

namespace BV::Platform {

class BVScreen {
public:
    explicit BVScreen(const BVDeviceProfile& profile);

    int32_t width() const;
    int32_t height() const;
    float dpi() const { return m_dpi; }
    BVRect safeArea() const;
    std::vector<BVRect> cutouts() const;
    // The current physical orientation (never AutoRotation).
    BVScreenOrientation currentOrientation() const { return m_current; }

    // ---- Client side
    BVScreenOrientation orientation() const { return m_requested; }
    // A fixed orientation turns the screen at once; AutoRotation follows the device.
    void setOrientation(BVScreenOrientation orientation);
    const BVAutoRotation& autoRotation() const { return m_auto; }
    void setAutoRotation(const BVAutoRotation& flags) { m_auto = flags; }

    // ---- Host side
    // The user turns the device; true when the screen followed.
    bool rotateDevice(BVScreenOrientation orientation);
    // A desktop window showing the device changed size (pixels of the current orientation);
    // the safe area and the cutouts scale with it.
    void resize(int32_t width, int32_t height);

private:
    bool allowed(BVScreenOrientation o) const;

    // Everything is kept in the natural portrait frame and turned on the way out.
    int32_t m_widthPortrait = 0;
    int32_t m_heightPortrait = 0;
    float m_dpi = 0.0f;
    BVRect m_safePortrait;
    std::vector<BVRect> m_cutoutsPortrait;
    BVScreenOrientation m_current = BVScreenOrientation::Portrait;
    BVScreenOrientation m_requested = BVScreenOrientation::AutoRotation;
    BVAutoRotation m_auto;
};

} // namespace BV::Platform
