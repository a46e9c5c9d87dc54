/*
 * Splits a millisecond count from 0001-01-01 into calendar fields by integer arithmetic alone,
 * then builds zero-padded texts from them. Each text function starts from fields, and nothing is
 * kept between calls. Days and eras round down, so times before the start still fall in the right
 * day.
 */
#include "core/BVCalendar.h"

namespace BV::Common {

namespace {

constexpr int64_t kMsPerDay = 86400000;
// Days from 0000-03-01 (the start of the shifted calendar) to 0001-01-01.
constexpr int64_t kDaysToYear1 = 306;

const char* const kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// C++ division cuts toward zero, which would put -1 ms into day 0; here it gives day -1.
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The sign does not count toward the width: pad(-5, 4) gives "-0005".
std::string pad(int64_t value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

} // namespace

BVCalendar::Fields BVCalendar::fields(int64_t ms)
{
    Fields f;
    const int64_t days = floorDiv(ms, kMsPerDay);
    int64_t inDay = ms % kMsPerDay; // not ms - days * kMsPerDay, which overflows near the minimum
    if (inDay < 0)
        inDay += kMsPerDay;
    f.hour = static_cast<int32_t>(inDay / 3600000);
    f.minute = static_cast<int32_t>(inDay / 60000 % 60);
    f.second = static_cast<int32_t>(inDay / 1000 % 60);
    // 0001-01-01 was a Monday.
    f.weekday = static_cast<int32_t>(((days % 7) + 7 + 1) % 7);

    // Civil date from a day count, years starting in March (after H. Hinnant).
    const int64_t z = days + kDaysToYear1;
    // The Gregorian calendar repeats every 146097 days, which is 400 years, so doe stays within
    // 0..146096.
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Taking out the leap days first lets 365 divide evenly; the last day, 146096, gives 399 and
    // not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month 0 is March, and 153 is the length of each five-month run from it. Day 0 has doy 306,
    // so mp is 10, which is January, and the day is 1.
    const int64_t mp = (5 * doy + 2) / 153;
    f.day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
    f.month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the shifted year that began the March before, so their civil year
    // is one higher.
    f.year = yoe + era * 400 + (f.month <= 2 ? 1 : 0);
    return f;
}

std::string BVCalendar::longDateTime(int64_t ms)
{
    const Fields f = fields(ms);
    return std::string(kWeekdays[f.weekday]) + ", " + pad(f.day, 2) + " " + kMonths[f.month - 1] + " " +
           pad(f.year, 4) + " " + timeOfDay(ms);
}

std::string BVCalendar::isoDate(int64_t ms)
{
    const Fields f = fields(ms);
    return pad(f.year, 4) + "-" + pad(f.month, 2) + "-" + pad(f.day, 2);
}

std::string BVCalendar::timeOfDay(int64_t ms)
{
    const Fields f = fields(ms);
    return pad(f.hour, 2) + ":" + pad(f.minute, 2) + ":" + pad(f.second, 2);
}

} // namespace BV::Common
