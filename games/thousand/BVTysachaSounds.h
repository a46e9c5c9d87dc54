#pragma once
// The application's sound player for the Thousand models; none in a headless client.

#include "game/framework/IBVGameHost.h"
#include "ui/media/sound/ISounds.h"

#include <memory>

namespace BV::Game::Tysacha {

inline std::shared_ptr<BV::Views::ISounds> tysachaSounds()
{
    const auto host = IBVGameHost::current();
    return host ? host->sounds() : nullptr;
}

} // namespace BV::Game::Tysacha
