#pragma once
// BVMNardiConvention: the table options of backgammon for either handle, "nardid" (long game)
// or "nardik" (short game), declared as rows: the colour asked for, side swapping, the long
// game's mars rule, the short game's match length, doubling cube and game type, with their wire form in the
// "convention" element, the quick-play presets and conditions, and the table-list lines.

#include "game/conventions/BVMOptionsConvention.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Nardi::Convention {

class BVMNardiConvention : public BVMOptionsConvention {
public:
    explicit BVMNardiConvention(std::string name);

    // The rows of a handle: the long game's, or the short game's for any other.
    static const BVOptions& options(const std::string& handle);

    bool isLong() const { return m_name == "nardid"; }
    bool isShort() const { return m_name == "nardik"; }

    // A mars table's filter accepts the doubled stakes too.
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;
    // "quick", "slow", "mars"/"qmars", "nomars", "dave"/"qdave", "type"/"qtype"; any other key
    // keeps the times and plays without mars or doubling.
    void useDefault(const std::string& key) override;
    std::string betToString() override;

    // The bets a mars table accepts: the bet list with the doubled stakes in between, up to
    // the maximum bet ("10000,20000,50000,100000").
    std::string betRangeWithMars() const;

    int32_t m_color = 1;
    bool m_colorChange = false;
    bool m_mars = false;
    int32_t m_winsNumber = 1;
    bool m_dave = false;
    bool m_type = false;
};

} // namespace BV::Game::Nardi::Convention
