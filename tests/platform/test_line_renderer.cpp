// The line renderer's band: a straight line is a rectangle its width wide, a corner is bevelled
// on both edges and rounded on its outer one by the corner points, and a line without two
// distinct points or width covers nothing.

#include "platform/scene/BVLineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace BV::Test {
namespace {

using Platform::BVLineRenderer;
using Platform::BVVector2;

std::vector<BVVector2> band(std::vector<BVVector2> points, float width, int32_t corners = 0)
{
    BVLineRenderer line;
    line.setPositions(std::move(points));
    line.width = width;
    line.cornerVertices = corners;
    return line.outline();
}

void expectPoints(const std::vector<BVVector2>& got, const std::vector<BVVector2>& want, const char* name)
{
    ASSERT_EQ(got.size(), want.size()) << name;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << name << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << name << " point " << i;
    }
}

TEST(LineRenderer, TheBandFollowsThePointsAtItsWidth)
{
    struct Case {
        const char* name;
        std::vector<BVVector2> points;
        float width;
        std::vector<BVVector2> want;
    };
    for (const auto& c : std::vector<Case>{
             {"straight", {{0, 0}, {10, 0}}, 2.0f, {{0, 1}, {10, 1}, {10, -1}, {0, -1}}},
             {"a repeated point changes nothing", {{0, 0}, {0, 0}, {10, 0}}, 2.0f, {{0, 1}, {10, 1}, {10, -1}, {0, -1}}},
             {"straight on through a middle point", {{0, 0}, {5, 0}, {10, 0}}, 4.0f,
              {{0, 2}, {5, 2}, {10, 2}, {10, -2}, {5, -2}, {0, -2}}},
             {"a left turn, bevelled",
              {{0, 0}, {10, 0}, {10, 10}},
              2.0f,
              {{0, 1}, {10, 1}, {9, 0}, {9, 10}, {11, 10}, {11, 0}, {10, -1}, {0, -1}}},
             {"one point", {{3, 3}}, 2.0f, {}},
             {"no width", {{0, 0}, {10, 0}}, 0.0f, {}},
         })
        expectPoints(band(c.points, c.width), c.want, c.name);
}

TEST(LineRenderer, ACornersOuterEdgeTurnsOnAnArcThroughItsCornerPoints)
{
    // A left turn at (10, 0): the right edge is the outer one.
    const auto b = band({{0, 0}, {10, 0}, {10, 10}}, 2.0f, 3);
    ASSERT_EQ(b.size(), 11u);
    // After the left edge's four points the right edge comes back: (11,10), (11,0), the three
    // arc points, (10,-1), (0,-1).
    for (size_t i = 6; i <= 8; ++i) {
        const float dx = b[i].x - 10.0f, dy = b[i].y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.0f, 1e-4f) << i;
        EXPECT_GT(b[i].x, 10.0f) << i;
        EXPECT_LT(b[i].y, 0.0f) << i;
    }
    // A right turn rounds the left edge instead.
    const auto r = band({{0, 0}, {10, 0}, {10, -10}}, 2.0f, 2);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_NEAR(std::hypot(r[2].x - 10.0f, r[2].y), 1.0f, 1e-4f);
    EXPECT_GT(r[2].y, 0.0f);
}

TEST(LineRenderer, PointsAreSetOneByOneOrAllAtOnce)
{
    BVLineRenderer line;
    line.setPositionCount(3);
    line.setPosition(1, {5, 5});
    line.setPosition(7, {9, 9}); // not there: nothing
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.positions()[1], (BVVector2{5, 5}));
    line.setPositionCount(-1);
    EXPECT_EQ(line.positionCount(), 0);
}

} // namespace
} // namespace BV::Test
