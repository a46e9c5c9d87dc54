#pragma once
// BVMShashkiConvention: the options of a checkers table ("shashki", "poddavki" or "ugolki") on
// top of the framework's: the colour the creator plays, swapping colours after each round, the
// clock presets (three for Russian checkers, one for the others), and the corners game's
// starting layout and limitation rule; their wire form in the "convention" element, the
// quick-play presets and conditions, and the lines of the table information.

#include "game/framework/BVMGameConvention.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Shashki::Convention {

class BVMShashkiConvention : public BVMGameConvention {
public:
    explicit BVMShashkiConvention(std::string name);

    // False when the base fails, or when a Russian checkers "times" filter names no preset.
    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;
    // "m3"/"mm3" and "m30"/"mm30" pick Russian checkers' 3 and 30 minute clocks, any other key
    // its 10 minutes; the other handles always play 1 minute with 20 s a move.
    void useDefault(const std::string& key) override;
    BVDataPtr saveConditions() override;
    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;

    bool isShashki() const { return m_name == "shashki"; }
    bool isUgolki() const { return m_name == "ugolki"; }

    int32_t m_color = 1;
    bool m_colorChange = false;
    int32_t m_layout = 1;
    int32_t m_limitation = 0;
};

} // namespace BV::Game::Shashki::Convention
