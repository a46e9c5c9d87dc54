/*
 * Fills in the casino, slot and external policies as differences from the struct's defaults, so a
 * changed default reaches a kind unless it is overridden here.
 */
#include "game/adapters/BVAdapterPolicy.h"

namespace BV::Game {

// Casino, slot and external tables share the core; their own protocols come with their kinds.
BVAdapterPolicy BVAdapterPolicy::casino()
{
    BVAdapterPolicy p;
    p.className = "BVAdapterCasino";
    p.renumbering = false;
    p.reservedPlaceIntention = true;
    p.parse = Parse::Casino;
    p.casinoPlayers = true;
    p.placeMoves = true;
    p.roundIsGame = true;
    p.emptiedState = "state_adapter_context";
    p.commandsFirst = {"/table_update", "/player_to_watcher", "/change_state", "/turn_offer",
                       "/turn_make",    "/place_join",        "/place_leave"};
    // The default lists hold round, voting and game end commands; left uncleared, they would be
    // subscribed as well.
    p.commandsDistributed.clear();
    p.commandsCentralized.clear();
    p.commandsLast.clear();
    return p;
}

BVAdapterPolicy BVAdapterPolicy::slot()
{
    // Starting from casino() keeps its parsing, casinoPlayers, roundIsGame and the three emptied
    // command lists, so a change there reaches slots too.
    BVAdapterPolicy p = casino();
    p.className = "BVAdapterSlot";
    p.reservedPlaceIntention = false;
    p.tableStatusQuery = false;
    p.placeMoves = false;
    p.emptiedState = "state_adapter_default";
    p.commandsFirst = {"/table_update", "/player_to_watcher", "/turn_offer", "/turn_make"};
    return p;
}

BVAdapterPolicy BVAdapterPolicy::external()
{
    BVAdapterPolicy p;
    p.className = "BVAdapterExternal";
    p.renumbering = false;
    p.nodeSteps = true;
    return p;
}

} // namespace BV::Game
