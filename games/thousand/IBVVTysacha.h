#pragma once
// What the Thousand models ask of their views: the table view opens the bid, bet-change, pass
// and redeal dialogs; a seat view brings its labels in line; a hand view lights and shades its
// cards. The views implement these beside the framework's view interfaces; a model whose view
// does not implement them asks nothing.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/cards/BVMCardSet.h"

#include <cstdint>
#include <memory>

namespace BV::Game::Tysacha {

namespace Place {
class BVMTysachaPlaceMy;
}

class IBVVTysacha {
public:
    virtual ~IBVVTysacha() = default;
    virtual void showBetMake(Place::BVMTysachaPlaceMy* place, int32_t betMin, int32_t betMax, int32_t betStep) = 0;
    virtual void showBetChange(Place::BVMTysachaPlaceMy* place, int32_t betMin, int32_t betMax, int32_t betStep) = 0;
    virtual void showPass(Place::BVMTysachaPlaceMy* place) = 0;
    virtual void showRedeal(Place::BVMTysachaPlaceMy* place) = 0;
    // The server moved for the seat: its open dialogs close without answering.
    virtual void closeQuestions(Place::BVMTysachaPlaceMy* place) = 0;
};

class IBVVTysachaPlace {
public:
    virtual ~IBVVTysachaPlace() = default;
    // Labels and panels from the seat and table models.
    virtual void updateTysacha() = 0;
};

} // namespace BV::Game::Tysacha
