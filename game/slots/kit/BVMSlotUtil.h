#pragma once
// BVMSlotUtil: the amount texts of every slot view: digit groups of three with a blank between
// them (the leftmost group takes every digit beyond the ninth) and the compact K / M form.

#include <cstdint>
#include <string>

namespace BV::Game::Slots {

class BVMSlotUtil {
public:
    // Zero gives "0" with `showZero`, else the empty text. Fractions are rounded away from zero;
    // a negative amount keeps its sign in front of the groups; values beyond the 64-bit range
    // are held at its ends, and NaN reads as 0.
    static std::string points(int64_t value, bool showZero);
    static std::string points(int32_t value, bool showZero) { return points(static_cast<int64_t>(value), showZero); }
    static std::string points(double value, bool showZero);
    static std::string points(float value, bool showZero) { return points(static_cast<double>(value), showZero); }

    // Above 999 999 whole millions and "M", below 1000 the number, else whole thousands and "K".
    static std::string moneyShort(int64_t num);
    static std::string moneyShort(int32_t num) { return moneyShort(static_cast<int64_t>(num)); }
};

} // namespace BV::Game::Slots
