#pragma once
// BVMPokerConvention: the options of a poker table over the framework's: bet type, ante, the
// fewest players for a hand, and the chip price (the small blind) with the chip count that
// make the buy-in. Money is hundredths. The wire form is the "convention" element; the
// quick-play presets choose the bet type and the buy-in range.

#include "game/framework/BVMGameConvention.h"

#include <cstdint>
#include <string>

namespace BV::Game::Poker::Convention {

class BVMPokerConvention : public BVMGameConvention {
public:
    enum BVPokerBetType : int32_t {
        BVPokerBetTypeNone = 0,
        BVPokerBetLimit = 1,
        BVPokerBetPotLimit = 2,
        BVPokerBetNoLimit = 3,
    };

    explicit BVMPokerConvention(std::string name);

    bool loadConvention(const BVDataPtr& data) override;
    BVDataPtr saveConvention(bool filter) override;
    void useDefault() override;
    void useDefault(const std::string& key) override;
    void overrideBet(const std::string& key) override;
    BVDataPtr saveConditions() override;

    // Chip count 50 at the chip price chpr; the buy-in follows.
    void setBets(int32_t chpr);
    int32_t chpr() const { return m_chipPrice; }

    int32_t m_ante = 2;
    int32_t m_minPlaces = 2;
    int32_t m_typeBet = BVPokerBetNoLimit;
};

} // namespace BV::Game::Poker::Convention
