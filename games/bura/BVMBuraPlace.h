#pragma once
// BVMBuraPlace: one seat of a Bura table. The rules live in the model's table value (one value
// for the whole table, so a snapshot and a comparison see everything); the seat holds that
// value's cards of this seat as the toolkit's collections the views draw (hand, won tricks)
// and the ids it has played. The model moves the cards and keeps them in step with the value.

#include "games/bura/BVBuraTable.h"

#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/cards/BVMCardHand.h"
#include "game/cards/BVMCardTrash.h"

#include <memory>
#include <vector>

namespace BV::Game::Bura {

class BVMBura;

class BVMBuraPlace : public BV::Game::BVMGamePlace {
public:
    BVMBuraPlace() : BVMGamePlace("BVMBuraPlace") {}
    BVMBuraPlace(int32_t id, const BVMPlacePtr& place, const BVMUserPtr& user)
        : BVMGamePlace(id, place, user, "BVMBuraPlace")
    {
    }
    // The seat's part of the table value; an empty seat when the model is gone.
    const BVBuraSeat& seat() const;

    bool onCreate() override;
    void onRoundEnd() override;
    void onGameEnd() override;

    BVMBura* m_bura = nullptr;
    // Sorted as the table value sorts: trumps last, then the model's rank order.
    std::shared_ptr<BV::Game::Cards::Card::BVMCardHand> m_hand = BV::Game::Cards::Card::BVMCardHand::hand();
    std::shared_ptr<BV::Game::Cards::Card::BVMCardTrick> m_trick = BV::Game::Cards::Card::BVMCardTrick::trick();
    // Ids the seat has played or shown this round, in order.
    std::vector<int32_t> m_used;

private:
    void cleanCards();
};

} // namespace BV::Game::Bura
