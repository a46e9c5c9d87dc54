/*
 * Redraws only the part of the window that differs from the last frame, on a canvas texture that
 * outlives the frame. drawScene gets the canvas, has findDamage compare each draw item with the
 * mark stored at the same index, and repaints the damaged box, or strips of it, before copying the
 * canvas to the window. The marks carry signature, bounds and opaque area from frame to frame;
 * covered and keptCover use the opaque areas to skip work that could not show. useCanvas must run
 * before findDamage because it can demand a whole redraw, and findDamage before the rest because
 * they read its marks, changed and damage.
 */
#include "platform/window/BVWindowImpl.h"

#include "core/BVCommon.h"
#include "platform/scene/BVButtonLook.h"

#include <cstring>

namespace BV::Platform {

using namespace WindowParts;

// Hashes the exact bits, not the value: a NaN that stays the same causes no redraw, while 0.0 and
// -0.0 count as different and cost only a needless one.
void BVWindow::Impl::mix(uint64_t& h, float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    mix(h, static_cast<uint64_t>(bits));
}

// Folds in what decides an item's look; a property left out here can change without the item being
// redrawn. Positions are in scene units, so a change of window scale does not show in the result
// and drawScene has to check for it separately.
uint64_t BVWindow::Impl::signature(const BVScene::DrawItem& item)
{
    uint64_t h = 0;
    for (const auto& c : item.corners) {
        mix(h, c.x);
        mix(h, c.y);
    }
    mix(h, item.color.r);
    mix(h, item.color.g);
    mix(h, item.color.b);
    mix(h, item.color.a);
    if (item.clipped) {
        mix(h, item.clip.x);
        mix(h, item.clip.y);
        mix(h, item.clip.width);
        mix(h, item.clip.height);
    }
    for (const auto* fx : effectsOf(item)) {
        mix(h, static_cast<const void*>(fx));
        mix(h, fx->effectColor.r);
        mix(h, fx->effectColor.g);
        mix(h, fx->effectColor.b);
        mix(h, fx->effectColor.a);
        mix(h, fx->effectDistance.x);
        mix(h, fx->effectDistance.y);
    }
    // A 3D view's picture moves with its world, not with its rectangle: drawn every frame.
    if (dynamic_cast<const BV3DView*>(item.graphic.get())) {
        // The count differs at every call, so a 3D view lands in `changed` each frame and its
        // opaque area is not carried over to serve as a cover.
        static uint64_t s_frames = 0;
        mix(h, ++s_frames);
    }
    if (auto* line = dynamic_cast<const BVLineRenderer*>(item.graphic.get())) {
        for (const auto& p : line->worldPositions()) {
            mix(h, p.x);
            mix(h, p.y);
        }
        mix(h, line->width);
    }
    if (auto* label = dynamic_cast<const BVLabel*>(item.graphic.get())) {
        mix(h, static_cast<uint64_t>(std::hash<std::string>{}(label->text())));
        mix(h, label->textLayout().fontSize);
        mix(h, static_cast<uint64_t>(label->alignment()));
        if (auto* rich = dynamic_cast<const BVRichLabel*>(label))
            for (const auto& mesh : const_cast<BVRichLabel*>(rich)->meshes())
                for (size_t v = 0; v < mesh.vertices.size(); ++v) {
                    mix(h, mesh.vertices[v].x);
                    mix(h, mesh.vertices[v].y);
                    // The uvs may be fewer than the vertices, so each index is checked before it
                    // is read.
                    if (v < mesh.uvs.size()) {
                        mix(h, mesh.uvs[v].x);
                        mix(h, mesh.uvs[v].y);
                    }
                }
    } else if (auto* image = dynamic_cast<const BVImageGraphic*>(item.graphic.get())) {
        // The sprite may be null; its pointer is mixed either way, so gaining or losing a sprite
        // counts as a change. The fields are mixed too, which catches a sprite altered in place
        // behind the same pointer.
        const BVSpritePtr sprite = shownSprite(*image);
        mix(h, sprite.get());
        if (sprite) {
            mix(h, sprite->texture.get());
            mix(h, static_cast<uint64_t>(std::hash<std::string>{}(sprite->textureName)));
            mix(h, sprite->rect.x);
            mix(h, sprite->rect.y);
            mix(h, sprite->rect.width);
            mix(h, sprite->rect.height);
            for (float b : sprite->border)
                mix(h, b);
            mix(h, static_cast<uint64_t>(sprite->missing));
        }
        mix(h, static_cast<uint64_t>(image->type()));
        mix(h, image->fillAmount());
        mix(h, static_cast<uint64_t>(image->preserveAspect()));
    }
    return h;
}

// Gives the window pixels an item may touch, cut to the window, or an empty rectangle when it lies
// outside. Erring large only costs drawing; erring small would leave stale pixels behind when the
// item moves or goes. A rich label claims the whole window, so any change to one redraws
// everything.
SDL_Rect BVWindow::Impl::boundsOf(const BVScene::DrawItem& item, int w, int h) const
{
    if (dynamic_cast<const BVRichLabel*>(item.graphic.get()))
        return {0, 0, w, h};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // A line may run outside its node's rectangle: its own points and width bound it.
    if (auto* line = dynamic_cast<const BVLineRenderer*>(item.graphic.get())) {
        const float half = line->width * line->worldUnit() * std::max(sx, sy) / 2.0f + 1.0f;
        for (const auto& c : line->worldPositions()) {
            SDL_FPoint p = toPixels(c);
            x0 = std::min(x0, p.x - half);
            y0 = std::min(y0, p.y - half);
            x1 = std::max(x1, p.x + half);
            y1 = std::max(y1, p.y + half);
        }
        // With no points the start values stay inverted (1e9 against -1e9), and the line has no
        // bounds.
        if (x0 > x1)
            return {0, 0, 0, 0};
        int ix0 = static_cast<int>(std::floor(x0)) - 2, iy0 = static_cast<int>(std::floor(y0)) - 2;
        int ix1 = static_cast<int>(std::ceil(x1)) + 2, iy1 = static_cast<int>(std::ceil(y1)) + 2;
        SDL_Rect r{ix0, iy0, ix1 - ix0, iy1 - iy0}, all{0, 0, w, h}, out{0, 0, 0, 0};
        return SDL_IntersectRect(&r, &all, &out) ? out : SDL_Rect{0, 0, 0, 0};
    }
    for (const auto& c : item.corners) {
        SDL_FPoint p = toPixels(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (auto* label = dynamic_cast<const BVLabel*>(item.graphic.get())) {
        const auto& layout = label->textLayout();
        BVRect local = item.node->localRect();
        // Pixels per local unit, measured from the item's size on screen; a rectangle without
        // width or height falls back to the window scale. With a local width of 200 shown on 100
        // pixels, kx is 0.5, so text 260 wide takes 130 pixels and overflows by 30. That overflow
        // is added on both sides, which holds for any alignment.
        float kx = local.width > 0.0f ? (x1 - x0) / local.width : sx;
        float ky = local.height > 0.0f ? (y1 - y0) / local.height : sy;
        float overX = std::max(0.0f, layout.width * kx - (x1 - x0)) + kSideBearingPx;
        float overY = std::max(0.0f, layout.height * ky - (y1 - y0)) + layout.fontSize * ky;
        x0 -= overX;
        x1 += overX;
        y0 -= overY;
        y1 += overY;
    }
    for (const auto* fx : effectsOf(item)) {
        float mx = std::fabs(fx->effectDistance.x) * sx, my = std::fabs(fx->effectDistance.y) * sy;
        x0 -= mx;
        x1 += mx;
        y0 -= my;
        y1 += my;
    }
    // Rounds outward and adds two pixels: 10.3 to 20.6 becomes 8 to 23.
    int ix0 = static_cast<int>(std::floor(x0)) - 2, iy0 = static_cast<int>(std::floor(y0)) - 2;
    int ix1 = static_cast<int>(std::ceil(x1)) + 2, iy1 = static_cast<int>(std::ceil(y1)) + 2;
    SDL_Rect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
    SDL_Rect all{0, 0, w, h}, out{0, 0, 0, 0};
    return SDL_IntersectRect(&r, &all, &out) ? out : SDL_Rect{0, 0, 0, 0};
}

// Empty rectangles count as nothing, so the corner of an empty box at 0,0 does not stretch the
// damage to the window's top left.
void BVWindow::Impl::grow(SDL_Rect& box, const SDL_Rect& r)
{
    if (r.w <= 0 || r.h <= 0)
        return;
    if (box.w <= 0 || box.h <= 0)
        box = r;
    else
        SDL_UnionRect(&box, &r, &box);
}

// Items are matched by index, so one inserted low in the list can make those after it count as
// changed. Both the new and the old bounds of a changed item are damaged: the old place must be
// repainted with whatever lies beneath. With `whole`, everything counts as changed and no opaque
// area survives.
void BVWindow::Impl::findDamage(const std::vector<BVScene::DrawItem>& items, int w, int h, bool whole)
{
    std::vector<Mark> now;
    now.reserve(items.size());
    changed.assign(items.size(), whole);
    left.clear();
    damage = whole ? SDL_Rect{0, 0, w, h} : SDL_Rect{0, 0, 0, 0};
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        Mark m{item.graphic.get(), signature(item), boundsOf(item, w, h)};
        if (!whole && (i >= marks.size() || marks[i].graphic != m.graphic || marks[i].sig != m.sig)) {
            changed[i] = true;
            grow(damage, m.bounds);
            if (i < marks.size()) {
                grow(damage, marks[i].bounds);
                left.push_back({i, marks[i].bounds});
            }
        } else if (!whole) {
            // An unchanged item may not be drawn this frame, so what is known of its opaque area
            // is carried over.
            m.opaque = marks[i].opaque;
        }
        now.push_back(m);
    }
    for (size_t i = items.size(); !whole && i < marks.size(); ++i) { // gone since the last frame
        grow(damage, marks[i].bounds);
        left.push_back({i, marks[i].bounds});
    }
    marks = std::move(now);
}

// Finds the largest opaque area, of an unchanged item, in which the canvas is still right although
// the damage box reaches into it. Changes below the item do not show there; a changed item above
// it, at its new or its former place, rules it out. At most eight candidates are tested, from the
// top down, which bounds the cost.
SDL_Rect BVWindow::Impl::keptCover() const
{
    constexpr size_t kTries = 8;
    auto area = [](const SDL_Rect& r) { return int64_t{r.w} * r.h; };
    SDL_Rect best{0, 0, 0, 0};
    size_t tries = 0;
    for (size_t p = marks.size(); p-- > 0 && tries < kTries;) {
        const SDL_Rect& r = marks[p].opaque;
        if (changed[p] || area(r) < 64 * 64 || area(r) <= area(best) || !SDL_HasIntersection(&r, &damage))
            continue;
        ++tries;
        bool still = std::none_of(left.begin(), left.end(), [&](const std::pair<size_t, SDL_Rect>& b) {
            return b.first > p && SDL_HasIntersection(&b.second, &r);
        });
        for (size_t q = p + 1; still && q < marks.size(); ++q)
            still = !(changed[q] && SDL_HasIntersection(&marks[q].bounds, &r));
        if (still)
            best = r;
    }
    return best;
}

// Cuts the kept area out of the damage, leaving up to four strips that do not overlap. Damage of
// 200x100 at 0,0 with 100x60 kept at 50,20 gives 200x20 above and below and 50x60 left and right.
// If the kept area holds all the damage, the list is empty and nothing is drawn.
std::vector<SDL_Rect> BVWindow::Impl::damageParts() const
{
    SDL_Rect keep = keptCover(), c{0, 0, 0, 0};
    if (!SDL_IntersectRect(&keep, &damage, &c))
        return {damage};
    const SDL_Rect& d = damage;
    std::vector<SDL_Rect> parts;
    for (const SDL_Rect& r : {SDL_Rect{d.x, d.y, d.w, c.y - d.y}, SDL_Rect{d.x, c.y + c.h, d.w, d.y + d.h - c.y - c.h},
                              SDL_Rect{d.x, c.y, c.x - d.x, c.h}, SDL_Rect{c.x + c.w, c.y, d.x + d.w - c.x - c.w, c.h}})
        if (r.w > 0 && r.h > 0)
            parts.push_back(r);
    return parts;
}

// Returns whether there is a canvas to draw on. A new one, at first use or after a size change,
// holds no earlier frame, so `whole` is set; otherwise `whole` is left as it came. A failure is
// remembered and creation is not tried again.
bool BVWindow::Impl::useCanvas(int w, int h, bool& whole)
{
    if (canvasFailed)
        return false;
    if (canvas && canvasW == w && canvasH == h)
        return true;
    if (canvas)
        SDL_DestroyTexture(canvas);
    canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas) {
        canvasFailed = true;
        Common::BVCommon::log(std::string("BVWindow"),
                              std::string("no canvas to keep frames on (") + SDL_GetError() + "): every frame draws whole",
                              std::string("yellow"));
        return false;
    }
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    canvasW = w;
    canvasH = h;
    whole = true;
    return true;
}

// Marks items whose bounds lie wholly inside a single opaque area above them; two covers that hide
// an item only together do not count. Going from the top down, each item is tested before its own
// area joins the covers, so it cannot hide itself. When eight covers are held, a larger one
// replaces the smallest.
std::vector<bool> BVWindow::Impl::covered(const std::vector<BVScene::DrawItem>& items) const
{
    constexpr size_t kCovers = 8;
    std::vector<bool> out(items.size(), false);
    std::vector<SDL_Rect> covers;
    auto area = [](const SDL_Rect& r) { return int64_t{r.w} * r.h; };
    for (size_t i = items.size(); i-- > 0;) {
        const auto& b = marks[i].bounds;
        for (const auto& c : covers)
            if (b.x >= c.x && b.y >= c.y && b.x + b.w <= c.x + c.w && b.y + b.h <= c.y + c.h) {
                out[i] = true;
                break;
            }
        if (out[i] || area(marks[i].opaque) < 32 * 32)
            continue;
        if (covers.size() < kCovers) {
            covers.push_back(marks[i].opaque);
        } else {
            auto least = std::min_element(covers.begin(), covers.end(),
                                          [&](const SDL_Rect& a, const SDL_Rect& c) { return area(a) < area(c); });
            if (area(*least) < area(marks[i].opaque))
                *least = marks[i].opaque;
        }
    }
    return out;
}

void BVWindow::Impl::drawScene()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // Signatures do not contain the scale, so a new one must force a whole redraw.
    bool whole = sx != canvasSx || sy != canvasSy;
    canvasSx = sx;
    canvasSy = sy;
    const bool kept = useCanvas(w, h, whole);
    // Without the canvas there is no earlier frame to build on, as a renderer's back buffer need
    // not survive being presented.
    if (!kept)
        whole = true;
    BVRect root = scene.rootRect();
    std::vector<BVScene::DrawItem> items;
    if (root.width > 0.0f && root.height > 0.0f)
        items = scene.drawList();
    findDamage(items, w, h, whole);
    if (kept)
        SDL_SetRenderTarget(renderer, canvas);
    const auto parts = damage.w > 0 && damage.h > 0 && !whole ? damageParts() : std::vector<SDL_Rect>{damage};
    const auto hidden = damage.w > 0 && damage.h > 0 ? covered(items) : std::vector<bool>{};
    for (const SDL_Rect& part : parts) {
        if (part.w <= 0 || part.h <= 0)
            continue;
        // From here `damage` is the strip being drawn, no longer the whole box.
        damage = part;
        SDL_RenderSetClipRect(renderer, &damage);
        // The background must replace the old pixels; blending would let the last frame show
        // through.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderFillRect(renderer, &damage);
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            if (item.color.a <= 0.0f || hidden[i] || (!whole && !SDL_HasIntersection(&marks[i].bounds, &damage)))
                continue;
            itemMask = maskOf(item, w, h);
            itemOpaque = SDL_Rect{0, 0, 0, 0};
            clip();
            drawEffects(item);
            if (auto* label = dynamic_cast<const BVLabel*>(item.graphic.get())) {
                drawLabel(item, *label);
                if (auto* rich = dynamic_cast<const BVRichLabel*>(label))
                    drawPictures(item, *rich);
            } else if (auto* image = dynamic_cast<const BVImageGraphic*>(item.graphic.get()))
                drawImage(item, *image);
            else if (auto* view3d = dynamic_cast<const BV3DView*>(item.graphic.get()))
                draw3D(item, *view3d);
            else if (auto* line = dynamic_cast<const BVLineRenderer*>(item.graphic.get()))
                drawLine(item, *line);
            else
                quad(frameOf(item), 0, 0, 1, 1, toSdl(item.color, item.color.a));
            // Kept for the next frame, when covered and keptCover consult it if the item has not
            // changed.
            marks[i].opaque = itemOpaque;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (kept) {
        // The target must go back to the window first, or the copy would not reach it.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
    }
}

} // namespace BV::Platform
