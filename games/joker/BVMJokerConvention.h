#pragma once
// BVMJokerConvention: the options of a Joker table on top of the framework's: two to four
// seats and the game type (6 classic, 7 mini), with their wire form in the "convention"
// element, the quick-play presets and conditions, and the lines of the table information grid.

#include "game/framework/BVMGameConvention.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Joker::Convention {

class BVMJokerConvention : public BVMGameConvention {
public:
    static constexpr int32_t kClassic = 6;
    static constexpr int32_t kMini = 7;

    explicit BVMJokerConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;
    // "classic"/"cla", "mini"/"min", "duel"/"due"; any key resets the times filter.
    void useDefault(const std::string& key) override;
    using BVMGameConvention::useDefault;
    BVDataPtr saveConditions() override;

    int32_t m_gameType = kClassic;
};

} // namespace BV::Game::Joker::Convention
