#pragma once
// The server-family machines' bonus and gamble games as the client's game list takes them: an
// entry with no tables of its own that, when the client registers its games, has the kit's
// server-family machine draw its card gambles.

#include "game/framework/BVGameEntry.h"

namespace BV::Slot::Gamble {

BV::Game::BVGameEntry gameEntry();
// What the entry does: the kit's machine carries the high-card and the card colour gambles.
void installGambles();

} // namespace BV::Slot::Gamble
