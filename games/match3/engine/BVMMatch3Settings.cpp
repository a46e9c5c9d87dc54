/*
 * Keeps one settings object per client runtime: install checks and stores it, current hands back a
 * copy, or default settings while the slot is empty.
 */
#include "games/match3/engine/BVMMatch3Settings.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <algorithm>

namespace BV::Game::Match3 {

using Common::BVCommon;
using Common::BVRuntime;

BVMMatch3Settings BVMMatch3Settings::current()
{
    if (auto held = BVRuntime::current().slot<BVMMatch3Settings>())
        return *held;
    return {};
}

void BVMMatch3Settings::install(BVMMatch3Settings settings)
{
    const std::string& key = settings.cryptConstant;
    if (key.size() != 8 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        BVCommon::log("match3", "settings: the colour key must be eight digits; the shipped key stays");
        // Just the key is put back to the default; the settings object itself is still installed
        // below.
        settings.cryptConstant = kCryptConstantDefault;
    }
    auto previous = BVRuntime::current().slotSet(std::make_shared<BVMMatch3Settings>(std::move(settings)));
}

} // namespace BV::Game::Match3
