#pragma once
// BVRouletteCommonModule: the roulette's module: the felt's material and the three lights the
// table view sets on entering (over the table, the wheel and the chip selector). The module
// loaded last is the one served (per client); before any is loaded the accessors answer nothing
// and the table goes without lights. Main thread only.
// BVVRouletteLight: one of those lights in the flat drawing: a light of the scene whose
// intensity sets how bright the parts it lights are drawn, and how strongly its glow shows.

#include "ui/templates/BVModule.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"
#include "platform/scene3d/BVLight3D.h"
#include "platform/scene3d/BVMaterial.h"

#include <memory>
#include <vector>

namespace BV::Game::Roulette {

class BVVRouletteLight : public Platform::BVComponent {
public:
    BVVRouletteLight() : BVComponent("BVVRouletteLight") {}
    bool scenePerFrame() const override { return false; }

    void setIntensity(float intensity);
    float intensity() const { return m_light ? m_light->intensity : 0.0f; }

    // How bright a lit part is drawn at an intensity: its own colour times this (at most 1).
    static float brightness(float intensity);
    // A graphic this light lights, from its colour now; darkened back when the light goes out.
    void lights(const std::shared_ptr<Platform::BVGraphic>& graphic);
    // Gives every lit part its own colour back.
    void putOut();

    std::shared_ptr<Platform::BVLight3D> m_light;
    std::shared_ptr<Platform::BVImageGraphic> m_glow;
    // The glow's opacity at intensity 1.
    float m_glowAtFull = 0.2f;

private:
    struct Lit {
        std::weak_ptr<Platform::BVGraphic> graphic;
        Platform::BVColor own;
    };
    std::vector<Lit> m_lit;
    void shade();
};

class BVRouletteCommonModule : public Views::BVModule {
public:
    BVRouletteCommonModule() : BVModule("BVRouletteCommonModule") {}

    void load() override;

    static std::shared_ptr<BVRouletteCommonModule> current();
    // The loaded module's assets; none before one is loaded.
    static Platform::BVMaterialPtr carpet();
    static Platform::BVTemplatePtr directionLight();
    static Platform::BVTemplatePtr wheelLight();
    static Platform::BVTemplatePtr chipSelectorLight();

    // The module as the table ships it: its three lights.
    void useShipped();

    Platform::BVMaterialPtr m_carpetMaterial;
    Platform::BVTemplatePtr m_directionLight, m_wheelLight, m_chipSelectorLight;
};

} // namespace BV::Game::Roulette
