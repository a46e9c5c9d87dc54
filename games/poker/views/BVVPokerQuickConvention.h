#pragma once
// BVVPokerQuickConvention: the quick-play screen of poker: players and the betting type, each a
// group of which several options may be on; the switched-on values are the model's quick-play
// filters and resolve to one table's settings (a full table whenever it is among them). The bet
// steppers are the maximum buy-in. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Poker {

class BVVPokerQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVPokerQuickConvention";

    BVVPokerQuickConvention() : BVVOptionsQuickConvention("BVVPokerQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVPokerQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    void onStart() override;
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Poker
