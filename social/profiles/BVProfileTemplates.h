#pragma once
// The view templates of the profiles, laid out with the style kit: the statistics and history
// rows, another user's profile content with its three sub-pages, and the user-info screen with
// its tab bar. fill() registers them and puts the screen in the prefab storage; `games` is what
// the application knows about the games of its build.

#include "social/profiles/BVProfileRules.h"

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Social::Profiles {

class BVProfileTemplates {
public:
    static constexpr const char* contentUser = "MiniProfileUser";
    static void fill(Views::BVVPrefabStorage& storage, const BVProfileGames& games);
};

} // namespace BV::Social::Profiles
