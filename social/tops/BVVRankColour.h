#pragma once
// The colour of a ranked row's nick and place: gold for the own user, else white, at half
// opacity while the user is offline.

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVGraphics.h"

#include <memory>

namespace BV::Social {

class BVVUser;

Platform::BVColor rankColour(const Models::BVMUserPtr& user);
// Colours the badge's nick and the place text for `user`; nothing without a user.
void paintRank(const std::shared_ptr<BVVUser>& badge, const std::shared_ptr<Platform::BVLabel>& place,
               const Models::BVMUserPtr& user);

} // namespace BV::Social
