#include "game/adapters/BVAdapterExternal.h"

namespace BV::Game {

BVAdapterExternal::BVAdapterExternal(std::string handle)
    : BVAdapterCore(std::move(handle), BVAdapterPolicy::external())
{
}

void BVAdapterExternal::gameRoundAccept() { notCarried("gameRoundAccept"); }
void BVAdapterExternal::gameRoundDecline() { notCarried("gameRoundDecline"); }
void BVAdapterExternal::gameTurnOfferCancel(IBVAdapterPlace) { notCarried("gameTurnOfferCancel"); }
void BVAdapterExternal::gameTurnMake(IBVAdapterData) { notCarried("gameTurnMake"); }
void BVAdapterExternal::gameVotingSurrender() { notCarried("gameVotingSurrender"); }
void BVAdapterExternal::gameVotingDraw() { notCarried("gameVotingDraw"); }
void BVAdapterExternal::gameVotingEnd() { notCarried("gameVotingEnd"); }
void BVAdapterExternal::gameVotingAccept() { notCarried("gameVotingAccept"); }
void BVAdapterExternal::gameVotingDecline() { notCarried("gameVotingDecline"); }

} // namespace BV::Game
