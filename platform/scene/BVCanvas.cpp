/*
 * Computes the canvas scale for a screen size and decides which graphics below a mask are culled.
 * The scaler writes its factor to the canvas on the same node. A mask intersects its rectangle
 * with those of the masks above it, walks the active nodes below it, and reports to the graphics
 * whose state changed only once the walk is over.
 */
#include "platform/scene/BVCanvas.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <cmath>

namespace BV::Platform {

void BVCanvas::setRenderMode(RenderMode mode)
{
    if (mode == m_renderMode)
        return;
    m_renderMode = mode;
    // The draw order is cached with the tree.
    treeChanged();
}


float BVCanvasScaler::apply(float screenWidth, float screenHeight)
{
    float f = 1.0f;
    if (referenceResolution.x > 0 && referenceResolution.y > 0 && screenWidth > 0 && screenHeight > 0) {
        float lw = std::log2(screenWidth / referenceResolution.x);
        float lh = std::log2(screenHeight / referenceResolution.y);
        // For a 2048 x 1152 reference on a 4096 x 1152 screen the logarithms are 1 and 0: `match`
        // 0 gives 2, `match` 1 gives 1, and 0.5 gives about 1.41.
        f = std::pow(2.0f, lw + (lh - lw) * match);
    }
    if (auto n = node())
        if (auto c = n->component<BVCanvas>())
            c->setScaleFactor(f);
    return f;
}

BVRect BVRectMask::clipRect() const
{
    auto n = node();
    if (!n)
        return {};
    BVRect r = n->worldRect();
    // A mask inside another clips to both.
    for (auto p = n->parent(); p; p = p->parent())
        if (auto outer = p->component<BVRectMask>()) {
            // The nearest outer mask is enough, since its own clipRect already takes in the masks
            // above it.
            BVRect o = outer->clipRect();
            float x0 = std::fmax(r.x, o.x), y0 = std::fmax(r.y, o.y);
            float x1 = std::fmin(r.x + r.width, o.x + o.width), y1 = std::fmin(r.y + r.height, o.y + o.height);
            // Masks that don't meet would give a negative size: spans 0 to 100 and 150 to 200
            // yield 100 - 150, which becomes a width of 0.
            return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
        }
    return r;
}

void BVRectMask::sceneCull()
{
    auto n = node();
    if (!n || m_stamp.current())
        return;
    BVRect clip = clipRect();
    int32_t culled = 0;
    // Shared pointers keep these graphics alive while the listeners run, even if one of them
    // removes a node.
    std::vector<std::shared_ptr<BVGraphic>> changed;
    // The world map is carried down the walk, so each node costs one step, not its depth.
    auto visitNode = [&](auto&& self, const BVNode& at, const BVAffine& parentWorld, const BVRect& parentRect) -> void {
        const auto& t = at.transform();
        BVRect r = t.rectIn(parentRect);
        BVVector2 pivot{r.x + r.width * t.pivot().x, r.y + r.height * t.pivot().y};
        BVAffine world = parentWorld * BVAffine::about(pivot, t.rotation(), t.localScale());
        bool any = false;
        for (auto& c : at.components())
            if (std::dynamic_pointer_cast<BVGraphic>(c)) {
                any = true;
                break;
            }
        if (any) {
            // The box around the four mapped corners is tested, so a rotated node counts as inside
            // when its box overlaps the clip, even if its drawn shape does not.
            BVRect wr = boundsOf({world.apply({r.x, r.y}), world.apply({r.x, r.y + r.height}),
                                  world.apply({r.x + r.width, r.y + r.height}), world.apply({r.x + r.width, r.y})});
            bool out = !wr.overlaps(clip);
            for (auto& c : at.components())
                if (auto g = std::dynamic_pointer_cast<BVGraphic>(c)) {
                    // Counts all the graphics outside, not just those that have just left.
                    culled += out ? 1 : 0;
                    if (out != g->culled())
                        changed.push_back(g);
                }
        }
        // A nested mask's subtree is left to that mask's own pass, whose clip already includes
        // this one; visiting it here too could give its graphics two conflicting answers.
        for (auto& k : at.children())
            if (k->activeInHierarchy() && !k->component<BVRectMask>())
                self(self, *k, world, r);
    };
    BVAffine world = n->worldMatrix();
    BVRect rect = n->localRect();
    for (auto& k : n->children())
        if (k->activeInHierarchy() && !k->component<BVRectMask>())
            visitNode(visitNode, *k, world, rect);
    m_culledCount = culled;
    // What the reports' listeners change (cells made, shown, hidden) is seen by the next pass.
    m_stamp.take();
    // Reports go out after the pass: a listener may change the tree.
    for (auto& g : changed)
        g->setCulled(!g->culled());
}

} // namespace BV::Platform
