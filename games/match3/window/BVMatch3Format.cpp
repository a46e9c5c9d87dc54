/*
 * Turns amounts into short display texts. Doubles go through one rounding step to a bounded
 * integer and are then built as digit strings, while floats are divided down to thousands or
 * millions and printed at a precision of seven in a default-built number format. Nothing but that
 * one constant format outlives a call.
 */
#include "games/match3/window/BVMatch3Format.h"

#include "core/BVNumberText.h"

#include <cmath>
#include <limits>

namespace BV::Game::Match3::BVMatch3Format {

namespace {

const Common::BVNumberFormat& invariant()
{
    static const Common::BVNumberFormat format{};
    return format;
}

int64_t rounded(double value)
{
    // NaN and the infinities count as 0, since casting them to an integer is undefined.
    if (!std::isfinite(value))
        return 0;
    const double r = std::round(value);
    if (r >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    // One above the minimum, so that callers can negate the result without overflow.
    if (r <= -9.2e18)
        return std::numeric_limits<int64_t>::min() + 1;
    return static_cast<int64_t>(r);
}

std::string general(double value)
{
    return Common::BVNumberText::formatGeneral(static_cast<float>(value), 7, invariant());
}

} // namespace

std::string points(double value, bool showNull)
{
    const int64_t n = rounded(value);
    if (n == 0)
        return showNull ? "0" : "";
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? -n : n);
    std::string out;
    const size_t lead = digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i - lead) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string moneyShort(float value)
{
    if (value >= 1000000.0f)
        return general(value / 1000000.0f) + "M";
    if (value >= 1000.0f)
        return general(value / 1000.0f) + "K";
    return general(value);
}

std::string moneyShort(int64_t value)
{
    // Integer division drops the remainder: 1999 gives "1K" and 2500000 gives "2M", where the
    // float overload keeps the fraction.
    if (value >= 1000000)
        return std::to_string(value / 1000000) + "M";
    if (value < 1000)
        return std::to_string(value);
    return std::to_string(value / 1000) + "K";
}

std::string moneyShort(int32_t value)
{
    return moneyShort(static_cast<int64_t>(value));
}

std::string ratingString(double rating)
{
    const int64_t n = rounded(rating);
    if (n == 0)
        return "0";
    const bool negative = n < 0;
    const std::string digits = std::to_string(negative ? -n : n);
    // Three digits or fewer still get the space in front: 250 gives " 250", 12345 gives "12 345".
    std::string out = digits.size() > 3 ? digits.substr(0, digits.size() - 3) + " " + digits.substr(digits.size() - 3)
                                        : " " + digits;
    return negative ? "-" + out : out;
}

std::string betLabel(float value)
{
    if (value >= 1000.0f)
        return general(value / 1000.0f) + "k";
    return general(value);
}

} // namespace BV::Game::Match3::BVMatch3Format
