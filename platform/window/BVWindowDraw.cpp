/*
 * Turns the scene's draw items into SDL calls. Images, labels and their effects become a Frame
 * from the item's corners and end in quad, which picks a fill, a blit, a kept scaled copy or
 * triangles; 3D views and lines build their own triangle lists. Text, source pictures and scaled
 * copies are cached as textures, text and scaled copies being stamped with the current frame at
 * each use. itemMask and damage must be set before clip, and itemMask before quad, which records
 * the item's largest opaque fill in itemOpaque.
 */
#include "platform/window/BVWindowImpl.h"

#include "platform/scene/BVButtonLook.h"

namespace BV::Platform {

using namespace WindowParts;

// Surfaces that are not 4 bytes per pixel, or cannot be locked, count as inked over their whole
// width.
int BVWindow::Impl::inkWidth(SDL_Surface& s)
{
    if (s.format->BytesPerPixel != 4 || SDL_LockSurface(&s) != 0)
        return s.w;
    int ink = 0;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        // Each row is read from the right and only down to the widest ink so far. Ink at column 7
        // gives 8, so the next row looks no further left than column 8.
        for (int x = s.w - 1; x >= ink; --x)
            if ((row[x] & s.format->Amask) != 0) {
                ink = x + 1;
                break;
            }
    }
    SDL_UnlockSurface(&s);
    return ink;
}

// The pointer leads into the cache and holds until that entry is erased. A line that could not be
// rendered is cached too, with a null texture, so the same key is not tried again while its entry
// stays. Alpha is not in the key: the glyphs are rendered opaque and quad applies the alpha.
const BVWindow::Impl::Text* BVWindow::Impl::text(const std::string& line, int px, SDL_Color colour)
{
    px = std::clamp(px, 4, 512);
    // Size and colour come first as plain digits, so whatever characters the line holds cannot
    // blur the parts. Colour 255, 128, 0 becomes 16744448.
    std::string key = std::to_string(px) + '\x1f' + std::to_string(colour.r << 16 | colour.g << 8 | colour.b) +
                      '\x1f' + line;
    auto it = texts.find(key);
    if (it == texts.end()) {
        Text t;
        if (TTF_Font* f = font(px))
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255})) {
                t.texture = SDL_CreateTextureFromSurface(renderer, s);
                t.w = s->w;
                t.h = s->h;
                // Has to come before the surface is freed, since it reads the surface's pixels.
                t.ink = inkWidth(*s);
                SDL_FreeSurface(s);
                if (t.texture)
                    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
        it = texts.emplace(std::move(key), t).first;
    }
    it->second.used = frame;
    return it->second.texture ? &it->second : nullptr;
}

// The cache is keyed by address, and a new texture may get the address of a dead one. The weak
// pointer tells them apart: it locks to null once its own texture is gone, and the stale entry is
// replaced. `tex` must not be null.
SDL_Texture* BVWindow::Impl::picture(const std::shared_ptr<const BVTexture>& tex)
{
    auto it = pictures.find(tex.get());
    if (it != pictures.end() && it->second.source.lock() == tex)
        return it->second.texture;
    if (it != pictures.end()) {
        forget(it->second.texture);
        pictures.erase(it);
    }
    // The product is taken in size_t, so large sides do not overflow an int. A texture with fewer
    // pixels than its sides claim is refused before the row copy could read past its end.
    if (tex->isEmpty() || tex->pixels.size() < static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height))
        return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tex->width, tex->height);
    if (!t)
        return nullptr;
    // Our pictures are stored bottom row first; SDL wants the top row first.
    std::vector<uint32_t> rows(tex->pixels.size());
    // With a height of 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (int32_t y = 0; y < tex->height; ++y)
        std::copy_n(tex->pixels.begin() + static_cast<ptrdiff_t>(y) * tex->width, tex->width,
                    rows.begin() + static_cast<ptrdiff_t>(tex->height - 1 - y) * tex->width);
    SDL_UpdateTexture(t, nullptr, rows.data(), tex->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pictures[tex.get()] = Picture{tex, t};
    return t;
}

// The fx and fy values are fractions of the frame, u and v fractions of the texture. Without a
// texture the colour is a plain fill; with one it multiplies the texture's colour and alpha.
void BVWindow::Impl::quad(const Frame& f, float fx0, float fy0, float fx1, float fy1, SDL_Color c, SDL_Texture* tex,
                          float u0, float v0, float u1, float v1)
{
    // An upright fill, or an upright copy at its own size, goes through the renderer's fills
    // and blits, snapped to whole pixels (neighbours share their edges): in software several
    // times faster than triangles. Scaled copies stay triangles, which software draws faster
    // than its scaled blits.
    if (f.ex.y == 0.0f && f.ey.x == 0.0f && f.ex.x > 0.0f && f.ey.y > 0.0f && u1 >= u0 && v1 >= v0) {
        // Edges are rounded, not widths. With the origin at 10 and a width of 101, halves split at
        // 60.5 become 10 to 61 and 61 to 111: no gap and no overlap.
        int x0 = static_cast<int>(std::lround(f.origin.x + f.ex.x * fx0));
        int x1 = static_cast<int>(std::lround(f.origin.x + f.ex.x * fx1));
        int y0 = static_cast<int>(std::lround(f.origin.y + f.ey.y * fy0));
        int y1 = static_cast<int>(std::lround(f.origin.y + f.ey.y * fy1));
        SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        if (dst.w <= 0 || dst.h <= 0)
            return;
        if (!tex) {
            SDL_SetRenderDrawBlendMode(renderer, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer, &dst);
            SDL_Rect shown{0, 0, 0, 0};
            // Only fully opaque fills count, and only their part inside the item's mask. The
            // largest single rectangle is kept, since two fills together need not form one; areas
            // are compared in 64 bits so that they cannot overflow.
            if (c.a == 255 && SDL_IntersectRect(&dst, &itemMask, &shown) &&
                int64_t{shown.w} * shown.h > int64_t{itemOpaque.w} * itemOpaque.h)
                itemOpaque = shown;
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        int sx0 = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
        int sx1 = static_cast<int>(std::lround(u1 * static_cast<float>(tw)));
        int sy0 = static_cast<int>(std::lround(v0 * static_cast<float>(th)));
        int sy1 = static_cast<int>(std::lround(v1 * static_cast<float>(th)));
        // Within a pixel of its own size (rounding) counts as its own size.
        if (std::abs(sx1 - sx0 - dst.w) <= 1 && std::abs(sy1 - sy0 - dst.h) <= 1 && sx0 + dst.w <= tw &&
            sy0 + dst.h <= th) {
            // The source takes the target's size, not its own rounded one, so texels map one to
            // one. A 64 texel part drawn 63 wide loses its last column; drawn 65 wide it would run
            // past a 64 wide texture and goes the scaled way.
            SDL_Rect src{sx0, sy0, dst.w, dst.h};
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_RenderCopy(renderer, tex, &src, &dst);
            return;
        }
        // Scaled: drawn once at this size and kept, so that every frame, and every part of
        // one that is redrawn, is a plain blit of the same pixels.
        if (SDL_Texture* at = scaledCopy(tex, u0, v0, u1, v1, dst.w, dst.h)) {
            // The kept copy is untinted and shared by every draw with the same key, so tint and
            // alpha are set anew each time.
            SDL_SetTextureColorMod(at, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(at, c.a);
            SDL_RenderCopy(renderer, at, nullptr, &dst);
        }
        return;
    }
    // Vertex colours are multiplied by the texture's own modulation, so a tint left by an earlier
    // blit would be applied on top of this one.
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_Vertex v[4];
    v[0] = {f.at(fx0, fy0), c, {u0, v0}};
    v[1] = {f.at(fx1, fy0), c, {u1, v0}};
    v[2] = {f.at(fx1, fy1), c, {u1, v1}};
    v[3] = {f.at(fx0, fy1), c, {u0, v1}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, tex, v, 4, idx, 6);
}

void BVWindow::Impl::forget(SDL_Texture* t)
{
    if (!t)
        return;
    // The map is ordered by texture first, so this key of lowest values finds the texture's first
    // copy, and the rest follow it directly.
    auto it = scaled.lower_bound(std::make_tuple(t, -HUGE_VALF, -HUGE_VALF, -HUGE_VALF, -HUGE_VALF, INT_MIN, INT_MIN));
    while (it != scaled.end() && std::get<0>(it->first) == t) {
        SDL_DestroyTexture(it->second.texture);
        it = scaled.erase(it);
    }
    // The caller must drop its own pointer to the texture, as picture does by erasing the entry.
    SDL_DestroyTexture(t);
}

// A copy that could not be created is kept as null, and quad then draws nothing for it. The
// returned texture belongs to the cache.
SDL_Texture* BVWindow::Impl::scaledCopy(SDL_Texture* tex, float u0, float v0, float u1, float v1, int w, int h)
{
    auto key = std::make_tuple(tex, u0, v0, u1, v1, w, h);
    auto it = scaled.find(key);
    if (it == scaled.end()) {
        Scaled made;
        made.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (made.texture) {
            // This runs in the middle of drawing an item, so the target and clip in use are noted
            // here and put back below; otherwise the rest of the item would land in the copy or
            // outside its mask.
            SDL_Texture* target = SDL_GetRenderTarget(renderer);
            SDL_Rect clipped{0, 0, 0, 0};
            SDL_RenderGetClipRect(renderer, &clipped);
            const bool wasClipped = SDL_RenderIsClipEnabled(renderer);
            SDL_SetRenderTarget(renderer, made.texture);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            // A new target texture has undefined contents, so it is cleared to transparent first.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(tex, &mode);
            // Pixels are copied unblended. Blending onto transparent would weigh colour by alpha
            // here and again at the blit: red 255 at half alpha would be stored as about 128 and
            // shown as about 64.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            const float W = static_cast<float>(w), H = static_cast<float>(h);
            const SDL_Color white{255, 255, 255, 255};
            SDL_Vertex v[4] = {{{0, 0}, white, {u0, v0}}, {{W, 0}, white, {u1, v0}}, {{W, H}, white, {u1, v1}},
                               {{0, H}, white, {u0, v1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer, tex, v, 4, idx, 6);
            SDL_SetTextureBlendMode(tex, mode);
            SDL_SetRenderTarget(renderer, target);
            // A null rectangle switches clipping off, which is why the enabled flag is kept beside
            // the rectangle.
            SDL_RenderSetClipRect(renderer, wasClipped ? &clipped : nullptr);
            SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
        it = scaled.emplace(key, made).first;
    }
    it->second.used = frame;
    return it->second.texture;
}

// The pointers belong to the node's components, so the list must not outlive them. Effects come in
// component order, hence later ones are painted over earlier ones.
std::vector<const BVGraphicEffect*> BVWindow::Impl::effectsOf(const BVScene::DrawItem& item)
{
    std::vector<const BVGraphicEffect*> out;
    if (!item.node)
        return out;
    for (const auto& c : item.node->components())
        if (auto* fx = dynamic_cast<const BVGraphicEffect*>(c.get()); fx && fx->isActiveAndEnabled())
            out.push_back(fx);
    return out;
}

// The copies are painted at once, so this has to run before the item itself is drawn. Graphics
// that are neither label nor image get no effects.
void BVWindow::Impl::drawEffects(const BVScene::DrawItem& item)
{
    auto* label = dynamic_cast<const BVLabel*>(item.graphic.get());
    auto* image = label ? nullptr : dynamic_cast<const BVImageGraphic*>(item.graphic.get());
    if (!label && !image)
        return;
    for (const auto* fx : effectsOf(item)) {
        const BVVector2 d = fx->effectDistance;
        std::vector<BVVector2> offsets{d};
        if (dynamic_cast<const BVOutline*>(fx))
            offsets = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
        // The copy keeps the item's node and graphic, so text layout and slicing match the
        // original; only colour and corners differ.
        BVScene::DrawItem copy = item;
        copy.color = fx->effectColor;
        // An effect alpha of 0.5 on an item of alpha 0.4 gives 0.2, so the shadow fades with its
        // item.
        if (fx->useGraphicAlpha)
            copy.color.a *= item.color.a;
        for (const auto& o : offsets) {
            for (size_t i = 0; i < copy.corners.size(); ++i)
                copy.corners[i] = {item.corners[i].x + o.x, item.corners[i].y + o.y};
            if (label)
                drawLabel(copy, *label);
            else
                drawImage(copy, *image);
        }
    }
}

void BVWindow::Impl::draw3D(const BVScene::DrawItem& item, const BV3DView& view)
{
    if (view.background.a > 0.0f)
        quad(frameOf(item), 0, 0, 1, 1, toSdl(view.background, view.background.a * item.color.a));
    // The corners may be turned, so the view is given the upright box around all four.
    float x0 = item.corners[0].x, y0 = item.corners[0].y, x1 = x0, y1 = y0;
    for (const auto& c : item.corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    auto tris = view.triangles(BVRect{x0, y0, x1 - x0, y1 - y0});
    if (tris.empty())
        return;
    // Three vertices in a row make one triangle, with no index list. There is no depth test: the
    // order of the list decides what covers what.
    std::vector<SDL_Vertex> v;
    v.reserve(tris.size() * 3);
    for (const auto& t : tris) {
        SDL_Color c = toSdl(t.color, t.color.a * item.color.a);
        for (const auto& p : t.points)
            v.push_back({toPixels(p), c, {0.0f, 0.0f}});
    }
    // This mode governs geometry without a texture, and an opaque fill in quad leaves it at none.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void BVWindow::Impl::drawLine(const BVScene::DrawItem& item, const BVLineRenderer& line)
{
    const auto world = line.worldPositions();
    if (world.size() < 2)
        return;
    // The mean of the two scales is their sum over 2, and half the width takes another 2. Width 4
    // at world unit 1 and scales of 1.5 gives 3, for a band 6 pixels wide.
    const float half = line.width * line.worldUnit() * (sx + sy) / 4.0f;
    // Written as a negation so that a NaN width is turned away as well.
    if (!(half > 0.0f))
        return;
    const SDL_Color c = toSdl(item.color, item.color.a);
    std::vector<SDL_FPoint> pts;
    for (const auto& p : world)
        pts.push_back(toPixels(p));
    std::vector<SDL_Vertex> v;
    auto tri = [&](SDL_FPoint a, SDL_FPoint b, SDL_FPoint d) {
        v.push_back({a, c, {0.0f, 0.0f}});
        v.push_back({b, c, {0.0f, 0.0f}});
        v.push_back({d, c, {0.0f, 0.0f}});
    };
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const float dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Points that coincide give no direction, and the division below would not yield usable
        // numbers.
        if (!(len > 1e-3f))
            continue;
        // The segment's normal, scaled to half the width. From (0, 0) to (10, 0) with a half of 3,
        // the band's corners lie at y 3 and -3 at either end.
        const float nx = -dy / len * half, ny = dx / len * half;
        SDL_FPoint a{pts[i].x + nx, pts[i].y + ny}, b{pts[i].x - nx, pts[i].y - ny};
        SDL_FPoint d{pts[i + 1].x + nx, pts[i + 1].y + ny}, e{pts[i + 1].x - nx, pts[i + 1].y - ny};
        tri(a, b, d);
        tri(b, e, d);
    }
    constexpr int kJoint = 10;
    // Each joint is a fan of ten triangles around the point. The first and last points get none,
    // so the line's ends are flat.
    for (size_t i = 1; i + 1 < pts.size(); ++i)
        for (int k = 0; k < kJoint; ++k) {
            const float a0 = 6.2831853f * static_cast<float>(k) / kJoint;
            const float a1 = 6.2831853f * static_cast<float>(k + 1) / kJoint;
            tri(pts[i], {pts[i].x + std::cos(a0) * half, pts[i].y + std::sin(a0) * half},
                {pts[i].x + std::cos(a1) * half, pts[i].y + std::sin(a1) * half});
        }
    if (v.empty())
        return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// The lower-right corner is not read: the item is taken as a parallelogram, whose fourth corner
// follows from the other three.
Frame BVWindow::Impl::frameOf(const BVScene::DrawItem& item) const
{
    // Corners: lower-left, upper-left, upper-right, lower-right.
    SDL_FPoint ul = toPixels(item.corners[1]);
    SDL_FPoint ur = toPixels(item.corners[2]);
    SDL_FPoint ll = toPixels(item.corners[0]);
    return {ul, {ur.x - ul.x, ur.y - ul.y}, {ll.x - ul.x, ll.y - ul.y}};
}

// unitX and unitY are window pixels per layout unit; the frame is in pixels, the layout in units.
void BVWindow::Impl::drawText(const Frame& f, const std::string& textValue, const BVTextLayout& layout, float unitX,
                              float unitY, SDL_Color c, float ax, float ay)
{
    if (textValue.empty() || f.width() <= 0.0f || f.height() <= 0.0f)
        return;
    int px = static_cast<int>(std::lround(layout.fontSize * unitY));
    if (px < 4)
        return;
    // In layout units. A 100 pixel frame at unitY 2 holding a layout 30 high, centred, gives (50 -
    // 30) * 0.5 = 10 units, or 20 pixels. Text taller than its frame gives a negative start, so it
    // spills over by the same shares.
    float top = (f.height() / unitY - layout.height) * ay;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const auto& l = layout.lines[i];
        float lineHeight = i < layout.lineHeights.size() ? layout.lineHeights[i] : 0.0f;
        if (l.end > l.begin && l.end <= textValue.size())
            if (const Text* t = text(textValue.substr(l.begin, l.end - l.begin), px, c)) {
                // The renderer shapes a line a little wider than the label measures it
                // (the font's pixel size rounded, kerning pairs it does not apply): such a
                // line keeps its size where the label's box has room for it. Past the box it
                // loses only columns without ink (its last glyph's side bearing), else it
                // is squeezed into the box, so no glyph is ever cut.
                const float room = std::max(std::ceil(l.width * unitX), std::floor(f.width()));
                float w = static_cast<float>(t->w);
                float u1 = 1.0f;
                if (w > room) {
                    if (static_cast<float>(t->ink) <= room && w - room <= kSideBearingPx)
                        u1 = room / w;
                    w = room;
                }
                // A picture taller than its line is cut at the bottom, not squashed: the last v
                // passed below is the same share of its height.
                float h = std::min(static_cast<float>(t->h), lineHeight * unitY);
                float fx0 = (f.width() - w) * ax / f.width(), fx1 = fx0 + w / f.width();
                float fy0 = top * unitY / f.height(), fy1 = fy0 + h / f.height();
                // White, because the colour is already in the text's texture; only the alpha is
                // still to be applied.
                quad(f, fx0, fy0, fx1, fy1, SDL_Color{255, 255, 255, c.a}, t->texture, 0, 0, u1,
                     h / static_cast<float>(t->h));
            }
        // Stands outside the test above, so blank lines and lines whose range does not fit the
        // text still take up their height.
        top += lineHeight;
    }
}

void BVWindow::Impl::drawLabel(const BVScene::DrawItem& item, const BVLabel& label)
{
    Frame f = frameOf(item);
    BVRect local = item.node->localRect();
    BVVector2 s = item.node->lossyScale();
    // Measuring the frame against the local rectangle brings in the node's scale by itself. Only a
    // side without length falls back to window scale times node scale.
    float unitX = local.width > 0.0f ? f.width() / local.width : sx * std::fabs(s.x);
    float unitY = local.height > 0.0f ? f.height() / local.height : sy * std::fabs(s.y);
    // Alignments count row by row, three to a row. Value 5 gives column 2 and row 1: right edge,
    // vertical centre.
    int a = static_cast<int>(label.alignment());
    drawText(f, label.text(), label.textLayout(), unitX, unitY, toSdl(item.color, item.color.a),
             static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f);
}

// Falls back in steps: no sprite is a plain fill, a sprite without a usable texture is tried as a
// kit picture, and failing that as a rounded shape.
void BVWindow::Impl::drawImage(const BVScene::DrawItem& item, const BVImageGraphic& image)
{
    Frame f = frameOf(item);
    const BVSpritePtr sprite = shownSprite(image);
    SDL_Color tint = toSdl(item.color, item.color.a);
    if (!sprite) {
        quad(f, 0, 0, 1, 1, tint);
        return;
    }
    BVRect local = item.node->localRect();
    float unitX = local.width > 0 ? f.width() / local.width : sx;
    float unitY = local.height > 0 ? f.height() / local.height : sy;
    SDL_Texture* tex = sprite->texture ? picture(sprite->texture) : nullptr;
    if (!tex) {
        if (!drawKit(item, image, *sprite, f, unitX, unitY))
            drawShape(item, f, *sprite, std::min(unitX, unitY));
        return;
    }
    const BVTexture& t = *sprite->texture;
    float W = static_cast<float>(t.width), H = static_cast<float>(t.height);
    BVRect r = sprite->rect;
    float u0 = r.x / W, u1 = (r.x + r.width) / W;
    // The sprite's rectangle counts from the bottom of the texture, v from the top. In a texture
    // 64 high, a rectangle at y 0 and 16 high spans v 0.75 to 1.
    float v0 = (H - r.y - r.height) / H, v1 = (H - r.y) / H;
    float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1;
    // The picture is fitted inside the frame and centred. A square sprite in a frame twice as wide
    // as high gets k 0.5 and spans 0.25 to 0.75 across.
    if (image.preserveAspect() && r.width > 0 && r.height > 0 && f.width() > 0 && f.height() > 0) {
        float want = r.width / r.height, have = f.width() / f.height();
        if (have > want) {
            float k = want / have;
            fx0 = (1 - k) / 2;
            fx1 = fx0 + k;
        } else {
            float k = have / want;
            fy0 = (1 - k) / 2;
            fy1 = fy0 + k;
        }
    }
    switch (image.type()) {
    case BVImageGraphic::Type::Filled: {
        // Frame and texture are cut by the same share from the left, so a fill of 0.25 shows the
        // left quarter unstretched.
        float k = std::clamp(image.fillAmount(), 0.0f, 1.0f);
        fx1 = fx0 + (fx1 - fx0) * k;
        u1 = u0 + (u1 - u0) * k;
        quad(f, fx0, fy0, fx1, fy1, tint, tex, u0, v0, u1, v1);
        return;
    }
    case BVImageGraphic::Type::Sliced: {
        // Borders keep their size (sprite pixels at the canvas's 100 per unit); the middle stretches.
        float k = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
        // The border is stored as left, bottom, right, top.
        float bl = sprite->border[0], bb = sprite->border[1], br = sprite->border[2], bt = sprite->border[3];
        if (bl + br + bb + bt > 0 && f.width() > 0 && f.height() > 0) {
            float ux = unitX, uy = unitY;
            // A border of 20 at 200 pixels per unit gives k 0.5; at unitX 2 that is 20 pixels, or
            // 0.2 of a frame 100 wide. The cap at one half keeps opposite borders from crossing in
            // a small frame.
            float xs[4] = {0, std::min(bl * k * ux / f.width(), 0.5f), 1 - std::min(br * k * ux / f.width(), 0.5f), 1};
            float ys[4] = {0, std::min(bt * k * uy / f.height(), 0.5f), 1 - std::min(bb * k * uy / f.height(), 0.5f), 1};
            // Texture cuts use the border in texels, without k. The vertical lists start with the
            // top border, as frame and texture fractions both run downwards here.
            float us[4] = {u0, (r.x + bl) / W, (r.x + r.width - br) / W, u1};
            float vs[4] = {v0, (H - r.y - r.height + bt) / H, (H - r.y - bb) / H, v1};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    quad(f, xs[i], ys[j], xs[i + 1], ys[j + 1], tint, tex, us[i], vs[j], us[i + 1], vs[j + 1]);
            return;
        }
        // Without a border or a frame size there is nothing to slice, and the sprite is drawn as
        // one picture below.
        break;
    }
    default: break;
    }
    quad(f, fx0, fy0, fx1, fy1, tint, tex, u0, v0, u1, v1);
}

void BVWindow::Impl::drawSafeArea()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (profile.widthPx <= 0 || profile.heightPx <= 0)
        return;
    float kx = static_cast<float>(w) / static_cast<float>(profile.widthPx);
    float ky = static_cast<float>(h) / static_cast<float>(profile.heightPx);
    auto toWindow = [&](const BVRect& r) {
        // The profile's rectangles count from the bottom, the window from the top. At an output
        // height of 800 and ky 0.5, a rectangle at y 0 and 100 high starts at 750.
        return SDL_FRect{r.x * kx, static_cast<float>(h) - (r.y + r.height) * ky, r.width * kx, r.height * ky};
    };
    SDL_FRect safe = toWindow(profile.safeArea);
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Top and bottom strips span the full width and the side strips only the height between them,
    // so no corner is dimmed twice.
    SDL_FRect outside[4] = {{0, 0, fw, safe.y},
                            {0, safe.y + safe.h, fw, fh - safe.y - safe.h},
                            {0, safe.y, safe.x, safe.h},
                            {safe.x + safe.w, safe.y, fw - safe.x - safe.w, safe.h}};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 90);
    for (auto& r : outside)
        if (r.w > 0 && r.h > 0)
            SDL_RenderFillRectF(renderer, &r);
    // Cutouts are painted after the strips and opaque, so they stay plain black over the dimming.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (auto& c : profile.cutouts) {
        SDL_FRect r = toWindow(c);
        SDL_RenderFillRectF(renderer, &r);
    }
}

SDL_Rect BVWindow::Impl::maskOf(const BVScene::DrawItem& item, int w, int h) const
{
    if (!item.clipped)
        return {0, 0, w, h};
    SDL_FPoint a = toPixels({item.clip.x, item.clip.y + item.clip.height});
    SDL_FPoint b = toPixels({item.clip.x + item.clip.width, item.clip.y});
    // Rounded outwards so that partly covered pixels stay in: 10.3 to 20.2 becomes x 10 with a
    // width of 11. The result may reach past the window; clip cuts it to the damage.
    return {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
            static_cast<int>(std::ceil(b.x) - std::floor(a.x)), static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
}

// Call it again whenever itemMask or damage changes: the renderer keeps the last rectangle it was
// given.
void BVWindow::Impl::clip()
{
    SDL_Rect r{0, 0, 0, 0};
    if (!SDL_IntersectRect(&itemMask, &damage, &r))
        r = SDL_Rect{0, 0, 0, 0};
    // An empty clip would switch clipping off; a 0x0 rectangle far away shows nothing.
    if (r.w <= 0 || r.h <= 0)
        r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
}

} // namespace BV::Platform
