#pragma once
// What the Debertz models ask of their views: the table view opens the bid and exchange
// dialogs; a seat view shows the declared combinations and runs the exchange of a card for the
// open trump card. The views implement these beside the framework's view interfaces; a model
// whose view does not implement them asks nothing.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMCard.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Debertz {

namespace Place {
class BVMDebertzPlaceMy;
}

class IBVVDebertz {
public:
    virtual ~IBVVDebertz() = default;
    // Pass or bid: s1 0 offers only the open card's suit (s2); otherwise one of s1..s3.
    virtual void showBetPass(Place::BVMDebertzPlaceMy* place, int32_t s1, int32_t s2, int32_t s3) = 0;
    // Bid one of s1..s3, no pass.
    virtual void showBetMake(Place::BVMDebertzPlaceMy* place, int32_t s1, int32_t s2, int32_t s3) = 0;
    // The exchange of the seat's offered card for the open trump card.
    virtual void showReplace(Place::BVMDebertzPlaceMy* place) = 0;
    // The server moved for the seat: its open windows close without answering.
    virtual void closeQuestions(Place::BVMDebertzPlaceMy* place) = 0;
};

class IBVVDebertzPlace {
public:
    virtual ~IBVVDebertzPlace() = default;
    // Labels and lights from the seat and table models.
    virtual void updateDebertz() = 0;
    // The three sequence badges go.
    virtual void hideTerz() = 0;
    // combo 1: a four-card sequence, 2: a three-card one, ending at card id `card`.
    virtual void declareCombo(int32_t combo, int32_t card) = 0;
    virtual void declareBella(float delay) = 0;
    // An exchange began: `trump`, the new card of the open trump card's id, comes into the hand
    // and `my` is the hand's card given away. The view finishes it 500 ms later through the
    // seat model's replaceFinish.
    virtual void replaceBegin(const Cards::Card::BVMCardPtr& trump, const Cards::Card::BVMCardPtr& my) = 0;
};

} // namespace BV::Game::Debertz
