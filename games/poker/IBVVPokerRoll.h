#pragma once
// IBVVPokerRoll: the bet input of the poker table as the own seat view fills and reads it.
// Amounts are hundredths.

#include <cstdint>

namespace BV::Game::Poker {

class IBVVPokerRoll {
public:
    virtual ~IBVVPokerRoll() = default;
    virtual void adjust(int64_t begin, int64_t end, int64_t step) = 0;
    virtual int64_t position() const = 0;
    virtual void position(int64_t value) = 0;
    virtual void setActive(bool value) = 0;
};

} // namespace BV::Game::Poker
