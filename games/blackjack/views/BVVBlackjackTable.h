#pragma once
// BVVBlackjackTable: the blackjack table's view for now: the shared table view with its seats
// and, under the table, the action bar, which it wires to the table model when the user sits
// down or watches; it retires with the view. The felt, the boxes, the cards and the
// chip stacks come later. Main thread only.

#include "game/views/BVVGame.h"

#include "platform/scene/BVTemplate.h"

#include <memory>

namespace BV::Game::Blackjack {

class BVVBlackjackButtons;

class BVVBlackjackTable : public BVVGame {
public:
    static constexpr const char* templateName = "BVVBlackjackTable";

    BVVBlackjackTable() : BVVGame("BVVBlackjackTable") {}
    static Platform::BVTemplatePtr registerTemplate();

    std::shared_ptr<BVVBlackjackButtons> m_buttons;

protected:
    void onEnterAsPlayer() override;
    void onEnterAsWatcher() override;

private:
    void wire();
};

} // namespace BV::Game::Blackjack
