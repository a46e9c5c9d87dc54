/*
 * Bundles game lookups as callbacks that ask BVConfig only when they are called.
 */
#include "app/BVApplicationProfiles.h"

#include "app/BVConfig.h"

namespace BV::Modules {

Social::Profiles::BVProfileGames profileGames(const std::string& target)
{
    using Config::BVConfig;
    Social::Profiles::BVProfileGames g;
    // The target is captured by value, so the callback outlives the caller's string; the other
    // lookups do not depend on the target.
    g.supported = [target](int32_t id) { return BVConfig::isGameSupportedByTarget(id, target, false); };
    g.handle = [](int32_t id) { return BVConfig::handle(id); };
    g.id = [](const std::string& h) { return BVConfig::gameId(h); };
    g.included = [](const std::string& h) { return BVConfig::isIncludedGame(h); };
    g.tunnel = [](const std::string& h) { return BVConfig::isTunnelGame(h); };
    return g;
}

} // namespace BV::Modules
