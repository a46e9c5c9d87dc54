#pragma once
// What the backgammon model, seats and controller ask of the game view: the first-roll window,
// the doubling and confirm windows, the table's dice and the doubling cube. The view is held
// weakly by the model; seats are passed as the model's own.

#include "game/framework/BVGameTypes.h"

#include <cstdint>
#include <optional>

namespace BV::Game::Nardi {

class IBVVNardi {
public:
    virtual ~IBVVNardi() = default;

    // ---- The first-roll duel
    virtual void firstDiceWindowOfferToThePlace(const BVMGamePlacePtr& place) = 0;
    virtual void firstDiceWindowOfferToTheMyPlace(const BVMGamePlacePtr& place) = 0;
    virtual void firstDiceWindowTurnToThePlaceWithRetry(int32_t value, const BVMGamePlacePtr& place, bool retry) = 0;
    virtual void firstDiceWindowTurnToTheMyPlaceWithRetry(int32_t value, const BVMGamePlacePtr& place, bool retry) = 0;

    // ---- Doubling and the end of a move
    // Double or roll (my seat).
    virtual void showVoteWindowWithRequestDoubledStakesOrRollForPlace(const BVMGamePlacePtr& place) = 0;
    // The opponent doubled to `stake`: take or drop (my seat).
    virtual void showVoteWindowWithOfferDoubledStakesForPlace(const BVMGamePlacePtr& place, int32_t stake) = 0;
    // For a watcher: `place` doubled to `stake`.
    virtual void showMessageWindowWithDoubledStakesData(const BVMGamePlacePtr& place, int32_t stake) = 0;
    virtual void showVoteWindowWithRequestConfirmStepForPlace(const BVMGamePlacePtr& place) = 0;
    // The automatic-answer toggle: none when the view has none.
    virtual std::optional<bool> autoAnswer() const = 0;

    // ---- Dice and cube
    // Rolls the table's two dice to first × 10 + second.
    virtual void rollDices(int32_t dices) = 0;
    virtual void hideDices() = 0;
    virtual void updateDoublingCube() = 0;
    virtual void hideDoubligCube() = 0;
};

} // namespace BV::Game::Nardi
