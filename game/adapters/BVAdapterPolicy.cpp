#include "game/adapters/BVAdapterPolicy.h"

namespace BV::Game {

// Casino, slot and external tables share the core; their own protocols come with their kinds.
BVAdapterPolicy BVAdapterPolicy::casino()
{
    BVAdapterPolicy p;
    p.className = "BVAdapterCasino";
    p.renumbering = false;
    p.reservedPlaceIntention = true;
    p.tableStatusQuery = false;
    p.parse = Parse::Casino;
    p.casinoPlayers = true;
    return p;
}

BVAdapterPolicy BVAdapterPolicy::slot()
{
    BVAdapterPolicy p = casino();
    p.className = "BVAdapterSlot";
    return p;
}

BVAdapterPolicy BVAdapterPolicy::external()
{
    BVAdapterPolicy p;
    p.className = "BVAdapterExternal";
    return p;
}

} // namespace BV::Game
