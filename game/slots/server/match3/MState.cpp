#include "game/slots/server/match3/MState.h"

#include "game/match3/exchange/MState.h"

namespace BV::Slot::Match3 {

// One state with the shared match-3 field and cells, which read the tables' state: the values
// are the same, None standing for no game.
using Shared = Game::Match3::MState;

MState::State MState::state() { return static_cast<State>(Shared::state()); }
void MState::noneSet() { Shared::nogameSet(); }
void MState::waitSet() { Shared::waitSet(); }
void MState::swapSet() { Shared::swapSet(); }
void MState::chestSet() { Shared::chestSet(); }
void MState::insteadStepsSet() { Shared::insteadStepsSet(); }
void MState::possibleTurnSet() { Shared::possibleTurnSet(true); }
bool MState::isPossibleTurn() { return Shared::isPossibleTurn(); }

} // namespace BV::Slot::Match3

static_assert(static_cast<int>(BV::Slot::Match3::MState::None) == static_cast<int>(BV::Game::Match3::MState::Nogame) &&
              static_cast<int>(BV::Slot::Match3::MState::Wait) == static_cast<int>(BV::Game::Match3::MState::Wait) &&
              static_cast<int>(BV::Slot::Match3::MState::Swap) == static_cast<int>(BV::Game::Match3::MState::Swap) &&
              static_cast<int>(BV::Slot::Match3::MState::Chest) == static_cast<int>(BV::Game::Match3::MState::Chest) &&
              static_cast<int>(BV::Slot::Match3::MState::InsteadSteps) ==
                  static_cast<int>(BV::Game::Match3::MState::InsteadSteps));
