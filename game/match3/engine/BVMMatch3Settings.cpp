/*
 * Finds the settings of the current runtime and keeps them in its slot. current() returns what the
 * slot holds or, on the first request, reads the resource and passes the result through install(),
 * the step that checks the key. Callers get a copy, so changing it has no effect until it is
 * installed.
 */
#include "game/match3/engine/BVMMatch3Settings.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVRuntime.h"

#include <algorithm>

namespace BV::Game::Match3 {

using Common::BVCommon;
using Common::BVData;
using Common::BVRuntime;

BVMMatch3Settings BVMMatch3Settings::current()
{
    BVRuntime& runtime = BVRuntime::current();
    if (auto held = runtime.slot<BVMMatch3Settings>())
        return *held;
    BVMMatch3Settings settings;
    const auto& folder = runtime.resources();
    // A missing folder or resource is no error: the default key stays and nothing is logged. The
    // message below is for a resource that exists but does not parse, has another root name or
    // lacks the attribute.
    if (auto text = folder ? folder->loadText(resource) : std::nullopt) {
        auto root = BVData::bvDataFromString(*text);
        if (root && root->isName("match3") && root->isAttr("key"))
            settings.cryptConstant = root->attrStr("key").value_or("");
        else
            BVCommon::log("match3", std::string("settings: resource '") + resource + "' gives no key");
    }
    // Installed even when no resource was found, so later calls stop at the slot. The return reads
    // the slot again because install() may have replaced a malformed key.
    install(settings);
    return *runtime.slot<BVMMatch3Settings>();
}

void BVMMatch3Settings::install(BVMMatch3Settings settings)
{
    const std::string& key = settings.cryptConstant;
    // Exactly eight characters from '0' to '9': "1234567" and "1234 678" both fail. A failed key
    // does not cancel the installation; the settings go in with the shipped constant, also over a
    // different key installed earlier.
    if (key.size() != 8 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        BVCommon::log("match3", "settings: the colour key must be eight digits; the shipped key stays");
        settings.cryptConstant = kCryptConstantDefault;
    }
    // The previous settings end here, outside the runtime's lock.
    auto previous = BVRuntime::current().slotSet(std::make_shared<BVMMatch3Settings>(std::move(settings)));
}

} // namespace BV::Game::Match3
