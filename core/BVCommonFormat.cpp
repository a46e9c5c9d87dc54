// BVCommon: duration and money texts, the lookup tables and the e-mail check.

#include "core/BVCommon.h"

#include "core/BVNumberText.h"
#include "core/BVRuntime.h"

// Has to precede the include: pcre2.h uses it to map the generic names to the 8-bit functions,
// which match UTF-8 text.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <mutex>

namespace BV::Common {

namespace {

// Fetched anew on each call, as the format belongs to the client of the calling thread.
const BVNumberFormat& numberFormat()
{
    return BVRuntime::current().numberFormat();
}

// At least two digits; a negative number keeps its sign before them ("-05").
std::string two(int64_t v)
{
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit the signed type.
    const uint64_t m = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::string digits = std::to_string(m);
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return v < 0 ? "-" + digits : digits;
}

// Pads but never cuts: 7 at width 3 gives "007", while a longer number keeps all its digits.
std::string padded(uint64_t v, size_t width)
{
    std::string digits = std::to_string(v);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// amount / divisor in single precision, one decimal, the separator turned into the suffix.
std::string oneDecimal(int64_t money, float divisor, const std::string& suffix)
{
    const float quotient = static_cast<float>(money) / divisor;
    std::string text = BVNumberText::formatFixed(quotient, 7, 1, numberFormat());
    // The separator depends on the client's format, so both are tried. 1500 with divisor 1000
    // gives 1.5 and then "1K5"; a text with neither separator is returned without the suffix.
    const size_t dot = text.find('.');
    const size_t at = dot != std::string::npos ? dot : text.find(',');
    if (at != std::string::npos)
        text.replace(at, 1, suffix);
    return text;
}

// The hundredths forms share their table; the variant picks the column.
enum class Hundredths { Two, Three, Four };

// Works on the magnitude and puts the sign back at the end, so all branches deal with non-negative
// whole units u and hundredths c. Digits that a branch leaves out are cut, not rounded. The
// branches run upwards, each relying on the limits before it.
std::string hundredths(int64_t money, Hundredths form)
{
    const bool negative = money < 0;
    const uint64_t a = negative ? 0 - static_cast<uint64_t>(money) : static_cast<uint64_t>(money);
    const uint64_t u = a / 100;
    const uint64_t c = a % 100;
    const std::string units = std::to_string(u);
    const std::string cents = "." + padded(c, 2);
    std::string out;
    if (u < 100) {
        // -1234 splits into 12 units and 34 hundredths and becomes "-12.34" once the sign is back.
        out = units + cents;
    } else if (u < 1000) {
        // From 100 units on, Two drops the hundredths: 12345 is "123" there and "123.45" in the
        // other forms.
        out = form == Hundredths::Two ? units : units + cents;
    } else if (u < 10000) {
        // The padding keeps inner zeros: 1005 units must read "1,005", not "1,5".
        out = std::to_string(u / 1000) + "," + padded(u % 1000, 3);
        if (form != Hundredths::Two)
            out += cents;
    } else if (u < 1000000) {
        // 12345 units become "12.3K" in form Four and "12,345" in the others.
        if (form == Hundredths::Four)
            out = std::to_string(u / 1000) + "." + std::to_string(u / 100 % 10) + "K";
        else
            out = std::to_string(u / 1000) + "," + padded(u % 1000, 3);
    } else if (u < 1000000000) {
        // Four writes 12345678 units as "12.3M". The others write numbers below ten million in
        // full, such as "1,234,567", and from there put the M in place of the first comma:
        // "12M345".
        if (form == Hundredths::Four)
            out = std::to_string(u / 1000000) + "." + std::to_string(u / 100000 % 10) + "M";
        else if (u < 10000000)
            out = std::to_string(u / 1000000) + "," + padded(u % 1000000 / 1000, 3) + "," + padded(u % 1000, 3);
        else
            out = std::to_string(u / 1000000) + "M" + padded(u / 1000 % 1000, 3);
    } else {
        // 1234567890 units give "1.2MM" in form Four and "1,234M" in the others.
        if (form == Hundredths::Four)
            out = std::to_string(u / 1000000000) + "." + std::to_string(u / 100000000 % 10) + "MM";
        else
            out = std::to_string(u / 1000000000) + "," + padded(u / 1000000 % 1000, 3) + "M";
    }
    return negative ? "-" + out : out;
}

// Tests run from the largest amount down. twoDecimals matters only from one million to just under
// ten million, and negative amounts fail every test and are written in full.
std::string pokerShort(int64_t money, bool twoDecimals)
{
    const BVNumberFormat& format = numberFormat();
    if (money >= 10000000)
        return std::to_string(money / 1000000) + "M";
    if (money >= 1000000) {
        // The integer division cuts the surplus digits before the float is made, so an amount is
        // never rounded up: 1259999 gives 1.25 with two decimals and 1.2 with one.
        const float q = twoDecimals ? static_cast<float>(money / 10000) / 100.0f
                                    : static_cast<float>(money / 100000) / 10.0f;
        return BVNumberText::formatGeneral(q, 7, format) + "M";
    }
    if (money >= 100000)
        return std::to_string(money / 1000) + "K";
    // From 1000 to 9999 only whole thousands are shortened, so 2000 becomes 2K but 2500 is written
    // out. From 10000 one decimal is kept, cut and not rounded: 12345 gives 12.3.
    if (money >= 10000 || (money >= 1000 && money % 1000 == 0))
        return BVNumberText::formatGeneral(static_cast<float>(money / 100) / 10.0f, 7, format) + "K";
    return BVNumberText::formatInt(money, format);
}

// ---- Tables

// The client's lookup tables, filled on first use.
struct Tables {
    // Guards all the tables below; hold it only to read or store them, never while localizing.
    std::mutex lock;
    // An absent value means "not filled yet", which get() uses to decide whether to build.
    std::optional<BVCommon::NameTable> countries, genders, gendersWithUnknown, languages, months;
};

std::shared_ptr<Tables> clientTables()
{
    return BVRuntime::current().slotOr<Tables>([] { return std::make_shared<Tables>(); });
}

// Both ends are included, so 0 to 193 gives 194 entries. Without a localizer the ids are still
// listed, with empty names, and get() keeps such a table until a fill call replaces it.
BVCommon::NameTable makeTable(int first, int last, const std::string& keyPrefix)
{
    const auto& localize = BVRuntime::current().localize();
    BVCommon::NameTable table;
    table.reserve(static_cast<size_t>(last - first + 1));
    for (int id = first; id <= last; ++id) {
        const std::string key = keyPrefix + std::to_string(id);
        table.emplace_back(std::to_string(id), localize ? localize(key, std::string()) : std::string());
    }
    return table;
}

using Slot = std::optional<BVCommon::NameTable> Tables::*;

// Replaces the table even if one is there, unlike get(), so this is the way to renew names already
// stored.
void fill(Slot slot, int first, int last, const std::string& keyPrefix)
{
    // Localize outside the lock: the localizer may log.
    BVCommon::NameTable table = makeTable(first, last, keyPrefix);
    auto tables = clientTables();
    std::lock_guard lock(tables->lock);
    (*tables).*slot = std::move(table);
}

// Returns a copy, so the caller can walk the table without the lock while another thread refills
// it.
BVCommon::NameTable get(Slot slot, int first, int last, const std::string& keyPrefix)
{
    auto tables = clientTables();
    {
        // The inner scope releases the lock before the table is built; the mutex is not recursive,
        // so still holding it at the second lock_guard would block for good.
        std::lock_guard lock(tables->lock);
        if ((*tables).*slot)
            return *((*tables).*slot);
    }
    BVCommon::NameTable table = makeTable(first, last, keyPrefix);
    std::lock_guard lock(tables->lock);
    // Another thread may have stored a table while this one was being built; the stored one wins
    // and this one is dropped.
    if (!((*tables).*slot))
        (*tables).*slot = std::move(table);
    return *((*tables).*slot);
}

// Compares id texts exactly, so "01" does not find "1". An id that is not found takes the name of
// the fallback id, and without a fallback the result is empty.
std::string lookup(const BVCommon::NameTable& table, const std::string& id, const std::optional<std::string>& fallback,
                   const char* emptyError)
{
    if (table.empty()) {
        BVCommon::log("BVCommon", emptyError, std::string("red"));
        return {};
    }
    for (const auto& [key, name] : table)
        if (key == id)
            return name;
    if (fallback)
        for (const auto& [key, name] : table)
            if (key == *fallback)
                return name;
    return {};
}

} // namespace

// ---- Formatting

std::string BVCommon::timeFormatted(int32_t seconds, bool brk)
{
    // With brk set, exactly 1500 seconds gives a localized name instead of "25:00", or an empty
    // text when there is no localizer.
    if (brk && seconds == 1500) {
        const auto& localize = BVRuntime::current().localize();
        return localize ? localize("shashki.convention.game_speed_superblitz", std::string()) : std::string();
    }
    // 3725 seconds split into 1, 62 - 60 = 2 and 5, giving "01:02:05". Division truncates towards
    // zero, so for negative input each non-zero part carries its own sign.
    const int32_t hours = seconds / 3600;
    const int32_t minutes = seconds / 60 - hours * 60;
    const int32_t secs = seconds % 60;
    if (seconds >= -3599 && seconds <= 3599)
        return two(minutes) + ":" + two(secs);
    return two(hours) + ":" + two(minutes) + ":" + two(secs);
}

std::string BVCommon::moneyFormatted(int64_t money)
{
    // Only -1 has this meaning; other negative amounts go on to formatInt.
    if (money == -1)
        return "offline";
    if (money < 1000)
        return BVNumberText::formatInt(money, numberFormat());
    if (money < 1000000) {
        // Whole thousands skip the decimal: 5000 is "5K", where oneDecimal would leave a zero
        // after the suffix.
        if (money % 1000 == 0)
            return std::to_string(money / 1000) + "K";
        return oneDecimal(money, 1000.0f, "K");
    }
    if (money % 1000000 == 0)
        return std::to_string(money / 1000000) + "M";
    return oneDecimal(money, 1000000.0f, "M");
}

std::string BVCommon::moneyFormattedPokerShort(int64_t money)
{
    return pokerShort(money, false);
}

std::string BVCommon::moneyFormattedPokerShort2(int64_t money)
{
    return pokerShort(money, true);
}

std::string BVCommon::moneyFormatted2(int64_t money)
{
    return hundredths(money, Hundredths::Two);
}

std::string BVCommon::moneyFormatted3(int64_t money)
{
    return hundredths(money, Hundredths::Three);
}

std::string BVCommon::moneyFormatted4(int64_t money)
{
    return hundredths(money, Hundredths::Four);
}

// ---- Tables

BVCommon::NameTable BVCommon::countries()
{
    return get(&Tables::countries, 0, 193, "country.c");
}

BVCommon::NameTable BVCommon::genders()
{
    return get(&Tables::genders, 0, 3, "gender.g");
}

BVCommon::NameTable BVCommon::gendersWithUnknown()
{
    // Same keys and range as genders() but a slot of its own; the two lookups differ in their
    // fallback, "0" here and "3" in genderById.
    return get(&Tables::gendersWithUnknown, 0, 3, "gender.g");
}

BVCommon::NameTable BVCommon::languages()
{
    return get(&Tables::languages, 0, 4, "language.l");
}

BVCommon::NameTable BVCommon::months()
{
    return get(&Tables::months, 1, 12, "month.m");
}

void BVCommon::fillcountry()
{
    // Range and key prefix must match those in countries(), since both write the same slot; the
    // other fill and get pairs follow the same rule.
    fill(&Tables::countries, 0, 193, "country.c");
}

void BVCommon::fillgender()
{
    fill(&Tables::genders, 0, 3, "gender.g");
}

void BVCommon::fillgenderWithUnknown()
{
    fill(&Tables::gendersWithUnknown, 0, 3, "gender.g");
}

void BVCommon::fillLanguages()
{
    fill(&Tables::languages, 0, 4, "language.l");
}

void BVCommon::fillMonths()
{
    fill(&Tables::months, 1, 12, "month.m");
}

std::string BVCommon::countryById(int32_t cid)
{
    return lookup(countries(), std::to_string(cid), "0", "countries not loaded");
}

std::string BVCommon::genderById(int32_t gid)
{
    return lookup(genders(), std::to_string(gid), "3", "genders not loaded");
}

std::string BVCommon::genderWithUnknownById(const std::string& i)
{
    return lookup(gendersWithUnknown(), i, "0", "genders not loaded");
}

std::string BVCommon::languageById(int32_t lid)
{
    return lookup(languages(), std::to_string(lid), "0", "languages not loaded");
}

std::string BVCommon::MonthById(const std::string& i)
{
    // No fallback here: an unknown month gives an empty text, while an unknown country or language
    // takes the name of id 0.
    return lookup(months(), i, std::nullopt, "months not loaded");
}

// ---- E-mail

bool BVCommon::checkEmail(const std::string& email)
{
    // Compiled once; matching with per-call match data is safe from any thread.
    static const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> pattern{
        [] {
            // The part before '@' is made of runs joined by single dots, so it cannot start or end
            // with a dot. After it comes either a dotted name whose last label has two to four
            // letters, or four groups of one to three digits, whose values are not limited to 255.
            static constexpr char kPattern[] =
                R"re(^[\w!#$%&'*+\-/=?\^_`{|}~]+(\.[\w!#$%&'*+\-/=?\^_`{|}~]+)*@((([\-\w]+\.)+[a-zA-Z]{2,4})|(([0-9]{1,3}\.){3}[0-9]{1,3}))$)re";
            int error = 0;
            PCRE2_SIZE offset = 0;
            // PCRE2_UCP widens \w to Unicode letters and digits, so addresses with non-ASCII
            // letters can match.
            return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                                 PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &error, &offset, nullptr);
        }(),
        &pcre2_code_free};
    if (!pattern) {
        log("BVCommon", std::string("checkEmail: pattern failed to compile"), std::string("red"));
        return false;
    }
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match{
        pcre2_match_data_create_from_pattern(pattern.get(), nullptr), &pcre2_match_data_free};
    if (!match)
        return false;
    // Ill-formed UTF-8 makes pcre2_match fail, which reads as "no address".
    const int rc = pcre2_match(pattern.get(), reinterpret_cast<PCRE2_SPTR>(email.data()), email.size(), 0, 0,
                               match.get(), nullptr);
    // PCRE2 reports both "no match" and errors as negative numbers, so this one test covers both.
    return rc >= 0;
}

} // namespace BV::Common
