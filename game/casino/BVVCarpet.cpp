/*
 * Paints the cloth's material from the user's theme sprites, once at start and again on each theme
 * event. The theme art becomes the main texture, and one pixel of the colour sprite gives the base
 * that paintCarpet() shifts into main and specular colours. The shifts depend on the device kind
 * and on the game given at construction.
 */
#include "game/casino/BVVCarpet.h"

#include "platform/device/BVDevicePlatform.h"
#include "platform/image/BVTexture.h"
#include "platform/scene/BVNode.h"

#include "ui/media/frame/BVVFrameViews.h"

#include "core/BVRuntime.h"

#include <optional>

namespace BV::Game::Casino {

using Platform::BVColor;

BVCasinoHost& BVCasinoHost::current()
{
    return *Common::BVRuntime::current().slotOr<BVCasinoHost>([] { return std::make_shared<BVCasinoHost>(); });
}

// The application's own answer wins; the device profile is asked only while isPc is empty.
bool BVCasinoHost::pc() const
{
    return isPc ? isPc() : Platform::devicePlatform() == Platform::BVDevicePlatform::Desktop;
}

namespace {

BVColor plus(BVColor c, float d, float a) { return {c.r + d, c.g + d, c.b + d, c.a + a}; }

// The pixel at (0, 0) of a sprite's texture, when there is a readable one.
std::optional<BVColor> cornerOf(const std::function<Platform::BVSpritePtr()>& source)
{
    auto sprite = source ? source() : nullptr;
    // The pixel count is checked as well as the size, since a texture can state its size and hold
    // no pixels: a 4 by 4 one needs 16 before pixel (0, 0) is read.
    if (!sprite || !sprite->texture || sprite->texture->isEmpty() ||
        sprite->texture->pixels.size() < static_cast<size_t>(sprite->texture->width) * sprite->texture->height)
        return std::nullopt;
    return Platform::BVMaterial::colorOfPixel(sprite->texture->pixel(0, 0));
}

} // namespace

BVColor BVVCarpet::colorFromThemeColorSprite() const
{
    auto c = cornerOf(Views::BVVFrameHost::current().themeColorSprite);
    // Without a readable sprite the default (0, 0.5, 0.547, 1) gives (0.2, 0.7, 0.747, 2), as
    // plus() does not clamp.
    return c ? *c : plus(m_colorDefault, 0.2f, 1.0f);
}

BVColor BVVCarpet::colorFromThemeBackSprite() const
{
    auto c = cornerOf(Views::BVVFrameHost::current().themeBackSprite);
    return c ? *c : m_colorDefault;
}

BVColor BVVCarpet::colorFromThemeArtSprite() const
{
    auto c = cornerOf(Views::BVVFrameHost::current().themeArtSprite);
    return c ? *c : plus(m_colorDefault, 0.3f, 1.0f);
}

void BVVCarpet::paintCarpet()
{
    logMsg("paintCarpet");
    auto& frame = Views::BVVFrameHost::current();
    auto art = frame.themeArtSprite ? frame.themeArtSprite() : nullptr;
    // Without art the cloth keeps what it had, colours included.
    if (!art || !art->texture || art->texture->isEmpty())
        return;
    if (!m_material) {
        logErr("paintCarpet: the cloth has no material");
        return;
    }
    m_material->setMainTexture(art->texture);
    BVColor base = colorFromThemeColorSprite();
    // Colours are offset component by component, alpha too, as the cloth's shader takes them.
    BVColor color, specular;
    if (BVCasinoHost::current().pc()) {
        float dark = m_game == BVCasinoGame::Roulette ? -0.35f : -0.15f;
        float shine = m_game == BVCasinoGame::Roulette ? 0.05f : 0.15f;
        // On a desktop roulette table a base of (0.2, 0.7, 0.747, 2) gives (-0.15, 0.35, 0.397, 1)
        // here.
        color = plus(base, dark, -1.0f);
        specular = plus(base, shine, 1.0f);
    } else {
        color = plus(base, -0.3f, -1.0f);
        specular = plus(base, -0.1f, -1.0f);
    }
    m_material->setColor("_Color", color);
    m_material->setColor("_SpecColor", specular);
    m_material->setWrapMode(Platform::BVMaterial::Wrap::Repeat);
    if (auto r = m_renderer ? m_renderer : (node() ? node()->component<Platform::BVMeshRenderer>() : nullptr))
        r->setSharedMaterial(m_material);
}

void BVVCarpet::onTheme(const Common::BVEventPtr&)
{
    paintCarpet();
}

void BVVCarpet::onStart()
{
    BVVObject::onStart();
    paintCarpet();
    eventSign(eventThemeChange, &BVVCarpet::onTheme);
}

void BVVCarpet::onRetire()
{
    eventUnsign(eventThemeChange, &BVVCarpet::onTheme);
    BVVObject::onRetire();
}

} // namespace BV::Game::Casino
