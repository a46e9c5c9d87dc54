/*
 * Hands out the current runtime's entry flags, with a factory for a fresh record.
 */
#include "lobby/entry/BVEntryRun.h"

#include "core/BVRuntime.h"

#include <memory>

namespace BV::Lobby {

BVEntryRun& BVEntryRun::current()
{
    return *Common::BVRuntime::current().slotOr<BVEntryRun>([] { return std::make_shared<BVEntryRun>(); });
}

} // namespace BV::Lobby
