#pragma once
// BVMPokerConvention: the options of a poker table over the framework's: bet type, ante, the
// fewest players for a hand, and the chip price (the small blind) with the chip count that
// make the buy-in. Money is hundredths. Declared as rows: the wire form in the "convention"
// element, the defaults and the quick-play preset of the bet type; the buy-in read back from
// the blinds and the buy-in ranges of the quick-play keys are computed beside them.

#include "game/conventions/BVMOptionsConvention.h"

#include <cstdint>
#include <string>

namespace BV::Game::Poker::Convention {

class BVMPokerConvention : public BVMOptionsConvention {
public:
    enum BVPokerBetType : int32_t {
        BVPokerBetTypeNone = 0,
        BVPokerBetLimit = 1,
        BVPokerBetPotLimit = 2,
        BVPokerBetNoLimit = 3,
    };

    explicit BVMPokerConvention(std::string name);

    // The rows: the framework's attributes poker writes its own way, then fee, the fixed
    // switches, ante, the fewest players and the bet type; "lim", "pot" and "unl" pick the
    // bet type and every key a full table.
    static const BVOptions& options();

    // The rows, then the buy-in from the blinds, whatever "bet" says.
    bool loadConvention(const BVDataPtr& data) override;
    void overrideBet(const std::string& key) override;
    // The blinds without the leading space the framework's form carries: the table's title puts
    // its own space before them.
    std::string betToString() override;

    // Chip count 50 at the chip price chpr; the buy-in follows.
    void setBets(int32_t chpr);
    int32_t chpr() const { return m_chipPrice; }

    int32_t m_ante = 2;
    int32_t m_minPlaces = 2;
    int32_t m_typeBet = BVPokerBetNoLimit;
};

} // namespace BV::Game::Poker::Convention
