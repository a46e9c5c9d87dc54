#pragma once
// BVMDevatkaConvention: the options of a Devatka table on top of the framework's: three or four
// seats and the deck (code 0: 36 cards, 2: 40, 1: 52), with their wire form in the "convention"
// element, the quick-play presets and conditions, and the lines of the table information grid.

#include "game/framework/BVMGameConvention.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Devatka::Convention {

class BVMDevatkaConvention : public BVMGameConvention {
public:
    explicit BVMDevatkaConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;
    // "d36"/"deck36", "d40"/"deck40", "d52"/"deck52"; any key sets three seats and 60+20.
    void useDefault(const std::string& key) override;
    using BVMGameConvention::useDefault;
    BVDataPtr saveConditions() override;

    // "36", "40" or "52" for the deck code.
    std::string deckText() const;

    int32_t m_deck = 0;
};

} // namespace BV::Game::Devatka::Convention
