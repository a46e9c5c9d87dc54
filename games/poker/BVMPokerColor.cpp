/*
 * Keeps one theme colour per client and computes its shades anew on request. The first
 * themeColor() call finds the colour still all zero, reads the picture and signs a listener; later
 * theme events reach onTheme, which reads again and then tells the views. A shade goes through
 * RGBToHSV, one adjustment each for hue, saturation and value, and back through HSVtoRGB. HSV
 * triples travel in the same Color type, with hue in r, saturation in g and value in b.
 */
#include "games/poker/BVMPokerColor.h"

#include "core/BVRuntime.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVSprite.h"
#include "ui/media/frame/BVVFrameViews.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace BV::Game::Poker {

namespace {

using Color = BVMPokerColor::Color;

// The client's theme colour and its one listener.
struct ColorState {
    // All zero doubles as the mark of a theme not read yet, which themeColor() tests for.
    Color theme{0.0f, 0.0f, 0.0f, 0.0f};
    std::shared_ptr<BVMPokerColor> single;
};

std::shared_ptr<ColorState> state()
{
    return Common::BVRuntime::current().slotOr<ColorState>([] { return std::make_shared<ColorState>(); });
}

// Transparent black comes back as it is, so an unset colour stays recognisable; other results get
// alpha 1 whatever alpha came in. The hooks are plain function pointers, so a lambda passed here
// cannot capture.
Color shade(Color c, float (*hue)(float), float (*sat)(float), float (*val)(float))
{
    if (BVMPokerColor::isTransparentBlack(c))
        return {0.0f, 0.0f, 0.0f, 0.0f};
    auto hsv = BVMPokerColor::RGBToHSV(c);
    return BVMPokerColor::HSVtoRGB({hue(hsv.r), sat(hsv.g), val(hsv.b), 1.0f});
}

float same(float v) { return v; }

// Near-greys up to 0.04 keep their saturation, so they gain no strong tint; 0.3 becomes 0.8 and
// 0.41 becomes 1.
float satedS(float s) { return s > 0.4f ? 1.0f : (s > 0.04f ? s + 0.5f : s); }

// The added amount shrinks as the value grows, so no input up to 1 ends above 1: 0.5 gives 0.95,
// and 0.88 or more stays.
float lift(float v)
{
    if (v < 0.4f)
        return v + 0.55f;
    if (v < 0.55f)
        return v + 0.45f;
    if (v < 0.65f)
        return v + 0.35f;
    if (v < 0.75f)
        return v + 0.25f;
    if (v < 0.88f)
        return v + 0.12f;
    return v;
}

} // namespace

bool BVMPokerColor::isTransparentBlack(Color c)
{
    // Alpha counts too, so opaque black (sum 1) is a real colour and does not pass.
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
}

Color BVMPokerColor::themeColor()
{
    auto s = state();
    if (isTransparentBlack(s->theme)) {
        themeColorDefineFromReadableTexture();
        if (!s->single) {
            s->single = std::make_shared<BVMPokerColor>();
            s->single->eventSign(eventApplicationThemeChange, &BVMPokerColor::onTheme);
        }
    }
    return s->theme;
}

void BVMPokerColor::themeColorDefineFromReadableTexture()
{
    auto s = state();
    auto& host = Views::BVVFrameHost::current();
    auto sprite = host.themeColorSprite ? host.themeColorSprite() : nullptr;
    auto texture = sprite ? sprite->texture : nullptr;
    // The fallback is not all zero, so themeColor() does not retry after it; the next read comes
    // with a theme event.
    if (!texture || texture->isEmpty()) {
        s->theme = m_colorDefault;
        return;
    }
    // Pixel (0, 0) as the engine counts it: the bottom row's first.
    const uint32_t argb = texture->pixel(0, 0);
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    s->theme = {channel(16), channel(8), channel(0), channel(24)};
}

void BVMPokerColor::onTheme(const Common::BVEventPtr&)
{
    // The new colour must be stored before the event goes out, or a receiver asking for
    // themeColor() would get the old one.
    themeColorDefineFromReadableTexture();
    eventSend(eventAfterThemeChange, nullptr, 0);
}

Color BVMPokerColor::RGBToHSV(Color c)
{
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    // Keeps the saturation of black at 0 / 0.00001 = 0 instead of 0 / 0.
    const float m = mx == 0.0f ? 0.00001f : mx;
    float h;
    if (c.r == m)
        h = (c.g - c.b) / d;
    else if (c.g == m)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    // For the default colour blue is highest: (0.008 - 0.346) / 0.892 + 4 is about 3.62, so the
    // hue is about 217 degrees.
    h *= 60.0f;
    if (h < 0.0f)
        h += 360.0f;
    return {h, d / m, mx, 1.0f};
}

Color BVMPokerColor::HSVtoRGB(Color c)
{
    const float H = c.r, S = c.g, V = c.b;
    // Greys leave here before their hue, NaN from 0 / 0, is used.
    if (S == 0.0f)
        return {V, V, V, 1.0f};
    const float h = H / 60.0f;
    const float sector = std::floor(h);
    const float f = h - sector;
    const float p = V * (1.0f - S), q = V * (1.0f - S * f), t = V * (1.0f - S * (1.0f - f));
    // A NaN hue (a grey with a saturation pushed above 0) falls to the last sector.
    const int32_t k = std::isnan(sector) ? 5 : static_cast<int32_t>(std::clamp(sector, -1.0f, 6.0f));
    switch (k) {
    case 0: return {V, t, p, 1.0f};
    case 1: return {q, V, p, 1.0f};
    case 2: return {p, V, t, 1.0f};
    case 3: return {p, q, V, 1.0f};
    case 4: return {t, p, V, 1.0f};
    default: return {V, p, q, 1.0f};
    }
}

Color BVMPokerColor::sated(Color c)
{
    return shade(c, same, satedS, [](float v) { return v - 0.05f; });
}

Color BVMPokerColor::superSated(Color c)
{
    // Pulls values from 0.4 up to 1 into the band 0.45 to 0.6: 0.7 gives 0.55, 0.9 gives 0.5.
    return shade(
        c, [](float h) { return h + 2.0f; }, satedS,
        [](float v) {
            if (v < 0.4f)
                return v + 0.15f;
            if (v < 0.55f)
                return v + 0.05f;
            if (v < 0.65f)
                return v - 0.05f;
            if (v < 0.75f)
                return v - 0.15f;
            if (v < 0.88f)
                return v - 0.28f;
            return v - 0.4f;
        });
}

Color BVMPokerColor::light(Color c)
{
    return shade(
        c, same, [](float s) { return s <= 0.04f ? 0.0f : s; }, [](float v) { return lift(v) - 0.05f; });
}

Color BVMPokerColor::superLight(Color c)
{
    return shade(
        c, [](float h) { return h - 11.0f; },
        [](float s) { return s <= 0.04f ? 0.0f : (s < 0.6f ? s + 0.3f : 1.0f); }, lift);
}

Color BVMPokerColor::dim(Color c)
{
    return shade(
        c, same, [](float s) { return s > 0.7f ? s - 0.3f : (s > 0.53f ? s - 0.2f : s); },
        [](float v) { return v - 0.15f; });
}

Color BVMPokerColor::discolor(Color c)
{
    return shade(
        c, same,
        [](float s) { return s > 0.53f ? 0.25f : (s > 0.38f ? 0.2f : (s > 0.25f ? 0.15f : s)); }, same);
}

Color BVMPokerColor::themeColorSated() { return sated(themeColor()); }
Color BVMPokerColor::themeColorSuperSated() { return superSated(themeColor()); }
Color BVMPokerColor::themeColorLight() { return light(themeColor()); }
Color BVMPokerColor::themeColorSuperLight() { return superLight(themeColor()); }
Color BVMPokerColor::themeColorDim() { return dim(themeColor()); }
Color BVMPokerColor::themeColorDiscolor() { return discolor(themeColor()); }

} // namespace BV::Game::Poker
