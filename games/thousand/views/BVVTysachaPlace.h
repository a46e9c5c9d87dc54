#pragma once
// The seat views of a Thousand table: BVVTysachaPlace for another player's seat and
// BVVTysachaPlaceMy for my own, over the shared seat views, with the Thousand labels (tricks of
// the round, palka, barrel of the game and attempt on the barrel, each with its backdrop) and
// the bid label's pass text. updateTysacha brings them in line with the seat and table models;
// every label may be absent from the template. Main thread only.

#include "game/views/BVVGamePlace.h"
#include "games/thousand/IBVVTysacha.h"

#include <memory>

namespace BV::Game::Tysacha::Place {

class BVMTysachaPlaceBase;

// The Thousand labels of a seat view, and the rule that shows them.
struct BVVTysachaLabels {
    std::shared_ptr<Platform::BVLabel> m_roundVzatka, m_gamePalka, m_gameBochka, m_roundBochka;
    Platform::BVNodePtr m_gamePalkaPanel, m_gameBochkaPanel, m_roundBochkaPanel;
    void updateLabels(BVVGamePlace& view, const BVMTysachaPlaceBase* seat);
};

class BVVTysachaPlace : public BVVGamePlace, public IBVVTysachaPlace, public BVVTysachaLabels {
public:
    BVVTysachaPlace() : BVVGamePlace("BVVTysachaPlace") {}
    void onSetModel(const BVMGamePlacePtr& model) override;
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
    void onPlayerEnter() override { updateTysacha(); }
    void onPlayerLeave() override { updateTysacha(); }
    void onRoundEnd() override { updateTysacha(); }
    void onGameEnd() override { updateTysacha(); }
    void updateTysacha() override;

    std::weak_ptr<BVMTysachaPlaceBase> m_tysacha;
};

} // namespace BV::Game::Tysacha::Place
