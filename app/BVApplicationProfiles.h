#pragma once
// What the profile views are told about the games of the running build.

#include "social/profiles/BVProfileRules.h"

#include <string>

namespace BV::Modules {

Social::Profiles::BVProfileGames profileGames(const std::string& target);

} // namespace BV::Modules
