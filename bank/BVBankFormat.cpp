/*
 * Turns amounts, prices and durations into display text by integer arithmetic where it can, so
 * that digits do not depend on floating-point printing. The functions keep no state and can be
 * called in any order.
 */
#include "bank/BVBankFormat.h"

#include "core/BVText.h"

#include <cmath>
#include <cstdio>

namespace BV::Modules::Bank {

// Only the number of spaces in the pattern counts; it never pads with zeros. 1234567 gives "1 234
// 567" with two spaces in the pattern and "1234 567" with one.
std::string BVBankFormat::pattern(int64_t value, const std::string& pattern)
{
    int32_t groups = 0;
    for (char c : pattern)
        groups += c == ' ' ? 1 : 0;
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -(value + 1) + 1 : value);
    if (negative && digits.front() == '-')
        digits.erase(0, 1);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t left = n - i; // digits from here to the end
        if (i > 0 && ((groups >= 1 && left == 3) || (groups >= 2 && left == 6)))
            out += ' ';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string BVBankFormat::price(double price)
{
    // Below 9.0e15 a double holds whole numbers exactly and the cast fits.
    if (price == std::floor(price) && std::fabs(price) < 9.0e15)
        return std::to_string(static_cast<int64_t>(price));
    const double cents = std::round(price * 100.0);
    // Written as a negated comparison so that NaN fails it too; NaN, infinities and huge values
    // all give "0".
    if (!(std::fabs(cents) < 9.0e15))
        return "0";
    const int64_t c = static_cast<int64_t>(cents);
    const int64_t whole = c / 100;
    // The sign is printed with the whole part, so the cents are made positive. A whole part of 0
    // has no sign of its own: -0.5 becomes -50 cents, then "-" with "0.50".
    const int64_t part = c < 0 ? -(c % 100) : c % 100;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", c < 0 && whole == 0 ? "-" : "", static_cast<long long>(whole),
                  static_cast<long long>(part));
    return buf;
}

namespace {
std::string two(int64_t v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}
} // namespace

std::string BVBankFormat::time(int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    return two(seconds / 3600) + ":" + two(seconds % 3600 / 60) + ":" + two(seconds % 60);
}

// The limits are strict: exactly one day shows as "24:00:00" and exactly one hour as "60:00".
std::string BVBankFormat::countdown(int64_t t, const std::string& days2, const std::string& days3)
{
    if (t > 345600)
        return std::to_string(t / 86400) + upper(days3);
    if (t > 86400)
        return std::to_string(t / 86400) + upper(days2);
    if (t < 0)
        t = 0;
    if (t > 3600)
        return std::to_string(t / 3600) + ":" + two(t % 3600 / 60) + ":" + two(t % 60);
    return two(t / 60) + ":" + two(t % 60);
}

int32_t BVBankFormat::dayWord(int64_t n)
{
    if (n == 1)
        return 1;
    if ((n >= 2 && n <= 4) || (n >= 22 && n <= 24))
        return 2;
    return 3;
}

// Latin and Cyrillic letters: the day words of the editions' languages.
std::string BVBankFormat::upper(const std::string& text)
{
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        // Works on code points, because changing case can change the lead byte of a Cyrillic
        // letter in UTF-8.
        char32_t c = Common::BVText::decodeNext(text, pos);
        if (c >= U'a' && c <= U'z')
            c -= 0x20;
        else if (c >= 0x430 && c <= 0x44F)
            c -= 0x20;
        else if (c >= 0x450 && c <= 0x45F)
            c -= 0x50;
        Common::BVText::appendUtf8(out, c);
    }
    return out;
}

std::string BVBankFormat::whole(int64_t hundredths)
{
    // The magnitude in unsigned arithmetic: the lowest amount has no positive counterpart.
    const uint64_t a = hundredths < 0 ? uint64_t(0) - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
    std::string units = std::to_string(a / 100);
    // Commas go in from the right, so earlier insertions do not shift later ones: "12345678"
    // becomes "12345,678", then "12,345,678".
    for (size_t at = units.size(); at > 3; at -= 3)
        units.insert(at - 3, ",");
    const uint64_t c = a % 100;
    return (hundredths < 0 ? "-" : "") + units + "." + (c < 10 ? "0" : "") + std::to_string(c);
}

} // namespace BV::Modules::Bank
