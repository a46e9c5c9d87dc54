/*
 * Supplies the table's lights and dims or brightens the flat graphics they fall on. useShipped()
 * prepares the templates, load() makes the module the client's current one, and the static
 * accessors then read from that module. A light built from a template remembers the own colour of
 * each graphic given to it, so that its shading can be redone or undone at any time.
 */
#include "games/roulette/views/BVRouletteCommonModule.h"

#include "core/BVRuntime.h"
#include "ui/style/BVVKit.h"

#include <algorithm>

namespace BV::Game::Roulette {

namespace Kit = Views::Kit;

namespace {

// The client's module loaded last, held weakly: its node owns it.
struct BVRouletteCommonModuleCurrent {
    std::weak_ptr<BVRouletteCommonModule> m_cm;
};

// One slot for each client runtime, created at first use, so clients in one process do not see
// each other's module.
BVRouletteCommonModuleCurrent& slot()
{
    return *Common::BVRuntime::current().slotOr<BVRouletteCommonModuleCurrent>(
        [] { return std::make_shared<BVRouletteCommonModuleCurrent>(); });
}

// A light's template: the light, and its glow over what it lights (which takes no touch).
Platform::BVTemplatePtr lightTemplate(const std::string& name, Platform::BVLight3D::Type type, float glowAtFull)
{
    return Platform::BVTemplate::make(name, [name, type, glowAtFull] {
        auto n = Platform::BVNode::make(name);
        auto light = n->addComponent<Platform::BVLight3D>();
        light->type = type;
        auto l = n->addComponent<BVVRouletteLight>();
        l->m_light = light;
        l->m_glow = Kit::image(n, "roulette_light");
        l->m_glow->setRaycastTarget(false);
        l->m_glowAtFull = glowAtFull;
        // Comes last because it needs the light, the glow and the full opacity set above; it
        // brings the glow into line with the light's starting intensity.
        l->setIntensity(light->intensity);
        return n;
    });
}

} // namespace

float BVVRouletteLight::brightness(float intensity)
{
    // Unlit parts stand in a half light; a lamp of 0.9 or more shows their own colour.
    return std::clamp(0.55f + 0.5f * intensity, 0.55f, 1.0f);
}

void BVVRouletteLight::lights(const std::shared_ptr<Platform::BVGraphic>& graphic)
{
    if (!graphic)
        return;
    // A graphic already held is skipped: its colour now is the shaded one, and recording that as
    // its own would darken it for good.
    for (const auto& l : m_lit)
        if (l.graphic.lock() == graphic)
            return;
    m_lit.push_back({graphic, graphic->color()});
    shade();
}

void BVVRouletteLight::putOut()
{
    // Graphics destroyed in the meantime fail to lock and are passed over.
    for (const auto& l : m_lit)
        if (auto g = l.graphic.lock())
            g->setColor(l.own);
    m_lit.clear();
}

// Shades from the stored own colour, not the current one, so repeated calls do not add up. At
// intensity 0.5 the factor is 0.55 + 0.25 = 0.8; opacity is left alone.
void BVVRouletteLight::shade()
{
    const float b = brightness(intensity());
    for (const auto& l : m_lit)
        if (auto g = l.graphic.lock())
            g->setColor({l.own.r * b, l.own.g * b, l.own.b * b, l.own.a});
}

void BVVRouletteLight::setIntensity(float intensity)
{
    if (m_light)
        m_light->intensity = intensity;
    // Must follow the assignment above, since shade() reads the intensity back from the light.
    shade();
    if (m_glow) {
        auto c = m_glow->color();
        // With a full opacity of 0.3, an intensity of 0.5 gives 0.15.
        c.a = std::clamp(intensity * m_glowAtFull, 0.0f, 1.0f);
        m_glow->setColor(c);
    }
}

void BVRouletteCommonModule::load()
{
    BVModule::load();
    slot().m_cm = std::static_pointer_cast<BVRouletteCommonModule>(self());
}

// Answers null once the module's node is gone, because the slot does not keep it alive.
std::shared_ptr<BVRouletteCommonModule> BVRouletteCommonModule::current() { return slot().m_cm.lock(); }

Platform::BVMaterialPtr BVRouletteCommonModule::carpet()
{
    auto m = current();
    return m ? m->m_carpetMaterial : nullptr;
}

Platform::BVTemplatePtr BVRouletteCommonModule::directionLight()
{
    auto m = current();
    return m ? m->m_directionLight : nullptr;
}

Platform::BVTemplatePtr BVRouletteCommonModule::wheelLight()
{
    auto m = current();
    return m ? m->m_wheelLight : nullptr;
}

Platform::BVTemplatePtr BVRouletteCommonModule::chipSelectorLight()
{
    auto m = current();
    return m ? m->m_chipSelectorLight : nullptr;
}

void BVRouletteCommonModule::useShipped()
{
    // The light over the whole table falls from above; the wheel and the chips have a lamp each.
    m_directionLight = lightTemplate("DirectionLight", Platform::BVLight3D::Type::Directional, 0.12f);
    m_wheelLight = lightTemplate("WheelLight", Platform::BVLight3D::Type::Point, 0.3f);
    m_chipSelectorLight = lightTemplate("ChipSelectorLight", Platform::BVLight3D::Type::Point, 0.25f);
}

} // namespace BV::Game::Roulette
