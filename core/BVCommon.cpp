/*
 * Provides helpers for dates, random values, number reading and lists of text. Date texts go
 * through BVCalendar and take the current time from the wall clock, while now follows the current
 * runtime's clock. Random draws share one engine per thread. The number readers take their format
 * from the current runtime and turn empty or unreadable text into 0 instead of reporting an error.
 */
#include "core/BVCommon.h"

#include "core/BVCalendar.h"
#include "core/BVClock.h"
#include "core/BVNumberText.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"

#include <cmath>
#include <limits>
#include <random>

namespace BV::Common {

namespace {

// Per thread, so two clients never share an engine without a lock.
std::mt19937_64& engine()
{
    // The lambda runs once per thread, at its first draw.
    thread_local std::mt19937_64 rng{[] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }()};
    return rng;
}

// An integer in [0, n), n >= 1.
int64_t drawBelow(int64_t n)
{
    return std::uniform_int_distribution<int64_t>(0, n - 1)(engine());
}

// A number in the closed range [0, 1].
double drawUnit()
{
    // A double holds every whole number up to 2^53 exactly, so each step is a distinct value and
    // both 0 and 1 can come up.
    constexpr uint64_t kSteps = uint64_t{1} << 53;
    const uint64_t k = std::uniform_int_distribution<uint64_t>(0, kSteps)(engine());
    return static_cast<double>(k) / static_cast<double>(kSteps);
}

// Reads the wall clock afresh, so unlike the runtime's clock it follows changes of the device
// time.
int64_t localNowMs()
{
    const int64_t utc = wallClockUtcMs();
    return kEpochOffsetMs + utc + localOffsetMs(utc);
}

// First `count` UTF-8 code points from code point `from` (clipped to the text).
std::string substrChars(const std::string& text, size_t from, size_t count)
{
    // pos counts bytes and index counts code points. If the text ends before from, start stays
    // unset and the result is empty.
    size_t pos = 0, index = 0, start = std::string::npos;
    while (pos < text.size() && index < from + count) {
        if (index == from)
            start = pos;
        BVText::decodeNext(text, pos);
        ++index;
    }
    if (start == std::string::npos)
        return {};
    return text.substr(start, pos - start);
}

// A text of zeros alone becomes empty: "05" gives "5", but "00" gives "".
std::string withoutLeadingZeros(std::string s)
{
    const size_t first = s.find_first_not_of('0');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The separator goes in only once the output holds something, so empty items at the front leave no
// trace while later ones do: "", "a", "", "b" joined by a comma give "a,,b".
template <class List, class Text>
std::string joinNonEmptyLed(const List& array, const std::string& separator, Text text)
{
    std::string out;
    for (const auto& item : array) {
        if (!out.empty())
            out += separator;
        out += text(item);
    }
    return out;
}

} // namespace

// ---- Clock and dates

int64_t BVCommon::now()
{
    return BVRuntime::current().now();
}

int64_t BVCommon::nowUtc()
{
    return kEpochOffsetMs + wallClockUtcMs();
}

std::string BVCommon::nowDateTime()
{
    return BVCalendar::isoDate(localNowMs());
}

std::string BVCommon::nowUtcDateTime()
{
    // Written once a second: every log entry carries it.
    thread_local int64_t cachedSecond = std::numeric_limits<int64_t>::min();
    thread_local std::string cached;
    const int64_t ms = nowUtc();
    // Rounds down for negative times too: -1 ms belongs to second -1, not to second 0.
    const int64_t second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (second != cachedSecond) {
        cached = BVCalendar::longDateTime(ms);
        cachedSecond = second;
    }
    return cached;
}

std::string BVCommon::localDateTime(const std::string& datetime)
{
    return datetime;
}

std::string BVCommon::timeFromMilliseconds(int64_t time)
{
    // The offset in force now is applied, even if the given time falls in another daylight-saving
    // period.
    const int64_t utc = wallClockUtcMs();
    const int64_t offset = localOffsetMs(utc);
    // Saturate: a time from the server must not overflow the sum.
    int64_t local = time;
    // The offset is taken from the limit instead of being added to the time, so the test itself
    // cannot overflow.
    if (offset > 0 && time > std::numeric_limits<int64_t>::max() - offset)
        local = std::numeric_limits<int64_t>::max();
    else if (offset < 0 && time < std::numeric_limits<int64_t>::min() - offset)
        local = std::numeric_limits<int64_t>::min();
    else
        local = time + offset;
    return BVCalendar::timeOfDay(local);
}

std::string BVCommon::getDate(const std::string& year, const std::string& month, const std::string& day)
{
    // Short parts are padded and longer ones kept, with no check that they form a date: "5", "3",
    // "7" give "0005-03-07", and an empty month gives "0".
    std::string y = year;
    const size_t length = BVText::utf16Length(y);
    if (length < 4)
        y.insert(0, 4 - length, '0');
    const auto two = [](const std::string& s) { return BVText::utf16Length(s) <= 1 ? "0" + s : s; };
    return y + "-" + two(month) + "-" + two(day);
}

// This and the next two readers cut at fixed positions, so they need the yyyy-mm-dd layout with a
// four-character year. Leading zeros go: "2026-03-07" gives "2026", "3" and "7".
std::string BVCommon::getYearFromDate(const std::string& date)
{
    return withoutLeadingZeros(substrChars(date, 0, 4));
}

std::string BVCommon::getMonthFromDate(const std::string& date)
{
    return withoutLeadingZeros(substrChars(date, 5, 2));
}

std::string BVCommon::getDayFromDate(const std::string& date)
{
    return withoutLeadingZeros(substrChars(date, 8, 2));
}

// ---- Random

int32_t BVCommon::getRnd(int32_t min, int32_t max)
{
    // An empty or reversed range draws nothing: (5, 3) gives 3, while (-2, -7) gives -2.
    if (max <= min)
        return min < 0 ? min : max;
    // Both ends can be drawn. The width is computed in 64 bits because the full int32 range does
    // not fit in 32.
    return static_cast<int32_t>(min + drawBelow(static_cast<int64_t>(max) - min + 1));
}

// Despite its name, seed is the exclusive upper bound: 6 draws from 0..5, and zero or less gives
// 0.
int32_t BVCommon::getRnd(int32_t seed)
{
    return seed <= 0 ? 0 : static_cast<int32_t>(drawBelow(seed));
}

std::string BVCommon::getRndWord(int32_t length)
{
    std::string word;
    int32_t letters = 0, digits = 0;
    while (static_cast<int32_t>(word.size()) < length) {
        // A digit needs more letters than digits so far, so the word starts with a letter and
        // digits cannot outnumber letters. Digits run from 1 to 8 and letters from A to Y.
        if (drawBelow(2) == 1 && letters > digits) {
            word += static_cast<char>('1' + drawBelow(8));
            ++digits;
        } else {
            word += static_cast<char>('A' + drawBelow(25));
            ++letters;
        }
    }
    return word;
}

// Builds the running sums that inverse_discrete_cdf searches: 0.2, 0.3, 0.5 become 0, 0.2, 0.5, 1.
// The last probability is not added; the end is set to exactly 1, so rounding leaves no gap below
// it.
void BVCommon::discrete_cdf(std::vector<double>& cdf, const std::vector<double>& probabilities)
{
    cdf.clear();
    cdf.push_back(0);
    double sum = 0;
    for (size_t i = 0; i + 1 < probabilities.size(); ++i) {
        sum += probabilities[i];
        cdf.push_back(sum);
    }
    cdf.push_back(1);
}

double BVCommon::inverse_discrete_cdf(double probability, const std::vector<double>& _cdf,
                                      const std::vector<double>& values)
{
    if (values.empty())
        return 0;
    // Each value owns the interval above its lower sum up to and including its upper one. With
    // sums 0, 0.2, 0.5, 1, a probability of 0.2 picks the first value and 0.35 the second. A
    // probability in no interval, or an interval with no value of its own, gives the first value.
    for (size_t i = 0; i + 1 < _cdf.size(); ++i) {
        if (_cdf[i] < probability && probability <= _cdf[i + 1])
            return i < values.size() ? values[i] : values[0];
    }
    return values[0];
}

double BVCommon::pmf(const std::vector<double>& values, const std::vector<double>& probabilities,
                     std::vector<double>& cdf)
{
    discrete_cdf(cdf, probabilities);
    double p = 0;
    // Zero lies in no interval and would fall back to the first value, so it is drawn again.
    while (p == 0)
        p = drawUnit();
    return inverse_discrete_cdf(p, cdf, values);
}

double BVCommon::pmf(const std::vector<double>& values, const std::vector<double>& probabilities)
{
    std::vector<double> cdf;
    return pmf(values, probabilities, cdf);
}

// ---- Conversions

int32_t BVCommon::stringToInt(std::optional<std::string_view> str)
{
    if (!str || str->empty())
        return 0;
    const BVNumberFormat& format = BVRuntime::current().numberFormat();
    // Most texts are ids: up to nine plain digits, which read the same under any sign that does
    // not itself start with a digit.
    if (str->size() <= 9 && !format.negativeSign.empty() &&
        !(format.negativeSign.front() >= '0' && format.negativeSign.front() <= '9')) {
        // Nine digits reach at most 999999999, which fits in int32, so this loop needs no overflow
        // check.
        int32_t value = 0;
        bool digits = true;
        for (const char c : *str) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (digits)
            return value;
    }
    if (auto v = BVNumberText::parseInt32(*str, format))
        return *v;
    // Text that did not read as an int32 is tried as a double, then cut toward zero and clamped: a
    // value of 12.9 gives 12, and 3000000000 gives 2147483647.
    bool overflow = false;
    const auto d = BVNumberText::parseDouble(*str, format, true, &overflow);
    if (!d || std::isnan(*d))
        return 0;
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // A finite text too large for double is still a value beyond the range: nearest bound.
    if (overflow)
        return *d > 0 ? kMax : kMin;
    // The infinity symbol itself reads as the lower bound.
    if (std::isinf(*d))
        return kMin;
    const double t = std::trunc(*d);
    // The bounds are tested before the cast, because casting a double outside the int32 range is
    // undefined.
    if (t >= 2147483647.0)
        return kMax;
    if (t <= -2147483648.0)
        return kMin;
    return static_cast<int32_t>(t);
}

int64_t BVCommon::stringToLong(std::optional<std::string_view> str)
{
    if (!str || str->empty())
        return 0;
    // Unlike stringToInt, there is no second attempt through double: whatever parseInt64 rejects
    // gives 0.
    return BVNumberText::parseInt64(*str, BVRuntime::current().numberFormat()).value_or(0);
}

double BVCommon::stringToDouble(std::optional<std::string_view> str)
{
    if (!str || str->empty())
        return 0;
    const BVNumberFormat& format = BVRuntime::current().numberFormat();
    if (auto d = BVNumberText::parseDouble(*str, format, false))
        return *d;
    // The second attempt turns every point into a comma, so that text written with a point can
    // still be read where the format expects a comma.
    std::string comma(*str);
    for (char& c : comma)
        if (c == '.')
            c = ',';
    return BVNumberText::parseDouble(comma, format, false).value_or(0);
}

// The match is exact and case-sensitive: "TRUE" and " 1" are false, as is an absent text.
bool BVCommon::stringToBool(std::optional<std::string_view> str)
{
    return str && (*str == "1" || *str == "true" || *str == "yes");
}

// ---- Lists

std::string BVCommon::arrayToString(const std::vector<std::string>& array, const std::string& separator)
{
    return joinNonEmptyLed(array, separator, [](const std::string& s) -> const std::string& { return s; });
}

std::string BVCommon::listIntToString(const std::vector<int32_t>& array, const std::string& separator)
{
    return joinNonEmptyLed(array, separator, [](int32_t v) { return std::to_string(v); });
}

std::string BVCommon::listStringToString(const std::vector<std::string>& array, const std::string& separator)
{
    return arrayToString(array, separator);
}

std::vector<std::string> BVCommon::stringToArray(const std::string& str, const std::string& separator)
{
    std::vector<std::string> out;
    if (str.empty())
        return out;
    // The separator is a set of single characters, not one string: "a;b,c" split by ";," gives
    // three items. Comparing whole code points keeps multi-byte characters intact.
    std::vector<char32_t> separators;
    for (size_t pos = 0; pos < separator.size();)
        separators.push_back(BVText::decodeNext(separator, pos));
    size_t start = 0;
    for (size_t pos = 0; pos < str.size();) {
        const size_t at = pos;
        const char32_t cp = BVText::decodeNext(str, pos);
        for (char32_t s : separators) {
            if (cp == s) {
                out.push_back(str.substr(start, at - start));
                start = pos;
                break;
            }
        }
    }
    // The rest is added even when empty, so "a,b," split by a comma gives "a", "b" and "". With no
    // separators the whole text is the one item.
    out.push_back(str.substr(start));
    return out;
}

// Unreadable items become 0 instead of being dropped, so positions match those of the input.
std::vector<int32_t> BVCommon::arrayToListInt(const std::vector<std::string>& array)
{
    std::vector<int32_t> out;
    out.reserve(array.size());
    for (const auto& s : array)
        out.push_back(stringToInt(s));
    return out;
}

} // namespace BV::Common
