/*
 * Finds a machine's row by a linear walk over the constant table; the first match is returned by
 * reference, without a copy.
 */
#include "game/slots/BVSlotMachines.h"

#include "game/slots/BVSlotsRows.h"

namespace BV::Game::Slots {

std::span<const BVSlotMachine> slotMachines() { return Rows::kMachines; }

const BVSlotMachine& slotMachine(std::string_view handle)
{
    static const BVSlotMachine none;
    if (handle.empty())
        return none;
    for (const auto& m : Rows::kMachines)
        if (m.handle == handle)
            return m;
    return none;
}

} // namespace BV::Game::Slots
