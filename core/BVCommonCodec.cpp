// BVCommon: the URL codec, UTF-8 bytes, Base64, the XOR codecs and the re-encodings.

#include "core/BVCommon.h"

#include "core/BVText.h"

#include <algorithm>

namespace BV::Common {

namespace {

bool isAsciiAlnum(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Accepts both letter cases and counts any other character as 0 instead of failing, so
// urlCode('G', '1') gives 1. Callers that must reject bad digits test for them first, as
// urlDecodeStd does.
int32_t hexValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

int32_t hexTable(char16_t c)
{
    // The table covers the codes 0 to 255; anything above counts 0 like any non-digit.
    return c < 256 ? BVCommon::hexDecodeTable()[c] : 0;
}

// Needs cp in 0x10000 to 0x10FFFF; a smaller value would wrap in the subtraction. U+1F600 leaves
// 0xF600, whose top ten bits (0x3D) give 0xD83D and low ten bits (0x200) give 0xDE00.
void appendSurrogatePair(std::u16string& out, char32_t cp)
{
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// count must not exceed bytes.size(), because the view is built without a check; both
// bytesToString overloads keep to this.
std::string asText(const std::vector<uint8_t>& bytes, size_t count)
{
    return BVText::sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), count));
}

// Writes no leading zeros; the do-while makes 0 come out as "0" rather than as an empty text.
// xorEncode2 adds the zero that a one-digit value needs.
std::string upperHex(uint32_t v)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    do {
        out.insert(out.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return out;
}

// Returns -1 for everything outside the alphabet, '=' included, so the caller has to take the
// padding off first.
int32_t base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

// ---- URL codec

const std::array<std::string, 256>& BVCommon::urlEncodeTable()
{
    static const std::array<std::string, 256> table = [] {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::array<std::string, 256> t;
        // Only ASCII letters and digits stand for themselves. A space becomes "%20" and a plus
        // "%2B", so urlDecode can read a bare '+' as a space without ambiguity.
        for (unsigned b = 0; b < 256; ++b)
            t[b] = isAsciiAlnum(b) ? std::string(1, static_cast<char>(b))
                                   : std::string{'%', kDigits[b >> 4], kDigits[b & 0xF]};
        return t;
    }();
    return table;
}

// Filled for 0-9 and upper-case A-F only; every other entry, lower-case a-f included, stays 0 from
// the value initialisation. That suits xorDecode2, which reads the upper-case digits of upperHex,
// whereas hexValue takes both cases.
const std::array<int32_t, 256>& BVCommon::hexDecodeTable()
{
    static const std::array<int32_t, 256> table = [] {
        std::array<int32_t, 256> t{};
        for (int c = '0'; c <= '9'; ++c)
            t[static_cast<size_t>(c)] = c - '0';
        for (int c = 'A'; c <= 'F'; ++c)
            t[static_cast<size_t>(c)] = c - 'A' + 10;
        return t;
    }();
    return table;
}

std::string BVCommon::urlEncode(std::optional<std::string_view> str)
{
    if (!str)
        return {};
    const auto& table = urlEncodeTable();
    std::string out;
    out.reserve(str->size() * 3);
    // 16-bit units, so a surrogate pair goes out as two three-byte runs, as the server expects.
    for (char16_t u : BVText::toUtf16(*str)) {
        if (u < 0x80) {
            out += table[u];
        } else if (u < 0x800) {
            // U+00E9 is split into 0xC0 | 3 and 0x80 | 0x29, which gives "%C3%A9".
            out += table[0xC0 | (u >> 6)];
            out += table[0x80 | (u & 0x3F)];
        } else {
            // Surrogates take this branch too: 0xD83D goes out as "%ED%A0%BD" and its partner
            // 0xDE00 as "%ED%B8%80".
            out += table[0xE0 | (u >> 12)];
            out += table[0x80 | ((u >> 6) & 0x3F)];
            out += table[0x80 | (u & 0x3F)];
        }
    }
    return out;
}

std::string BVCommon::urlDecode(std::optional<std::string_view> str)
{
    if (!str || str->empty())
        return {};
    const std::u16string s = BVText::toUtf16(*str);
    const size_t len = s.size();
    // Decoded units are gathered as UTF-16, so two surrogates that arrive as separate three-byte
    // runs stand side by side again before fromUtf16 turns them into one character.
    std::u16string out;
    out.reserve(len);
    size_t i = 0;
    while (i < len) {
        const char16_t c = s[i];
        if (c == '+') {
            out += u' ';
            ++i;
            continue;
        }
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        // An escape needs the two units after its '%'. For "ab%4" the test is 2 + 2 >= 4, so
        // decoding stops and the "ab" decoded so far is returned.
        if (i + 2 >= len) {
            // Never the input itself: decoded values include passwords.
            logAdd("urlDecode", "out of range for '" + std::to_string(len) + "'", std::string("red"));
            break;
        }
        const int32_t b1 = urlCode(s[i + 1], s[i + 2]);
        if (b1 < 0x80) {
            // %00 is the zero character, so every encoded text comes back as it was.
            out += static_cast<char16_t>(b1);
            i += 3;
        } else if (b1 >= 0xC0 && b1 <= 0xDF) {
            // The run takes six units, "%C3%A9", with its second pair of digits at i + 4 and i +
            // 5. A run cut off by the end of the text stops decoding, and what came before it is
            // kept.
            if (i + 5 >= len)
                break;
            const int32_t b2 = urlCode(s[i + 4], s[i + 5]);
            out += static_cast<char16_t>(((b1 & 0x1F) << 6) | (b2 & 0x3F));
            i += 6;
        } else if (b1 >= 0xE0 && b1 <= 0xEF) {
            if (i + 8 >= len)
                break;
            const int32_t b2 = urlCode(s[i + 4], s[i + 5]);
            const int32_t b3 = urlCode(s[i + 7], s[i + 8]);
            // The lead byte gives four bits and the two others six each: ED, A0, BD become 0xD000
            // | 0x800 | 0x3D, which is 0xD83D.
            out += static_cast<char16_t>(((b1 & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F));
            i += 9;
        } else {
            // F0-F7 is a four-byte run; a byte that cannot lead one is consumed the same way.
            if (i + 11 >= len)
                break;
            const int32_t b2 = urlCode(s[i + 4], s[i + 5]);
            const int32_t b3 = urlCode(s[i + 7], s[i + 8]);
            const int32_t b4 = urlCode(s[i + 10], s[i + 11]);
            const char32_t cp = static_cast<char32_t>(((b1 & 0x07) << 18) | ((b2 & 0x3F) << 12) |
                                                      ((b3 & 0x3F) << 6) | (b4 & 0x3F));
            // The range test turns away overlong runs, whose value is below 0x10000, and values
            // past the end of Unicode. It also keeps appendSurrogatePair within its precondition.
            // A refused run yields one replacement character for all twelve units.
            if (b1 >= 0xF0 && b1 <= 0xF7 && cp >= 0x10000 && cp <= 0x10FFFF)
                appendSurrogatePair(out, cp);
            else
                out += static_cast<char16_t>(BVText::kReplacement);
            i += 12;
        }
    }
    return BVText::fromUtf16(out);
}

int32_t BVCommon::urlCode(char16_t high, char16_t low)
{
    return 16 * hexValue(high) + hexValue(low);
}

// Works on UTF-8 bytes, not on 16-bit units, so U+1F600 becomes four escapes, "%f0%9f%98%80",
// where urlEncode writes six. The hex digits are lower case, a space becomes '+', and marks
// missing from kEscaped, such as '-', '_', '.' and '*', pass as they are.
std::string BVCommon::urlEncodeStd(std::optional<std::string_view> str)
{
    if (!str || str->empty())
        return {};
    static constexpr std::string_view kEscaped = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (char ch : BVText::sanitize(*str)) {
        // char may be signed; without the cast a byte above 0x7F could turn negative and index
        // kDigits out of range.
        const auto b = static_cast<unsigned char>(ch);
        if (b == ' ')
            out += '+';
        else if (b < 0x20 || b > 0x7E || kEscaped.find(ch) != std::string_view::npos)
            out += {'%', kDigits[b >> 4], kDigits[b & 0xF]};
        else
            out += ch;
    }
    return out;
}

// Unlike urlDecode, this keeps a malformed or cut-off escape as literal text and carries on:
// "100%" comes back as "100%".
std::string BVCommon::urlDecodeStd(std::optional<std::string_view> str)
{
    if (!str || str->empty())
        return {};
    const auto isHex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    const std::string_view s = *str;
    std::string bytes;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            bytes += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && isHex(s[i + 1]) && isHex(s[i + 2])) {
            bytes += static_cast<char>(hexValue(static_cast<unsigned char>(s[i + 1])) * 16 +
                                       hexValue(static_cast<unsigned char>(s[i + 2])));
            // Skips the two digits; the loop's own step moves past the '%'.
            i += 2;
        } else {
            bytes += s[i];
        }
    }
    // Has to wait until all bytes are collected, since one escape may hold only part of a
    // multi-byte character.
    return BVText::sanitize(bytes);
}

// ---- Bytes

std::vector<uint8_t> BVCommon::stringToBytes(std::string_view str)
{
    const std::string valid = BVText::sanitize(str);
    return std::vector<uint8_t>(valid.begin(), valid.end());
}

std::string BVCommon::bytesToString(const std::vector<uint8_t>& bytes)
{
    return asText(bytes, bytes.size());
}

std::string BVCommon::bytesToString(const std::vector<uint8_t>& bytes, int32_t length)
{
    // Must come before the cast to size_t, where a negative length would become huge and select
    // the whole array. A length past the end is cut to the array's size.
    if (length < 1)
        return {};
    return asText(bytes, std::min(static_cast<size_t>(length), bytes.size()));
}

// Whitespace is dropped before the length check, so wrapped text is accepted. An empty text is
// valid and gives an empty vector, not an absent one.
std::optional<std::vector<uint8_t>> BVCommon::stringBase64ToBytes(std::string_view str)
{
    std::string clean;
    clean.reserve(str.size());
    for (char c : str)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            clean += c;
    const auto fail = [] {
        log("BVCommon", std::string("stringBase64ToBytes: the text is not Base64"), std::string("red"));
        return std::nullopt;
    };
    if (clean.size() % 4 != 0)
        return fail();
    size_t padding = 0;
    // Takes off two '=' at most; a third stays in the text and fails in base64Value, as does one
    // in the middle. The size test covers empty input.
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=')
        ++padding;
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < clean.size() - padding; ++i) {
        const int32_t v = base64Value(clean[i]);
        if (v < 0)
            return fail();
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        // bits counts the bits not yet written. For "TWE=" the values 19, 22 and 4 give 77 after
        // the second character and 97 after the third, and the last two bits are dropped. Older
        // bits shifted out of acc have already been written.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

// ---- XOR codecs

std::string BVCommon::xorEncode(const std::string& decode, const std::string& key)
{
    // Both early returns also protect the loop below, which takes remainders by the key's and the
    // text's size.
    if (key.empty())
        return decode;
    if (decode.empty())
        return {};
    std::vector<uint8_t> b = stringToBytes(decode);
    const std::vector<uint8_t> k = stringToBytes(key);
    // Runs to the longer of the two sizes, so a long key folds back over a short text: with two
    // bytes and a three-byte key, byte 0 meets key bytes 0 and 2, and byte 1 meets key byte 1.
    const size_t n = std::max(b.size(), k.size());
    for (size_t i = 0; i < n; ++i)
        b[i % b.size()] ^= k[i % k.size()];
    return bytesToString(b);
}

std::string BVCommon::xorDecode(const std::string& encode, const std::string& key)
{
    // Repeating the same pass cancels it. With ASCII text and key each result stays below 0x80, so
    // it passes through bytesToString unchanged.
    return xorEncode(encode, key);
}

std::string BVCommon::xorEncode2(const std::string& decode, const std::string& key)
{
    if (key.empty())
        return decode;
    if (decode.empty())
        return {};
    std::u16string v = BVText::toUtf16(decode);
    const std::u16string k = BVText::toUtf16(key);
    const size_t n = std::max(v.size(), k.size());
    for (size_t i = 0; i < n; ++i)
        v[i % v.size()] ^= k[i % k.size()];
    std::string out;
    for (char16_t u : v) {
        // Keeps a value below 16 at two digits, 10 as "0A", because xorDecode2 reads the digits in
        // pairs.
        if (u <= 15)
            out += '0';
        out += upperHex(u);
    }
    return out;
}

std::string BVCommon::xorDecode2(const std::string& encode, const std::string& key)
{
    if (key.empty())
        return encode;
    const std::u16string e = BVText::toUtf16(encode);
    // Digits come in pairs, so an odd count gives an empty result; an empty text has to leave here
    // too, as the loop below divides by n.
    if (e.empty() || e.size() % 2 != 0)
        return {};
    const size_t n = e.size() / 2;
    std::u16string v(n, u'\0');
    for (size_t j = 0; j < n; ++j)
        v[j] = static_cast<char16_t>(16 * hexTable(e[2 * j]) + hexTable(e[2 * j + 1]));
    const std::u16string k = BVText::toUtf16(key);
    // Must be the same count as in xorEncode2, or a key longer than the text would not be fully
    // cancelled.
    const size_t rounds = std::max(n, k.size());
    for (size_t i = 0; i < rounds; ++i)
        v[i % n] ^= k[i % k.size()];
    return BVText::fromUtf16(v);
}

std::string BVCommon::xorEncode3(const std::string& decode, const std::string& key, int32_t block)
{
    const std::string t = xorEncode2(decode, key);
    // A block of 0 would keep the loop below from ever moving on.
    if (block < 1)
        return t;
    std::u16string units = BVText::toUtf16(t);
    const int64_t size = static_cast<int64_t>(units.size());
    // Goes from right to left, so an insertion does not shift the positions still to come. The
    // first group takes the remainder: ten digits with block 4 become groups of six and four. The
    // signed size lets p go negative for short texts.
    for (int64_t p = size - block; p >= block; p -= block)
        units.insert(units.begin() + p, u'-');
    return BVText::fromUtf16(units);
}

std::string BVCommon::xorDecode3(const std::string& encode, const std::string& key)
{
    // The hyphens are no hex digits, so dropping them needs no knowledge of the block size; left
    // in, they would be read as zeros and shift the pairs.
    std::string plain = encode;
    plain.erase(std::remove(plain.begin(), plain.end(), '-'), plain.end());
    return xorDecode2(plain, key);
}

int64_t BVCommon::balanceDecode(std::optional<std::string_view> enc, const std::string& key)
{
    // The order matters: the URL escapes wrap the XORed text, which in turn wraps the decimal
    // digits. An absent value runs through as an empty text and ends as 0.
    return stringToLong(xorDecode(urlDecode(enc), key));
}

// ---- Re-encodings: our texts are UTF-8 already, so each amounts to mending ill-formed runs.

std::string BVCommon::ToAscii(const std::string& dirty)
{
    std::string out;
    out.reserve(dirty.size());
    for (size_t pos = 0; pos < dirty.size();) {
        // decodeNext moves pos forward, which is why the loop header has no step. Each code point
        // gives one character, so a two-byte letter becomes a single '?'.
        const char32_t cp = BVText::decodeNext(dirty, pos);
        out += cp < 0x80 ? static_cast<char>(cp) : '?';
    }
    return out;
}

std::string BVCommon::fromUtf32ToUtf8(const std::string& dirty)
{
    return BVText::sanitize(dirty);
}

std::string BVCommon::fromUtf7ToUtf8(const std::string& dirty)
{
    return BVText::sanitize(dirty);
}

std::string BVCommon::fromUnicodeToUtf8(const std::string& dirty)
{
    return BVText::sanitize(dirty);
}

std::string BVCommon::fromBigEndianUnicodeToUtf8(const std::string& dirty)
{
    return BVText::sanitize(dirty);
}

} // namespace BV::Common
