#pragma once
// What the host calls once per client to include poker: the controller class in the client's
// factory table. The game's description names it for the handle "pokers_texas".

namespace BV::Game::Poker {

inline constexpr const char* kPokerHandle = "pokers_texas";
void installPoker();

} // namespace BV::Game::Poker
