#pragma once
// What the Preference models ask of their views: the table view opens and closes the decision
// windows, a seat view redraws its labels and hand and shows the claim button, a hand view
// lights and shades its cards. The views implement these beside the framework's view
// interfaces; a model whose view does not implement them asks nothing.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMCardSet.h"
#include "games/preference/BVMPrefPlace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Pref {

class IBVMPrefPlace;

class IBVVPref {
public:
    virtual ~IBVVPref() = default;
    virtual void showBidWindowForPlaceFromMinBidWithMisere(IBVMPrefPlace* place, int32_t minBid, int32_t misere) = 0;
    virtual void showOrderWindowForPlaceFromMinOrder(IBVMPrefPlace* place, int32_t minOrder) = 0;
    virtual void showMisereSelectWindowForPlaceWithVariants(IBVMPrefPlace* place,
                                                            const std::vector<std::string>& variants) = 0;
    virtual void showWhistOrPassWindowForPlaceWithVariants(IBVMPrefPlace* place,
                                                           const std::vector<std::string>& variants) = 0;
    virtual void showOpenOrCloseWindowForPlaceWithVariants(IBVMPrefPlace* place,
                                                           const std::vector<std::string>& variants) = 0;
    virtual void showSelfGameWindowForPlaceFromPlaceWithVariant(IBVMPrefPlace* place, IBVMPrefPlace* offerPlace,
                                                                int32_t variant) = 0;
    virtual void showWaitForAnswerForSelfGameWindowForPlaceWithVariant(IBVMPrefPlace* place, int32_t variant) = 0;
    virtual void closeWaitForAnswerForSelfGameWindowForPlaceDueToReluctancePlace(IBVMPrefPlace* place,
                                                                                 IBVMPrefPlace* reluctancePlace) = 0;
    virtual void closeSelfGameWindowForPlaceDueToReluctancePlace(IBVMPrefPlace* place,
                                                                 IBVMPrefPlace* reluctancePlace) = 0;
    // The server moved for the seat: every window open for it closes without answering (by
    // default the table view's Preference windows by their class names).
    virtual void closeWindowsForPlace(IBVMPrefPlace* place);
};

class IBVVPrefPlace {
public:
    virtual ~IBVVPrefPlace() = default;
    // Bid, roles and light from the seat model.
    virtual void updatePref() = 0;
    // The hand again, after it started or stopped showing its cards.
    virtual void updateHandView() = 0;
    virtual void enableSelfGameButton() = 0;
    virtual void disableSelfGameButton() = 0;
};

} // namespace BV::Game::Pref
