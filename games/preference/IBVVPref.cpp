/*
 * Closes the Preference decision windows by class name, whichever seat is passed.
 */
#include "games/preference/IBVVPref.h"

#include "game/views/BVVGame.h"
#include "games/preference/views/BVVPrefModals.h"

namespace BV::Game::Pref {

void IBVVPref::closeWindowsForPlace(IBVMPrefPlace*)
{
    // Cross-cast: null unless the view also derives from BVVGame.
    auto* table = dynamic_cast<BVVGame*>(this);
    if (!table)
        return;
    // The order window is a BVVPrefBid too.
    for (const char* name : {Modal::BVVPrefBid::ClassName, Modal::BVVPrefVote::ClassName,
                             Modal::BVVPrefSelfGameRequest::ClassName})
        table->modalDestroy(name);
}

} // namespace BV::Game::Pref
