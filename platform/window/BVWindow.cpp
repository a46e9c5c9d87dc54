#include "platform/window/BVWindow.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVButtonLook.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVFont.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLineRenderer.h"
#include "platform/scene/BVRichLabel.h"
#include "platform/window/BVPointerRouter.h"
#include "platform/scene3d/BV3DView.h"
#include "platform/scene/BVEffects.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

// The display libraries keep allocations for the life of the process; the leak checker of the
// sanitized builds is told to look past them, not past ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\nleak:libxcb.so\nleak:libSDL2\nleak:libfontconfig.so\nleak:libfreetype.so\n"
           "leak:libdbus-1.so\nleak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:libgallium\nleak:dri.so\n"
           "leak:libLLVM\nleak:libxkbcommon\nleak:librsvg\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libcairo\n"
           "leak:libpixman\nleak:libpango\nleak:libharfbuzz\n"
           // the sanitizer runtime's own buffers (their frames end inside it)
           "leak:libubsan.so\n";
}

namespace BV::Platform {

namespace {
// The most a drawn line may overhang its box by blank columns before it is squeezed rather than clipped.
constexpr float kSideBearingPx = 2.0f;

constexpr int32_t kPauseKey = SDLK_F9;
// The scene's code of the Tab key.
constexpr int32_t kTabKey = static_cast<int32_t>(BVKey::Tab);

// The scene's code for a key the window hands on (besides Escape and Tab), 0 for none.
// Printable keys only while no field is being typed into: there they are the field's text.
int32_t sceneKey(SDL_Keycode sym, bool typing)
{
    switch (sym) {
    case SDLK_BACKSPACE: return static_cast<int32_t>(BVKey::Backspace);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return static_cast<int32_t>(BVKey::Return);
    case SDLK_INSERT: return static_cast<int32_t>(BVKey::Insert);
    case SDLK_HOME: return static_cast<int32_t>(BVKey::Home);
    case SDLK_END: return static_cast<int32_t>(BVKey::End);
    case SDLK_LSHIFT: return static_cast<int32_t>(BVKey::LeftShift);
    case SDLK_RSHIFT: return static_cast<int32_t>(BVKey::RightShift);
    case SDLK_LCTRL: return static_cast<int32_t>(BVKey::LeftControl);
    case SDLK_RCTRL: return static_cast<int32_t>(BVKey::RightControl);
    default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12 && sym != kPauseKey)
        return static_cast<int32_t>(BVKey::F1) + static_cast<int32_t>(sym - SDLK_F1);
    if (!typing && sym >= 32 && sym < 127)
        return sym >= 'A' && sym <= 'Z' ? sym - 'A' + 'a' : static_cast<int32_t>(sym);
    return 0;
}
// A wheel notch moves the content as far as a drag of this many pixels.
constexpr float kWheelPixels = 40.0f;
// Text textures not drawn for this many frames are dropped.
constexpr int64_t kTextKeepFrames = 120;
const SDL_Color kBackground{24, 24, 28, 255};
// A picture-less sprite's shape: the kit's corner radius (UI units), and the colour it takes
// where its tint is white (the style's raised surface), so that white text on it still reads.
constexpr float kShapeRadius = 10.0f;
const BVColor kShapeColour{0.196f, 0.247f, 0.314f, 1.0f};
// Kit pictures are drawn at most this many pixels a side.
constexpr int kMaxPicturePixels = 4096;

SDL_Color toSdl(const BVColor& c, float alpha)
{
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

void dropLastCodePoint(std::string& s)
{
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80)
            break;
    }
}

// A quad in window pixels: an origin and two edge vectors (along x, and downwards).
struct Frame {
    SDL_FPoint origin{0, 0};
    SDL_FPoint ex{0, 0};
    SDL_FPoint ey{0, 0};
    SDL_FPoint at(float fx, float fy) const
    {
        return {origin.x + ex.x * fx + ey.x * fy, origin.y + ex.y * fx + ey.y * fy};
    }
    float width() const { return std::hypot(ex.x, ex.y); }
    float height() const { return std::hypot(ey.x, ey.y); }
};

// True when SDL chose OpenGL but the GL draws on the CPU (a virtual display, a machine
// without a GPU): SDL's own software drawing is several times faster there. An explicit
// SDL_RENDER_DRIVER is left alone.
bool onlySoftwareGl(SDL_Renderer* renderer)
{
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    SDL_RendererInfo info{};
    if ((asked && *asked) || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name)
        return false;
    std::string gl = reinterpret_cast<const char*>(name);
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("Software Rasterizer") != std::string::npos;
}

} // namespace

struct BVWindow::Impl {
    BVScene& scene;
    BVDeviceProfile profile;
    BVPointerRouter router;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoUp = false;
    bool ttfUp = false;
    std::filesystem::path fontPath;
    std::map<int, TTF_Font*> fonts;
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        int ink = 0; // columns up to the last one with any ink
        int64_t used = 0;
    };
    std::unordered_map<std::string, Text> texts;
    struct Picture {
        std::weak_ptr<const BVTexture> source;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<const BVTexture*, Picture> pictures;
    // The kit's SVG pictures: parsed once by file, drawn once by pixel size.
    struct Svg {
        RsvgHandle* handle = nullptr; // null: no such file, or it does not draw
    };
    std::unordered_map<std::string, Svg> svgs;
    struct Drawn {
        SDL_Texture* texture = nullptr;
        int64_t used = 0;
        // Where the picture (its middle, inside the border) is one opaque colour, that part is
        // drawn as a fill: far cheaper than a blended blit in software.
        bool solid = false;
        bool solidMiddle = false;
        uint32_t colour = 0; // 0xAARRGGBB of the solid part
    };
    std::unordered_map<std::string, Drawn> drawn; // textureName, pixel width and height
    std::map<int, SDL_Texture*> shapes;           // rounded shapes by corner radius in pixels
    std::set<std::string> missingLogged;
    int64_t frame = 0;
    float sx = 1.0f; // window pixels per UI unit
    float sy = 1.0f;
    bool paused = false;

    // The scene's picture is kept between frames in `canvas`; a frame redraws only the box
    // around what changed since the last one (each item's look and place, by its signature),
    // so a quiet screen costs a copy, not a redraw. Without a canvas every frame draws whole.
    struct Mark {
        const BVGraphic* graphic = nullptr;
        uint64_t sig = 0;
        SDL_Rect bounds{0, 0, 0, 0};
        // The largest part the item covers with opaque pixels, as it was last drawn: what lies
        // wholly under it need not be drawn while it stays as it is.
        SDL_Rect opaque{0, 0, 0, 0};
    };
    std::vector<Mark> marks; // the last frame's items in draw order
    std::vector<bool> changed;    // this frame's items that differ from the last frame's there
    std::vector<std::pair<size_t, SDL_Rect>> left; // where the last frame's changed or gone items stood
    // Pictures drawn at a size other than their own, by texture, part and size; kept while used.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        int64_t used = 0;
    };
    std::map<std::tuple<SDL_Texture*, float, float, float, float, int, int>, Scaled> scaled;
    SDL_Texture* canvas = nullptr;
    int canvasW = 0;
    int canvasH = 0;
    bool canvasFailed = false;
    float canvasSx = 0.0f;
    float canvasSy = 0.0f;
    SDL_Rect damage{0, 0, 0, 0}; // where this frame draws; empty: nothing
    SDL_Rect itemMask{0, 0, 0, 0};    // the item being drawn: its mask in pixels (or the window)
    SDL_Rect itemOpaque{0, 0, 0, 0};  // and the largest opaque fill it made so far

    Impl(BVScene& s, BVDeviceProfile p) : scene(s), profile(std::move(p)), router(s) {}

    ~Impl()
    {
        if (canvas)
            SDL_DestroyTexture(canvas);
        for (auto& [key, t] : scaled)
            SDL_DestroyTexture(t.texture);
        dropPictures();
        for (auto& [key, t] : texts)
            SDL_DestroyTexture(t.texture);
        for (auto& [key, p] : pictures)
            SDL_DestroyTexture(p.texture);
        for (auto& [size, f] : fonts)
            TTF_CloseFont(f);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (ttfUp)
            TTF_Quit();
        if (videoUp)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void updateScale()
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        BVRect r = scene.rootRect();
        sx = r.width > 0.0f ? static_cast<float>(w) / r.width : 1.0f;
        sy = r.height > 0.0f ? static_cast<float>(h) / r.height : 1.0f;
        router.setPixelsPerUnit(sx);
    }

    int outputHeight() const
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return h;
    }

    SDL_FPoint toPixels(BVVector2 p) const
    {
        BVRect r = scene.rootRect();
        return {(p.x - r.x) * sx, static_cast<float>(outputHeight()) - (p.y - r.y) * sy};
    }

    BVVector2 toScene(float px, float py) const
    {
        // Mouse positions are in window points; the drawing may have more pixels (high DPI).
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        float kx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
        float ky = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
        BVRect r = scene.rootRect();
        return {r.x + px * kx / sx, r.y + (static_cast<float>(oh) - py * ky) / sy};
    }

    TTF_Font* font(int px)
    {
        px = std::clamp(px, 4, 512);
        auto it = fonts.find(px);
        if (it != fonts.end())
            return it->second;
        TTF_Font* f = TTF_OpenFont(fontPath.c_str(), px);
        // Light hinting keeps the advances the labels measure (unhinted) across the line.
        if (f)
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        fonts[px] = f; // a null is kept too, so a broken font is not opened every frame
        return f;
    }

    // The columns of a rendered line up to its last inked one (the rest is the last glyph's
    // side bearing).
    static int inkWidth(SDL_Surface& s)
    {
        if (s.format->BytesPerPixel != 4 || SDL_LockSurface(&s) != 0)
            return s.w;
        int ink = 0;
        for (int y = 0; y < s.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
            for (int x = s.w - 1; x >= ink; --x)
                if ((row[x] & s.format->Amask) != 0) {
                    ink = x + 1;
                    break;
                }
        }
        SDL_UnlockSurface(&s);
        return ink;
    }

    // A line of text in its colour: drawn in it rather than tinted, since the software
    // renderer's tinted blits are several times slower than plain ones.
    const Text* text(const std::string& line, int px, SDL_Color colour)
    {
        px = std::clamp(px, 4, 512);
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

    SDL_Texture* picture(const std::shared_ptr<const BVTexture>& tex)
    {
        auto it = pictures.find(tex.get());
        if (it != pictures.end() && it->second.source.lock() == tex)
            return it->second.texture;
        if (it != pictures.end()) {
            forget(it->second.texture);
            pictures.erase(it);
        }
        if (tex->isEmpty() || tex->pixels.size() < static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height))
            return nullptr;
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tex->width, tex->height);
        if (!t)
            return nullptr;
        // Our pictures are stored bottom row first; SDL wants the top row first.
        std::vector<uint32_t> rows(tex->pixels.size());
        for (int32_t y = 0; y < tex->height; ++y)
            std::copy_n(tex->pixels.begin() + static_cast<ptrdiff_t>(y) * tex->width, tex->width,
                        rows.begin() + static_cast<ptrdiff_t>(tex->height - 1 - y) * tex->width);
        SDL_UpdateTexture(t, nullptr, rows.data(), tex->width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        pictures[tex.get()] = Picture{tex, t};
        return t;
    }

    // The part (fx0..fx1, fy0..fy1 of the frame, fy downwards) with the texture part (u, v).
    void quad(const Frame& f, float fx0, float fy0, float fx1, float fy1, SDL_Color c, SDL_Texture* tex = nullptr,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
    {
        // An upright fill, or an upright copy at its own size, goes through the renderer's fills
        // and blits, snapped to whole pixels (neighbours share their edges): in software several
        // times faster than triangles. Scaled copies stay triangles, which software draws faster
        // than its scaled blits.
        if (f.ex.y == 0.0f && f.ey.x == 0.0f && f.ex.x > 0.0f && f.ey.y > 0.0f && u1 >= u0 && v1 >= v0) {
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
                SDL_Rect src{sx0, sy0, dst.w, dst.h};
                SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(tex, c.a);
                SDL_RenderCopy(renderer, tex, &src, &dst);
                return;
            }
            // Scaled: drawn once at this size and kept, so that every frame, and every part of
            // one that is redrawn, is a plain blit of the same pixels.
            if (SDL_Texture* at = scaledCopy(tex, u0, v0, u1, v1, dst.w, dst.h)) {
                SDL_SetTextureColorMod(at, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(at, c.a);
                SDL_RenderCopy(renderer, at, nullptr, &dst);
            }
            return;
        }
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

    // A source texture goes: the copies scaled from it go with it (a new texture may come at
    // its address).
    void forget(SDL_Texture* t)
    {
        if (!t)
            return;
        auto it = scaled.lower_bound(std::make_tuple(t, -HUGE_VALF, -HUGE_VALF, -HUGE_VALF, -HUGE_VALF, INT_MIN, INT_MIN));
        while (it != scaled.end() && std::get<0>(it->first) == t) {
            SDL_DestroyTexture(it->second.texture);
            it = scaled.erase(it);
        }
        SDL_DestroyTexture(t);
    }

    // The texture part (u, v) drawn at w x h pixels, as the triangles of the whole picture
    // would draw it.
    SDL_Texture* scaledCopy(SDL_Texture* tex, float u0, float v0, float u1, float v1, int w, int h)
    {
        auto key = std::make_tuple(tex, u0, v0, u1, v1, w, h);
        auto it = scaled.find(key);
        if (it == scaled.end()) {
            Scaled made;
            made.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (made.texture) {
                SDL_Texture* target = SDL_GetRenderTarget(renderer);
                SDL_Rect clipped{0, 0, 0, 0};
                SDL_RenderGetClipRect(renderer, &clipped);
                const bool wasClipped = SDL_RenderIsClipEnabled(renderer);
                SDL_SetRenderTarget(renderer, made.texture);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
                SDL_RenderClear(renderer);
                SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
                SDL_GetTextureBlendMode(tex, &mode);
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
                SDL_RenderSetClipRect(renderer, wasClipped ? &clipped : nullptr);
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            }
            it = scaled.emplace(key, made).first;
        }
        it->second.used = frame;
        return it->second.texture;
    }

    // The enabled shadow and outline effects on the item's node.
    static std::vector<const BVGraphicEffect*> effectsOf(const BVScene::DrawItem& item)
    {
        std::vector<const BVGraphicEffect*> out;
        if (!item.node)
            return out;
        for (const auto& c : item.node->components())
            if (auto* fx = dynamic_cast<const BVGraphicEffect*>(c.get()); fx && fx->isActiveAndEnabled())
                out.push_back(fx);
        return out;
    }

    // Under an image or a label: a copy in the effect's colour, moved by its distance (a
    // shadow), or one at each diagonal of that distance (an outline).
    void drawEffects(const BVScene::DrawItem& item)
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
            BVScene::DrawItem copy = item;
            copy.color = fx->effectColor;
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

    // The camera's picture as flat triangles, far ones first, over the view's background.
    void draw3D(const BVScene::DrawItem& item, const BV3DView& view)
    {
        if (view.background.a > 0.0f)
            quad(frameOf(item), 0, 0, 1, 1, toSdl(view.background, view.background.a * item.color.a));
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
        std::vector<SDL_Vertex> v;
        v.reserve(tris.size() * 3);
        for (const auto& t : tris) {
            SDL_Color c = toSdl(t.color, t.color.a * item.color.a);
            for (const auto& p : t.points)
                v.push_back({toPixels(p), c, {0.0f, 0.0f}});
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    }

    // A line as one band per segment, with a round joint at each inner point so that turns
    // show no notch.
    void drawLine(const BVScene::DrawItem& item, const BVLineRenderer& line)
    {
        const auto world = line.worldPositions();
        if (world.size() < 2)
            return;
        const float half = line.width * line.worldUnit() * (sx + sy) / 4.0f;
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
            if (!(len > 1e-3f))
                continue;
            const float nx = -dy / len * half, ny = dx / len * half;
            SDL_FPoint a{pts[i].x + nx, pts[i].y + ny}, b{pts[i].x - nx, pts[i].y - ny};
            SDL_FPoint d{pts[i + 1].x + nx, pts[i + 1].y + ny}, e{pts[i + 1].x - nx, pts[i + 1].y - ny};
            tri(a, b, d);
            tri(b, e, d);
        }
        constexpr int kJoint = 10;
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

    Frame frameOf(const BVScene::DrawItem& item) const
    {
        // Corners: lower-left, upper-left, upper-right, lower-right.
        SDL_FPoint ul = toPixels(item.corners[1]);
        SDL_FPoint ur = toPixels(item.corners[2]);
        SDL_FPoint ll = toPixels(item.corners[0]);
        return {ul, {ur.x - ul.x, ur.y - ul.y}, {ll.x - ul.x, ll.y - ul.y}};
    }

    // The label's lines as its layout made them, at the size it settled on, placed in the frame
    // by `ax`, `ay` (0 left or top, 0.5 centre, 1 right or bottom).
    void drawText(const Frame& f, const std::string& textValue, const BVTextLayout& layout, float unitX, float unitY,
                  SDL_Color c, float ax, float ay)
    {
        if (textValue.empty() || f.width() <= 0.0f || f.height() <= 0.0f)
            return;
        int px = static_cast<int>(std::lround(layout.fontSize * unitY));
        if (px < 4)
            return;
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
                    float h = std::min(static_cast<float>(t->h), lineHeight * unitY);
                    float fx0 = (f.width() - w) * ax / f.width(), fx1 = fx0 + w / f.width();
                    float fy0 = top * unitY / f.height(), fy1 = fy0 + h / f.height();
                    quad(f, fx0, fy0, fx1, fy1, SDL_Color{255, 255, 255, c.a}, t->texture, 0, 0, u1,
                         h / static_cast<float>(t->h));
                }
            top += lineHeight;
        }
    }

    void drawLabel(const BVScene::DrawItem& item, const BVLabel& label)
    {
        Frame f = frameOf(item);
        BVRect local = item.node->localRect();
        BVVector2 s = item.node->lossyScale();
        float unitX = local.width > 0.0f ? f.width() / local.width : sx * std::fabs(s.x);
        float unitY = local.height > 0.0f ? f.height() / local.height : sy * std::fabs(s.y);
        int a = static_cast<int>(label.alignment());
        drawText(f, label.text(), label.textLayout(), unitX, unitY, toSdl(item.color, item.color.a),
                 static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f);
    }

    // A rich label's pictures from its meshes as they stand. The sheets have no pixels of
    // their own: a glyph with a picture of the kit shows that picture, any other a tinted square
    // whose tint follows its texture rectangle.
    void drawPictures(const BVScene::DrawItem& item, const BVRichLabel& label)
    {
        auto& meshes = const_cast<BVRichLabel&>(label).meshes();
        BVRect local = item.node->localRect();
        if (meshes.empty() || local.width <= 0.0f || local.height <= 0.0f)
            return;
        Frame f = frameOf(item);
        const auto& layout = label.textLayout();
        float top = (local.height - layout.height) * static_cast<float>(static_cast<int>(label.alignment()) / 3) * 0.5f;
        const Uint8 alpha = static_cast<Uint8>(std::clamp(item.color.a, 0.0f, 1.0f) * 255.0f);
        for (const auto& mesh : meshes)
            for (size_t v = 0; v + 3 < mesh.vertices.size() && v + 3 < mesh.uvs.size(); v += 4) {
                const auto& bl = mesh.vertices[v];
                const auto& tr = mesh.vertices[v + 2];
                float u = mesh.uvs[v].x, w = mesh.uvs[v].y;
                const float fx0 = bl.x / local.width, fy0 = (top - tr.y) / local.height;
                const float fx1 = tr.x / local.width, fy1 = (top - bl.y) / local.height;
                if (const BVSprite* sprite = glyphPicture(mesh.sheet, u, w)) {
                    const int pw = std::max(1, static_cast<int>(std::lround((fx1 - fx0) * f.width())));
                    const int ph = std::max(1, static_cast<int>(std::lround((fy1 - fy0) * f.height())));
                    if (const Drawn* d = svgTexture(*sprite, pw, ph, SDL_Color{255, 255, 255, 255})) {
                        quad(f, fx0, fy0, fx1, fy1, SDL_Color{255, 255, 255, alpha}, d->texture);
                        continue;
                    }
                }
                SDL_Color c{244, static_cast<Uint8>(140 + 100 * std::fmod(u * 7.0f, 1.0f)),
                            static_cast<Uint8>(40 + 150 * std::fmod(w * 5.0f, 1.0f)), alpha};
                quad(f, fx0, fy0, fx1, fy1, c);
            }
    }

    // The kit picture of the sheet's glyph whose rectangle starts at (u, v) of the sheet, or
    // null. Each sheet's glyphs are indexed once, by their rectangles' corners in pixels.
    struct SheetPictures {
        std::weak_ptr<const BVSpriteAsset> sheet;
        std::map<std::pair<int, int>, std::string> pictures;
    };
    std::unordered_map<const BVSpriteAsset*, SheetPictures> sheetPictures;
    std::unordered_map<std::string, BVSprite> pictureSprites;
    const BVSprite* glyphPicture(const std::shared_ptr<const BVSpriteAsset>& sheet, float u, float v)
    {
        if (!sheet)
            return nullptr;
        auto it = sheetPictures.find(sheet.get());
        if (it == sheetPictures.end() || it->second.sheet.lock() != sheet) {
            SheetPictures made{sheet, {}};
            for (const auto& g : sheet->sprites)
                if (!g.picture.empty())
                    made.pictures[{static_cast<int>(std::lround(g.rect.x)), static_cast<int>(std::lround(g.rect.y))}] =
                        g.picture;
            it = sheetPictures.insert_or_assign(sheet.get(), std::move(made)).first;
        }
        auto p = it->second.pictures.find({static_cast<int>(std::lround(u * sheet->textureWidth)),
                                           static_cast<int>(std::lround(v * sheet->textureHeight))});
        if (p == it->second.pictures.end())
            return nullptr;
        auto s = pictureSprites.find(p->second);
        if (s == pictureSprites.end()) {
            BVSprite sprite;
            sprite.name = p->second;
            sprite.textureName = p->second;
            sprite.rect = {0.0f, 0.0f, 64.0f, 64.0f};
            s = pictureSprites.emplace(p->second, std::move(sprite)).first;
        }
        return &s->second;
    }

    void dropPictures()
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

    // The parsed SVG of a kit picture, read through the client's resources folder.
    RsvgHandle* svg(const std::string& textureName)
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
        return svgs.emplace(textureName, doc).first->second.handle;
    }

    // Cairo's premultiplied pixels, straight, into a new texture.
    SDL_Texture* textureOf(cairo_surface_t* surface, int w, int h)
    {
        cairo_surface_flush(surface);
        auto* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                uint32_t p = row[x], a = p >> 24;
                if (a == 0 || a == 255)
                    continue;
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

    // One opaque colour over the pixels x0..x1, y0..y1 (exclusive) of a cairo surface, or 0.
    static uint32_t solidPart(cairo_surface_t* surface, int x0, int y0, int x1, int y1)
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

    // A kit picture drawn at `pw` x `ph` pixels in the tint (its colour, not its alpha): like
    // text, tinted once rather than at every blit; kept while it is used.
    const Drawn* svgTexture(const BVSprite& sprite, int pw, int ph, SDL_Color tint)
    {
        const std::string& textureName = sprite.textureName;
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
                    d.colour = solidPart(surface, 0, 0, pw, ph);
                    d.solid = d.colour != 0;
                    float kx = static_cast<float>(pw) / sprite.rect.width, ky = static_cast<float>(ph) / sprite.rect.height;
                    if (!d.solid)
                        d.colour = solidPart(surface, static_cast<int>(std::ceil(sprite.border[0] * kx)),
                                             static_cast<int>(std::ceil(sprite.border[3] * ky)),
                                             pw - static_cast<int>(std::ceil(sprite.border[2] * kx)),
                                             ph - static_cast<int>(std::ceil(sprite.border[1] * ky)));
                    d.solidMiddle = d.colour != 0;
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
                        cairo_surface_mark_dirty(surface);
                    }
                    d.texture = textureOf(surface, pw, ph);
                }
                if (err)
                    g_error_free(err);
                cairo_destroy(cr);
                cairo_surface_destroy(surface);
            }
            it = drawn.emplace(std::move(key), d).first;
        }
        it->second.used = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    // A white rounded square of corner radius `r` pixels, for nine-slicing into any shape.
    SDL_Texture* shape(int r)
    {
        r = std::clamp(r, 0, 256);
        auto it = shapes.find(r);
        if (it != shapes.end())
            return it->second;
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

    // Nine parts of `tex`: the frame's part inside xs/ys (fractions of the frame, y down), the
    // texture's inside us/vs (fractions of the texture, v down).
    // `middle`: the middle part's fill colour instead of the texture's (alpha 0: the texture).
    void nine(const Frame& f, const float (&xs)[4], const float (&ys)[4], const float (&us)[4], const float (&vs)[4],
              SDL_Color tint, SDL_Texture* tex, SDL_Color middle = {0, 0, 0, 0}, bool solidEdges = false)
    {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) {
                    if (middle.a > 0 && ((i == 1 && j == 1) || (solidEdges && (i == 1 || j == 1))))
                        quad(f, xs[i], ys[j], xs[i + 1], ys[j + 1], middle);
                    else
                        quad(f, xs[i], ys[j], xs[i + 1], ys[j + 1], tint, tex, us[i], vs[j], us[i + 1], vs[j + 1]);
                }
    }

    // The tint times an opaque picture colour (0xAARRGGBB).
    static SDL_Color times(SDL_Color tint, uint32_t argb)
    {
        auto mul = [](Uint8 a, uint32_t b) { return static_cast<Uint8>((a * (b & 0xFFu) + 127u) / 255u); };
        return {mul(tint.r, argb >> 16), mul(tint.g, argb >> 8), mul(tint.b, argb), tint.a};
    }

    // A sprite without a picture: a plain rounded shape in the item's tint (a white tint
    // becomes a dark surface, so that no white text is lost on it); logged once a name.
    void drawShape(const BVScene::DrawItem& item, const Frame& f, const BVSprite& sprite, float unit)
    {
        if (missingLogged.insert(sprite.name).second)
            Common::BVCommon::log(std::string("BVWindow"), "no picture for sprite \"" + sprite.name +
                                                               "\": drawn as a plain shape", std::string("yellow"));
        BVColor c = item.color;
        if (c.r + c.g + c.b > 2.7f)
            c = {kShapeColour.r, kShapeColour.g, kShapeColour.b, c.a};
        SDL_Color tint = toSdl(c, c.a);
        if (f.width() <= 0.0f || f.height() <= 0.0f)
            return;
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

    // A kit sprite (no pixels of its own, an SVG file in the resources): drawn at the
    // window's scale (a power of two above it where the image is drawn larger), nine-sliced
    // by its border, tinted by the image's colour.
    bool drawKit(const BVScene::DrawItem& item, const BVImageGraphic& image, const BVSprite& sprite, const Frame& f,
                 float unitX, float unitY)
    {
        float W = sprite.rect.width, H = sprite.rect.height;
        const std::string& file = sprite.textureName;
        if (sprite.missing || W <= 0.0f || H <= 0.0f || f.width() <= 0.0f || f.height() <= 0.0f || file.size() < 4 ||
            file.compare(file.size() - 4, 4, ".svg") != 0)
            return false;
        float bl = sprite.border[0], bb = sprite.border[1], br = sprite.border[2], bt = sprite.border[3];
        bool sliced = image.type() == BVImageGraphic::Type::Sliced && bl + bb + br + bt > 0.0f;
        float need = sliced ? std::max(unitX, unitY) : std::max(f.width() / W, f.height() / H);
        float scale = std::max(sx, 0.01f);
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
        if (picture->solid && !image.preserveAspect() && image.type() != BVImageGraphic::Type::Filled) {
            quad(f, 0, 0, 1, 1, times(tint, picture->colour));
            return true;
        }
        if (sliced) {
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
            float k = have > want ? want / have : have / want;
            float& lo = have > want ? fx0 : fy0;
            float& hi = have > want ? fx1 : fy1;
            lo = (1 - k) / 2;
            hi = lo + k;
        }
        if (image.type() == BVImageGraphic::Type::Filled) {
            float k = std::clamp(image.fillAmount(), 0.0f, 1.0f);
            fx1 = fx0 + (fx1 - fx0) * k;
            u1 = k;
        }
        quad(f, fx0, fy0, fx1, fy1, baked, tex, 0, 0, u1, 1);
        return true;
    }

    void drawImage(const BVScene::DrawItem& item, const BVImageGraphic& image)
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
        float v0 = (H - r.y - r.height) / H, v1 = (H - r.y) / H;
        float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1;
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
            float k = std::clamp(image.fillAmount(), 0.0f, 1.0f);
            fx1 = fx0 + (fx1 - fx0) * k;
            u1 = u0 + (u1 - u0) * k;
            quad(f, fx0, fy0, fx1, fy1, tint, tex, u0, v0, u1, v1);
            return;
        }
        case BVImageGraphic::Type::Sliced: {
            // Borders keep their size (sprite pixels at the canvas's 100 per unit); the middle stretches.
            float k = sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
            float bl = sprite->border[0], bb = sprite->border[1], br = sprite->border[2], bt = sprite->border[3];
            if (bl + br + bb + bt > 0 && f.width() > 0 && f.height() > 0) {
                float ux = unitX, uy = unitY;
                float xs[4] = {0, std::min(bl * k * ux / f.width(), 0.5f), 1 - std::min(br * k * ux / f.width(), 0.5f), 1};
                float ys[4] = {0, std::min(bt * k * uy / f.height(), 0.5f), 1 - std::min(bb * k * uy / f.height(), 0.5f), 1};
                float us[4] = {u0, (r.x + bl) / W, (r.x + r.width - br) / W, u1};
                float vs[4] = {v0, (H - r.y - r.height + bt) / H, (H - r.y - bb) / H, v1};
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        quad(f, xs[i], ys[j], xs[i + 1], ys[j + 1], tint, tex, us[i], vs[j], us[i + 1], vs[j + 1]);
                return;
            }
            break;
        }
        default: break;
        }
        quad(f, fx0, fy0, fx1, fy1, tint, tex, u0, v0, u1, v1);
    }

    void drawSafeArea()
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (profile.widthPx <= 0 || profile.heightPx <= 0)
            return;
        float kx = static_cast<float>(w) / static_cast<float>(profile.widthPx);
        float ky = static_cast<float>(h) / static_cast<float>(profile.heightPx);
        auto toWindow = [&](const BVRect& r) {
            return SDL_FRect{r.x * kx, static_cast<float>(h) - (r.y + r.height) * ky, r.width * kx, r.height * ky};
        };
        SDL_FRect safe = toWindow(profile.safeArea);
        float fw = static_cast<float>(w), fh = static_cast<float>(h);
        SDL_FRect outside[4] = {{0, 0, fw, safe.y},
                                {0, safe.y + safe.h, fw, fh - safe.y - safe.h},
                                {0, safe.y, safe.x, safe.h},
                                {safe.x + safe.w, safe.y, fw - safe.x - safe.w, safe.h}};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 90);
        for (auto& r : outside)
            if (r.w > 0 && r.h > 0)
                SDL_RenderFillRectF(renderer, &r);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        for (auto& c : profile.cutouts) {
            SDL_FRect r = toWindow(c);
            SDL_RenderFillRectF(renderer, &r);
        }
    }

    // The item's mask in pixels (the window where it has none).
    SDL_Rect maskOf(const BVScene::DrawItem& item, int w, int h) const
    {
        if (!item.clipped)
            return {0, 0, w, h};
        SDL_FPoint a = toPixels({item.clip.x, item.clip.y + item.clip.height});
        SDL_FPoint b = toPixels({item.clip.x + item.clip.width, item.clip.y});
        return {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                static_cast<int>(std::ceil(b.x) - std::floor(a.x)), static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
    }

    // The item's mask (itemMask), within this frame's damage.
    void clip()
    {
        SDL_Rect r{0, 0, 0, 0};
        if (!SDL_IntersectRect(&itemMask, &damage, &r))
            r = SDL_Rect{0, 0, 0, 0};
        // An empty clip would switch clipping off; a 0x0 rectangle far away shows nothing.
        if (r.w <= 0 || r.h <= 0)
            r = SDL_Rect{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer, &r);
    }

    // ---- What changed since the last frame

    static void mix(uint64_t& h, uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
    static void mix(uint64_t& h, float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        mix(h, static_cast<uint64_t>(bits));
    }
    static void mix(uint64_t& h, const void* p) { mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }

    // Everything that decides how the item looks on screen.
    static uint64_t signature(const BVScene::DrawItem& item)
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
                        if (v < mesh.uvs.size()) {
                            mix(h, mesh.uvs[v].x);
                            mix(h, mesh.uvs[v].y);
                        }
                    }
        } else if (auto* image = dynamic_cast<const BVImageGraphic*>(item.graphic.get())) {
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

    // The window pixels the item may touch: its quad, with the lines a label lets run past
    // it, and a pixel for rounding. A rich label's pictures are placed by its meshes: the
    // whole window.
    SDL_Rect boundsOf(const BVScene::DrawItem& item, int w, int h) const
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
        int ix0 = static_cast<int>(std::floor(x0)) - 2, iy0 = static_cast<int>(std::floor(y0)) - 2;
        int ix1 = static_cast<int>(std::ceil(x1)) + 2, iy1 = static_cast<int>(std::ceil(y1)) + 2;
        SDL_Rect r{ix0, iy0, ix1 - ix0, iy1 - iy0};
        SDL_Rect all{0, 0, w, h}, out{0, 0, 0, 0};
        return SDL_IntersectRect(&r, &all, &out) ? out : SDL_Rect{0, 0, 0, 0};
    }

    static void grow(SDL_Rect& box, const SDL_Rect& r)
    {
        if (r.w <= 0 || r.h <= 0)
            return;
        if (box.w <= 0 || box.h <= 0)
            box = r;
        else
            SDL_UnionRect(&box, &r, &box);
    }

    // This frame's damage from the items as they stand against the last frame's marks. An
    // item is the same as the last frame's only at the same place in the draw order (one that
    // moves in the order may now cover or be covered by another).
    void findDamage(const std::vector<BVScene::DrawItem>& items, int w, int h, bool whole)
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

    // The largest opaque part of an item drawn as the last frame drew it, with nothing changed
    // above it there: its pixels are the last frame's, so the frame need not draw them again.
    // Empty where there is none (or the frame is drawn whole).
    SDL_Rect keptCover() const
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

    // The damage less the kept part: at most four rectangles around it.
    std::vector<SDL_Rect> damageParts() const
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

    // The canvas at the window's size (a new one is drawn whole); false where the renderer
    // has none to give.
    bool useCanvas(int w, int h, bool& whole)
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

    // The items that lie wholly under an opaque part of an item above them that stays as the
    // last frame drew it (its pixels are there, or it is drawn again over them). The largest
    // few such parts are enough: a screen's panels, cards and bars.
    std::vector<bool> covered(const std::vector<BVScene::DrawItem>& items) const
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

    // The scene into the canvas where it changed (or whole onto the window without one).
    void drawScene()
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        bool whole = sx != canvasSx || sy != canvasSy;
        canvasSx = sx;
        canvasSy = sy;
        const bool kept = useCanvas(w, h, whole);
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
            damage = part;
            SDL_RenderSetClipRect(renderer, &damage);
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
                marks[i].opaque = itemOpaque;
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        if (kept) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
        }
    }

    void evict()
    {
        for (auto it = texts.begin(); it != texts.end();)
            if (frame - it->second.used > kTextKeepFrames) {
                forget(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        for (auto it = drawn.begin(); it != drawn.end();)
            if (frame - it->second.used > kTextKeepFrames) {
                forget(it->second.texture);
                it = drawn.erase(it);
            } else {
                ++it;
            }
        for (auto it = scaled.begin(); it != scaled.end();)
            if (frame - it->second.used > kTextKeepFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = scaled.erase(it);
            } else {
                ++it;
            }
        for (auto it = pictures.begin(); it != pictures.end();)
            if (it->second.source.expired()) {
                forget(it->second.texture);
                it = pictures.erase(it);
            } else {
                ++it;
            }
    }

    // The shown, interactable input fields in the order of the tree.
    std::vector<BVNodePtr> fields() const
    {
        std::vector<BVNodePtr> out;
        for (const auto& n : scene.inputFields())
            if (auto f = n->component<BVInputField>(); f && f->isActiveAndEnabled() && f->isInteractable())
                out.push_back(n);
        return out;
    }

    // Tab: the focus goes to the next field (Shift: the one before), ending the edit it leaves.
    void focusNextField(bool back)
    {
        auto all = fields();
        if (all.empty())
            return;
        auto now = scene.input().selected();
        auto it = std::find(all.begin(), all.end(), now);
        size_t i = 0;
        if (it != all.end()) {
            size_t at = static_cast<size_t>(it - all.begin());
            i = back ? (at + all.size() - 1) % all.size() : (at + 1) % all.size();
        } else if (back) {
            i = all.size() - 1;
        }
        if (all[i] == now)
            return;
        if (auto f = now ? now->component<BVInputField>() : nullptr)
            f->type("");
        scene.input().setSelected(all[i]);
    }

    // An input field shows what was typed (masked for a password) where its template gives it
    // no label of its own; the focused one has a caret.
    void drawFields()
    {
        auto all = fields();
        auto focused = scene.input().selected();
        SDL_RenderSetClipRect(renderer, nullptr);
        for (const auto& n : all) {
            if (!n->activeInHierarchy() || n->componentInChildren<BVLabel>(false))
                continue;
            auto f = n->component<BVInputField>();
            std::string shown = f->shownText() + (n == focused ? "|" : "");
            if (shown.empty())
                continue;
            BVCorners c = n->worldCorners();
            SDL_FPoint a = toPixels(c[1]), b = toPixels(c[3]);
            float height = b.y - a.y;
            int px = std::clamp(static_cast<int>(std::lround(height * 0.5f)), 12, 28);
            TTF_Font* face = font(px);
            SDL_Surface* surface = face ? TTF_RenderUTF8_Blended(face, shown.c_str(), SDL_Color{25, 30, 38, 255}) : nullptr;
            if (!surface)
                continue;
            if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface)) {
                float pad = 8.0f;
                float w = std::min(static_cast<float>(surface->w), std::max(0.0f, b.x - a.x - 2 * pad));
                SDL_FRect back{a.x, a.y, b.x - a.x, height};
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, 246, 247, 249, 255);
                SDL_RenderFillRectF(renderer, &back);
                // The end of a long text stays in sight, as a field scrolls while typing.
                SDL_Rect from{std::max(0, surface->w - static_cast<int>(w)), 0, static_cast<int>(w), surface->h};
                SDL_FRect to{a.x + pad, a.y + (height - static_cast<float>(surface->h)) / 2.0f, w,
                             static_cast<float>(surface->h)};
                SDL_RenderCopyF(renderer, t, &from, &to);
                SDL_DestroyTexture(t);
            }
            SDL_FreeSurface(surface);
        }
    }

    // The paused state: the last frame dimmed, with "Paused" in the middle.
    void drawPaused()
    {
        if (!paused)
            return;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 160);
        SDL_FRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderFillRectF(renderer, &all);
        TTF_Font* face = font(std::clamp(h / 16, 18, 64));
        SDL_Surface* surface = face ? TTF_RenderUTF8_Blended(face, "Paused", SDL_Color{255, 255, 255, 255}) : nullptr;
        if (!surface)
            return;
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface)) {
            SDL_FRect to{(static_cast<float>(w) - static_cast<float>(surface->w)) / 2.0f,
                         (static_cast<float>(h) - static_cast<float>(surface->h)) / 2.0f, static_cast<float>(surface->w),
                         static_cast<float>(surface->h)};
            SDL_RenderCopyF(renderer, t, nullptr, &to);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(surface);
    }

    BVInputField* focusedField() const
    {
        auto n = scene.input().selected();
        auto f = n && n->activeInHierarchy() ? n->component<BVInputField>() : nullptr;
        return f && f->isInteractable() ? f.get() : nullptr;
    }
};

BVWindow::BVWindow(BVScene& scene, BVDeviceProfile profile) : m_impl(std::make_unique<Impl>(scene, std::move(profile)))
{
}

BVWindow::~BVWindow() = default;

std::filesystem::path BVWindow::defaultFont()
{
    return BVFont::defaultPath();
}

bool BVWindow::open(const std::string& title, std::string& error, bool hidden)
{
    auto& d = *m_impl;
    if (d.window)
        return true;
    // The host keeps its own signal handling (pause, resume, stop).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A desktop display only: the off-screen drivers would "open" a window no one sees. The
    // SDL_VIDEODRIVER variable still picks any driver on purpose.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for a window (") + SDL_GetError() + "; is DISPLAY set?)";
        return false;
    }
    d.videoUp = true;
    if (TTF_Init() != 0) {
        error = std::string("the font library did not start (") + TTF_GetError() + ")";
        return false;
    }
    d.ttfUp = true;
    d.fontPath = defaultFont();
    if (d.fontPath.empty()) {
        error = "no font for the labels (install fonts-dejavu-core, or set BV_WINDOW_FONT to a .ttf file)";
        return false;
    }
    if (!d.font(16)) {
        error = "the font '" + d.fontPath.string() + "' does not open (" + TTF_GetError() + ")";
        return false;
    }
    // The device's shape, scaled down to fit the desktop with a margin; never up.
    int w = std::max(d.profile.widthPx, 1), h = std::max(d.profile.heightPx, 1);
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        std::tie(w, h) = fitted(w, h, usable.w, usable.h);
    Uint32 flags = (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) | SDL_WINDOW_RESIZABLE;
    d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!d.window) {
        error = std::string("the window did not open (") + SDL_GetError() + ")";
        return false;
    }
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED);
    if (d.renderer && onlySoftwareGl(d.renderer)) {
        SDL_DestroyRenderer(d.renderer);
        d.renderer = nullptr;
        // Nor may the window's own pixels go through that GL on their way to the screen.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!d.renderer)
        d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    if (!d.renderer) {
        error = std::string("the window cannot draw (") + SDL_GetError() + ")";
        return false;
    }
    SDL_StartTextInput();
    d.updateScale();
    return true;
}

bool BVWindow::isOpen() const
{
    return m_impl->renderer != nullptr;
}

BVWindow::Requests BVWindow::pump()
{
    auto& d = *m_impl;
    Requests out;
    if (!d.renderer)
        return out;
    d.updateScale();
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_RIGHT    ? BVPointerEvent::Button::Right
               : b == SDL_BUTTON_MIDDLE ? BVPointerEvent::Button::Middle
                                        : BVPointerEvent::Button::Left;
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: out.close = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != SDL_GetWindowID(d.window))
                break;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                out.close = true;
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                out.resized = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                d.router.down(d.toScene(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                              button(e.button.button));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                d.router.up(d.toScene(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                            button(e.button.button));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                d.router.move(d.toScene(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            mx = e.wheel.mouseX;
            my = e.wheel.mouseY;
#else
            SDL_GetMouseState(&mx, &my);
#endif
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            BVVector2 delta{-static_cast<float>(e.wheel.x) * dir * kWheelPixels / d.sx,
                            -static_cast<float>(e.wheel.y) * dir * kWheelPixels / d.sy};
            d.router.wheel(d.toScene(static_cast<float>(mx), static_cast<float>(my)), delta);
            break;
        }
        case SDL_KEYDOWN:
            if (int32_t k = sceneKey(e.key.keysym.sym, d.focusedField() != nullptr); k && !e.key.repeat)
                d.scene.input().keyDown(k);
            if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat)
                d.scene.input().keyDown(BVKey::Escape);
            else if (e.key.keysym.sym == kPauseKey && !e.key.repeat)
                out.togglePause = true;
            else if (e.key.keysym.sym == SDLK_TAB) {
                // The first Tab brings the keyboard into the form (its first field); from a
                // field the scene hears the key too, so a screen may choose the next field itself.
                if (d.focusedField())
                    d.scene.input().keyDown(kTabKey);
                d.focusNextField((e.key.keysym.mod & KMOD_SHIFT) != 0);
            }
            else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                if (auto* f = d.focusedField()) {
                    std::string t = f->text();
                    dropLastCodePoint(t);
                    f->setText(std::move(t));
                }
            } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                // Enter is the keyboard's "done": the edit ends and the field lets go.
                if (auto* f = d.focusedField()) {
                    d.scene.input().setSelected(nullptr);
                    f->type("");
                }
            }
            break;
        case SDL_KEYUP:
            // Released whatever the focus: a key held into a field must not stay down.
            if (int32_t k = sceneKey(e.key.keysym.sym, false))
                d.scene.input().keyUp(k);
            if (e.key.keysym.sym == SDLK_ESCAPE)
                d.scene.input().keyUp(BVKey::Escape);
            else if (e.key.keysym.sym == SDLK_TAB)
                d.scene.input().keyUp(kTabKey);
            break;
        case SDL_TEXTINPUT:
            if (auto* f = d.focusedField())
                f->append(e.text.text);
            break;
        default: break;
        }
    }
    return out;
}

bool BVWindow::draw(const std::filesystem::path& screenshot, std::string* error)
{
    auto& d = *m_impl;
    if (!d.renderer) {
        if (error)
            *error = "the window is not open";
        return false;
    }
    ++d.frame;
    d.updateScale();
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_SetRenderDrawColor(d.renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(d.renderer);
    d.drawScene();
    d.drawSafeArea();
    d.drawFields();
    d.drawPaused();
    bool ok = true;
    if (!screenshot.empty()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(d.renderer, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ok = s && SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
             IMG_SavePNG(s, screenshot.c_str()) == 0;
        if (!ok && error)
            *error = "the screenshot '" + screenshot.string() + "' was not written (" + SDL_GetError() + ")";
        if (s)
            SDL_FreeSurface(s);
    }
    SDL_RenderPresent(d.renderer);
    d.evict();
    return ok;
}

void BVWindow::setPaused(bool paused)
{
    m_impl->paused = paused;
}

std::pair<int32_t, int32_t> BVWindow::fitted(int32_t width, int32_t height, int32_t usableWidth, int32_t usableHeight)
{
    float pw = static_cast<float>(std::max(width, 1));
    float ph = static_cast<float>(std::max(height, 1));
    // A margin for the window's frame and the desktop's bars.
    float k = std::min({1.0f, 0.9f * static_cast<float>(usableWidth) / pw, 0.9f * static_cast<float>(usableHeight) / ph});
    return {std::max(1, static_cast<int32_t>(std::lround(pw * k))), std::max(1, static_cast<int32_t>(std::lround(ph * k)))};
}

int32_t BVWindow::pixelWidth() const
{
    int w = 0, h = 0;
    if (m_impl->renderer)
        SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return w;
}

int32_t BVWindow::pixelHeight() const
{
    int w = 0, h = 0;
    if (m_impl->renderer)
        SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return h;
}

BVVector2 BVWindow::toPixels(BVVector2 scenePoint) const
{
    m_impl->updateScale();
    SDL_FPoint p = m_impl->toPixels(scenePoint);
    return {p.x, p.y};
}

BVVector2 BVWindow::toScene(float px, float py) const
{
    m_impl->updateScale();
    return m_impl->toScene(px, py);
}

uint32_t BVWindow::windowId() const
{
    return m_impl->window ? SDL_GetWindowID(m_impl->window) : 0;
}

std::string BVWindow::rendererName() const
{
    SDL_RendererInfo info{};
    if (!m_impl->renderer || SDL_GetRendererInfo(m_impl->renderer, &info) != 0 || !info.name)
        return {};
    return info.name;
}

} // namespace BV::Platform
