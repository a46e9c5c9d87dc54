#pragma once
// Billiards' install entry: the controller class in the client's factory table and the game's
// description (its table view and options screens) for the handles "pool_8" and "snooker".

#include "game/framework/BVGameEntry.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Billiards {

inline constexpr const char* kPool8Handle = "pool_8";
inline constexpr const char* kSnookerHandle = "snooker";
void installBilliards();
// The table view the handles open.
Platform::BVTemplatePtr tableViewTemplate();
BVGameEntry gameEntry();

} // namespace BV::Game::Billiards
