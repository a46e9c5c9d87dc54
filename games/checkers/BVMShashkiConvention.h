#pragma once
// BVMShashkiConvention: the options of a checkers table ("shashki", "poddavki" or "ugolki") on
// top of the framework's, declared as rows: the colour the creator plays, swapping colours after
// each round, the clock presets (three for Russian checkers, one for the others), and the corners
// game's starting layout and limitation rule; their wire form in the "convention" element, the
// quick-play presets and conditions, and the lines of the table information.

#include "game/conventions/BVMOptionsConvention.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Shashki::Convention {

class BVMShashkiConvention : public BVMOptionsConvention {
public:
    explicit BVMShashkiConvention(std::string name);

    // The rows of a handle: Russian checkers, giveaway or the corners game (any other handle
    // has the giveaway's).
    static const BVOptions& options(const std::string& handle);

    // False when the base fails, or when a Russian checkers "times" filter names no preset.
    // A value the row cannot read is logged and keeps the row's value.
    bool loadConvention(const BVDataPtr& data) override;
    // Reads the element and answers whether it read at all, whatever its time filter holds:
    // the form the controller takes a table's options in.
    bool readConvention(const BVDataPtr& data);
    // "m3"/"mm3" and "m30"/"mm30" pick Russian checkers' 3 and 30 minute clocks, any other key
    // its 10 minutes; the other handles always play 1 minute with 20 s a move.
    using BVMOptionsConvention::useDefault;

    bool isShashki() const { return m_name == "shashki"; }
    bool isUgolki() const { return m_name == "ugolki"; }

    int32_t m_color = 1;
    bool m_colorChange = false;
    int32_t m_layout = 1;
    int32_t m_limitation = 0;
};

} // namespace BV::Game::Shashki::Convention
