#pragma once
// The view templates of the profiles, laid out with the style kit: the statistics and history
// rows, the own and another user's profile contents with its three sub-pages, and the user-info and own-profile screens and modals with
// their tab bars. fill() registers them and puts the screen in the prefab storage; `games` is what
// the application knows about the games of its build.

#include "social/profiles/BVProfileRules.h"

namespace BV::Views {
class BVVPrefabStorage;
}

namespace BV::Social::Profiles {

class BVProfileTemplates {
public:
    static constexpr const char* contentUser = "MiniProfileUser";
    static constexpr const char* contentOwn = "MiniProfile";
    static void fill(Views::BVVPrefabStorage& storage, const BVProfileGames& games);
};

} // namespace BV::Social::Profiles
