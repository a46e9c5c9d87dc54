/*
 * Supplies a game entry whose registration step stores a builder in the machine's gamesBuild()
 * slot. Nothing is drawn at that point; when the builder is called with a node, it adds both
 * gambles and then the bonus screens.
 */
#include "game/slots/server/games/BVSlotGamesInstall.h"

#include "game/slots/server/games/BVSlotBonusesInstall.h"
#include "game/slots/server/games/BVVSlotGambleCardColor.h"
#include "game/slots/server/games/BVVSlotGambleHighCard.h"
#include "game/slots/server/machine/BVWSlot.h"

namespace BV::Slot::Gamble {

void installGambles()
{
    Slots::BVWSlot::gamesBuild() = [](const Platform::BVNodePtr& over) {
        BVVSlotGambleHighCard::build(over);
        BVVSlotGambleCardColor::build(over);
        Bonus::bonusesBuild(over);
    };
}

BV::Game::BVGameEntry gameEntry()
{
    BV::Game::BVGameEntry e;
    e.registerControllers = [] { installGambles(); };
    return e;
}

} // namespace BV::Slot::Gamble
