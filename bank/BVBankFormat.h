#pragma once
// BVBankFormat: the number and time texts of the bank's cells: digit patterns with spaces
// between groups, prices, countdowns and the days left of a bonus series.

#include <cstdint>
#include <string>

namespace BV::Modules::Bank {

class BVBankFormat {
public:
    // The cells' literal patterns: "##0", "###0", "#######0" (plain), "# ##0" and "### ##0" (a
    // space before the last three digits of four or more), "## ### ##0" (also before the last
    // six of seven or more).
    static std::string pattern(int64_t value, const std::string& pattern);
    // An amount in hundredths, shown truncated to whole units.
    static int64_t shown(int64_t hundredths) { return hundredths / 100; }
    // An amount in hundredths with every digit: "12,345,678.90", "-0.90" (where a person checks
    // a win or a purchase to the hundredth; the bars show the short form).
    static std::string whole(int64_t hundredths);
    // "19.99", or "5" when the price has no fractional part.
    static std::string price(double price);
    // HH:MM:SS, each part at least two digits.
    static std::string time(int64_t seconds);
    // An activity's countdown: days with the upper-cased day words `days2` (2 to 4) or `days3`
    // (more) above a day, else H:MM:SS above an hour, else MM:SS.
    static std::string countdown(int64_t seconds, const std::string& days2, const std::string& days3);
    // The days of a series left, the current one included: lifetime / 86400 + 1.
    static int64_t daysLeft(int64_t lifetime) { return lifetime / 86400 + 1; }
    // Which day word goes after n: 1 for one day, 2 for 2-4 and 22-24, 3 otherwise.
    static int32_t dayWord(int64_t n);
    static std::string upper(const std::string& text);
};

} // namespace BV::Modules::Bank
