#pragma once
// The seat views of a Devatka table over the shared seat views: another player's hand as a fan
// of face-down cards behind the seat, the user's own as a line of cards that plays on a click
// or a swipe, with an offer kept from before the hand had a view applied when it appears.
// Main thread only.

#include "game/framework/BVGameCentralizedBase.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGameContext.h"
#include "game/framework/BVMGamePlace.h"
#include "game/framework/IBVVGame.h"
#include "game/framework/IBVVGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"

#include <memory>

namespace BV::Game::Cards::Card {
class BVVCardHand;
}

namespace BV::Game::Devatka {

class BVMDevatkaPlace;
class BVMDevatkaPlaceMy;

class BVVDevatkaPlace : public BVVGamePlace {
public:
    BVVDevatkaPlace() : BVVGamePlace("BVVDevatkaPlace") {}
    void onSetModel(const BVMGamePlacePtr& model) override;
    void onCreate() override;
    void onDestroy() override;
    void onLeaveAsWaiter() override { onDestroy(); }
    void onLeaveAsPlayer() override { onDestroy(); }
    void onLeaveAsWatcher() override { onDestroy(); }
    void onGameEnd() override;

    std::shared_ptr<Cards::Card::BVVCardHand> m_hand;
    std::weak_ptr<BVMDevatkaPlace> m_devatka;

private:
    void attachHand();
};

class BVVDevatkaPlaceMy : public BVVGamePlaceMy {
public:
    void onSetModel(const BVMGamePlacePtr& model) override;
    void onCreate() override;
    void onDestroy() override;
    void onLeaveAsWaiter() override { onDestroy(); }
    void onLeaveAsPlayer() override { onDestroy(); }
    void onLeaveAsWatcher() override { onDestroy(); }
    void onGameEnd() override;

    std::shared_ptr<Cards::Card::BVVCardHand> m_hand;
    std::weak_ptr<BVMDevatkaPlaceMy> m_devatka;

private:
    void attachHand();
};

} // namespace BV::Game::Devatka
