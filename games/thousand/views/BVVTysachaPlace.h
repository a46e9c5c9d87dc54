#pragma once
// The seat views of a Thousand table: BVVTysachaPlace for another player's seat and
// BVVTysachaPlaceMy for my own, over the shared seat views, with the Thousand labels (tricks of
// the round, palka, barrel of the game and attempt on the barrel, each with its backdrop) and
// the bid label's pass text, and the seat's cards: another player's hand fanned face down at
// his seat, my own as the interactive hand whose offered cards take touches. updateTysacha brings them in line with the seat and table models;
// every label may be absent from the template. Main thread only.

#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/thousand/IBVVTysacha.h"

#include <memory>

namespace BV::Game::Cards::Card {
class BVVCardHand;
class BVVCardTrick;
class BVVCardTrump;
}

namespace BV::Game::Tysacha::Place {

class BVMTysachaPlaceBase;

// The Thousand parts of a seat view: its labels with the rule that shows them, and the views of
// the seat's trick pile and trump indicator.
struct BVVTysachaLabels {
    std::shared_ptr<Platform::BVLabel> m_roundVzatka, m_gamePalka, m_gameBochka, m_roundBochka;
    Platform::BVNodePtr m_gamePalkaPanel, m_gameBochkaPanel, m_roundBochkaPanel;
    std::shared_ptr<Cards::Card::BVVCardHand> m_hand;
    std::shared_ptr<Cards::Card::BVVCardTrick> m_trick;
    std::shared_ptr<Cards::Card::BVVCardTrump> m_trump;
    void updateLabels(BVVGamePlace& view, const BVMTysachaPlaceBase* seat);
    // The card views over the seat's collections, once the view is created and has its seat;
    // `own`: my seat, whose hand takes touches.
    void attachCards(BVVGamePlace& view, const BVMTysachaPlaceBase* seat, bool own);
    void dropCards();
};

class BVVTysachaPlace : public BVVGamePlace, public IBVVTysachaPlace, public BVVTysachaLabels {
public:
    BVVTysachaPlace() : BVVGamePlace("BVVTysachaPlace") {}
    void onSetModel(const BVMGamePlacePtr& model) override;
    void onCreate() override;
    void onDestroy() override;
    void onPlayerEnter() override { updateTysacha(); }
    void onPlayerLeave() override { updateTysacha(); }
    void onRoundEnd() override { updateTysacha(); }
    void onGameEnd() override { updateTysacha(); }
    void updateTysacha() override;

    std::weak_ptr<BVMTysachaPlaceBase> m_tysacha;
};

class BVVTysachaPlaceMy : public BVVGamePlaceMy, public IBVVTysachaPlace, public BVVTysachaLabels {
public:
    void onSetModel(const BVMGamePlacePtr& model) override;
    void onCreate() override;
    void onDestroy() override;
    void onPlayerEnter() override { updateTysacha(); }
    void onPlayerLeave() override { updateTysacha(); }
    void onRoundEnd() override { updateTysacha(); }
    void onGameEnd() override { updateTysacha(); }
    void updateTysacha() override;

    std::weak_ptr<BVMTysachaPlaceBase> m_tysacha;
};

} // namespace BV::Game::Tysacha::Place
