#pragma once
// The running highlight of the pick-a-box bonuses: one step moves the light from the first lit
// box that can still be chosen to the next such box, wrapping round; with none lit the search
// starts after the first box (so a lone choosable first box is never lit, and a lone one
// elsewhere blinks). Pure: the bonuses switch their outlines by it.

#include <cstdint>
#include <vector>

namespace BV::Game::Slots {

// The box (0-based) to light after this step, or -1 for none.
int32_t lampRunnerNext(const std::vector<bool>& choosable, const std::vector<bool>& lit);

} // namespace BV::Game::Slots
