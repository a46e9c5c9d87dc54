#pragma once
// BVMJokerConvention: the options of a Joker table on top of the framework's: two to four
// seats and the game type (6 classic, 7 mini), declared as rows: their wire form in the
// "convention" element, the quick-play presets and conditions, and the table information.

#include "game/conventions/BVMOptionsConvention.h"

#include <string>

namespace BV::Game::Joker::Convention {

class BVMJokerConvention : public BVMOptionsConvention {
public:
    static constexpr int32_t kClassic = 6;
    static constexpr int32_t kMini = 7;

    explicit BVMJokerConvention(std::string name);

    // The rows: the game type after the framework's attributes; "classic"/"cla", "mini"/"min"
    // and "duel"/"due" pick the type and the seats, and any key resets the times filter.
    static const BVOptions& options();

    int32_t m_gameType = kClassic;
};

} // namespace BV::Game::Joker::Convention
