#pragma once
// BVMDebertzConvention: the options of a Debertz table on top of the framework's: the rule
// switches (kharkov, greedy, multi-hang, responsibility, replace, mars, other mine), the score
// played up to and two fixed values the server expects, declared as rows: their wire form in
// the "convention" element, the quick-play presets and search conditions, and the table
// information. Two or three seats. The server decides what the rules mean.

#include "game/conventions/BVMOptionsConvention.h"

#include <string>

namespace BV::Game::Debertz::Convention {

class BVMDebertzConvention : public BVMOptionsConvention {
public:
    explicit BVMDebertzConvention(std::string name);

    // The rows. useDefault() leaves the variant, the greed and the score as a quick-play preset
    // left them; "moscow"/"mos", "kharkov"/"kha" and "winnerall"/"win" pick the variant and the
    // greed, and any key sets two seats and 301.
    static const BVOptions& options();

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
