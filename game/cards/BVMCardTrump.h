#pragma once
// BVMCardTrump: the card, or the bare suit, that shows the trump; its indicator redraws the
// suit icon whenever the suit changes and the indicator shows the suit.

#include "game/cards/BVMCard.h"

namespace BV::Game::Cards::Card {

class BVMCardTrump : public BVMCard {
public:
    explicit BVMCardTrump(const char* className = "BVMCardTrump") : BVMCard(className) {}

    static std::shared_ptr<BVMCardTrump> trump();
    static std::shared_ptr<BVMCardTrump> trump(int32_t cid);

    void onSetSuit() override;
};

} // namespace BV::Game::Cards::Card
