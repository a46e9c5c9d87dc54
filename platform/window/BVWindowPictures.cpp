/*
 * Draws pictures into the window: SVG documents are rendered through librsvg and cairo into SDL
 * textures at a fitting pixel size and tint, then laid out as quads. Image sprites and the
 * pictures set inside rich text both end up in svgTexture, which takes parsed documents from svgs
 * and keeps finished textures in drawn. A sprite without a usable picture can be drawn as a
 * rounded shape, whose textures are cached by radius. dropPictures empties these caches, so
 * pointers taken from them must not be kept across that call.
 */
#include "platform/window/BVWindowImpl.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

namespace BV::Platform {

using namespace WindowParts;

namespace {

// A picture-less sprite's shape: the kit's corner radius (UI units), and the colour it takes
// where its tint is white (the style's raised surface), so that white text on it still reads.
constexpr float kShapeRadius = 10.0f;
const BVColor kShapeColour{0.196f, 0.247f, 0.314f, 1.0f};
// Kit pictures are drawn at most this many pixels a side.
constexpr int kMaxPicturePixels = 4096;

} // namespace

// Walks the label's meshes four vertices at a time and places each quad as fractions of the node's
// rectangle. A quad whose glyph has no picture, or whose picture cannot be rendered, falls through
// to a flat colour. An empty rectangle returns early, before its sides are used as divisors.
void BVWindow::Impl::drawPictures(const BVScene::DrawItem& item, const BVRichLabel& label)
{
    auto& meshes = const_cast<BVRichLabel&>(label).meshes();
    BVRect local = item.node->localRect();
    if (meshes.empty() || local.width <= 0.0f || local.height <= 0.0f)
        return;
    Frame f = frameOf(item);
    const auto& layout = label.textLayout();
    // Integer division by 3 turns the alignment into a row: 0 to 2 give 0, 3 to 5 give 1, 6 to 8
    // give 2. With 40 units to spare the text moves down by 0, 20 or 40.
    float top = (local.height - layout.height) * static_cast<float>(static_cast<int>(label.alignment()) / 3) * 0.5f;
    const Uint8 alpha = static_cast<Uint8>(std::clamp(item.color.a, 0.0f, 1.0f) * 255.0f);
    for (const auto& mesh : meshes)
        for (size_t v = 0; v + 3 < mesh.vertices.size() && v + 3 < mesh.uvs.size(); v += 4) {
            const auto& bl = mesh.vertices[v];
            const auto& tr = mesh.vertices[v + 2];
            float u = mesh.uvs[v].x, w = mesh.uvs[v].y;
            // Mesh y grows upwards while frame fractions grow downwards, so the upper edge tr.y
            // gives the smaller fraction. With top 20, height 100 and tr.y -10, fy0 is 0.3.
            const float fx0 = bl.x / local.width, fy0 = (top - tr.y) / local.height;
            const float fx1 = tr.x / local.width, fy1 = (top - bl.y) / local.height;
            if (const BVSprite* sprite = glyphPicture(mesh.sheet, u, w)) {
                const int pw = std::max(1, static_cast<int>(std::lround((fx1 - fx0) * f.width())));
                const int ph = std::max(1, static_cast<int>(std::lround((fy1 - fy0) * f.height())));
                // The white tint leaves the picture its own colours; the label contributes just
                // its alpha, through the quad.
                if (const Drawn* d = svgTexture(*sprite, pw, ph, SDL_Color{255, 255, 255, 255})) {
                    quad(f, fx0, fy0, fx1, fy1, SDL_Color{255, 255, 255, alpha}, d->texture);
                    continue;
                }
            }
            // The colour comes from the glyph's place on the sheet, so a glyph keeps it from frame
            // to frame. For u = 0.25, 7 * u is 1.75, the fraction is 0.75 and green becomes 215.
            SDL_Color c{244, static_cast<Uint8>(140 + 100 * std::fmod(u * 7.0f, 1.0f)),
                        static_cast<Uint8>(40 + 150 * std::fmod(w * 5.0f, 1.0f)), alpha};
            quad(f, fx0, fy0, fx1, fy1, c);
        }
}

// Finds a glyph's picture by the pixel position of its sheet cell. The lookup table is built from
// the sheet on first use, and one sprite per picture name is made on demand. Null means the glyph
// has no picture.
const BVSprite* BVWindow::Impl::glyphPicture(const std::shared_ptr<const BVSpriteAsset>& sheet, float u, float v)
{
    if (!sheet)
        return nullptr;
    auto it = sheetPictures.find(sheet.get());
    // The key is a bare address, which a later sheet may reuse after the first is freed. Comparing
    // the locked weak pointer catches that and rebuilds the table.
    if (it == sheetPictures.end() || it->second.sheet.lock() != sheet) {
        SheetPictures made{sheet, {}};
        for (const auto& g : sheet->sprites)
            if (!g.picture.empty())
                made.pictures[{static_cast<int>(std::lround(g.rect.x)), static_cast<int>(std::lround(g.rect.y))}] =
                    g.picture;
        it = sheetPictures.insert_or_assign(sheet.get(), std::move(made)).first;
    }
    // Undoes the division by the texture size; rounding on both sides absorbs float error. For u =
    // 0.25 on a 256 pixel wide sheet the key's x is 64.
    auto p = it->second.pictures.find({static_cast<int>(std::lround(u * sheet->textureWidth)),
                                       static_cast<int>(std::lround(v * sheet->textureHeight))});
    if (p == it->second.pictures.end())
        return nullptr;
    auto s = pictureSprites.find(p->second);
    if (s == pictureSprites.end()) {
        BVSprite sprite;
        sprite.name = p->second;
        sprite.textureName = p->second;
        // svgTexture divides by this width and height, so they must not be zero.
        sprite.rect = {0.0f, 0.0f, 64.0f, 64.0f};
        s = pictureSprites.emplace(p->second, std::move(sprite)).first;
    }
    return &s->second;
}

// Passes the cached textures to forget and releases the SVG handles before the maps that hold them
// are cleared.
void BVWindow::Impl::dropPictures()
{
    for (auto& [key, d] : drawn)
        forget(d.texture);
    drawn.clear();
    for (auto& [r, t] : shapes)
        forget(t);
    shapes.clear();
    for (auto& [name, svg] : svgs)
        if (svg.handle)
            g_object_unref(svg.handle);
    svgs.clear();
}

// Returns the parsed document, loading it on first request. The handle belongs to svgs and callers
// must not unref it.
RsvgHandle* BVWindow::Impl::svg(const std::string& textureName)
{
    auto it = svgs.find(textureName);
    if (it != svgs.end())
        return it->second.handle;
    Svg doc;
    auto& folder = Common::BVRuntime::current().resources();
    if (auto text = folder ? folder->loadText(textureName) : std::nullopt) {
        GError* err = nullptr;
        doc.handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text->data()), text->size(), &err);
        if (err) {
            Common::BVCommon::log(std::string("BVWindow"), "picture " + textureName + " does not read: " + err->message,
                                  std::string("red"));
            g_error_free(err);
        }
    }
    // A failed load is stored too, as a null handle, so a broken file is read and logged once
    // rather than on each draw.
    return svgs.emplace(textureName, doc).first->second.handle;
}

// Copies a cairo image into a new SDL texture. The pixels are converted in place, so the surface
// no longer holds cairo's premultiplied form afterwards and should not be drawn on again. The
// surface stays the caller's to destroy.
SDL_Texture* BVWindow::Impl::textureOf(cairo_surface_t* surface, int w, int h)
{
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x], a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 both forms are equal.
            if (a == 0 || a == 255)
                continue;
            // Cairo stores colours multiplied by alpha, while SDL's blend mode multiplies them
            // itself; without this step soft edges would come out dark. For example 0x80402010
            // becomes 0x80804020.
            auto un = [a](uint32_t v) { return std::min<uint32_t>(255u, (v * 255u + a / 2) / a); };
            row[x] = (a << 24) | (un((p >> 16) & 0xFFu) << 16) | (un((p >> 8) & 0xFFu) << 8) | un(p & 0xFFu);
        }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
        SDL_UpdateTexture(t, nullptr, data, stride);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
}

// Returns the one opaque colour that fills the half-open range x0..x1, y0..y1, or 0 if the range
// is empty, mixed or not fully opaque. Opaque black is 0xFF000000, so 0 cannot be mistaken for a
// colour.
uint32_t BVWindow::Impl::solidPart(cairo_surface_t* surface, int x0, int y0, int x1, int y1)
{
    if (x0 >= x1 || y0 >= y1)
        return 0;
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    uint32_t first = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y0) * stride)[x0];
    if ((first >> 24) != 0xFFu)
        return 0;
    for (int y = y0; y < y1; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = x0; x < x1; ++x)
            if (row[x] != first)
                return 0;
    }
    return first;
}

// Renders a sprite's document at pw by ph pixels, multiplied by the tint, and caches the result.
// Null means there is no texture to draw.
const BVWindow::Impl::Drawn* BVWindow::Impl::svgTexture(const BVSprite& sprite, int pw, int ph, SDL_Color tint)
{
    const std::string& textureName = sprite.textureName;
    // Tint alpha is left out of the key because it is applied when the quad is drawn, so a fading
    // picture keeps using one texture.
    std::string key = textureName + '\x1f' + std::to_string(pw) + 'x' + std::to_string(ph) + '\x1f' +
                      std::to_string(tint.r << 16 | tint.g << 8 | tint.b);
    auto it = drawn.find(key);
    if (it == drawn.end()) {
        Drawn d;
        if (RsvgHandle* h = svg(textureName)) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
            cairo_t* cr = cairo_create(surface);
            RsvgRectangle viewport{0.0, 0.0, static_cast<double>(pw), static_cast<double>(ph)};
            GError* err = nullptr;
            if (rsvg_handle_render_document(h, cr, &viewport, &err)) {
                // The colour is sampled before the tint goes into the pixels, because drawKit
                // multiplies it by the tint through times. Sampling later would apply the tint
                // twice.
                d.colour = solidPart(surface, 0, 0, pw, ph);
                d.solid = d.colour != 0;
                float kx = static_cast<float>(pw) / sprite.rect.width, ky = static_cast<float>(ph) / sprite.rect.height;
                // Borders run left, bottom, right, top, and row 0 is the top, hence border[3] for
                // the first row. Rounding up keeps partly covered border pixels out of the middle:
                // a left border of 10 on a 64 wide sprite drawn at 128 pixels starts it at 20.
                if (!d.solid)
                    d.colour = solidPart(surface, static_cast<int>(std::ceil(sprite.border[0] * kx)),
                                         static_cast<int>(std::ceil(sprite.border[3] * ky)),
                                         pw - static_cast<int>(std::ceil(sprite.border[2] * kx)),
                                         ph - static_cast<int>(std::ceil(sprite.border[1] * ky)));
                d.solidMiddle = d.colour != 0;
                // The bitwise and is 255 just when all three channels are 255, so white skips the
                // pass.
                if ((tint.r & tint.g & tint.b) != 255) {
                    // Premultiplied pixels take a colour's product channel by channel too.
                    auto* data = cairo_image_surface_get_data(surface);
                    int stride = cairo_image_surface_get_stride(surface);
                    for (int y = 0; y < ph; ++y) {
                        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                        for (int x = 0; x < pw; ++x) {
                            uint32_t p = row[x];
                            auto mul = [](uint32_t v, Uint8 k) { return (v * k + 127u) / 255u; };
                            row[x] = (p & 0xFF000000u) | mul((p >> 16) & 0xFFu, tint.r) << 16 |
                                     mul((p >> 8) & 0xFFu, tint.g) << 8 | mul(p & 0xFFu, tint.b);
                        }
                    }
                    // Cairo must be told that its pixels were changed directly before the surface
                    // is used again.
                    cairo_surface_mark_dirty(surface);
                }
                d.texture = textureOf(surface, pw, ph);
            }
            if (err)
                g_error_free(err);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
        // Failures are cached as well, with a null texture, so they are not rendered again on the
        // next draw.
        it = drawn.emplace(std::move(key), d).first;
    }
    // Stamped on hits as well as on new entries, so it holds the frame of the latest request.
    it->second.used = frame;
    return it->second.texture ? &it->second : nullptr;
}

// Returns a white rounded square that takes its colour from the tint when drawn. The radius is
// clamped before the lookup, so the keys stay within 0 to 256.
SDL_Texture* BVWindow::Impl::shape(int r)
{
    r = std::clamp(r, 0, 256);
    auto it = shapes.find(r);
    if (it != shapes.end())
        return it->second;
    // Two pixels remain between the corners as the stretchable middle: radius 10 gives a side of
    // 22.
    int side = 2 * r + 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    double k = static_cast<double>(r), e = static_cast<double>(side);
    cairo_new_path(cr);
    cairo_arc(cr, e - k, k, k, -M_PI / 2, 0);
    cairo_arc(cr, e - k, e - k, k, 0, M_PI / 2);
    cairo_arc(cr, k, e - k, k, M_PI / 2, M_PI);
    cairo_arc(cr, k, k, k, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    SDL_Texture* t = textureOf(surface, side, side);
    cairo_surface_destroy(surface);
    return shapes[r] = t;
}

// Draws a three by three grid from four cut positions per axis; xs and ys are fractions of the
// frame, us and vs of the texture. Cells without width or height are skipped.
void BVWindow::Impl::nine(const Frame& f, const float (&xs)[4], const float (&ys)[4], const float (&us)[4],
                          const float (&vs)[4], SDL_Color tint, SDL_Texture* tex, SDL_Color middle, bool solidEdges)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) {
                // A visible middle colour replaces the texture in the centre cell, and with
                // solidEdges in the four edge cells too. Corners keep the texture.
                if (middle.a > 0 && ((i == 1 && j == 1) || (solidEdges && (i == 1 || j == 1))))
                    quad(f, xs[i], ys[j], xs[i + 1], ys[j + 1], middle);
                else
                    quad(f, xs[i], ys[j], xs[i + 1], ys[j + 1], tint, tex, us[i], vs[j], us[i + 1], vs[j + 1]);
            }
}

// Multiplies the tint by a picture's colour, rounding to nearest, so a plain quad matches the
// tinted texture. Alpha is the tint's own, as solidPart reports opaque colours.
SDL_Color BVWindow::Impl::times(SDL_Color tint, uint32_t argb)
{
    auto mul = [](Uint8 a, uint32_t b) { return static_cast<Uint8>((a * (b & 0xFFu) + 127u) / 255u); };
    return {mul(tint.r, argb >> 16), mul(tint.g, argb >> 8), mul(tint.b, argb), tint.a};
}

void BVWindow::Impl::drawShape(const BVScene::DrawItem& item, const Frame& f, const BVSprite& sprite, float unit)
{
    // The insert succeeds once per sprite name, which keeps the log from filling up on each frame.
    if (missingLogged.insert(sprite.name).second)
        Common::BVCommon::log(std::string("BVWindow"), "no picture for sprite \"" + sprite.name +
                                                           "\": drawn as a plain shape", std::string("yellow"));
    BVColor c = item.color;
    // Nearly white tints give way to the shape colour but keep their alpha: (1, 1, 0.8) sums to
    // 2.8 and is replaced.
    if (c.r + c.g + c.b > 2.7f)
        c = {kShapeColour.r, kShapeColour.g, kShapeColour.b, c.a};
    SDL_Color tint = toSdl(c, c.a);
    if (f.width() <= 0.0f || f.height() <= 0.0f)
        return;
    // Half the shorter side is the limit, so opposite corners cannot overlap: a box 12 pixels high
    // gets at most 6.
    float r = std::min({kShapeRadius * unit, f.width() / 2.0f, f.height() / 2.0f});
    int rp = static_cast<int>(std::lround(r));
    SDL_Texture* tex = rp >= 1 ? shape(rp) : nullptr;
    if (!tex) {
        quad(f, 0, 0, 1, 1, tint);
        return;
    }
    float side = static_cast<float>(2 * rp + 2);
    float bx = r / f.width(), by = r / f.height();
    float xs[4] = {0, bx, 1 - bx, 1}, ys[4] = {0, by, 1 - by, 1};
    float us[4] = {0, rp / side, (rp + 2) / side, 1};
    // Everything but the corners is the plain colour.
    nine(f, xs, ys, us, us, tint, tex, tint, true);
}

// Draws an SVG sprite as plain colour, nine-slice, fitted or partly filled image. False means
// nothing was drawn, so the caller is free to draw something else.
bool BVWindow::Impl::drawKit(const BVScene::DrawItem& item, const BVImageGraphic& image, const BVSprite& sprite,
                             const Frame& f, float unitX, float unitY)
{
    float W = sprite.rect.width, H = sprite.rect.height;
    const std::string& file = sprite.textureName;
    if (sprite.missing || W <= 0.0f || H <= 0.0f || f.width() <= 0.0f || f.height() <= 0.0f || file.size() < 4 ||
        file.compare(file.size() - 4, 4, ".svg") != 0)
        return false;
    float bl = sprite.border[0], bb = sprite.border[1], br = sprite.border[2], bt = sprite.border[3];
    bool sliced = image.type() == BVImageGraphic::Type::Sliced && bl + bb + br + bt > 0.0f;
    // A sliced picture needs the resolution of its corners, which scale with the UI unit; other
    // pictures need that of the whole stretched frame.
    float need = sliced ? std::max(unitX, unitY) : std::max(f.width() / W, f.height() / H);
    float scale = std::max(sx, 0.01f);
    // Doubling limits how many sizes get rendered while a frame is resized. From scale 1 with a
    // need of 3 it goes to 2, then 4, so a 64 unit sprite is rendered at 256 pixels.
    while (scale < need * 0.99f && std::max(W, H) * scale * 2.0f <= static_cast<float>(kMaxPicturePixels))
        scale *= 2.0f;
    int pw = std::clamp(static_cast<int>(std::lround(W * scale)), 1, kMaxPicturePixels);
    int ph = std::clamp(static_cast<int>(std::lround(H * scale)), 1, kMaxPicturePixels);
    SDL_Color tint = toSdl(item.color, item.color.a);
    const Drawn* picture = svgTexture(sprite, pw, ph, tint);
    if (!picture)
        return false;
    SDL_Texture* tex = picture->texture;
    SDL_Color baked{255, 255, 255, tint.a}; // the texture is in the tint already
    // One colour needs no texture. Fitted and filled images cover just part of the frame, so they
    // go on to the code below.
    if (picture->solid && !image.preserveAspect() && image.type() != BVImageGraphic::Type::Filled) {
        quad(f, 0, 0, 1, 1, times(tint, picture->colour));
        return true;
    }
    if (sliced) {
        // Each border is held to half the frame so the two sides cannot cross: 20 pixels in a
        // frame 30 wide is 0.67 and becomes 0.5.
        float xs[4] = {0, std::min(bl * unitX / f.width(), 0.5f), 1 - std::min(br * unitX / f.width(), 0.5f), 1};
        float ys[4] = {0, std::min(bt * unitY / f.height(), 0.5f), 1 - std::min(bb * unitY / f.height(), 0.5f), 1};
        float us[4] = {0, bl / W, 1 - br / W, 1};
        float vs[4] = {0, bt / H, 1 - bb / H, 1};
        nine(f, xs, ys, us, vs, baked, tex, picture->solidMiddle ? times(tint, picture->colour) : SDL_Color{0, 0, 0, 0});
        return true;
    }
    if (picture->solid) {
        baked = times(tint, picture->colour);
        tex = nullptr;
    }
    float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1, u1 = 1;
    if (image.preserveAspect()) {
        float want = W / H, have = f.width() / f.height();
        // Shrinks the axis with room to spare and centres the picture on it. A 2:1 picture in a
        // square frame gives k = 0.5 and covers y from 0.25 to 0.75.
        float k = have > want ? want / have : have / want;
        float& lo = have > want ? fx0 : fy0;
        float& hi = have > want ? fx1 : fy1;
        lo = (1 - k) / 2;
        hi = lo + k;
    }
    if (image.type() == BVImageGraphic::Type::Filled) {
        float k = std::clamp(image.fillAmount(), 0.0f, 1.0f);
        // The texture is cut by the same share as the quad, so the picture is revealed from the
        // left instead of squeezed.
        fx1 = fx0 + (fx1 - fx0) * k;
        u1 = k;
    }
    quad(f, fx0, fy0, fx1, fy1, baked, tex, 0, 0, u1, 1);
    return true;
}

} // namespace BV::Platform
