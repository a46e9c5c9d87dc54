#pragma once
// The seat views of a Joker table: BVVJokerPlace for another player's seat (its hand as a fan)
// and BVVJokerPlaceMy for my own (an interactive hand that takes taps, swipes and drags), both
// with the seat's trick pile and three labels: game score, tricks taken and the bid (empty
// while none is made). updateJoker brings them in line with the seat model. Main thread only.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/joker/IBVVJoker.h"

#include <memory>

namespace BV::Game::Cards::Card {
class BVVCardHand;
class BVVCardTrick;
}

namespace BV::Game::Joker {
class BVMJokerPlaceBase;
}

namespace BV::Game::Joker::Place {

// The card views and labels a Joker seat view adds to the shared one.
struct BVVJokerSeatParts {
    std::shared_ptr<Cards::Card::BVVCardHand> m_hand;
    std::shared_ptr<Cards::Card::BVVCardTrick> m_trick;
    void updateLabels(BVVGamePlace& view, const BVMJokerPlaceBase* seat);
    void attachCards(BVVGamePlace& view, BVMJokerPlaceBase* seat, bool own);
    void dropCards();
};

class BVVJokerPlace : public BVVGamePlace, public IBVVJokerPlace, public BVVJokerSeatParts {
public:
    BVVJokerPlace() : BVVGamePlace("BVVJokerPlace") {}
    void onSetModel(const BVMGamePlacePtr& model) override;
    void onStart() override;
    void onDestroy() override;
    void onPlayerEnter() override { updateJoker(); }
    void onPlayerLeave() override { updateJoker(); }
    void onRoundEnd() override { updateJoker(); }
    void onGameEnd() override { updateJoker(); }
    void updateJoker() override;

    std::weak_ptr<BVMJokerPlaceBase> m_joker;
};

class BVVJokerPlaceMy : public BVVGamePlaceMy, public IBVVJokerPlace, public BVVJokerSeatParts {
public:
    void onSetModel(const BVMGamePlacePtr& model) override;
    void onStart() override;
    void onDestroy() override;
    void onPlayerEnter() override { updateJoker(); }
    void onPlayerLeave() override { updateJoker(); }
    void onRoundEnd() override { updateJoker(); }
    void onGameEnd() override { updateJoker(); }
    void updateJoker() override;

    std::weak_ptr<BVMJokerPlaceBase> m_joker;
};

} // namespace BV::Game::Joker::Place
