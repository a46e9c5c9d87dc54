#pragma once
// What the adapter core's handshake and command files share inside the area: a helper and
// the short names they use. Not part of its interface; included by those .cpp files only.

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVObject.h"
#include "game/adapters/BVAdapterStates.h"
#include "model/tables/BVTableTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Game::AdapterCoreParts {

// The last entry of a comma list of seat ids.
inline int32_t lastPlaceOf(const std::optional<std::string>& places)
{
    if (!places)
        return 0;
    auto cut = places->rfind(',');
    return Common::BVCommon::stringToInt(cut == std::string::npos ? std::string_view(*places)
                                                          : std::string_view(*places).substr(cut + 1));
}

} // namespace BV::Game::AdapterCoreParts

namespace BV::Game {

namespace S = BVAdapterStates;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::BVObjectPtr;
using Models::BVMPlacePtr;
using AdapterCoreParts::lastPlaceOf;

} // namespace BV::Game
