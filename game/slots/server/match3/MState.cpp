#include "game/slots/server/match3/MState.h"

#include "core/BVRuntime.h"

#include <memory>

namespace BV::Slot::Match3 {

namespace {

struct MStateSlot {
    MState::State state = MState::None;
    bool isPossibleTurn = false;
};

MStateSlot& slot()
{
    return *Common::BVRuntime::current().slotOr<MStateSlot>([] { return std::make_shared<MStateSlot>(); });
}

} // namespace

MState::State MState::state() { return slot().state; }
void MState::noneSet() { slot().state = None; }
void MState::waitSet() { slot().state = Wait; }
void MState::swapSet()
{
    slot().state = Swap;
    slot().isPossibleTurn = false;
}
void MState::chestSet() { slot().state = Chest; }
void MState::insteadStepsSet() { slot().state = InsteadSteps; }

void MState::possibleTurnSet()
{
    if (isWait())
        slot().isPossibleTurn = true;
}

bool MState::isPossibleTurn() { return slot().isPossibleTurn; }

} // namespace BV::Slot::Match3
