#pragma once
// BVVBlackjackTable: the blackjack table's view for now: the shared table view with its seats,
// so that the table opens and a refusal's message shows; the felt, the boxes, the cards and the
// chip stacks come later. Main thread only.

#include "game/views/BVVGame.h"

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Blackjack {

class BVVBlackjackTable : public BVVGame {
public:
    static constexpr const char* templateName = "BVVBlackjackTable";

    BVVBlackjackTable() : BVVGame("BVVBlackjackTable") {}
    static Platform::BVTemplatePtr registerTemplate();
};

} // namespace BV::Game::Blackjack
