/*
 * Shows a scene in an SDL window and feeds the window's input back into it. open() brings up
 * video, fonts, window and renderer in turn; pump() then drains SDL's events into the pointer
 * router and the scene's input, and draw() paints one frame and drops stale textures. Both refresh
 * the scale between scene units and output pixels before using it. Scene y runs up and pixel y
 * runs down, so the conversions flip against the output height.
 */
#include "platform/window/BVWindow.h"
#include "platform/window/BVWindowImpl.h"

#include "core/BVCommon.h"
#include "platform/scene/BVButtonLook.h"
#include "platform/scene/BVFont.h"

#include <SDL_image.h>

#include <climits>
#include <cstdlib>
#include <cstring>

// The display libraries keep allocations for the life of the process; the leak checker of the
// sanitized builds is told to look past them, not past ours.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer calls this hook by its name; each "leak:" line hides leaks whose stack matches
    // the pattern.
    return "leak:libX11.so\nleak:libxcb.so\nleak:libSDL2\nleak:libfontconfig.so\nleak:libfreetype.so\n"
           "leak:libdbus-1.so\nleak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:libgallium\nleak:dri.so\n"
           "leak:libLLVM\nleak:libxkbcommon\nleak:librsvg\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libcairo\n"
           "leak:libpixman\nleak:libpango\nleak:libharfbuzz\n"
           // the sanitizer runtime's own buffers (their frames end inside it)
           "leak:libubsan.so\n";
}

namespace BV::Platform {

using namespace WindowParts;

namespace {

// Kept from the scene: sceneKey() skips this key and pump() turns it into a pause request.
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
    // F3 is passed on as BVKey::F1 + 2, which relies on both enumerations listing the function
    // keys in a row.
    if (sym >= SDLK_F1 && sym <= SDLK_F12 && sym != kPauseKey)
        return static_cast<int32_t>(BVKey::F1) + static_cast<int32_t>(sym - SDLK_F1);
    // SDL's keycodes for printable ASCII are the characters themselves. Upper case is folded to
    // lower, so 'A' (65) becomes 97.
    if (!typing && sym >= 32 && sym < 127)
        return sym >= 'A' && sym <= 'Z' ? sym - 'A' + 'a' : static_cast<int32_t>(sym);
    return 0;
}
// A wheel notch moves the content as far as a drag of this many pixels.
constexpr float kWheelPixels = 40.0f;
// Text textures not drawn for this many frames are dropped.
constexpr int64_t kTextKeepFrames = 120;

// Pops bytes from the end until one that is not a UTF-8 continuation byte (10xxxxxx) has gone. For
// the two bytes C3 A9, A9 & C0 is 80 and the loop goes on, then C3 ends it. An empty string stays
// empty.
void dropLastCodePoint(std::string& s)
{
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80)
            break;
    }
}

// True when SDL chose OpenGL but the GL draws on the CPU (a virtual display, a machine
// without a GPU): SDL's own software drawing is several times faster there. An explicit
// SDL_RENDER_DRIVER is left alone.
bool onlySoftwareGl(SDL_Renderer* renderer)
{
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    SDL_RendererInfo info{};
    // Each doubtful case counts as "not software" and leaves the renderer in place. Comparing six
    // characters also takes in SDL's "opengles" and "opengles2" drivers.
    if ((asked && *asked) || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so nothing here has to link against GL. glGetString answers only
    // while a GL context is current, which is why open() asks right after creating the renderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name)
        return false;
    std::string gl = reinterpret_cast<const char*>(name);
    // llvmpipe and softpipe are Mesa's drivers that draw on the CPU.
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("Software Rasterizer") != std::string::npos;
}

} // namespace

// Tears down in dependency order: textures before the renderer they belong to, the renderer before
// its window, fonts before TTF_Quit(), and the video subsystem last. The handles and flags are
// tested one by one, so an open() that stopped halfway is undone as far as it got.
BVWindow::Impl::~Impl()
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

// Computes output pixels per scene unit for each axis: an output 1920 wide over a root rect 960
// wide gives sx = 2. An empty root rect gives 1 instead of a division by zero.
void BVWindow::Impl::updateScale()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    BVRect r = scene.rootRect();
    sx = r.width > 0.0f ? static_cast<float>(w) / r.width : 1.0f;
    sy = r.height > 0.0f ? static_cast<float>(h) / r.height : 1.0f;
    // The router takes a single scale for its drag threshold, and the horizontal one serves for
    // both axes.
    router.setPixelsPerUnit(sx);
}

int BVWindow::Impl::outputHeight() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

// Shifts by the root rect's origin, scales, then flips y. With the origin at 0, sy = 2 and an
// output 1000 high, a scene y of 100 lands at 1000 - 200 = 800.
SDL_FPoint BVWindow::Impl::toPixels(BVVector2 p) const
{
    BVRect r = scene.rootRect();
    return {(p.x - r.x) * sx, static_cast<float>(outputHeight()) - (p.y - r.y) * sy};
}

// Inverse of toPixels(), but starting from window points. In a window 500 points wide with 1000
// output pixels, kx is 2, so a mouse x of 100 is pixel 200; with sx = 2 that is 100 units from the
// rect's left edge. It uses the stored sx and sy, so updateScale() has to run first.
BVVector2 BVWindow::Impl::toScene(float px, float py) const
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

TTF_Font* BVWindow::Impl::font(int px)
{
    // Clamped before the lookup, so all sizes below 4 share one cached face, as do all above 512.
    // The cache owns the faces and the destructor closes them; callers must not.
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

// Drops cached textures at the end of a draw. An entry last used in frame 10 survives frame 130
// and goes in frame 131. erase() already returns the next iterator, so only the keeping branch
// advances.
void BVWindow::Impl::evict()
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
    // Pictures go by their source and not by age: the texture is dropped once the object it was
    // made from has expired.
    for (auto it = pictures.begin(); it != pictures.end();)
        if (it->second.source.expired()) {
            forget(it->second.texture);
            it = pictures.erase(it);
        } else {
            ++it;
        }
}

// Collects the input fields that can take the keyboard now. The order in which the scene lists
// them is also the Tab order.
std::vector<BVNodePtr> BVWindow::Impl::fields() const
{
    std::vector<BVNodePtr> out;
    for (const auto& n : scene.inputFields())
        if (auto f = n->component<BVInputField>(); f && f->isActiveAndEnabled() && f->isInteractable())
            out.push_back(n);
    return out;
}

// Steps through fields() and wraps at both ends. If the selected node is not in the list, the walk
// starts at the first field, or at the last when going back.
void BVWindow::Impl::focusNextField(bool back)
{
    auto all = fields();
    if (all.empty())
        return;
    auto now = scene.input().selected();
    auto it = std::find(all.begin(), all.end(), now);
    size_t i = 0;
    if (it != all.end()) {
        size_t at = static_cast<size_t>(it - all.begin());
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero:
        // with three fields, back from index 0 is (0 + 3 - 1) % 3 = 2.
        i = back ? (at + all.size() - 1) % all.size() : (at + 1) % all.size();
    } else if (back) {
        i = all.size() - 1;
    }
    // A lone field steps to itself; returning here keeps its edit from being ended.
    if (all[i] == now)
        return;
    // The field being left ends its edit before the selection moves, in the same order as
    // BVPointerRouter::focus().
    if (auto f = now ? now->component<BVInputField>() : nullptr)
        f->type("");
    scene.input().setSelected(all[i]);
}

// Draws the text of fields that have no label below them to show it. The text is rendered anew in
// each frame and freed at once, so it does not enter the texture caches.
void BVWindow::Impl::drawFields()
{
    auto all = fields();
    auto focused = scene.input().selected();
    SDL_RenderSetClipRect(renderer, nullptr);
    for (const auto& n : all) {
        if (!n->activeInHierarchy() || n->componentInChildren<BVLabel>(false))
            continue;
        auto f = n->component<BVInputField>();
        // The "|" is the caret. Because of it a focused field is drawn even when empty, while an
        // empty field without focus is skipped.
        std::string shown = f->shownText() + (n == focused ? "|" : "");
        if (shown.empty())
            continue;
        BVCorners c = n->worldCorners();
        // These corners serve as top left and bottom right in pixels, so the height below comes
        // out positive although scene y runs up.
        SDL_FPoint a = toPixels(c[1]), b = toPixels(c[3]);
        float height = b.y - a.y;
        // Half the field's height, within limits: a field 40 pixels high gets size 20, and one 80
        // high is held to 28.
        int px = std::clamp(static_cast<int>(std::lround(height * 0.5f)), 12, 28);
        TTF_Font* face = font(px);
        SDL_Surface* surface = face ? TTF_RenderUTF8_Blended(face, shown.c_str(), SDL_Color{25, 30, 38, 255}) : nullptr;
        if (!surface)
            continue;
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface)) {
            float pad = 8.0f;
            // With 8 pixels of padding on each side, a field 100 pixels wide shows at most 84. A
            // text 200 pixels wide is then copied from x = 116 onwards.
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

// Dims the whole output with translucent black and centres the word on it. If the font or surface
// fails, the dimming alone still shows the pause.
void BVWindow::Impl::drawPaused()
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
    // The size follows the output: 720 pixels high gives 45, while 1080 would give 67 and is held
    // to 64.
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

// Gives the field that typing goes to, or null when the selected node is missing, inactive,
// without a field, or its field is not interactable. The pointer is borrowed and does not keep the
// field alive, so ask again for each event instead of storing it.
BVInputField* BVWindow::Impl::focusedField() const
{
    auto n = scene.input().selected();
    auto f = n && n->activeInHierarchy() ? n->component<BVInputField>() : nullptr;
    return f && f->isInteractable() ? f.get() : nullptr;
}


BVWindow::BVWindow(BVScene& scene, BVDeviceProfile profile) : m_impl(std::make_unique<Impl>(scene, std::move(profile)))
{
}

// Defined here, where Impl is a complete type, as the unique_ptr needs in order to delete it.
BVWindow::~BVWindow() = default;

std::filesystem::path BVWindow::defaultFont()
{
    return BVFont::defaultPath();
}

// Brings up each library and handle in turn and notes it in m_impl as soon as it exists, so after
// a failure the destructor can release what was reached. `error` is written only when the result
// is false.
bool BVWindow::open(const std::string& title, std::string& error, bool hidden)
{
    auto& d = *m_impl;
    if (d.window)
        return true;
    // The host keeps its own signal handling (pause, resume, stop).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Asks for linear filtering. SDL reads this hint when a texture is created, so it has to be
    // set before the first one.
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
    // Opening one size now shows whether the file is a usable font, so a bad one is reported here
    // and not as missing text later.
    if (!d.font(16)) {
        error = "the font '" + d.fontPath.string() + "' does not open (" + TTF_GetError() + ")";
        return false;
    }
    // The device's shape, scaled down to fit the desktop with a margin; never up.
    int w = std::max(d.profile.widthPx, 1), h = std::max(d.profile.heightPx, 1);
    // If SDL cannot tell the usable desktop area, the profile's size is used unscaled.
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
    // SDL allows one renderer per window, so this one is destroyed before another is made. The
    // null pointer then leads into the software fallback below, which also serves when no
    // accelerated renderer could be created.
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
    // SDL_TEXTINPUT events, from which pump() fills the fields, arrive only while text input is
    // on.
    SDL_StartTextInput();
    d.updateScale();
    return true;
}

bool BVWindow::isOpen() const
{
    return m_impl->renderer != nullptr;
}

// Empties SDL's event queue in one go. Pointer, key and text events are applied to the scene at
// once, while close, resize and pause are returned as flags for the caller to act on. Without a
// renderer the queue is left alone and no flag is set.
BVWindow::Requests BVWindow::pump()
{
    auto& d = *m_impl;
    Requests out;
    if (!d.renderer)
        return out;
    d.updateScale();
    // A button that is neither right nor middle counts as left.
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
            // SDL also makes up mouse events from touches and marks them with SDL_TOUCH_MOUSEID.
            // The press, release and motion cases all skip those, so a press is not taken without
            // its release.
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
            // From SDL 2.26 on, the wheel event carries the pointer's position; before that the
            // current mouse state is asked instead.
            int mx = 0, my = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            mx = e.wheel.mouseX;
            my = e.wheel.mouseY;
#else
            SDL_GetMouseState(&mx, &my);
#endif
            // A flipped wheel reports the opposite sign, which is undone here. One notch down (y =
            // -1) with sy = 2 gives 40 / 2 = +20 units, so the content moves up.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            BVVector2 delta{-static_cast<float>(e.wheel.x) * dir * kWheelPixels / d.sx,
                            -static_cast<float>(e.wheel.y) * dir * kWheelPixels / d.sy};
            d.router.wheel(d.toScene(static_cast<float>(mx), static_cast<float>(my)), delta);
            break;
        }
        case SDL_KEYDOWN:
            // While a field has the focus, a letter key gives 0 here and reaches the field as
            // SDL_TEXTINPUT instead. Autorepeat is left out, so a held key goes down once.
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
                // Autorepeat is not filtered for Tab, so holding it keeps stepping; with Shift it
                // steps backwards.
                d.focusNextField((e.key.keysym.mod & KMOD_SHIFT) != 0);
            }
            else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                // Repeats count here too, so holding the key goes on deleting, one code point at a
                // time.
                if (auto* f = d.focusedField()) {
                    std::string t = f->text();
                    dropLastCodePoint(t);
                    f->setText(std::move(t));
                }
            } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                // Enter is the keyboard's "done": the edit ends and the field lets go.
                if (auto* f = d.focusedField()) {
                    // Deselected before the edit ends, so if ending it makes a handler select
                    // another field, that choice is not wiped.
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
            // SDL delivers the finished text as UTF-8, after keyboard layout and dead keys, and
            // one event may hold several bytes.
            if (auto* f = d.focusedField())
                f->append(e.text.text);
            break;
        default: break;
        }
    }
    return out;
}

// Paints the scene, the safe area, the field texts and the pause veil, each over the one before.
// The result is false when the window is not open or a requested screenshot fails; in the second
// case the frame is still presented.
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
    // Clearing, drawing and reading pixels act on the current target, so it is set back to the
    // window first.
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
        // Read before SDL_RenderPresent(), after which the back buffer's contents are no longer
        // defined. The chain stops at the first step that fails.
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

// Uses one factor for both sides to keep the shape. For 1080 x 2400 on a usable 1920 x 1080, k =
// min(1, 1.6, 0.405) = 0.405, which gives 437 x 972. Neither side comes out below 1.
std::pair<int32_t, int32_t> BVWindow::fitted(int32_t width, int32_t height, int32_t usableWidth, int32_t usableHeight)
{
    float pw = static_cast<float>(std::max(width, 1));
    float ph = static_cast<float>(std::max(height, 1));
    // A margin for the window's frame and the desktop's bars.
    float k = std::min({1.0f, 0.9f * static_cast<float>(usableWidth) / pw, 0.9f * static_cast<float>(usableHeight) / ph});
    return {std::max(1, static_cast<int32_t>(std::lround(pw * k))), std::max(1, static_cast<int32_t>(std::lround(ph * k)))};
}

// Enlarges the size until its shorter side reaches narrowestScreen(kind), keeping the shape, and
// never shrinks it. If that least were 720, 360 x 800 would become 720 x 1600, while 800 x 1000
// would stay as it is.
std::pair<int32_t, int32_t> BVWindow::screenFor(int32_t pixelWidth, int32_t pixelHeight, BVDeviceKind kind)
{
    const int32_t w = std::max(pixelWidth, 1), h = std::max(pixelHeight, 1);
    const int32_t shorter = std::min(w, h), least = narrowestScreen(kind);
    if (shorter >= least)
        return {w, h};
    const double k = static_cast<double>(least) / static_cast<double>(shorter);
    return {static_cast<int32_t>(std::lround(w * k)), static_cast<int32_t>(std::lround(h * k))};
}

// Before open() both pixel sizes are 0; screenFor() raises them to 1, so the answer is a square
// and not 0 x 0.
std::pair<int32_t, int32_t> BVWindow::screenSize() const
{
    return screenFor(pixelWidth(), pixelHeight(), m_impl->profile.kind);
}

// Counts output pixels, which on a high-DPI display can exceed the window's size in points. It is
// 0 while there is no renderer.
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
    // Refreshed here because the window or the scene's root rect may have changed since the last
    // frame.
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
    // SDL does not give the id 0 to a window, so 0 means that none is open.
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
