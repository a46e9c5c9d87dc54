/*
 * Builds the bonus games of a slot machine under one node handed in by the caller. A single
 * function runs ten builders in a fixed order and passes the same node to each. It keeps no result
 * and no state of its own, so a second call on the same node would run all the builders again.
 */
#include "game/slots/server/games/BVSlotBonusesInstall.h"

#include "game/slots/server/games/BVVSlotBonusBoxWd.h"
#include "game/slots/server/games/BVVSlotBonusColorRoulette.h"
#include "game/slots/server/games/BVVSlotBonusExpanding.h"
#include "game/slots/server/games/BVVSlotBonusFreeSpins.h"
#include "game/slots/server/games/BVVSlotBonusMultiRoulette.h"
#include "game/slots/server/games/BVVSlotBonusQuest.h"
#include "game/slots/server/games/BVVSlotBonusRace.h"
#include "game/slots/server/games/BVVSlotBonusTreasure.h"
#include "game/slots/server/games/BVVSlotBonusTreasury.h"

namespace BV::Slot::Bonus {

void bonusesBuild(const Platform::BVNodePtr& over)
{
    BVVSlotBonusExpandingRoulette::build(over);
    BVVSlotBonusFreespinAndMultiOnRoulette::build<BVVSlotBonusFreespinAndMultiOnRoulette>(over);
    BVVSlotBonusFreespinQuest::build(over);
    BVVSlotBonusMultiRoulette::build(over);
    BVVSlotBonusRacegame::build(over);
    BVVSlotBonusTreasuryfind::buildKit(over);
    BVVSlotBonusTreasure::buildKit(over);
    BVVSlotBonusWD::buildKit(over);
    BVVSlotBonusRGB::buildKit(over);
    BVVSlotBonusTreasuryQuest::buildKit(over);
}

} // namespace BV::Slot::Bonus
