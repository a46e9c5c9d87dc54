#pragma once
// The kit-built templates of the Durak create-table and quick-play screens, for any device
// profile. registerAll() adds them to the client's template library once.

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Durak {

class BVVDurakConventionTemplates {
public:
    static void registerAll();
    static Platform::BVTemplatePtr convention();
    static Platform::BVTemplatePtr quickConvention();
};

} // namespace BV::Game::Durak
