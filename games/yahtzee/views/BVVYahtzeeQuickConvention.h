#pragma once
// BVVYahtzeeQuickConvention: the quick-play screen of Yahtzee: players and the doubling rule,
// each a group of which both options may be on; the switched-on values are the model's
// quick-play filters and resolve to one table's settings. Main thread only.

#include "game/conventions/BVVOptionsQuickConvention.h"

namespace BV::Game::Yahtzee {

class BVVYahtzeeQuickConvention : public BVVOptionsQuickConvention {
public:
    static constexpr const char* templateName = "BVVYahtzeeQuickConvention";

    BVVYahtzeeQuickConvention() : BVVOptionsQuickConvention("BVVYahtzeeQuickConvention", screen()) {}

    static Platform::BVTemplatePtr registerTemplate() { return registerQuick<BVVYahtzeeQuickConvention>(); }
    static const BVQuickScreen& screen();

protected:
    BVMGameConventionPtr makeModel(const std::string& handle) override;
};

} // namespace BV::Game::Yahtzee
