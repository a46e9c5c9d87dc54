/*
 * Converts between number text and values in two stages: the format's signs and separators are
 * translated to or from the plain form here, and std::from_chars and std::to_chars do the
 * conversion itself. Parsing trims, takes one sign, collects the digits and rejects any rest.
 * Fixed formatting works on a string of decimal digits with a separate exponent, so that rounding
 * is done in decimal, on the digits that are printed.
 */
#include "core/BVNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace BV::Common {

namespace {

bool isWhite(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

// An empty prefix never matches. A format with an empty group separator would otherwise match in
// parseDouble without moving forward and loop for good.
bool startsWith(std::string_view s, std::string_view prefix)
{
    return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Strips the sign; true when it was negative.
bool takeSign(std::string_view& s, const BVNumberFormat& format)
{
    // Takes one sign at most: +-5 leaves -5, which then fails as a number. A plain minus counts
    // only if it is the format's negative sign.
    if (startsWith(s, format.negativeSign)) {
        s.remove_prefix(format.negativeSign.size());
        return true;
    }
    if (startsWith(s, "+"))
        s.remove_prefix(1);
    return false;
}

template <class T>
std::optional<T> parseInteger(std::string_view text, const BVNumberFormat& format)
{
    std::string_view s = trim(text);
    const bool negative = takeSign(s, format);
    // all_of is true for an empty text, so a lone sign needs the empty test to be refused.
    if (s.empty() || !std::all_of(s.begin(), s.end(), isDigit))
        return std::nullopt;
    std::string digits;
    digits.reserve(s.size() + 1);
    // from_chars knows only the plain minus. The sign goes in before the conversion so that the
    // smallest value fits: -2147483648 is a valid int32_t, 2147483648 is not.
    if (negative)
        digits += '-';
    digits.append(s);
    T value{};
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Increments a digit string; true when the carry ran out of its front.
bool incrementDigits(std::string& digits)
{
    // 199 becomes 200 and returns false; 99 becomes 00 and returns true, leaving the new leading 1
    // to the caller. An empty string returns true too.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// Keeps `keep` leading digits of 0.digits x 10^exp10, rounding half away from zero.
void roundDigits(std::string& digits, int64_t& exp10, int64_t keep)
{
    // The first digit lies more than one place behind the last one kept, so the value rounds to
    // zero, which an empty string stands for.
    if (keep < 0) {
        digits.clear();
        return;
    }
    if (static_cast<size_t>(keep) >= digits.size())
        return;
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    // With keep 0 this also rounds up from nothing: 0.06 to one decimal has the digits 6 and exp10
    // -1, the cut leaves an empty string, and the carry makes it 1 with exp10 0, which is 0.1.
    if (up && incrementDigits(digits)) {
        // 0.999.. became 1.000..: one more digit before the point, the rest zeros.
        digits.insert(digits.begin(), '1');
        ++exp10;
    }
}

} // namespace

std::optional<int32_t> BVNumberText::parseInt32(std::string_view text, const BVNumberFormat& format)
{
    return parseInteger<int32_t>(text, format);
}

std::optional<int64_t> BVNumberText::parseInt64(std::string_view text, const BVNumberFormat& format)
{
    return parseInteger<int64_t>(text, format);
}

std::optional<double> BVNumberText::parseDouble(std::string_view text, const BVNumberFormat& format, bool allowGroups,
                                                bool* overflow)
{
    if (overflow)
        *overflow = false;
    std::string_view s = trim(text);
    const bool negative = takeSign(s, format);
    const double sign = negative ? -1.0 : 1.0;
    if (equalsNoCase(s, "Infinity") || s == "\xE2\x88\x9E")
        return sign * std::numeric_limits<double>::infinity();
    if (equalsNoCase(s, "NaN"))
        return std::numeric_limits<double>::quiet_NaN();

    std::string whole, fraction;
    size_t i = 0;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            whole += s[i++];
        } else if (startsWith(s.substr(i), format.decimalSeparator)) {
            // Tested before the group separator, so the decimal separator wins if a format uses
            // one text for both.
            break;
        } else if (allowGroups && !whole.empty() && startsWith(s.substr(i), format.groupSeparator)) {
            // Group widths are not checked: with allowGroups, 1,2,3 reads as 123. Without it the
            // scan stops at the comma and the text is refused below.
            i += format.groupSeparator.size();
        } else {
            break;
        }
    }
    if (startsWith(s.substr(i), format.decimalSeparator)) {
        i += format.decimalSeparator.size();
        while (i < s.size() && isDigit(s[i]))
            fraction += s[i++];
    }
    // Digits on one side are enough, so 5. and .5 are numbers and a lone separator is not.
    if (whole.empty() && fraction.empty())
        return std::nullopt;

    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (startsWith(s.substr(i), "+")) {
            ++i;
        } else if (startsWith(s.substr(i), "-")) {
            // The plain minus is accepted in an exponent whatever the format, and formatGeneral
            // writes it that way.
            expNegative = true;
            ++i;
        } else if (startsWith(s.substr(i), format.negativeSign)) {
            expNegative = true;
            i += format.negativeSign.size();
        }
        if (i >= s.size() || !isDigit(s[i]))
            return std::nullopt;
        while (i < s.size() && isDigit(s[i])) {
            // Saturate: anything this far out is already beyond double either way.
            exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 100000000);
            ++i;
        }
        if (expNegative)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;

    std::string canonical = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) + "e" +
                            std::to_string(exponent);
    double value = 0;
    auto [end, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the decimal order of the first non-zero digit.
        const size_t lead = whole.find_first_not_of('0');
        // 1e400 gives order 1 + 400 = 401 and becomes infinity; 0.001e-400 gives -2 - 400 = -402
        // and becomes zero.
        int64_t order;
        if (lead != std::string::npos) {
            order = static_cast<int64_t>(whole.size() - lead) + exponent;
        } else {
            const size_t firstFraction = fraction.find_first_not_of('0');
            if (firstFraction == std::string::npos)
                return sign * 0.0;
            order = -static_cast<int64_t>(firstFraction) + exponent;
        }
        if (order > 0) {
            if (overflow)
                *overflow = true;
            return sign * std::numeric_limits<double>::infinity();
        }
        return sign * 0.0;
    }
    if (ec != std::errc() || end != canonical.data() + canonical.size())
        return std::nullopt;
    // The sign is applied last, so -0 comes back as negative zero.
    return sign * value;
}

std::string BVNumberText::formatInt(int64_t value, const BVNumberFormat& format)
{
    // Negated as unsigned, because the smallest int64_t has no positive counterpart and negating
    // it directly would overflow.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
    std::string out = value < 0 ? format.negativeSign : std::string();
    out.append(buf, end);
    return out;
}

std::string BVNumberText::formatFixed(double value, int significant, int decimals, const BVNumberFormat& format)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? format.negativeSign + "Infinity" : "Infinity";

    // Exact decimal digits of the binary value: value = 0.digits x 10^exp10.
    std::string digits;
    int64_t exp10 = 0;
    if (value != 0) {
        char buf[160];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 120);
        std::string_view sci(buf, static_cast<size_t>(end - buf));
        const size_t e = sci.find('e');
        digits += sci[0];
        if (e > 2)
            digits.append(sci.substr(2, e - 2));
        int exp = 0;
        // from_chars accepts no leading plus, so it is stepped over. 1.5e+02 gives the digits 15
        // and exp10 3, that is 0.15 x 10^3.
        std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exp);
        exp10 = exp + 1;
        const size_t last = digits.find_last_not_of('0');
        digits.resize(last == std::string::npos ? 0 : last + 1);
    }
    // The first rounding removes binary noise. 2.675 is stored as 2.67499999999999982...; 15
    // significant digits make it 2.675 again, and two decimals then give 2.68. Rounding straight
    // to two decimals would give 2.67.
    roundDigits(digits, exp10, significant);
    roundDigits(digits, exp10, exp10 + decimals);

    // Positions outside the string read as zero. 0.05 has the digits 5 and exp10 -1, so its two
    // decimals are positions -1 and 0, printed as 05.
    const auto digitAt = [&](int64_t k) {
        return k >= 0 && static_cast<size_t>(k) < digits.size() ? digits[static_cast<size_t>(k)] : '0';
    };
    std::string out;
    // A negative value that rounded away to nothing loses its sign: -0.004 with two decimals
    // prints 0.00.
    if (value < 0 && !digits.empty())
        out = format.negativeSign;
    if (digits.empty() || exp10 <= 0)
        out += '0';
    else
        for (int64_t k = 0; k < exp10; ++k)
            out += digitAt(k);
    if (decimals > 0) {
        out += format.decimalSeparator;
        for (int64_t k = 0; k < decimals; ++k)
            out += digits.empty() ? '0' : digitAt(exp10 + k);
    }
    return out;
}

std::string BVNumberText::formatGeneral(float value, int significant, const BVNumberFormat& format)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? format.negativeSign + "Infinity" : "Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
    std::string out;
    for (const char* p = buf; p != end; ++p) {
        if (*p == '.')
            out += format.decimalSeparator;
        else if (*p == '-' && p == buf)
            out += format.negativeSign;
        else
            out += *p;
    }
    return out;
}

} // namespace BV::Common
