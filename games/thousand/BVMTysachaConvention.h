#pragma once
// BVMTysachaConvention: the options of a Thousand table on top of the framework's: nine house
// rules (ace marriage, writing a round off and its penalty, redeal, the open talon, the golden
// round, bidding on the barrel, the minus and the triple five), declared as rows: their wire
// form in the "convention" element, the quick-play presets and search conditions, and the table
// information. Three seats, 2000 chips. The server decides what the rules mean.

#include "game/conventions/BVMOptionsConvention.h"

#include <string>
#include <vector>

namespace BV::Game::Tysacha::Convention {

class BVMTysachaConvention : public BVMOptionsConvention {
public:
    static constexpr int32_t kMinusOn = -500;

    explicit BVMTysachaConvention(std::string name);

    // The rows. useDefault() leaves the write-off penalty alone, so that a quick-play preset
    // chosen first survives; "shtraf"/"shtr" switch it on, any other key off.
    static const BVOptions& options();
    void overrideBet(const std::string& key) override;

    bool m_tysovy = true;
    bool m_raspisat = true;
    bool m_shtraf = false;
    bool m_peresdacha = true;
    bool m_prikup = true;
    bool m_zolotoy = true;
    bool m_bochka = true;
    // Points, not a flag: the rule is on while the value is below 0.
    int32_t m_minus = kMinusOn;
    bool m_samosval = false;

    // Whether a rule of the table below is on.
    bool isOn(size_t rule) const;
    // One rule: its wire attribute and the stem of its text keys, in the table's order.
    struct Rule {
        const char* attr;
        const char* key;
    };
    static const std::vector<Rule>& rules();
};

} // namespace BV::Game::Tysacha::Convention
