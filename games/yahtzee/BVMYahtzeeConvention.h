#pragma once
// BVMYahtzeeConvention: the options of a Yahtzee table on top of the common ones: the "double"
// rule (on by default). The node applies the rule; the client stores, sends and shows it.

#include "game/framework/BVMGameConvention.h"

#include <string>

namespace BV::Game::Yahtzee::Convention {

class BVMYahtzeeConvention : public BV::Game::BVMGameConvention {
public:
    explicit BVMYahtzeeConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    void useDefault() override;
    BVDataPtr saveConvention(bool filter) override;
    // Quick-play presets: "p2" two seats, "p3" and "hi" three; every key sets "60+20" and the rule on.
    void useDefault(const std::string& key) override;
    // "hi": the high-stakes bet; other keys change nothing.
    void overrideBet(const std::string& key) override;
    BVDataPtr saveConditions() override;

    bool m_double = true;
};

} // namespace BV::Game::Yahtzee::Convention
