#pragma once
// BVSlotCommonModule: the module of the assets every machine shares: the pay lines' and the
// symbols' drawing materials and the balance animator's template. The module loaded last is the
// one served (per client). Before any is loaded the accessors answer nothing, and a machine
// then goes without the feature (its balance text is written directly). Main thread only.

#include "ui/templates/BVModule.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVTemplate.h"

#include <memory>
#include <vector>

namespace BV::Game::Slots {

// A drawing material: its named parameters (colour, emission colour, textures).
using BVSlotMaterial = std::vector<Platform::BVImageGraphic::Param>;

class BVSlotCommonModule : public Views::BVModule {
public:
    BVSlotCommonModule() : BVModule("BVSlotCommonModule") {}

    void load() override;

    static std::shared_ptr<BVSlotCommonModule> current();
    // The loaded module's assets; none (empty) before one is loaded.
    static BVSlotMaterial lineMaterial();
    static BVSlotMaterial symbolMaterial();
    // The template whose root carries a BVVSlotBalance.
    static Platform::BVTemplatePtr animBalance();

    BVSlotMaterial m_lineMaterial;
    BVSlotMaterial m_symbolMaterial;
    Platform::BVTemplatePtr m_animBalance;
};

} // namespace BV::Game::Slots
