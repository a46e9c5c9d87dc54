/*
 * Keeps one MStateSlot per client runtime and lets the static calls read and write it. The state
 * setters replace one another, while the double and super game flags change only through their own
 * setters and so outlast a change of state.
 */
#include "game/match3/exchange/MState.h"

#include "core/BVRuntime.h"

#include <memory>

namespace BV::Game::Match3 {

namespace {

struct MStateSlot {
    MState::State state = MState::Nogame;
    bool isPossibleTurn = false;
    bool isDouble = false;
    bool isSuperGame = false;
};

MStateSlot& slot()
{
    // The first call in a runtime creates the slot, so a new client starts in Nogame with its
    // flags false.
    return *Common::BVRuntime::current().slotOr<MStateSlot>([] { return std::make_shared<MStateSlot>(); });
}

} // namespace

MState::State MState::state()
{
    return slot().state;
}

void MState::nogameSet()
{
    slot().state = Nogame;
}

void MState::waitSet()
{
    slot().state = Wait;
}

void MState::swapSet()
{
    slot().state = Swap;
    // Cleared directly, since possibleTurnSet() ignores calls once the state has left Wait.
    slot().isPossibleTurn = false;
}

void MState::chestSet()
{
    slot().state = Chest;
}

void MState::insteadStepsSet()
{
    slot().state = InsteadSteps;
}

void MState::possibleTurnSet(bool b)
{
    if (slot().state == Wait)
        slot().isPossibleTurn = b;
}

bool MState::isPossibleTurn()
{
    return slot().isPossibleTurn;
}

void MState::doubleSet(bool b)
{
    slot().isDouble = b;
}

bool MState::isDouble()
{
    return slot().isDouble;
}

void MState::superGameSet(bool b)
{
    slot().isSuperGame = b;
}

bool MState::isSuperGame()
{
    return slot().isSuperGame;
}

} // namespace BV::Game::Match3
