/*
 * Plain functions that turn an error code into the next scene: logonFailure() tries its fixed
 * cases in order and falls back on codeByScene(), while secretFailure() never looks at the scene's
 * name.
 */
#include "lobby/entry/BVEntryRoutes.h"

#include "core/BVError.h"

#include <algorithm>
#include <cctype>

namespace BV::Lobby {

int64_t BVEntryRoutes::codeByScene(const std::string& topScene)
{
    std::string name = topScene;
    // The unsigned char parameter keeps tolower() defined for bytes above 127.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    // The order matters when a name holds several words: "BVSLogonLast" holds "last" and "logon"
    // and gives 10016, so "logon" must stay the last test.
    if (has("gamecenter") || has("google"))
        return 10014;
    if (has("last"))
        return 10016;
    if (has("social"))
        return 10017;
    if (has("register"))
        return 10004;
    if (has("logon"))
        return 10005;
    return 1;
}

std::optional<BVEntryRoute> BVEntryRoutes::logonFailure(const std::string& topScene, int64_t error)
{
    if (error == 0)
        return std::nullopt;
    // Both codes are also known codes; the update and maintenance screens already say it all.
    if (error == Common::BVError::errorSessionVersion)
        return BVEntryRoute{"BVSUpdate", std::nullopt};
    if (error == Common::BVError::errorSessionEmergency)
        return BVEntryRoute{"BVSEmergency", std::nullopt};
    if (Common::BVError::knownError(error))
        return BVEntryRoute{"BVSError", error};
    return BVEntryRoute{"BVSError", codeByScene(topScene)};
}

std::optional<BVEntryRoute> BVEntryRoutes::secretFailure(int64_t error)
{
    if (error == 0)
        return std::nullopt;
    return BVEntryRoute{"BVSError", 10017};
}

} // namespace BV::Lobby
