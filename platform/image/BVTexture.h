#pragma once
// BVTexture: a picture in memory: width x height pixels of 32-bit ARGB (0xAARRGGBB), stored
// row by row from the bottom row up, as the engine's pixel arrays are.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace BV::Platform {

struct BVTexture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    BVTexture() = default;
    BVTexture(int32_t w, int32_t h, uint32_t fill = 0)
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0),
          pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
    {
    }

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // (x, y) with y = 0 the bottom row; no bounds check beyond the caller's.
    uint32_t pixel(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void setPixel(int32_t x, int32_t y, uint32_t argb) { pixels[static_cast<size_t>(y) * width + x] = argb; }
    bool operator==(const BVTexture&) const = default;
};

} // namespace BV::Platform
