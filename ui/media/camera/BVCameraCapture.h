#pragma once
// The photo a camera frame gives: its centred square, turned upright by the stream's
// rotation angle. Pure functions of the frame, so every angle can be checked on its own.

#include "platform/image/BVTexture.h"

#include <cstdint>

namespace BV::Views {

class BVCameraCapture {
public:
    // The turn that stands a stream of rotation r upright: (-r) in 0..359.
    static int32_t turnOf(int32_t rotation);
    // The centred square of the frame, turned by turnOf(rotation), as 24-bit colour (opaque).
    // A half turn turns the picture; it does not flip it.
    static Platform::BVTexture capture(const Platform::BVTexture& frame, int32_t rotation);
};

} // namespace BV::Views
