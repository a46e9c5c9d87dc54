#pragma once
// The application's sound player for the Devatka models; none in a headless client.

#include "game/framework/IBVGameHost.h"
#include "ui/media/sound/ISounds.h"

#include <memory>

namespace BV::Game::Devatka {

inline std::shared_ptr<BV::Views::ISounds> devatkaSounds()
{
    const auto host = IBVGameHost::current();
    return host ? host->sounds() : nullptr;
}

} // namespace BV::Game::Devatka
