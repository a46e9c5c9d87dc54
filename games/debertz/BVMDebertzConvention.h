#pragma once
// BVMDebertzConvention: the options of a Debertz table on top of the framework's: the rule
// switches (kharkov, greedy, multi-hang, responsibility, replace, mars, other mine), the score
// played up to and two fixed values the server expects, with their wire form in the
// "convention" element, the quick-play presets and search conditions, and the lines of the
// table information grid. Two or three seats. The server decides what the rules mean.

#include "game/framework/BVMGameConvention.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Debertz::Convention {

class BVMDebertzConvention : public BVMGameConvention {
public:
    explicit BVMDebertzConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    void useDefault() override;
    BVDataPtr saveConvention(bool filter) override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;
    void useDefault(const std::string& key) override;
    BVDataPtr saveConditions() override;

    bool m_kharkov = false;
    int32_t m_score = 301;
    bool m_greedy = false;
    bool m_multihang = false;
    bool m_responsibility = false;
    bool m_replace = false;
    int32_t m_scoreGame = 12;
    int32_t m_party = 2;
    bool m_mars = false;
    bool m_otherMine = false;
};

} // namespace BV::Game::Debertz::Convention
