/*
 * Turns numbers into display strings without any locale. Whole-number texts go through rounded(),
 * which bounds the value before any digits are made, while fractional ones go through shortest().
 * The functions share no state, so they can be called in any order.
 */
#include "game/match3/exchange/BVMatch3Texts.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace BV::Game::Match3 {

namespace {

// Half away from zero, clamped into 64 bits.
int64_t rounded(double value)
{
    // NaN and infinity become 0, so callers show them as they show zero.
    if (!std::isfinite(value))
        return 0;
    const double r = std::round(value);
    // Casting a double outside the int64_t range is undefined, so the cut comes just below 2^63,
    // about 9.22e18. The lower bound is -max rather than min, which lets ratingString() negate the
    // result without overflow.
    if (r >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18)
        return -std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(r);
}

std::string shortest(float value)
{
    char buffer[32];
    // Writes the fewest digits that read back as the same float, and no terminating null, hence
    // the string is built up to `end`.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

} // namespace

std::string BVMatch3Texts::points(double value, bool showNull)
{
    const int64_t v = rounded(value);
    if (v == 0)
        return showNull ? "0" : "";
    const bool negative = v < 0;
    // Through the unsigned magnitude so that the smallest 64-bit value has one too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // (6 left) and at i = 4 (3 left), giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string BVMatch3Texts::moneyShort(float value)
{
    if (value >= 1000000.0f)
        return shortest(value / 1000000.0f) + "M";
    if (value >= 1000.0f)
        return shortest(value / 1000.0f) + "K";
    return shortest(value);
}

std::string BVMatch3Texts::moneyShort(int32_t value)
{
    return moneyShort(static_cast<int64_t>(value));
}

std::string BVMatch3Texts::moneyShort(int64_t value)
{
    if (value >= 1000000)
        return std::to_string(value / 1000000) + "M";
    if (value < 1000)
        return std::to_string(value);
    // Integer division drops the rest: 1999 gives "1K", where the float form gives "1.999K".
    return std::to_string(value / 1000) + "K";
}

std::string BVMatch3Texts::ratingString(double rating)
{
    const int64_t v = rounded(rating);
    if (v == 0)
        return "0";
    std::string digits = std::to_string(v < 0 ? -v : v);
    const std::string sign = v < 0 ? "-" : "";
    // The pattern's space stands before its last three digit places, whatever the length.
    if (digits.size() < 3)
        return sign + " " + digits;
    return sign + digits.substr(0, digits.size() - 3) + " " + digits.substr(digits.size() - 3);
}

std::string BVMatch3Texts::betLabel(float bet)
{
    if (bet >= 1000.0f)
        return shortest(bet / 1000.0f) + "k";
    return shortest(bet);
}

} // namespace BV::Game::Match3
