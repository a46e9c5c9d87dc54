#include "platform/window/BVWindow.h"

#include "platform/image/BVTexture.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/window/BVPointerRouter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

// The display libraries keep allocations for the life of the process; the leak checker of the
// sanitized builds is told to look past them, not past ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\nleak:libxcb.so\nleak:libSDL2\nleak:libfontconfig.so\nleak:libfreetype.so\n"
           "leak:libdbus-1.so\nleak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:libgallium\nleak:dri.so\n"
           "leak:libLLVM\nleak:libxkbcommon\n";
}

namespace BV::Platform {

namespace {

constexpr int32_t kPauseKey = SDLK_F9;
// The scene's code of the Tab key.
constexpr int32_t kTabKey = 9;
// A wheel notch moves the content as far as a drag of this many pixels.
constexpr float kWheelPixels = 40.0f;
// Text textures not drawn for this many frames are dropped.
constexpr int64_t kTextKeepFrames = 120;
const SDL_Color kBackground{24, 24, 28, 255};

SDL_Color toSdl(const BVColor& c, float alpha)
{
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

// A steady, mid-bright colour for a name, so that a missing picture still reads as itself.
BVColor colourOfName(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    auto part = [](uint32_t v) { return (80.0f + static_cast<float>(v % 120u)) / 255.0f; };
    return {part(h), part(h >> 8), part(h >> 16), 1.0f};
}

size_t codePoints(const std::string& s)
{
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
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
        int64_t used = 0;
    };
    std::unordered_map<std::string, Text> texts;
    struct Picture {
        std::weak_ptr<const BVTexture> source;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<const BVTexture*, Picture> pictures;
    int64_t frame = 0;
    float sx = 1.0f; // window pixels per UI unit
    float sy = 1.0f;
    bool paused = false;

    Impl(BVScene& s, BVDeviceProfile p) : scene(s), profile(std::move(p)), router(s) {}

    ~Impl()
    {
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
        fonts[px] = f; // a null is kept too, so a broken font is not opened every frame
        return f;
    }

    const Text* text(const std::string& line, int px)
    {
        px = std::clamp(px, 4, 512);
        std::string key = std::to_string(px) + '\x1f' + line;
        auto it = texts.find(key);
        if (it == texts.end()) {
            Text t;
            if (TTF_Font* f = font(px))
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                    t.texture = SDL_CreateTextureFromSurface(renderer, s);
                    t.w = s->w;
                    t.h = s->h;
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
            SDL_DestroyTexture(it->second.texture);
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
        SDL_Vertex v[4];
        v[0] = {f.at(fx0, fy0), c, {u0, v0}};
        v[1] = {f.at(fx1, fy0), c, {u1, v0}};
        v[2] = {f.at(fx1, fy1), c, {u1, v1}};
        v[3] = {f.at(fx0, fy1), c, {u0, v1}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, tex, v, 4, idx, 6);
    }

    Frame frameOf(const BVScene::DrawItem& item) const
    {
        // Corners: lower-left, upper-left, upper-right, lower-right.
        SDL_FPoint ul = toPixels(item.corners[1]);
        SDL_FPoint ur = toPixels(item.corners[2]);
        SDL_FPoint ll = toPixels(item.corners[0]);
        return {ul, {ur.x - ul.x, ur.y - ul.y}, {ll.x - ul.x, ll.y - ul.y}};
    }

    // Text lines laid out as the label measures them, placed in the frame by `ax`, `ay` (0 left
    // or top, 0.5 centre, 1 right or bottom).
    void drawText(const Frame& f, const std::string& textValue, float fontSize, float unitX, float unitY,
                  SDL_Color c, const BVTextLayout* layout, float ax = 0.0f, float ay = 0.0f)
    {
        if (textValue.empty() || f.width() <= 0.0f || f.height() <= 0.0f)
            return;
        int px = static_cast<int>(std::lround(fontSize * unitY));
        if (px < 4)
            return;
        float top = 0.0f;
        if (ay > 0.0f) {
            float total = 0.0f;
            if (layout && !layout->lineHeights.empty())
                for (float h : layout->lineHeights)
                    total += h;
            else
                total = static_cast<float>(std::count(textValue.begin(), textValue.end(), '\n') + 1) * fontSize * 1.2f;
            top = (f.height() / unitY - total) * ay;
        }
        size_t start = 0;
        size_t lineIndex = 0;
        while (start <= textValue.size()) {
            size_t end = textValue.find('\n', start);
            std::string line = textValue.substr(start, end == std::string::npos ? std::string::npos : end - start);
            float lineHeight = layout && lineIndex < layout->lineHeights.size() ? layout->lineHeights[lineIndex]
                                                                                : fontSize * 1.2f;
            if (!line.empty())
                if (const Text* t = text(line, px)) {
                    // Never wider than the label measures the line, so the layouts built on
                    // that measure hold on screen too.
                    float measured = static_cast<float>(codePoints(line)) * fontSize * 0.5f * unitX;
                    float w = std::min(static_cast<float>(t->w), measured);
                    float h = std::min(static_cast<float>(t->h), lineHeight * unitY);
                    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(t->texture, c.a);
                    float fx0 = (f.width() - w) * ax / f.width(), fx1 = fx0 + w / f.width();
                    float fy0 = top * unitY / f.height(), fy1 = fy0 + h / f.height();
                    quad(f, fx0, fy0, fx1, fy1, SDL_Color{255, 255, 255, 255}, t->texture, 0, 0, 1,
                         h / static_cast<float>(t->h));
                }
            top += lineHeight;
            ++lineIndex;
            if (end == std::string::npos)
                break;
            start = end + 1;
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
        drawText(f, label.text(), label.fontSize(), unitX, unitY, toSdl(item.color, item.color.a),
                 &label.textLayout(), static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f);
    }

    void drawImage(const BVScene::DrawItem& item, const BVImageGraphic& image)
    {
        Frame f = frameOf(item);
        const auto& sprite = image.sprite();
        SDL_Color tint = toSdl(item.color, item.color.a);
        if (!sprite) {
            quad(f, 0, 0, 1, 1, tint);
            return;
        }
        SDL_Texture* tex = sprite->texture ? picture(sprite->texture) : nullptr;
        if (!tex) {
            // No picture yet: a flat patch in the name's colour, with the name on it.
            BVColor named = colourOfName(sprite->name);
            quad(f, 0, 0, 1, 1, toSdl(named, item.color.a));
            float unit = std::min(f.width(), f.height());
            float size = std::clamp(unit * 0.3f, 0.0f, 14.0f);
            if (size >= 6.0f && !sprite->name.empty()) {
                float chars = static_cast<float>(codePoints(sprite->name));
                size = std::min(size, f.width() / std::max(chars * 0.5f, 1.0f));
                if (size >= 6.0f) {
                    drawText(f, sprite->name, size, 1.0f, 1.0f, SDL_Color{255, 255, 255, tint.a}, nullptr, 0.5f,
                             0.5f);
                }
            }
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
                BVRect local = item.node->localRect();
                float ux = local.width > 0 ? f.width() / local.width : sx;
                float uy = local.height > 0 ? f.height() / local.height : sy;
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

    void clip(const BVScene::DrawItem& item)
    {
        if (!item.clipped) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        SDL_FPoint a = toPixels({item.clip.x, item.clip.y + item.clip.height});
        SDL_FPoint b = toPixels({item.clip.x + item.clip.width, item.clip.y});
        SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                   static_cast<int>(std::ceil(b.x) - std::floor(a.x)), static_cast<int>(std::ceil(b.y) - std::floor(a.y))};
        // An empty clip would switch clipping off; a 0x0 rectangle far away shows nothing.
        if (r.w <= 0 || r.h <= 0)
            r = SDL_Rect{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer, &r);
    }

    void evict()
    {
        for (auto it = texts.begin(); it != texts.end();)
            if (frame - it->second.used > kTextKeepFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        for (auto it = pictures.begin(); it != pictures.end();)
            if (it->second.source.expired()) {
                SDL_DestroyTexture(it->second.texture);
                it = pictures.erase(it);
            } else {
                ++it;
            }
    }

    // The shown, interactable input fields in the order of the tree.
    void fields(const BVNodePtr& n, std::vector<BVNodePtr>& out) const
    {
        if (!n || !n->activeSelf())
            return;
        if (auto f = n->component<BVInputField>(); f && f->isActiveAndEnabled() && f->isInteractable())
            out.push_back(n);
        for (const auto& c : n->children())
            fields(c, out);
    }

    // Tab: the focus goes to the next field (Shift: the one before), ending the edit it leaves.
    void focusNextField(bool back)
    {
        std::vector<BVNodePtr> all;
        fields(scene.root(), all);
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
        std::vector<BVNodePtr> all;
        fields(scene.root(), all);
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
    if (const char* env = std::getenv("BV_WINDOW_FONT"); env && *env)
        return env;
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec))
            return p;
    }
    return {};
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
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_SetRenderDrawColor(d.renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(d.renderer);
    BVRect root = d.scene.rootRect();
    if (root.width > 0.0f && root.height > 0.0f) {
        for (const auto& item : d.scene.drawList()) {
            if (item.color.a <= 0.0f)
                continue;
            d.clip(item);
            if (auto* label = dynamic_cast<const BVLabel*>(item.graphic.get()))
                d.drawLabel(item, *label);
            else if (auto* image = dynamic_cast<const BVImageGraphic*>(item.graphic.get()))
                d.drawImage(item, *image);
            else
                d.quad(d.frameOf(item), 0, 0, 1, 1, toSdl(item.color, item.color.a));
        }
        SDL_RenderSetClipRect(d.renderer, nullptr);
    }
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
