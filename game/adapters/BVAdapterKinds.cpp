/*
 * Gives the casino, slot and external adapters their policies at construction and picks the
 * adapter class for a game handle from the kind checks in BVAdapterServices. A turn request to any
 * of the three, and the round and voting requests of the external one, end in a log line and leave
 * the adapter's state as it was.
 */
#include "game/adapters/BVAdapterKinds.h"

#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStandard.h"

namespace BV::Game {

namespace {
void notCarried(const Common::BVObject& adapter, const char* op)
{
    adapter.logMsg(std::string(op) + " is not carried by this adapter");
}
} // namespace

BVAdapterCasino::BVAdapterCasino(std::string handle) : BVAdapterCore(std::move(handle), BVAdapterPolicy::casino()) {}

void BVAdapterCasino::gameTurnMake(IBVAdapterData)
{
    notCarried(*this, "gameTurnMake");
}

BVAdapterSlot::BVAdapterSlot(std::string handle) : BVAdapterCore(std::move(handle), BVAdapterPolicy::slot()) {}

void BVAdapterSlot::gameTurnMake(IBVAdapterData)
{
    notCarried(*this, "gameTurnMake");
}

BVAdapterExternal::BVAdapterExternal(std::string handle)
    : BVAdapterCore(std::move(handle), BVAdapterPolicy::external())
{
}

void BVAdapterExternal::gameRoundAccept() { notCarried(*this, "gameRoundAccept"); }
void BVAdapterExternal::gameRoundDecline() { notCarried(*this, "gameRoundDecline"); }
void BVAdapterExternal::gameTurnOfferCancel(IBVAdapterPlace) { notCarried(*this, "gameTurnOfferCancel"); }
void BVAdapterExternal::gameTurnMake(IBVAdapterData) { notCarried(*this, "gameTurnMake"); }
void BVAdapterExternal::gameVotingSurrender() { notCarried(*this, "gameVotingSurrender"); }
void BVAdapterExternal::gameVotingDraw() { notCarried(*this, "gameVotingDraw"); }
void BVAdapterExternal::gameVotingEnd() { notCarried(*this, "gameVotingEnd"); }
void BVAdapterExternal::gameVotingAccept() { notCarried(*this, "gameVotingAccept"); }
void BVAdapterExternal::gameVotingDecline() { notCarried(*this, "gameVotingDecline"); }

// The checks run in a fixed order and the first match wins, so a handle that passes both the
// external and the casino check gets BVAdapterExternal. A check that is not installed counts as
// no, so with an empty services record a handle falls through to BVAdapterStandard.
std::shared_ptr<BVAdapterCore> BVAdapterCreator::adapter(const std::string& handle)
{
    const auto s = BVAdapterServices::current();
    // Offline games get no adapter, so callers must be ready for null.
    if (BVAdapterServices::check(s->isOfflineGame, handle))
        return nullptr;
    if (BVAdapterServices::check(s->isExternalGame, handle))
        return std::make_shared<BVAdapterExternal>(handle);
    if (BVAdapterServices::check(s->isCasinoGame, handle))
        return std::make_shared<BVAdapterCasino>(handle);
    if (BVAdapterServices::check(s->isSlotGame, handle))
        return std::make_shared<BVAdapterSlot>(handle);
    return std::make_shared<BVAdapterStandard>(handle);
}

} // namespace BV::Game
