#pragma once
// The seat views of a Bura table. BVVBuraPlace: another player's seat, his hand as a fan of
// face-down cards and his pile of won tricks. BVVBuraPlaceMy: my own seat, my interactive hand
// (touchable while I move, my combination's cards lit), my pile and the action buttons: red
// plays the only possible play, green leads the largest group, claims the bura or sends the
// selection. Both show the round points, "?" while face-down play keeps them secret. They read
// the rules model and the table view and never change the model. Main thread only.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"

#include <memory>

namespace BV::Platform {
class BVNode;
}

namespace BV::Game::Cards::Card {
class BVVCardHandActive;
class BVVCardHandFan;
class BVVCardTrick;
} // namespace BV::Game::Cards::Card

namespace BV::Game::Bura {

class BVMBura;
class BVMBuraPlace;
class BVVBura;

// The round points as a seat shows them: "?" and white while hidden; once shown, red below 31
// and green from 31 when they were hidden just before, else white.
void buraScoreRound(Platform::BVLabel* label, const BVMBura* model, int32_t score);

class BVVBuraPlace : public BVVGamePlace {
public:
    BVVBuraPlace() : BVVGamePlace("BVVBuraPlace") {}

    void onSetModel(const BVMGamePlacePtr& model) override;
    void onStart() override;
    void onDestroy() override;
    void onGameEnd() override;
    void onRoundEnd() override;
    void setScoreRound(int32_t score) override;
    void onReceive(const BVDataPtr& data) override;
    void onLoadRecoverData(const BVDataPtr& data, bool immediate) override;

    std::weak_ptr<BVMBuraPlace> m_bura;
    std::shared_ptr<Cards::Card::BVVCardHandFan> m_hand;
    std::shared_ptr<Cards::Card::BVVCardTrick> m_trick;
};

class BVVBuraPlaceMy : public BVVGamePlaceMy {
public:
    BVVBuraPlaceMy() = default;

    void onSetModel(const BVMGamePlacePtr& model) override;
    void onDestroy() override {}
    void onUserUpdate() override;
    void onGameEnd() override;
    void onRoundEnd() override;
    void setScoreRound(int32_t score) override;
    void onLoadRecoverData(const BVDataPtr& data, bool immediate) override;

    void blockButton();
    // The buttons and my cards after a model change.
    void updateBura();
    // The buttons after a change of the selection (may send a complete selection at once).
    void updateBura2();

    std::weak_ptr<BVMBuraPlace> m_bura;
    std::shared_ptr<Cards::Card::BVVCardHandActive> m_hand;
    std::shared_ptr<Cards::Card::BVVCardTrick> m_trick;
    std::shared_ptr<Platform::BVNode> m_nick;

protected:
    void onStart() override;

private:
    void setUp();
    std::shared_ptr<BVMBura> bura() const;
    BVVBura* table() const;
    // My nick: my seat's buttons stand in a row of their own below it, so it stays while they show.
    void showNick();
    void showGreen(const char* key, const char* text);
    void showRed(const char* key, const char* text);
    void hideButtons();
    bool m_setUp = false;
};

} // namespace BV::Game::Bura
