/*
 * Cuts the centred square out of a frame and copies it pixel by pixel to its turned place in a new
 * texture.
 */
#include "ui/media/camera/BVCameraCapture.h"

#include <algorithm>

namespace BV::Views {

int32_t BVCameraCapture::turnOf(int32_t rotation)
{
    // The remainder keeps the sign in C++: 90 gives -90, then 270.
    int32_t a = (-rotation) % 360;
    return a < 0 ? a + 360 : a;
}

Platform::BVTexture BVCameraCapture::capture(const Platform::BVTexture& frame, int32_t rotation)
{
    const int32_t s = std::min(frame.width, frame.height);
    Platform::BVTexture out(s, s);
    if (s <= 0)
        return out;
    // A 640 by 480 frame gives a square of 480 starting at x 80, y 0.
    const int32_t x0 = (frame.width - s) / 2;
    const int32_t y0 = (frame.height - s) / 2;
    const int32_t a = turnOf(rotation);
    for (int32_t v = 0; v < s; ++v)
        for (int32_t u = 0; u < s; ++u) {
            uint32_t p = frame.pixel(x0 + u, y0 + v) | 0xff000000u;
            // Rows count from the bottom up, columns from the left, in source and target.
            switch (a) {
            // A clockwise quarter turn: the bottom left pixel goes to the top left. Angles that
            // are not quarter turns are copied unturned.
            case 270: out.setPixel(v, s - 1 - u, p); break;
            case 180: out.setPixel(s - 1 - u, s - 1 - v, p); break;
            case 90: out.setPixel(s - 1 - v, u, p); break;
            default: out.setPixel(u, v, p); break;
            }
        }
    return out;
}

} // namespace BV::Views
