/*
 * Builds each shape as a grid of shared vertices, row by row, then joins every grid cell with two
 * triangles whose winding agrees with the stored normals.
 */
#include "platform/scene3d/BVMesh3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BV::Platform {

std::shared_ptr<const BVMesh3D> BVMesh3D::plane(float width, float depth, int32_t cells)
{
    auto m = std::make_shared<BVMesh3D>();
    int32_t n = std::clamp(cells, 1, 256);
    // n cells need n + 1 points per side: 2 cells give 9 vertices and 8 triangles.
    for (int32_t j = 0; j <= n; ++j)
        for (int32_t i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(n);
            float v = static_cast<float>(j) / static_cast<float>(n);
            m->vertices.push_back({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth});
            m->uv.push_back({u, v});
            m->normals.push_back({0.0f, 1.0f, 0.0f});
        }
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i) {
            // With n = 2, the cell at i = 1, j = 0 has corners 1, 2, 4 and 5.
            int32_t a = j * (n + 1) + i, b = a + 1, c = a + (n + 1), d = c + 1;
            m->triangles.insert(m->triangles.end(), {a, c, d, a, d, b});
        }
    return m;
}

std::shared_ptr<const BVMesh3D> BVMesh3D::sphere(float radius, int32_t rings, int32_t segments)
{
    auto m = std::make_shared<BVMesh3D>();
    int32_t r = std::clamp(rings, 2, 128), s = std::clamp(segments, 3, 256);
    const float pi = std::numbers::pi_v<float>;
    for (int32_t j = 0; j <= r; ++j) {
        float theta = pi * static_cast<float>(j) / static_cast<float>(r); // from the top
        // The last column repeats the first one's position with u = 1 instead of 0; without it the
        // closing cells would squeeze the whole texture backwards.
        for (int32_t i = 0; i <= s; ++i) {
            float phi = 2.0f * pi * static_cast<float>(i) / static_cast<float>(s);
            BVVector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            m->normals.push_back(n);
            m->vertices.push_back(n * radius);
            m->uv.push_back({static_cast<float>(i) / static_cast<float>(s), 1.0f - static_cast<float>(j) / static_cast<float>(r)});
        }
    }
    for (int32_t j = 0; j < r; ++j)
        for (int32_t i = 0; i < s; ++i) {
            int32_t a = j * (s + 1) + i, b = a + 1, c = a + (s + 1), d = c + 1;
            // Wound the other way from the plane, because rows here run downwards; this turns the
            // faces outwards. At the poles one triangle of each cell shrinks to almost nothing.
            m->triangles.insert(m->triangles.end(), {a, b, d, a, d, c});
        }
    return m;
}

} // namespace BV::Platform
