/*
 * Turns a list of local points into the polygon of a thick line, and maps the points into the
 * scene root's space. The outline is computed afresh from the current points, width and corner
 * setting on each call and stays in local units, while the world functions read the node's matrix.
 */
#include "platform/scene/BVLineRenderer.h"

#include "platform/scene/BVNode.h"

#include <algorithm>
#include <cmath>

namespace BV::Platform {

namespace {
BVVector2 add(BVVector2 a, BVVector2 b, float k) { return {a.x + b.x * k, a.y + b.y * k}; }

// The left normal of the segment a→b, of unit length; none for a segment of no length.
bool leftNormal(BVVector2 a, BVVector2 b, BVVector2& n)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 1e-6f))
        return false;
    n = {-dy / len, dx / len};
    return true;
}
} // namespace

void BVLineRenderer::setPositionCount(int32_t count)
{
    m_positions.resize(static_cast<size_t>(std::max(0, count)));
}

void BVLineRenderer::setPosition(int32_t index, BVVector2 p)
{
    if (index >= 0 && index < positionCount())
        m_positions[static_cast<size_t>(index)] = p;
}

std::vector<BVVector2> BVLineRenderer::outline() const
{
    // The points without repeats, and the normals of the segments between them.
    std::vector<BVVector2> pts;
    std::vector<BVVector2> normals;
    // Each point is compared with the last one kept, so a run of near-equal points collapses into
    // its first. Normals stay one fewer than points: normals[i] belongs to the segment from pts[i]
    // to pts[i + 1].
    for (const auto& p : m_positions) {
        BVVector2 n;
        if (!pts.empty() && !leftNormal(pts.back(), p, n))
            continue;
        if (!pts.empty())
            normals.push_back(n);
        pts.push_back(p);
    }
    const float h = width / 2.0f;
    if (pts.size() < 2 || !(h > 0.0f))
        return {};
    std::vector<BVVector2> left, right;
    const int32_t arcPoints = std::max(0, cornerVertices);
    for (size_t i = 0; i < pts.size(); ++i) {
        const BVVector2 p = pts[i];
        // At either end both lookups give the same normal, so the end points get one pair of edge
        // points and no corner.
        const BVVector2 in = normals[i == 0 ? 0 : i - 1];
        const BVVector2 out = normals[std::min(i, normals.size() - 1)];
        left.push_back(add(p, in, h));
        right.push_back(add(p, in, -h));
        if (in == out)
            continue;
        // The outer side of a turn to the left is the right edge, and the other way round.
        const float cross = in.x * out.y - in.y * out.x;
        const float side = cross > 0.0f ? -1.0f : 1.0f;
        auto& outer = side > 0.0f ? left : right;
        const float a0 = std::atan2(side * in.y, side * in.x);
        float a1 = std::atan2(side * out.y, side * out.x);
        float sweep = a1 - a0;
        // Takes the short way round: from 170 to -170 degrees the difference is -340, which
        // becomes 20.
        while (sweep > 3.14159265f)
            sweep -= 6.2831853f;
        while (sweep < -3.14159265f)
            sweep += 6.2831853f;
        // The arc's ends are pushed separately, so only inner points are made here: two points on
        // a 90 degree turn lie at 30 and 60 degrees.
        for (int32_t k = 1; k <= arcPoints; ++k) {
            const float a = a0 + sweep * static_cast<float>(k) / static_cast<float>(arcPoints + 1);
            outer.push_back({p.x + std::cos(a) * h, p.y + std::sin(a) * h});
        }
        left.push_back(add(p, out, h));
        right.push_back(add(p, out, -h));
    }
    std::vector<BVVector2> band = left;
    band.insert(band.end(), right.rbegin(), right.rend());
    return band;
}

std::vector<BVVector2> BVLineRenderer::worldPositions() const
{
    auto n = node();
    if (!n)
        return {};
    const BVRect r = n->localRect();
    // Points are measured from the pivot but the matrix expects localRect coordinates, so the
    // pivot's place is added first.
    const BVVector2 pivot{r.x + r.width * n->transform().pivot().x, r.y + r.height * n->transform().pivot().y};
    const BVAffine m = n->worldMatrix();
    std::vector<BVVector2> out;
    out.reserve(m_positions.size());
    for (const auto& p : m_positions)
        out.push_back(m.apply({pivot.x + p.x, pivot.y + p.y}));
    return out;
}

float BVLineRenderer::worldUnit() const
{
    auto n = node();
    if (!n)
        return 1.0f;
    const BVAffine m = n->worldMatrix();
    // A node scaled 2 by 4 under an unscaled parent gives 3.
    const float ux = std::sqrt(m.a * m.a + m.b * m.b), uy = std::sqrt(m.c * m.c + m.d * m.d);
    return (ux + uy) / 2.0f;
}

} // namespace BV::Platform
