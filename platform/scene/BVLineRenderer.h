#pragma once
// BVLineRenderer: a line through points of its node's local space (measured from the node's
// pivot, so the node's and its parents' scales stretch it), `width` wide, in its colour, with the emission colour of its material. outline() is the band it
// covers as one polygon: the left edge from the first point to the last, then the right edge
// back; at a corner the outer edge turns through `cornerVertices` points on an arc around the
// corner (none: a plain bevel). Main thread only.

#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <vector>

namespace BV::Platform {

class BVLineRenderer : public BVGraphic {
public:
    BVLineRenderer() : BVGraphic("BVLineRenderer") {}

    int32_t positionCount() const { return static_cast<int32_t>(m_positions.size()); }
    // More points are put at the origin; fewer drop the last ones.
    void setPositionCount(int32_t count);
    void setPosition(int32_t index, BVVector2 p);
    void setPositions(std::vector<BVVector2> positions) { m_positions = std::move(positions); }
    const std::vector<BVVector2>& positions() const { return m_positions; }

    float width = 1.0f;
    int32_t cornerVertices = 0;
    BVColor emissionColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Empty below two points or at no width.
    std::vector<BVVector2> outline() const;
    // The points in the scene root's coordinates (empty off a node).
    std::vector<BVVector2> worldPositions() const;
    // How long one unit of the local space is in the root's (the mean of the two axes).
    float worldUnit() const;

private:
    std::vector<BVVector2> m_positions;
};

} // namespace BV::Platform
