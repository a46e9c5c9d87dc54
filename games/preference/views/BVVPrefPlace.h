#pragma once
// The seat views of a Preference table: BVVPrefPlace for another player's seat and
// BVVPrefPlaceMy for my own, both with the seat's hand and trick pile and the bid label:
// pass, whist, half whist, misere catching, the contract (a suit contract as rank and suit),
// and the first-hand mark. updatePref brings them in line with the seat model. Main thread only.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/preference/IBVVPref.h"

#include <memory>

namespace BV::Game::Cards::Card {
class BVVCardHand;
class BVVCardTrick;
}

namespace BV::Game::Pref {
class BVMPrefPlaceBase;
}

namespace BV::Game::Pref::Place {

// The card views and labels a Preference seat view adds to the shared one.
struct BVVPrefSeatParts {
    std::shared_ptr<Cards::Card::BVVCardHand> m_hand;
    std::shared_ptr<Cards::Card::BVVCardTrick> m_trick;
    // The contract of a suit bid: rank and suit mark (the seat's own widget).
    std::shared_ptr<Platform::BVLabel> m_roundZakaz;
    std::shared_ptr<Platform::BVNode> m_firstHandPanel;
    void updateLabels(BVVGamePlace& view, const BVMPrefPlaceBase* seat);
    void attachCards(BVVGamePlace& view, BVMPrefPlaceBase* seat, bool own);
    void dropCards();
};

class BVVPrefPlace : public BVVGamePlace, public IBVVPrefPlace, public BVVPrefSeatParts {
public:
    BVVPrefPlace() : BVVGamePlace("BVVPrefPlace") {}
    void onSetModel(const BVMGamePlacePtr& model) override;
    void onStart() override;
    void onDestroy() override;
    void onPlayerEnter() override { updatePref(); }
    void onPlayerLeave() override { updatePref(); }
    void onRoundBeginOffer() override { updatePref(); }
    void onRoundEnd() override { updatePref(); }
    void onGameEnd() override { updatePref(); }
    void updatePref() override;
    void updateHandView() override;
    void enableSelfGameButton() override {}
    void disableSelfGameButton() override {}

    std::weak_ptr<BVMPrefPlaceBase> m_pref;
};

class BVVPrefPlaceMy : public BVVGamePlaceMy, public IBVVPrefPlace, public BVVPrefSeatParts {
public:
    void onSetModel(const BVMGamePlacePtr& model) override;
    void onStart() override;
    void onDestroy() override;
    void onPlayerEnter() override { updatePref(); }
    void onPlayerLeave() override { updatePref(); }
    void onRoundBeginOffer() override { updatePref(); }
    void onRoundEnd() override { updatePref(); }
    void onGameEnd() override { updatePref(); }
    void updatePref() override;
    void updateHandView() override {}
    void enableSelfGameButton() override;
    void disableSelfGameButton() override;

    std::weak_ptr<BVMPrefPlaceBase> m_pref;
};

} // namespace BV::Game::Pref::Place
