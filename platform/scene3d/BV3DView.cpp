/*
 * Turns the meshes below a world node into a sorted list of coloured 2D triangles, and sends
 * pointer events the other way, from a 2D point through a camera ray to the nearest area it hits.
 * Nothing drawn is cached: each request walks the tree again and culls, projects, lights and sorts
 * afresh. Between pointer events only two weak references are kept, the area under the pointer and
 * the area pressed. Camera and world are locked at each use, so once either is gone there are no
 * triangles and no area is found.
 */
#include "platform/scene3d/BV3DView.h"

#include "platform/scene/BVNode.h"
#include "platform/scene3d/BV3DArea.h"
#include "platform/scene3d/BVLight3D.h"
#include "platform/scene3d/BVMesh3D.h"
#include "platform/scene3d/BVTransform3D.h"

#include <algorithm>

namespace BV::Platform {

namespace {

// A flat copy of one light's values, taken once per triangle list so that the loop over triangles
// need not climb the node tree again for each light.
struct Lit {
    BVVector3 direction; // towards which the light shines (directional)
    BVVector3 position;
    BVColor color;
    float intensity;
    // Read for point lights only; a directional light reaches everything.
    float range;
    bool point;
};

std::vector<Lit> lightsOf(const BVNode& world)
{
    std::vector<Lit> out;
    for (auto& l : world.componentsInChildren<BVLight3D>(false)) {
        if (!l->isActiveAndEnabled())
            continue;
        auto t = BVTransform3D::of(l->node());
        // A light with no 3D transform on its node or above shines along +z from the origin.
        BVVector3 dir = t ? t->forward() : BVVector3{0, 0, 1};
        BVVector3 pos = t ? t->position() : BVVector3{};
        out.push_back({dir, pos, l->color, l->intensity, l->range, l->type == BVLight3D::Type::Point});
    }
    return out;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

std::vector<BVProjectedTriangle> BV3DView::triangles() const
{
    auto n = node();
    return n ? triangles(n->worldRect()) : std::vector<BVProjectedTriangle>{};
}

// Corner positions are scaled from camera pixels into the given rectangle; toViewport() undoes
// that mapping for the node's own rectangle only.
std::vector<BVProjectedTriangle> BV3DView::triangles(const BVRect& rect) const
{
    std::vector<BVProjectedTriangle> out;
    auto cam = camera.lock();
    auto top = world.lock();
    // The size checks also keep zero out of the two divisions that make the scale below.
    if (!cam || !top || !cam->isActiveAndEnabled() || cam->pixelWidth <= 0.0f || cam->pixelHeight <= 0.0f)
        return out;
    auto camT = BVTransform3D::of(cam->node());
    BVVector3 eye = camT ? camT->position() : BVVector3{};
    auto lights = lightsOf(*top);
    // With a 1280 pixel wide camera and a rectangle 640 wide, sx is 0.5, so pixel 1280 lands on
    // the rectangle's far edge.
    const float sx = rect.width / cam->pixelWidth, sy = rect.height / cam->pixelHeight;
    for (auto& r : top->componentsInChildren<BVMeshRenderer>(false)) {
        if (!r->isActiveAndEnabled() || !r->mesh)
            continue;
        const auto& mesh = *r->mesh;
        auto t = BVTransform3D::of(r->node());
        BVMatrix4 toWorld = t ? t->localToWorld() : BVMatrix4{};
        auto material = r->sharedMaterial();
        BVColor base = material ? material->color() : BVColor{};
        // Indices left over after the last full triple are ignored: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            int32_t idx[3] = {mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]};
            // An index outside the vertex list costs only its own triangle; the rest of the mesh
            // is still drawn.
            bool ok = true;
            for (int32_t k : idx)
                ok = ok && k >= 0 && static_cast<size_t>(k) < mesh.vertices.size();
            if (!ok)
                continue;
            BVVector3 w[3];
            for (int k = 0; k < 3; ++k)
                w[k] = toWorld.point(mesh.vertices[static_cast<size_t>(idx[k])]);
            BVVector3 centre = (w[0] + w[1] + w[2]) * (1.0f / 3.0f);
            // The normal from the winding order stands when the mesh brings no normals; otherwise
            // the sum of the three corner normals replaces it, one normal for the whole flat
            // triangle.
            BVVector3 normal = (w[1] - w[0]).cross(w[2] - w[0]).normalized();
            if (static_cast<size_t>(idx[0]) < mesh.normals.size()) {
                BVVector3 sum;
                for (int32_t k : idx)
                    sum = sum + toWorld.direction(mesh.normals[static_cast<size_t>(k)]);
                normal = sum.normalized();
            }
            // The side turned away from the camera is not seen.
            if (normal.dot(eye - centre) <= 0.0f)
                continue;
            BVProjectedTriangle tri;
            bool visible = true;
            float depth = 0.0f;
            for (int k = 0; k < 3; ++k) {
                BVVector3 s = cam->worldToScreenPoint(w[k]);
                // One corner outside the clip planes drops the whole triangle; nothing is cut at
                // the plane. With a near plane above 0 this also discards corners behind the
                // camera, whose x and y carry no position.
                if (s.z < cam->nearClipPlane || s.z > cam->farClipPlane) {
                    visible = false;
                    break;
                }
                tri.points[k] = {rect.x + s.x * sx, rect.y + s.y * sy};
                depth += s.z;
            }
            if (!visible)
                continue;
            tri.depth = depth / 3.0f;
            BVColor tex{};
            if (material && material->mainTexture() && idx[0] >= 0 && static_cast<size_t>(idx[0]) < mesh.uv.size()) {
                // The texture is read once, at the mean of the three corner coordinates, which
                // fits the single colour a triangle has.
                BVVector2 uv{};
                for (int32_t k : idx) {
                    uv.x += mesh.uv[static_cast<size_t>(k)].x / 3.0f;
                    uv.y += mesh.uv[static_cast<size_t>(k)].y / 3.0f;
                }
                tex = material->sample(uv.x, uv.y);
            }
            // Light adds up from the ambient level and may pass 1; clamping waits until the final
            // colour, so a dark base still gains from strong light.
            float lr = ambient.r, lg = ambient.g, lb = ambient.b;
            for (const auto& l : lights) {
                float f = 0.0f;
                if (l.point) {
                    BVVector3 to = l.position - centre;
                    float d = to.length();
                    // Falls off linearly: range 10 at distance 4 leaves 0.6 for a surface facing
                    // the light. As d is never negative, passing this test also means the range is
                    // above 0, so the division holds.
                    if (d < l.range)
                        f = std::max(0.0f, normal.dot(to.normalized())) * (1.0f - d / l.range);
                } else {
                    // The direction points away from the light, hence the minus: light going (0,
                    // -1, 0) onto a normal of (0, 1, 0) gives 1.
                    f = std::max(0.0f, -normal.dot(l.direction));
                }
                f *= l.intensity;
                lr += l.color.r * f;
                lg += l.color.g * f;
                lb += l.color.b * f;
            }
            tri.color = {clamp01(base.r * tex.r * lr), clamp01(base.g * tex.g * lg), clamp01(base.b * tex.b * lb),
                         material && material->transparent ? clamp01(base.a * tex.a) : 1.0f};
            out.push_back(tri);
        }
    }
    // Far triangles come first so that nearer ones paint over them. The stable sort keeps
    // triangles of equal depth in tree and mesh order, so their overlap does not change from one
    // call to the next.
    std::stable_sort(out.begin(), out.end(),
                     [](const BVProjectedTriangle& a, const BVProjectedTriangle& b) { return a.depth > b.depth; });
    return out;
}

BVVector2 BV3DView::toViewport(BVVector2 p) const
{
    auto cam = camera.lock();
    auto n = node();
    if (!cam || !n)
        return {};
    BVRect r = n->worldRect();
    if (r.width <= 0.0f || r.height <= 0.0f)
        return {};
    // For a rectangle at x 100, 640 wide, and a 1280 pixel camera, x 420 becomes 320 / 640 * 1280
    // = 640, the middle.
    return {(p.x - r.x) / r.width * cam->pixelWidth, (p.y - r.y) / r.height * cam->pixelHeight};
}

std::shared_ptr<BV3DArea> BV3DView::areaAt(BVVector2 p) const
{
    auto cam = camera.lock();
    auto top = world.lock();
    if (!cam || !top)
        return nullptr;
    BVVector2 px = toViewport(p);
    BVRay3D ray = cam->screenPointToRay(px.x, px.y);
    std::shared_ptr<BV3DArea> best;
    float bestDistance = 0.0f;
    for (auto& a : top->componentsInChildren<BV3DArea>(false)) {
        if (!a->isActiveAndEnabled())
            continue;
        // The strict comparison lets the area found first win when two lie at the same distance.
        if (auto d = a->raycast(ray); d && (!best || *d < bestDistance)) {
            best = a;
            bestDistance = *d;
        }
    }
    return best;
}

// Moves the hover state to the area now under the point. The exit handler runs before the enter
// handler, and an unchanged area gets neither.
void BV3DView::track(BVVector2 p)
{
    auto now = areaAt(p);
    auto before = m_over.lock();
    if (now == before)
        return;
    // Stored before any handler runs, so a handler that calls back into the view meets the new
    // state and the change is not reported twice.
    m_over = now;
    if (before) {
        before->m_over = false;
        before->onPointerExit();
    }
    if (now) {
        now->m_over = true;
        now->onPointerEnter();
    }
}

void BV3DView::onPointerExit(const BVPointerEvent&)
{
    if (auto before = m_over.lock()) {
        m_over.reset();
        before->m_over = false;
        before->onPointerExit();
    }
}

void BV3DView::onPointerDown(const BVPointerEvent& e)
{
    // Tracking first means an area hears enter before its press, even when no move came before.
    // The area is then looked up again, since those handlers may have changed the world.
    track(e.position);
    auto a = areaAt(e.position);
    // Stored even when null, which forgets an earlier press.
    m_pressed = a;
    if (a)
        a->onPointerDown();
}

void BV3DView::onPointerUp(const BVPointerEvent&)
{
    // The release goes to the area that took the press, wherever the pointer is by now; if that
    // area no longer exists, nobody is told.
    auto a = m_pressed.lock();
    m_pressed.reset();
    if (a)
        a->onPointerUp();
}

} // namespace BV::Platform
