#pragma once
// What the Joker models ask of their views: the table view opens the bid, trump and joker
// windows and shows the tip of a declared joker; a seat view redraws its labels. The views
// implement these beside the framework's view interfaces; a model whose view does not
// implement them asks nothing. Hands light their cards through IBVVCardProperties.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/IBVVCardProperties.h"

#include <cstdint>

namespace BV::Game::Joker {

class BVMJokerPlaceMy;

class IBVVJoker {
public:
    virtual ~IBVVJoker() = default;
    virtual void showBetMake(BVMJokerPlaceMy* place, int32_t min, int32_t max, int32_t forbidden) = 0;
    virtual void showTrump(BVMJokerPlaceMy* place) = 0;
    // A joker that leads the trick, and one played later in it.
    virtual void showJoker(BVMJokerPlaceMy* place) = 0;
    virtual void showJokerAdd(BVMJokerPlaceMy* place) = 0;
    // The server moved for the seat: its open windows close without answering.
    virtual void closeQuestions(BVMJokerPlaceMy* place) = 0;
    virtual void showJokerTip(int32_t tip) = 0;
    // Empties the tip a second later.
    virtual void hideJokerTip() = 0;
};

class IBVVJokerPlace {
public:
    virtual ~IBVVJokerPlace() = default;
    virtual void updateJoker() = 0;
};

using IBVVJokerHand = Cards::Card::IBVVCardProperties;

} // namespace BV::Game::Joker
