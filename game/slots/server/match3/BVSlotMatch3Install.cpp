/*
 * Builds a game entry whose two callbacks set the machine's match-3 builder and register the field
 * templates; nothing is registered until they are called.
 */
#include "game/slots/server/match3/BVSlotMatch3Install.h"

#include "game/slots/server/match3/BVWMatch3.h"
#include "game/match3/views/BVVMatch3FieldTemplates.h"

namespace BV::Slot::Match3 {

BV::Game::BVGameEntry gameEntry()
{
    BV::Game::BVGameEntry e;
    e.registerControllers = [] {
        Slots::BVWSlot::match3Builder() = &BVWMatch3::install;
    };
    e.registerTemplates = [] { Game::Match3::BVVMatch3FieldTemplates::registerTemplates(); };
    return e;
}

} // namespace BV::Slot::Match3
