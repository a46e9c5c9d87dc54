#pragma once
// BVMYahtzeeConvention: the options of a Yahtzee table on top of the common ones: the "double"
// rule (on by default), declared as a row. The node applies the rule; the client stores, sends
// and shows it.

#include "game/conventions/BVMOptionsConvention.h"

#include <string>

namespace BV::Game::Yahtzee::Convention {

class BVMYahtzeeConvention : public BV::Game::BVMOptionsConvention {
public:
    explicit BVMYahtzeeConvention(std::string name);

    // The rows: the rule after the framework's attributes. Quick-play presets: "p2" two seats,
    // "p3" and "hi" three; every key sets "60+20" and the rule on.
    static const BVOptions& options();
    // "hi": the high-stakes bet; other keys change nothing.
    void overrideBet(const std::string& key) override;

    bool m_double = true;
};

} // namespace BV::Game::Yahtzee::Convention
