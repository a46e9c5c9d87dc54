#pragma once
// BVNumberText: number text read and written with a BVNumberFormat through
// std::from_chars / std::to_chars only, so the process locale never changes a protocol value.

#include "core/BVNumberFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Common {

class BVNumberText {
public:
    // A decimal integer: white space around it, one leading sign (the format's negative sign
    // or "+"), digits only. Empty when anything else is present or the value does not fit.
    static std::optional<int32_t> parseInt32(std::string_view text, const BVNumberFormat& format);
    static std::optional<int64_t> parseInt64(std::string_view text, const BVNumberFormat& format);

    // A floating-point number: white space, sign, digits (group separators in the integer part
    // when allowGroups), the decimal separator, an exponent, or the symbols "Infinity" / "NaN".
    // A magnitude beyond double reads as infinity with *overflow set; one below it reads as 0.
    static std::optional<double> parseDouble(std::string_view text, const BVNumberFormat& format, bool allowGroups,
                                             bool* overflow = nullptr);

    // Plain decimal digits with the format's negative sign.
    static std::string formatInt(int64_t value, const BVNumberFormat& format);
    // Rounded first to `significant` digits, then to `decimals` decimals, halves away from zero.
    static std::string formatFixed(double value, int significant, int decimals, const BVNumberFormat& format);
    // At most `significant` digits; trailing zeros and a trailing separator dropped.
    static std::string formatGeneral(float value, int significant, const BVNumberFormat& format);
};

} // namespace BV::Common
