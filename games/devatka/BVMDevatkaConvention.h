#pragma once
// BVMDevatkaConvention: the options of a Devatka table on top of the framework's: three or four
// seats and the deck (code 0: 36 cards, 2: 40, 1: 52), declared as rows: their wire form in the
// "convention" element, the quick-play presets and conditions, and the table information.

#include "game/conventions/BVMOptionsConvention.h"

#include <string>

namespace BV::Game::Devatka::Convention {

class BVMDevatkaConvention : public BVMOptionsConvention {
public:
    explicit BVMDevatkaConvention(std::string name);

    // The rows: the deck after the framework's attributes; "d36"/"deck36", "d40"/"deck40",
    // "d52"/"deck52" pick the deck, and any key sets three seats and 60+20.
    static const BVOptions& options();

    // The deck is read even when the framework's attributes are refused.
    bool loadConvention(const BVDataPtr& data) override;

    // "36", "40" or "52" for the deck code.
    std::string deckText() const;

    int32_t m_deck = 0;
};

} // namespace BV::Game::Devatka::Convention
