/*
 * Looks up named colours and reads the texture at the single nearest pixel, without blending
 * neighbours.
 */
#include "platform/scene3d/BVMaterial.h"

#include "platform/image/BVTexture.h"

#include <algorithm>
#include <cmath>

namespace BV::Platform {

BVColor BVMaterial::color(const std::string& property) const
{
    auto it = m_colors.find(property);
    return it == m_colors.end() ? BVColor{} : it->second;
}

BVColor BVMaterial::sample(float u, float v) const
{
    if (!m_texture || m_texture->isEmpty())
        return {};
    u *= textureScale.x;
    v *= textureScale.y;
    if (m_wrap == Wrap::Repeat) {
        // Subtracting the floor also wraps negatives upwards: 1.25 becomes 0.25 and -0.25 becomes
        // 0.75.
        u -= std::floor(u);
        v -= std::floor(v);
    } else {
        u = std::clamp(u, 0.0f, 1.0f);
        v = std::clamp(v, 0.0f, 1.0f);
    }
    // u = 1 on a texture 4 wide gives column 4, which the clamp brings back to 3.
    int32_t x = std::clamp(static_cast<int32_t>(u * static_cast<float>(m_texture->width)), 0, m_texture->width - 1);
    int32_t y = std::clamp(static_cast<int32_t>(v * static_cast<float>(m_texture->height)), 0, m_texture->height - 1);
    return colorOfPixel(m_texture->pixel(x, y));
}

BVColor BVMaterial::colorOfPixel(uint32_t p)
{
    // 0x80FF0000 gives red 1, green and blue 0, and alpha 128 / 255, about 0.5.
    auto ch = [p](int shift) { return static_cast<float>((p >> shift) & 0xffu) / 255.0f; };
    return {ch(16), ch(8), ch(0), ch(24)};
}

} // namespace BV::Platform
