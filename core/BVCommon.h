#pragma once
// BVCommon: static helpers of the client: the millisecond clock, date texts, random numbers,
// conversions that never fail, formatting, lookup tables, the log and its archive, and the
// text codecs. State that the helpers keep (log archive, switches, secret registry, tables)
// belongs to the calling thread's client (BVRuntime); the random source is per thread.
// Texts are UTF-8; "characters" are UTF-16 code units (BVText).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BV::Common {

class BVCommon {
public:
    // ---- Clock and dates
    // Local time in ms since 0001-01-01, from this client's clock: every timer reads it.
    static int64_t now();
    // The real wall clock in UTC, ms since 0001-01-01.
    static int64_t nowUtc();
    // Today's local date, "yyyy-MM-dd".
    static std::string nowDateTime();
    // UTC now as "Friday, 18 December 2026 09:33:57": the stamp of log entries.
    static std::string nowUtcDateTime();
    static std::string localDateTime(const std::string& datetime);
    // A UTC time (ms since 0001-01-01) as the local "HH:mm:ss".
    static std::string timeFromMilliseconds(int64_t time);
    static std::string getDate(const std::string& year, const std::string& month, const std::string& day);
    static std::string getYearFromDate(const std::string& date);
    static std::string getMonthFromDate(const std::string& date);
    static std::string getDayFromDate(const std::string& date);

    // ---- Random
    // min..max inclusive; when max <= min: min if it is negative, else max.
    static int32_t getRnd(int32_t min, int32_t max);
    // 0..seed-1; 0 when seed is 0 or negative.
    static int32_t getRnd(int32_t seed);
    static std::string getRndWord(int32_t length);
    static void discrete_cdf(std::vector<double>& cdf, const std::vector<double>& probabilities);
    static double inverse_discrete_cdf(double probability, const std::vector<double>& _cdf,
                                       const std::vector<double>& values);
    static double pmf(const std::vector<double>& values, const std::vector<double>& probabilities,
                      std::vector<double>& cdf);
    static double pmf(const std::vector<double>& values, const std::vector<double>& probabilities);

    // ---- Conversions from text (0 or false for absent or bad text)
    static int32_t stringToInt(std::optional<std::string_view> str);
    static int64_t stringToLong(std::optional<std::string_view> str);
    static double stringToDouble(std::optional<std::string_view> str);
    static bool stringToBool(std::optional<std::string_view> str);

    // ---- Lists
    static std::string arrayToString(const std::vector<std::string>& array, const std::string& separator);
    static std::string listIntToString(const std::vector<int32_t>& array, const std::string& separator);
    static std::string listStringToString(const std::vector<std::string>& array, const std::string& separator);
    // Split at any one of the separator's characters, empty pieces kept.
    static std::vector<std::string> stringToArray(const std::string& str, const std::string& separator);
    static std::vector<int32_t> arrayToListInt(const std::vector<std::string>& array);

    // ---- Formatting
    static std::string timeFormatted(int32_t seconds, bool brk);
    // Whole units.
    static std::string moneyFormatted(int64_t money);
    static std::string moneyFormattedPokerShort(int64_t money);
    static std::string moneyFormattedPokerShort2(int64_t money);
    // Hundredths of a unit.
    static std::string moneyFormatted2(int64_t money);
    static std::string moneyFormatted3(int64_t money);
    static std::string moneyFormatted4(int64_t money);

    // ---- Tables: id text -> localized name, in id order, filled on first use
    using NameTable = std::vector<std::pair<std::string, std::string>>;
    static NameTable countries();
    static NameTable genders();
    static NameTable gendersWithUnknown();
    static NameTable languages();
    static NameTable months();
    static void fillcountry();
    static void fillgender();
    static void fillgenderWithUnknown();
    static void fillLanguages();
    static void fillMonths();
    static std::string countryById(int32_t cid);
    static std::string genderById(int32_t gid);
    static std::string genderWithUnknownById(const std::string& i);
    static std::string languageById(int32_t lid);
    // Empty for an id outside "1" to "12".
    static std::string MonthById(const std::string& i);

    // ---- E-mail
    static bool checkEmail(const std::string& email);

    // ---- Log
    // Longest text (name and data together) an entry keeps; the rest is cut with a marker,
    // so a huge server command cannot flood the archive or the support upload.
    static constexpr size_t kLogEntryMaxBytes = 8 * 1024;
    static void log(const std::optional<std::string>& name, const std::optional<std::string>& data,
                    const std::optional<std::string>& color);
    static void log(const std::optional<std::string>& name, const std::optional<std::string>& data);
    static void log(const std::optional<std::string>& data);
    static void logAdd(const std::optional<std::string>& name, const std::optional<std::string>& data,
                       const std::optional<std::string>& color);
    // The same entry as log(name, data, color) with present values, without copying them
    // first; an empty colour names no colour. The objects' log helpers go through it.
    static void logText(std::string_view name, std::string_view data, std::string_view color);
    static std::string logHistory();
    static std::string logHistory(int32_t maxCount, int32_t maxSize);
    static void logFlush();
    static void debugMsg(const std::string& color);
    static void debugMsg(const std::string& log, const std::string& color);
    // Registers a value that no entry of this client may show (also in its URL-encoded
    // forms); values shorter than 3 bytes are ignored, as masking them would blank the log.
    static void logSecret(const std::optional<std::string>& value);
    static void logSecretForget(const std::optional<std::string>& value);

    // ---- URL codec
    static const std::array<std::string, 256>& urlEncodeTable();
    static const std::array<int32_t, 256>& hexDecodeTable();
    static std::string urlEncode(std::optional<std::string_view> str);
    static std::string urlDecode(std::optional<std::string_view> str);
    static int32_t urlCode(char16_t high, char16_t low);
    static std::string urlEncodeStd(std::optional<std::string_view> str);
    static std::string urlDecodeStd(std::optional<std::string_view> str);

    // ---- Bytes
    static std::vector<uint8_t> stringToBytes(std::string_view str);
    static std::string bytesToString(const std::vector<uint8_t>& bytes);
    static std::string bytesToString(const std::vector<uint8_t>& bytes, int32_t length);
    // Empty (and logged) for text that is not Base64.
    static std::optional<std::vector<uint8_t>> stringBase64ToBytes(std::string_view str);

    // ---- XOR codecs (the input unchanged for an empty key)
    static std::string xorEncode(const std::string& decode, const std::string& key);
    static std::string xorDecode(const std::string& encode, const std::string& key);
    static std::string xorEncode2(const std::string& decode, const std::string& key);
    static std::string xorDecode2(const std::string& encode, const std::string& key);
    static std::string xorEncode3(const std::string& decode, const std::string& key, int32_t block);
    static std::string xorDecode3(const std::string& encode, const std::string& key);
    static int64_t balanceDecode(std::optional<std::string_view> enc, const std::string& key);

    // ---- Re-encodings
    static std::string ToAscii(const std::string& dirty);
    static std::string fromUtf32ToUtf8(const std::string& dirty);
    static std::string fromUtf7ToUtf8(const std::string& dirty);
    static std::string fromUnicodeToUtf8(const std::string& dirty);
    static std::string fromBigEndianUnicodeToUtf8(const std::string& dirty);
};

} // namespace BV::Common
