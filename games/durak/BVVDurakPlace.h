#pragma once
// The seat views of a Durak table. BVVDurakPlace: another player's seat, his hand as a fan of
// face-down cards, and the show of the lowest trump when the deal gave it to him.
// BVVDurakPlaceMy: my own seat, my interactive hand with the cards I may touch lit and the
// others dimmed, and the action buttons the rules model allows: red takes the table's cards,
// green passes, passes after a declared take or ends the priority turn; the table view sends
// the model step when one is pressed. Both read the rules model and never change it. Main
// thread only.

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGame.h"
#include "game/views/BVVGamePlace.h"
#include "games/durak/IBVVDurak.h"

#include <memory>

namespace BV::Game::Cards::Card {
class BVVCardHandActive;
class BVVCardHandFan;
} // namespace BV::Game::Cards::Card

namespace BV::Game::Durak {

class BVMDurak;
namespace Place {
class BVMDurakPlace;
}
using Place::BVMDurakPlace;

class BVVDurakPlace : public BVVGamePlace {
public:
    BVVDurakPlace() : BVVGamePlace("BVVDurakPlace") {}

    void onSetModel(const BVMGamePlacePtr& model) override;
    void onStart() override;
    void onDestroy() override;
    void onReceive(const BVDataPtr& data) override;
    void onLoadRecoverData(const BVDataPtr& data, bool immediate) override;
    // The lowest-trump show on that card of this seat's hand (0 or less: nothing).
    void showstart(int32_t card);

    std::shared_ptr<Cards::Card::BVVCardHandFan> m_hand;
    std::weak_ptr<BVMDurakPlace> m_durak;
};

class BVVDurakPlaceMy : public BVVGamePlaceMy, public IBVVDurakPlaceMy {
public:
    BVVDurakPlaceMy() = default;

    // ---- IBVVDurakPlaceMy
    void blockButton() override;
    void updateDurak() override;

    void onSetModel(const BVMGamePlacePtr& model) override;
    void onDestroy() override;
    void onUserUpdate() override;
    void onGameEnd() override;
    void onLoadRecoverData(const BVDataPtr& data, bool immediate) override;
    void showstart(int32_t card);

    // The green button reads the end of the priority turn: the table view sends the phase end.
    bool m_phaseEnd = false;
    std::shared_ptr<Cards::Card::BVVCardHandActive> m_hand;
    std::weak_ptr<BVMDurakPlace> m_durak;

protected:
    void onStart() override;

private:
    std::shared_ptr<BVMDurak> durak() const;
    // My nick: my seat's buttons stand in a row of their own below it, so it stays while they show.
    void showNick();
    // My cards: touchable when the model offers them (and the priority lets me), the others dimmed.
    void updateCards();
};

} // namespace BV::Game::Durak
