#pragma once
// The template of the domino create-table screen, for callers that need no more of the screen.

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Domino {

class BVVDominoConventionTemplates {
public:
    // Registered once with the calling client's library.
    static Platform::BVTemplatePtr convention();
};

} // namespace BV::Game::Domino
