#pragma once
// BVConfigSettings: the build's registrations with outside services (social application
// ids, ad units, analytics and store keys) and the engine's version text. They belong to
// the operator's accounts, so the build or the host fills them in; every value is empty
// (or 0) until then, and BVConfig answers the empty text or 0 for it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace BV::Config {

struct BVConfigSettings {
    template <class T>
    using ByWord = std::map<std::string, T, std::less<>>;
    // Tested in order: the first word the given text contains picks the value.
    using WordList = std::vector<std::pair<std::string, std::string>>;

    // The application's version as the engine reports it.
    std::string version;

    // A build-target word carried by editions that offer every game; empty: no such family.
    std::string allGamesWord;

    // VK application ids by edition word ("club", "durak", ...). Apple: the platforms "ios"
    // and "hua"; Huawei: consulted first on "hua" (editions with an id of their own there);
    // Other: every other platform.
    ByWord<int32_t> vkIdApple;
    ByWord<int32_t> vkIdHuawei;
    ByWord<int32_t> vkIdOther;

    // Numeric part of the rewarded-video ad unit by edition word.
    ByWord<std::string> yandexId;

    // Store identifiers by build target: platforms "ios"/"mac", "hua", every other.
    ByWord<std::string> bundleIdApple;
    ByWord<std::string> bundleIdHuawei;
    ByWord<std::string> bundleIdOther;

    WordList fbId;
    WordList okId;
    WordList okKey;

    // By build target.
    ByWord<std::string> gpgsId;
    ByWord<std::string> gpgsAchievements;
    ByWord<std::string> gaTrackKeyAndroid;
    ByWord<std::string> gaTrackKeyIOS;
    ByWord<std::string> gaTrackKeyOther;
    ByWord<std::string> cbAppId;
    ByWord<std::string> cbAppSign;
};

} // namespace BV::Config
