/*
 * Checks the static BVCommon helpers and BVCalendar against tables of literal inputs and results,
 * with property checks where the output is random or depends on the wall clock. Tests built on
 * CommonTest make a fresh BVRuntime current, then change its clock, number format or localizer;
 * the static calls take no runtime argument and pick those settings up from the current one. Plain
 * TEST cases set up no runtime of their own. Order matters for the id and name tables, which keep
 * the names they were first filled with, so a localizer must be set before the first lookup.
 */
#include "core/BVCalendar.h"
#include "core/BVClock.h"
#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace BV::Common;

namespace {

// The two ends of int32_t serve both as the values an out-of-range parse settles on and as extreme
// arguments for the random and time helpers.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// A client of its own, so number format, tables and localizer never leak between tests.
struct CommonTest : ::testing::Test {
    // Must stay declared before scope: members are destroyed in reverse order, so the scope that
    // refers to this runtime ends while the runtime still exists.
    BVRuntime runtime{std::make_shared<BVManualClock>()};
    BVRuntime::Scope scope{runtime};

    // Replaces the separators on the fixture's runtime, so it affects calls made after it. A test
    // may call it several times to compare locales.
    void useFormat(std::string decimal, std::string group)
    {
        BVNumberFormat f;
        f.decimalSeparator = std::move(decimal);
        f.groupSeparator = std::move(group);
        runtime.setNumberFormat(f);
    }
    // The localizer answers with the prefix followed by the key, so an expected text shows both
    // which key was asked for and which localizer answered. The prefix is captured by value
    // because the lambda outlives this call.
    void useLocalizer(std::string prefix)
    {
        runtime.setLocalize([prefix](const std::string& key, const std::optional<std::string>&) {
            return prefix + key;
        });
    }
};

// The UTF-8 form of the no-break space U+00A0, two bytes long, so a group separator cannot be
// assumed to be a single char.
const std::string kNbsp = "\xC2\xA0";

} // namespace

// ---- Clock and dates

TEST_F(CommonTest, NowReadsTheClientClockWhileUtcReadsTheWallClock)
{
    // The manual clock moves only when told to, which makes exact equality possible: 1234 plus one
    // hour of 3600000 ms is 3601234.
    auto clock = std::make_shared<BVManualClock>(1234);
    runtime.setClock(clock);
    EXPECT_EQ(BVCommon::now(), 1234);
    clock->advance(3600000);
    EXPECT_EQ(BVCommon::now(), 3601234);
    // nowUtc() counts from the year 1, so the Unix-based wall time needs the epoch offset added
    // before comparing. The two readings are taken at different moments, hence a tolerance of five
    // seconds instead of equality.
    const int64_t wall = kEpochOffsetMs + wallClockUtcMs();
    EXPECT_LE(std::llabs(BVCommon::nowUtc() - wall), 5000);
}

TEST(CommonCalendar, FieldsAndTextsOfKnownInstants)
{
    // Instants are milliseconds since 0001-01-01 00:00:00. The rows include both century rules of
    // the Gregorian calendar: 2000 has a 29 February, while 1900 has none and its 1 March is a
    // Thursday.
    struct Case {
        int64_t ms;
        const char* text;
        const char* date;
    };
    for (auto c : std::initializer_list<Case>{
             {0, "Monday, 01 January 0001 00:00:00", "0001-01-01"},
             {kEpochOffsetMs, "Thursday, 01 January 1970 00:00:00", "1970-01-01"},
             {63933183237000, "Friday, 18 December 2026 09:33:57", "2026-12-18"},
             {63087465599000, "Tuesday, 29 February 2000 23:59:59", "2000-02-29"},
             {59931705600000, "Thursday, 01 March 1900 00:00:00", "1900-03-01"},
         }) {
        EXPECT_EQ(BVCalendar::longDateTime(c.ms), c.text) << c.ms;
        EXPECT_EQ(BVCalendar::isoDate(c.ms), c.date) << c.ms;
    }
    // Extreme inputs give some text, never undefined behaviour.
    EXPECT_FALSE(BVCalendar::longDateTime(std::numeric_limits<int64_t>::max()).empty());
    EXPECT_FALSE(BVCalendar::longDateTime(std::numeric_limits<int64_t>::min()).empty());
    // Times before the origin wrap backwards into the previous day: one second before midnight
    // reads 23:59:59, not a negative time.
    EXPECT_EQ(BVCalendar::timeOfDay(-1000), "23:59:59");
}

TEST_F(CommonTest, DateTextsComeFromTheWallClockNotTheClientClock)
{
    runtime.setClock(std::make_shared<BVManualClock>(0)); // the year 1
    // Readings on both sides of the call bracket the moment at which the stamp was made, since the
    // exact millisecond is unknown.
    const int64_t t0 = kEpochOffsetMs + wallClockUtcMs();
    const std::string stamp = BVCommon::nowUtcDateTime();
    const int64_t t1 = kEpochOffsetMs + wallClockUtcMs();
    bool found = false;
    // The text has a resolution of one second, so stepping by 1000 ms visits each second in the
    // bracket. The extra second at both ends covers a tick between the readings.
    for (int64_t t = t0 - 1000; t <= t1 + 1000; t += 1000)
        found = found || BVCalendar::longDateTime(t) == stamp;
    EXPECT_TRUE(found) << stamp;
    const std::string date = BVCommon::nowDateTime();
    // Stops the test on a wrong length, because the indexing and substr below rely on ten
    // characters.
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[4], '-');
    EXPECT_EQ(date[7], '-');
    // The client clock stands in year 1, so a year of 0001 would mean the date was taken from it.
    EXPECT_NE(date.substr(0, 4), "0001");
}

TEST_F(CommonTest, TimeFromMillisecondsIsATimeOfDay)
{
    const std::string t = BVCommon::timeFromMilliseconds(BVCommon::nowUtc());
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[2], ':');
    EXPECT_EQ(t[5], ':');
    // One hour later reads one hour later, whatever the zone.
    const int64_t noon = 63933183237000 - 9 * 3600000; // 2026-12-18 00:33:57 UTC
    const std::string a = BVCommon::timeFromMilliseconds(noon);
    const std::string b = BVCommon::timeFromMilliseconds(noon + 3600000);
    // Minutes and seconds must agree exactly, as the two instants are a whole hour apart.
    EXPECT_EQ(a.substr(2), b.substr(2));
    // The modulo handles an hour that crosses midnight in the local zone: 23 is followed by 00,
    // and (23 + 1) % 24 is 0.
    EXPECT_EQ((std::stoi(a.substr(0, 2)) + 1) % 24, std::stoi(b.substr(0, 2)));
    EXPECT_EQ(BVCommon::timeFromMilliseconds(std::numeric_limits<int64_t>::max()).size(), 8u);
    EXPECT_EQ(BVCommon::timeFromMilliseconds(std::numeric_limits<int64_t>::min()).size(), 8u);
}

TEST(Common, GetDateAndItsParts)
{
    // Parts are padded with zeros on the left, the year to four digits. An empty month or day
    // becomes a single zero, not two, as the third case shows.
    EXPECT_EQ(BVCommon::getDate("5", "3", "7"), "0005-03-07");
    EXPECT_EQ(BVCommon::getDate("2024", "12", "31"), "2024-12-31");
    EXPECT_EQ(BVCommon::getDate("", "", ""), "0000-0-0");
    EXPECT_EQ(BVCommon::getYearFromDate("2024-03-07"), "2024");
    // The month loses its leading zero, so getDate followed by getMonthFromDate gives "3" for a
    // month passed as "03".
    EXPECT_EQ(BVCommon::getMonthFromDate("2024-03-07"), "3");
    EXPECT_EQ(BVCommon::getDayFromDate("2024-03-17"), "17");
    // A short text gives what is there, not a crash.
    EXPECT_EQ(BVCommon::getYearFromDate("20"), "20");
    EXPECT_EQ(BVCommon::getMonthFromDate("20"), "");
    EXPECT_EQ(BVCommon::localDateTime("2020-01-01 10:00"), "2020-01-01 10:00");
}

// ---- Random

TEST(Common, GetRndBoundsAndReversedRanges)
{
    EXPECT_EQ(BVCommon::getRnd(3, 3), 3);
    // With the bounds reversed nothing is drawn: the result is fixed, and in these four pairs it
    // is the bound nearer to zero, so 7 and 1 give 1 while -1 and -4 give -1.
    EXPECT_EQ(BVCommon::getRnd(7, 1), 1);
    EXPECT_EQ(BVCommon::getRnd(5, 3), 3);
    EXPECT_EQ(BVCommon::getRnd(-1, -4), -1);
    EXPECT_EQ(BVCommon::getRnd(-2, -5), -2);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = BVCommon::getRnd(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    // Both bounds are inclusive, so 0 to 5 has six values. With 2000 draws, missing one of them by
    // chance is practically impossible for an even distribution.
    EXPECT_EQ(seen.size(), 6u);
    for (int i = 0; i < 100; ++i)
        (void)BVCommon::getRnd(kIntMin, kIntMax); // the full range must not overflow
    // The one-argument form excludes its bound, unlike the two-argument form: getRnd(10) yields 0
    // to 9. Bounds of zero or less give 0.
    EXPECT_EQ(BVCommon::getRnd(0), 0);
    EXPECT_EQ(BVCommon::getRnd(1), 0);
    EXPECT_EQ(BVCommon::getRnd(-5), 0);
    for (int i = 0; i < 200; ++i) {
        const int32_t v = BVCommon::getRnd(10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
    }
}

TEST(Common, RandomWordsHoldLettersAToYAndDigitsOneToEight)
{
    for (int i = 0; i < 50; ++i) {
        const std::string one = BVCommon::getRndWord(1);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_TRUE(one[0] >= 'A' && one[0] <= 'Y') << one;
    }
    for (int i = 0; i < 200; ++i) {
        const std::string w = BVCommon::getRndWord(24);
        ASSERT_EQ(w.size(), 24u);
        ASSERT_TRUE(w[0] >= 'A' && w[0] <= 'Y') << w;
        // The counts run along the word, so the check below holds for each prefix and not just for
        // the total: "A1B2" would pass, while "A12B" would fail at the 2, with two digits against
        // one letter.
        int letters = 0, digits = 0;
        for (char c : w) {
            ASSERT_TRUE((c >= 'A' && c <= 'Y') || (c >= '1' && c <= '8')) << w;
            (c >= 'A' ? letters : digits)++;
            ASSERT_LE(digits, letters) << w;
        }
    }
    // A length of zero or less yields an empty word.
    EXPECT_EQ(BVCommon::getRndWord(0), "");
    EXPECT_EQ(BVCommon::getRndWord(-3), "");
}

TEST(Common, RandomWordsOnSeveralThreadsAreWellFormedAndFromSeparateSequences)
{
    constexpr int kThreads = 4;
    constexpr int kWords = 500;
    std::vector<std::vector<std::string>> words(kThreads);
    // Start gate: a thread announces itself, then spins until the count reaches kThreads, so that
    // the drawing overlaps instead of running one thread after another.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < kThreads) // all draw at once
                std::this_thread::yield();
            // No lock is needed: the outer vector got its full size before the threads started,
            // and a thread appends only to its own element words[t].
            for (int i = 0; i < kWords; ++i)
                words[t].push_back(BVCommon::getRndWord(16));
        });
    // Joining must come before the words are read below; it is what makes the other threads'
    // writes visible here.
    for (auto& th : threads)
        th.join();

    std::set<std::string> distinct;
    for (const auto& list : words) {
        for (const auto& w : list) {
            ASSERT_EQ(w.size(), 16u) << w;
            int letters = 0, digits = 0;
            for (char c : w) {
                ASSERT_TRUE((c >= 'A' && c <= 'Y') || (c >= '1' && c <= '8')) << w;
                (c >= 'A' ? letters : digits)++;
                ASSERT_LE(digits, letters) << w;
            }
            distinct.insert(w);
        }
    }
    // Threads seeded alike, or sharing one engine state, would repeat each other's words.
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads * kWords));
}

TEST(Common, DiscreteDistribution)
{
    // The old contents are there to show that the output vector is replaced, not appended to.
    std::vector<double> cdf{9, 9, 9};
    BVCommon::discrete_cdf(cdf, {0.2, 0.3, 0.5});
    // One entry more than there are probabilities: a leading 0, then the running sums 0.2, 0.5 and
    // 1. Value i therefore owns the interval from cdf[i] to cdf[i + 1].
    ASSERT_EQ(cdf.size(), 4u);
    EXPECT_DOUBLE_EQ(cdf[0], 0);
    EXPECT_DOUBLE_EQ(cdf[1], 0.2);
    EXPECT_DOUBLE_EQ(cdf[2], 0.5);
    EXPECT_DOUBLE_EQ(cdf[3], 1);
    const std::vector<double> values{10, 20, 30};
    EXPECT_EQ(BVCommon::inverse_discrete_cdf(0.1, cdf, values), 10);
    // The upper edge of an interval belongs to it: 0.2 still selects 10, and 0.21 moves on to 20.
    // Zero lies on the lowest edge and selects the first value.
    EXPECT_EQ(BVCommon::inverse_discrete_cdf(0.2, cdf, values), 10);
    EXPECT_EQ(BVCommon::inverse_discrete_cdf(0.21, cdf, values), 20);
    EXPECT_EQ(BVCommon::inverse_discrete_cdf(1.0, cdf, values), 30);
    EXPECT_EQ(BVCommon::inverse_discrete_cdf(0.0, cdf, values), 10);
    // An empty value list gives 0 whatever the distribution says.
    EXPECT_EQ(BVCommon::inverse_discrete_cdf(0.5, cdf, {}), 0);
    for (int i = 0; i < 100; ++i) {
        const double v = BVCommon::pmf(values, {0.2, 0.3, 0.5});
        EXPECT_TRUE(v == 10 || v == 20 || v == 30);
    }
    // The last probability is never read: whatever remains up to 1.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(BVCommon::pmf({1, 2}, {1.0, 123.0}), 1);
}

// ---- Conversions

TEST_F(CommonTest, StringToIntReadsIntegersThenTruncatedReals)
{
    // An integer reading, with group marks allowed, comes first; otherwise the text is read as a
    // real and cut towards zero, so "-12.9" gives -12. Finite reals out of range clamp, as does
    // "1e400", yet the word "Infinity" gives kIntMin with either sign. The whole text must parse
    // apart from surrounding white space: "12abc" is 0, not 12.
    struct Case {
        const char* in;
        int32_t want;
    };
    for (auto [in, want] : std::initializer_list<Case>{
             {" 42 ", 42},        {"\t42\n", 42},       {"-7", -7},          {"+5", 5},
             {"12.9", 12},        {"-12.9", -12},       {"1e3", 1000},       {"1,000", 1000},
             {"2147483647", kIntMax}, {"2147483648", kIntMax}, {"-2147483648", kIntMin},
             {"-2147483649", kIntMin}, {"2,147,483,648", kIntMax}, {"1e300", kIntMax}, {"-1e300", kIntMin},
             {"1e400", kIntMax},  {"-1e400", kIntMin},  {"1e-400", 0},       {"Infinity", kIntMin},
             {"-Infinity", kIntMin}, {"NaN", 0},        {"abc", 0},          {"12abc", 0},
             {"0x10", 0},         {" ", 0},             {"", 0},             {"1e", 0},
             {"- 5", 0},          {"--5", 0},           {".5", 0},           {"9.99", 9},
             {"0", 0},            {"007", 7},           {"999999999", 999999999}, {"1234567890", 1234567890},
         })
        EXPECT_EQ(BVCommon::stringToInt(in), want) << '"' << in << '"';
    EXPECT_EQ(BVCommon::stringToInt(std::nullopt), 0);
    EXPECT_EQ(BVCommon::stringToInt(std::optional<std::string>("17")), 17);
    EXPECT_EQ(BVCommon::stringToInt(std::string("18")), 18);
}

TEST_F(CommonTest, StringToIntFollowsTheDeviceNumberFormat)
{
    // The point is now neither decimal nor group mark, so "12.9" cannot be read at all and yields
    // 0, while "12,9" is a real that is cut to 12.
    useFormat(",", kNbsp); // a comma-decimal locale whose group mark is not the point
    EXPECT_EQ(BVCommon::stringToInt("12.9"), 0);
    EXPECT_EQ(BVCommon::stringToInt("12,9"), 12);
    EXPECT_EQ(BVCommon::stringToInt("1" + kNbsp + "000"), 1000);
    // Group marks are dropped wherever they stand, without a check for groups of three, so "12.9"
    // reads as the integer 129 and the real reading is never needed.
    useFormat(",", "."); // here the point groups digits
    EXPECT_EQ(BVCommon::stringToInt("12.9"), 129);
}

TEST_F(CommonTest, StringToLongHasNoRealFallback)
{
    EXPECT_EQ(BVCommon::stringToLong("12.5"), 0);
    EXPECT_EQ(BVCommon::stringToLong(" -3 "), -3);
    EXPECT_EQ(BVCommon::stringToLong("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(BVCommon::stringToLong("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    // One past the maximum yields 0 here, whereas stringToInt clamps. Callers cannot tell such a
    // value from a real zero.
    EXPECT_EQ(BVCommon::stringToLong("9223372036854775808"), 0);
    EXPECT_EQ(BVCommon::stringToLong("1e3"), 0);
    EXPECT_EQ(BVCommon::stringToLong(""), 0);
    EXPECT_EQ(BVCommon::stringToLong(std::nullopt), 0);
}

TEST_F(CommonTest, StringToDoubleReadsThePointOnEitherLocale)
{
    EXPECT_DOUBLE_EQ(BVCommon::stringToDouble("0.5"), 0.5);
    EXPECT_DOUBLE_EQ(BVCommon::stringToDouble(" -2.25e2 "), -225);
    // The comma groups digits under the default format, and stringToInt accepts it, but this
    // conversion does not.
    EXPECT_EQ(BVCommon::stringToDouble("1,5"), 0);
    EXPECT_EQ(BVCommon::stringToDouble("abc"), 0);
    EXPECT_EQ(BVCommon::stringToDouble(std::nullopt), 0);
    // Overflow becomes infinity rather than 0, and "NaN" is passed on as a NaN, so a caller may
    // receive values that are not finite.
    EXPECT_TRUE(std::isinf(BVCommon::stringToDouble("1e400")));
    EXPECT_TRUE(std::isnan(BVCommon::stringToDouble("NaN")));
    useFormat(",", kNbsp);
    EXPECT_DOUBLE_EQ(BVCommon::stringToDouble("0.5"), 0.5);
    EXPECT_DOUBLE_EQ(BVCommon::stringToDouble("0,5"), 0.5);
    // Even where the point is the group mark it is read as the decimal point here, which differs
    // from stringToInt under the same format.
    useFormat(",", ".");
    EXPECT_DOUBLE_EQ(BVCommon::stringToDouble("0.5"), 0.5);
}

TEST(Common, StringToBoolIsExact)
{
    // Three spellings count as true. Nothing is trimmed and case matters, so " 1" and "True" are
    // both false.
    for (auto [in, want] : std::initializer_list<std::pair<const char*, bool>>{
             {"1", true}, {"true", true}, {"yes", true}, {"True", false}, {"YES", false},
             {"0", false}, {"", false}, {" 1", false}, {"on", false}})
        EXPECT_EQ(BVCommon::stringToBool(in), want) << in;
    EXPECT_FALSE(BVCommon::stringToBool(std::nullopt));
}

// ---- Lists

TEST(Common, JoiningSkipsTheSeparatorOnlyWhileTheTextIsEmpty)
{
    // The separator goes in only once the text so far is non-empty. The leading "" adds nothing,
    // "a" gives "a", the next "" gives "a,", and "b" gives "a,,b". Leading empty items are thus
    // lost, and splitting does not restore them.
    EXPECT_EQ(BVCommon::arrayToString({"", "a", "", "b"}, ","), "a,,b");
    EXPECT_EQ(BVCommon::arrayToString({"", ""}, ","), "");
    EXPECT_EQ(BVCommon::listStringToString({"x", "y"}, ", "), "x, y");
    EXPECT_EQ(BVCommon::listIntToString({-1, 2, 0}, ";"), "-1;2;0");
    EXPECT_EQ(BVCommon::listIntToString({}, ";"), "");
}

TEST(Common, SplittingKeepsEmptyPieces)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(BVCommon::stringToArray("1,,2", ","), (V{"1", "", "2"}));
    // The second argument is a set of separator characters, not one separator string: either ';'
    // or ',' ends a piece.
    EXPECT_EQ(BVCommon::stringToArray("a;b,c", ";,"), (V{"a", "b", "c"}));
    EXPECT_EQ(BVCommon::stringToArray(",", ","), (V{"", ""}));
    // Empty text gives no pieces at all, although a lone separator gives two empty ones. With no
    // separators the text comes back whole.
    EXPECT_EQ(BVCommon::stringToArray("", ","), V{});
    EXPECT_EQ(BVCommon::stringToArray("abc", ""), V{"abc"});
    // Separators are characters, not bytes.
    EXPECT_EQ(BVCommon::stringToArray("аяб", "я"), (V{"а", "б"}));
    // Pieces convert by the stringToInt rules: an unreadable one becomes 0 and keeps its place,
    // and "4.7" is cut to 4.
    EXPECT_EQ(BVCommon::arrayToListInt({"1", "x", "-3", "4.7"}), (std::vector<int32_t>{1, 0, -3, 4}));
}

// ---- Formatting

TEST_F(CommonTest, TimeFormatted)
{
    // Hours appear only when they are not zero, and they may exceed two digits. For negative input
    // each part carries its own sign: -61 splits into -1 minute and -1 second, giving "-01:-01".
    struct Case {
        int32_t seconds;
        const char* want;
    };
    for (auto [s, want] : std::initializer_list<Case>{
             {0, "00:00"},       {59, "00:59"},       {61, "01:01"},        {3599, "59:59"},
             {3600, "01:00:00"}, {86399, "23:59:59"}, {360000, "100:00:00"}, {-59, "00:-59"},
             {-61, "-01:-01"},   {-3600, "-01:00:00"}, {1500, "25:00"}})
        EXPECT_EQ(BVCommon::timeFormatted(s, false), want) << s;
    EXPECT_FALSE(BVCommon::timeFormatted(kIntMin, false).empty());
    EXPECT_FALSE(BVCommon::timeFormatted(kIntMax, false).empty());
    // With the flag set, exactly 1500 seconds gives a localized name in place of digits. One
    // second more falls back to the plain form, 25 * 60 + 1 being "25:01".
    EXPECT_EQ(BVCommon::timeFormatted(1500, true), ""); // no localizer: the empty fallback
    useLocalizer("L:");
    EXPECT_EQ(BVCommon::timeFormatted(1500, true), "L:shashki.convention.game_speed_superblitz");
    EXPECT_EQ(BVCommon::timeFormatted(1501, true), "25:01");
}

TEST_F(CommonTest, MoneyFormattedShortBalances)
{
    // The unit letter stands where the decimal mark would, followed by one rounded digit: 1050 is
    // 1.05 thousand, hence "1K1". Exact multiples drop the digit, so 1000000 is "1M" but 1000001
    // is "1M0". The unit is chosen before rounding, which is why 999999 is "1000K0" and not "1M".
    // Of the negative values, -1 alone has a special text. Single precision shows in 12349999:
    // seven digits make it 12.35, which rounds to "12M4".
    struct Case {
        int64_t money;
        const char* want;
    };
    for (auto [m, want] : std::initializer_list<Case>{
             {-1, "offline"},    {-5000, "-5000"},    {0, "0"},             {999, "999"},
             {1000, "1K"},       {5000, "5K"},        {1500, "1K5"},        {1050, "1K1"},
             {1049, "1K0"},      {1950, "2K0"},       {12345, "12K3"},      {99999, "100K0"},
             {999999, "1000K0"}, {1000000, "1M"},     {2000000, "2M"},      {1250000, "1M3"},
             {12349999, "12M4"}, {1000001, "1M0"},
         })
        EXPECT_EQ(BVCommon::moneyFormatted(m), want) << m;
    EXPECT_EQ(BVCommon::moneyFormatted(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    const std::string huge = BVCommon::moneyFormatted(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(huge, "9223372000000M0"); // 7 significant digits of the single-precision quotient
    // The unit letter replaces the decimal mark, so a comma locale must leave the result
    // unchanged.
    useFormat(",", kNbsp);
    EXPECT_EQ(BVCommon::moneyFormatted(1500), "1K5");
    EXPECT_EQ(BVCommon::moneyFormatted(1250000), "1M3");
}

TEST(Common, MoneyFormattedInHundredths)
{
    // Amounts are in hundredths, and the forms differ in when they shorten. From 10000 the first
    // drops the fraction, while the other two keep it below 1000000. From there the third uses K,
    // M and MM with one digit. Digits are cut, not rounded: 12345678 is 123,456.78, giving
    // "123.4K".
    struct Case {
        int64_t money;
        const char *two, *three, *four;
    };
    for (auto c : std::initializer_list<Case>{
             {1234, "12.34", "12.34", "12.34"},
             {5, "0.05", "0.05", "0.05"},
             {9999, "99.99", "99.99", "99.99"},
             {10000, "100", "100.00", "100.00"},
             {12345, "123", "123.45", "123.45"},
             {10005, "100", "100.05", "100.05"},
             {123456, "1,234", "1,234.56", "1,234.56"},
             {100100, "1,001", "1,001.00", "1,001.00"},
             {1000000, "10,000", "10,000", "10.0K"},
             {12345678, "123,456", "123,456", "123.4K"},
             {123456700, "1,234,567", "1,234,567", "1.2M"},
             {100000000, "1,000,000", "1,000,000", "1.0M"},
             {1234567890, "12M345", "12M345", "12.3M"},
             {123456789000, "1,234M", "1,234M", "1.2MM"},
             {-1234, "-12.34", "-12.34", "-12.34"},
             {-123456, "-1,234", "-1,234.56", "-1,234.56"},
         }) {
        EXPECT_EQ(BVCommon::moneyFormatted2(c.money), c.two) << c.money;
        EXPECT_EQ(BVCommon::moneyFormatted3(c.money), c.three) << c.money;
        EXPECT_EQ(BVCommon::moneyFormatted4(c.money), c.four) << c.money;
    }
    // The minimum has no positive counterpart in int64_t, so taking its absolute value in that
    // type would overflow. The leading part of the expected text carries no group marks.
    EXPECT_EQ(BVCommon::moneyFormatted2(std::numeric_limits<int64_t>::min()), "-92233720,368M");
    EXPECT_EQ(BVCommon::moneyFormatted4(std::numeric_limits<int64_t>::max()), "92233720.3MM");
}

TEST_F(CommonTest, MoneyFormattedPokerShort)
{
    // The two forms differ only for millions below ten, where the second keeps two digits: 1234567
    // is "1.2M" or "1.23M". Digits are cut, so 9999999 stays at "9.9M", and trailing zeros vanish.
    // Small amounts such as 1500 and negative ones are written out in full.
    struct Case {
        int64_t money;
        const char *one, *two;
    };
    for (auto c : std::initializer_list<Case>{
             {12345678, "12M", "12M"},
             {10000000, "10M", "10M"},
             {1234567, "1.2M", "1.23M"},
             {1000000, "1M", "1M"},
             {1200000, "1.2M", "1.2M"},
             {9999999, "9.9M", "9.99M"},
             {123456, "123K", "123K"},
             {100000, "100K", "100K"},
             {12345, "12.3K", "12.3K"},
             {10000, "10K", "10K"},
             {99999, "99.9K", "99.9K"},
             {2000, "2K", "2K"},
             {9000, "9K", "9K"},
             {1500, "1500", "1500"},
             {999, "999", "999"},
             {0, "0", "0"},
             {-5, "-5", "-5"},
             {-20000, "-20000", "-20000"},
         }) {
        EXPECT_EQ(BVCommon::moneyFormattedPokerShort(c.money), c.one) << c.money;
        EXPECT_EQ(BVCommon::moneyFormattedPokerShort2(c.money), c.two) << c.money;
    }
    // Unlike moneyFormatted, these texts contain a real decimal mark, so they follow the number
    // format.
    useFormat(",", kNbsp);
    EXPECT_EQ(BVCommon::moneyFormattedPokerShort(1234567), "1,2M");
    EXPECT_EQ(BVCommon::moneyFormattedPokerShort2(12345), "12,3K");
}

// ---- Tables

TEST_F(CommonTest, TablesListIdsInOrderWithLocalizedNames)
{
    useLocalizer("L:");
    const auto countries = BVCommon::countries();
    // Ids run from 0 to 193 and equal the position in the list; countries[10] having id "10" shows
    // numeric order, where sorting by text would put "10" right after "1".
    ASSERT_EQ(countries.size(), 194u);
    EXPECT_EQ(countries[0], (std::pair<std::string, std::string>{"0", "L:country.c0"}));
    EXPECT_EQ(countries[10].first, "10");
    EXPECT_EQ(countries[193].second, "L:country.c193");
    EXPECT_EQ(BVCommon::genders().size(), 4u);
    EXPECT_EQ(BVCommon::gendersWithUnknown()[3].second, "L:gender.g3");
    EXPECT_EQ(BVCommon::languages().size(), 5u);
    ASSERT_EQ(BVCommon::months().size(), 12u);
    // Months are numbered from 1, so here the id is one more than the index.
    EXPECT_EQ(BVCommon::months()[0], (std::pair<std::string, std::string>{"1", "L:month.m1"}));
}

TEST_F(CommonTest, LookupsFallBackToTheirOwnEntry)
{
    useLocalizer("L:");
    // Each table has its own answer for an unknown id: entry 0 for countries, languages and
    // genderWithUnknownById, entry 3 for genderById, and an empty text for months.
    EXPECT_EQ(BVCommon::countryById(7), "L:country.c7");
    EXPECT_EQ(BVCommon::countryById(500), "L:country.c0");
    EXPECT_EQ(BVCommon::countryById(-1), "L:country.c0");
    EXPECT_EQ(BVCommon::genderById(9), "L:gender.g3");
    EXPECT_EQ(BVCommon::genderWithUnknownById("x"), "L:gender.g0");
    EXPECT_EQ(BVCommon::genderWithUnknownById("2"), "L:gender.g2");
    EXPECT_EQ(BVCommon::languageById(4), "L:language.l4");
    EXPECT_EQ(BVCommon::languageById(5), "L:language.l0");
    EXPECT_EQ(BVCommon::MonthById("12"), "L:month.m12");
    EXPECT_EQ(BVCommon::MonthById("13"), "");
    EXPECT_EQ(BVCommon::MonthById("0"), "");
}

TEST_F(CommonTest, TablesAreFilledOncePerClient)
{
    useLocalizer("first:");
    EXPECT_EQ(BVCommon::countryById(1), "first:country.c1");
    useLocalizer("second:");
    EXPECT_EQ(BVCommon::countryById(1), "first:country.c1"); // a language change does not refresh
    // An explicit fill asks the current localizer again and overwrites the stored names; it is the
    // way to refresh them after a language change.
    BVCommon::fillcountry();
    EXPECT_EQ(BVCommon::countryById(1), "second:country.c1");

    BVRuntime other{std::make_shared<BVManualClock>()};
    other.setLocalize([](const std::string& key, const std::optional<std::string>&) { return "other:" + key; });
    {
        // The inner scope makes the other runtime current for this block only. When it ends the
        // fixture's runtime is current again, and its own table must be untouched.
        BVRuntime::Scope s(other);
        EXPECT_EQ(BVCommon::countryById(1), "other:country.c1");
    }
    EXPECT_EQ(BVCommon::countryById(1), "second:country.c1");
}

TEST_F(CommonTest, TablesWithoutLocalizerHoldEmptyNames)
{
    // The names are empty but the entries still exist, so the list keeps its full length.
    EXPECT_EQ(BVCommon::countryById(3), "");
    EXPECT_EQ(BVCommon::countries().size(), 194u);
}

// ---- E-mail

TEST(Common, CheckEmail)
{
    // The rows pin down the accepted syntax, not whether an address can exist: four dotted numbers
    // pass without a range check, as 999 and 300 show, while three do not. One trailing newline is
    // accepted but two are not. Letters outside ASCII may appear before the @ and in an inner
    // domain label, though not in the last one, and bytes that are not valid UTF-8 are refused.
    struct Case {
        const char* in;
        bool want;
    };
    for (auto [in, want] : std::initializer_list<Case>{
             {"user@example.com", true},
             {"first.last+tag@mail.example.org", true},
             {"a..b@example.com", false},
             {".a@example.com", false},
             {"a.@example.com", false},
             {"a@example.museum", false},
             {"a@example.co", true},
             {"a@999.1.300.7", true},
             {"a@1.2.3", false},
             {"USER@EXAMPLE.COM", true},
             {"user@example.com\n", true},
             {"user@example.com\n\n", false},
             {"\nuser@example.com", false},
             {"пользователь@example.com", true},
             {"user@почта.example.com", true},
             {"user@пример.рф", false},
             {"o'neil{x}@ex-ample.com", true},
             {"a b@example.com", false},
             {"@example.com", false},
             {"user@", false},
             {"a@b", false},
             {"", false},
             {"\xFF@example.com", false},
         })
        EXPECT_EQ(BVCommon::checkEmail(in), want) << in;
}
