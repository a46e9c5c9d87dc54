#pragma once
// The application's sound player for the Joker models; none in a headless client.

#include "game/framework/IBVGameHost.h"
#include "ui/media/sound/ISounds.h"

#include <memory>

namespace BV::Game::Joker {

inline std::shared_ptr<BV::Views::ISounds> jokerSounds()
{
    const auto host = IBVGameHost::current();
    return host ? host->sounds() : nullptr;
}

} // namespace BV::Game::Joker
