/*
 * Converts between date text and milliseconds counted from 0001-01-01. parse checks form and range
 * before it counts days, and its helpers rely on those checks.
 */
#include "model/users/BVModelDate.h"

#include "core/BVCalendar.h"

namespace BV::Models {

namespace {

constexpr int64_t kDayMs = 86400000LL;

bool leap(int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t daysIn(int64_t y, int32_t m)
{
    // The month must be 1 to 12, as it indexes the table.
    static const int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the given day of the proleptic Gregorian calendar.
int64_t daysFromStart(int64_t y, int32_t m, int32_t d)
{
    const int64_t py = y - 1;
    // For 2001-03-01, the 2000 full years give 730485 days; January and February add 59, making
    // 730544. The first day of year 1 gives 0.
    int64_t days = py * 365 + py / 4 - py / 100 + py / 400;
    for (int32_t i = 1; i < m; ++i)
        days += daysIn(y, i);
    return days + d - 1;
}

bool digits(std::string_view text, size_t from, size_t count, int32_t& value)
{
    value = 0;
    // Does no bounds check; parse has already made sure of ten characters.
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<int64_t> BVModelDate::parse(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int32_t y = 0, m = 0, d = 0;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, m) || !digits(text, 8, 2, d))
        return std::nullopt;
    // The month is tested before daysIn uses it.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > daysIn(y, m))
        return std::nullopt;
    return daysFromStart(y, m, d) * kDayMs;
}

std::string BVModelDate::text(int64_t date)
{
    return Common::BVCalendar::isoDate(date);
}

std::string_view BVModelDate::beforeBlank(std::string_view text)
{
    const size_t blank = text.find(' ');
    // The result is a view into the caller's text, valid only as long as that text.
    return blank == std::string_view::npos ? text : text.substr(0, blank);
}

} // namespace BV::Models
