#pragma once
// The application's sound player for the Debertz models; none in a headless client.

#include "game/framework/IBVGameHost.h"
#include "ui/media/sound/ISounds.h"

#include <memory>

namespace BV::Game::Debertz {

inline std::shared_ptr<BV::Views::ISounds> debertzSounds()
{
    const auto host = IBVGameHost::current();
    return host ? host->sounds() : nullptr;
}

} // namespace BV::Game::Debertz
