#pragma once
// BVVDurak: the table view of a Durak table: the common table view with the Durak rules model
// behind it. The model tells it after each applied step (updateDurak) and it hands that on to
// my seat; the red and green buttons of my seat become the model's take, pass and phase steps.
// The view holds no rule. Main thread only.

#include "games/durak/IBVVDurak.h"

#include "game/views/BVVGame.h"

namespace BV::Game::Durak {

class BVMDurak;

class BVVDurak : public BVVGame, public IBVVDurak {
public:
    BVVDurak() : BVVGame("BVVDurak") {}

    // ---- IBVVDurak
    void takeStart() override;
    void updateDurak(int32_t showstart) override;
    void takeFinish() override;
    void takeAdd(int32_t card) override;

    void onButtonRedTouch(BVVGamePlace* seat) override;
    void onButtonGreenTouch(BVVGamePlace* seat) override;

    std::shared_ptr<BVMDurak> durak() const;
    bool m_isTakesStarted = false;
};

} // namespace BV::Game::Durak
