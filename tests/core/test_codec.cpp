/*
 * Pins down the text codecs with fixed input and output pairs, backed by round trips through each
 * encoder and its decoder. The byte-level expectations share two constants, an emoji outside the
 * 16-bit range and the replacement character that stands in for undecodable input. Tests that look
 * at the log run on a fixture with its own runtime, so their entry counts start from zero. The
 * balance test at the end of the XOR group chains the URL and XOR codecs, so a change to either
 * can show up there too.
 */
#include "core/BVClock.h"
#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace BV::Common;

namespace {

struct CodecTest : ::testing::Test {
    // Must stay declared before the scope, which is built from it; members are destroyed in
    // reverse order, so the scope also ends first.
    BVRuntime runtime{std::make_shared<BVManualClock>()};
    BVRuntime::Scope scope{runtime};

    // Takes the log's own lock while reading the size, so the caller must not already hold it.
    size_t logCount()
    {
        std::lock_guard lock(runtime.log().lock);
        return runtime.log().archive.size();
    }
};

const std::string kEmoji = "\xF0\x9F\x98\x80"; // U+1F600
const std::string kFffd = "\xEF\xBF\xBD";

// Copies the raw bytes with no terminating zero and no UTF-8 check, which lets expected values
// hold any byte.
std::vector<uint8_t> bytes(std::string_view s)
{
    return {s.begin(), s.end()};
}

} // namespace

// ---- UTF-16 measure

TEST(Codec, Utf16LengthCountsCodeUnits)
{
    struct Case {
        std::string in;
        size_t want;
    };
    // A bad byte counts as the one replacement unit it would become, and a sequence cut short
    // counts once as a whole. The encoded surrogate ED A0 80 counts three, one for each byte. In
    // the last case 8 letters, 1 bad byte and 20 letters make 29, so counting must resume
    // correctly after the bad byte.
    for (const auto& [in, want] : std::initializer_list<Case>{
             {"abc", 3}, {"Привет", 6}, {kEmoji, 2}, {"a" + kEmoji + "я", 4}, {"", 0},
             {"\xFF", 1}, {"\xE2\x82", 1}, {"\xED\xA0\x80", 3}, {"\xC0\x80", 2},
             // Long ASCII runs go eight bytes a time: other text just inside, at and past a word.
             {"abcdefg\xD1\x8F", 8}, {"abcdefgh\xD1\x8F", 9}, {"abcdefgh12345678", 16},
             {"abcdefghijklmno" + kEmoji, 17}, {"abcdefgh\xFF" + std::string(20, 'x'), 29}})
        EXPECT_EQ(BVText::utf16Length(in), want) << in;
}

TEST(Codec, AsciiPrefixStopsAtTheFirstOtherByte)
{
    struct Case {
        std::string in;
        size_t want;
    };
    // The result is a byte count, and a zero byte counts as ASCII. The 17-letter case puts the
    // stop one byte past two full words, with more ASCII behind it that must not be added.
    for (const auto& [in, want] : std::initializer_list<Case>{
             {"", 0}, {"abc", 3}, {"\x80", 0}, {"abcdefg\xD1\x8F", 7}, {"abcdefgh\xD1\x8F", 8},
             {std::string(24, 'a'), 24}, {std::string(17, 'a') + "\xFF" + std::string(9, 'b'), 17},
             {std::string("a\0b", 3), 3}})
        EXPECT_EQ(BVText::asciiPrefix(in), want) << in;
}

TEST(Codec, Utf16ConversionsReplaceWhatCannotBeRepresented)
{
    EXPECT_EQ(BVText::fromUtf16(BVText::toUtf16("Привет " + kEmoji)), "Привет " + kEmoji);
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(BVText::toUtf16(kEmoji), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(BVText::fromUtf16(std::u16string{0xD800}), kFffd);
    // A low half with no high half before it is replaced alone, and the letter after it is kept.
    EXPECT_EQ(BVText::fromUtf16(std::u16string{0xDE00, 'a'}), kFffd + "a");
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(BVText::sanitize("a\xFF" "b"), "a" + kFffd + "b");
    EXPECT_EQ(BVText::sanitize("ok " + kFffd), "ok " + kFffd);
    EXPECT_EQ(BVText::sanitize(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(BVText::sanitize("abc\xE2\x82"), "abc" + kFffd) << "a cut sequence after plain text";
    EXPECT_EQ(BVText::sanitize("x\xC3\xA9y\x80z"), "x\xC3\xA9y" + kFffd + "z");
}

// ---- URL codec

TEST(Codec, UrlEncodeLeavesOnlyAsciiLettersAndDigits)
{
    struct Case {
        std::string in, want;
    };
    // Characters beyond U+FFFF go out as two surrogate halves of three bytes each: D83D becomes ED
    // A0 BD and DE00 becomes ED B8 80. Standard UTF-8 would give four bytes, F0 9F 98 80, which
    // urlDecode accepts as well.
    for (const auto& [in, want] : std::initializer_list<Case>{
             {"a b-c", "a%20b%2Dc"},
             {"\xC3\xA9", "%C3%A9"},
             {"я", "%D1%8F"},
             {"\xE2\x82\xAC", "%E2%82%AC"},
             {kEmoji, "%ED%A0%BD%ED%B8%80"},
             {".-_~*+", "%2E%2D%5F%7E%2A%2B"},
             {"AZaz09", "AZaz09"},
             {std::string("\0", 1), "%00"},
             {"\xFF", "%EF%BF%BD"},
             {"", ""},
         })
        EXPECT_EQ(BVCommon::urlEncode(in), want) << in;
    EXPECT_EQ(BVCommon::urlEncode(std::nullopt), "");
    EXPECT_EQ(BVCommon::urlEncodeTable()[' '], "%20");
    EXPECT_EQ(BVCommon::urlEncodeTable()['q'], "q");
    // The table escapes the bare byte value, while urlEncode turns a text holding only that byte
    // into the escaped replacement character.
    EXPECT_EQ(BVCommon::urlEncodeTable()[255], "%FF");
}

TEST(Codec, UrlDecodeGivesBackWhatUrlEncodeWrote)
{
    std::string ascii;
    // Starts at 1 because the zero character has its own case below. The run includes "+" and "%",
    // which survive only because the encoder escapes them: a bare "+" decodes to a space.
    for (int c = 1; c < 128; ++c)
        ascii += static_cast<char>(c);
    for (const std::string& t : {std::string("nick name"), std::string("Привет, мир!"), kEmoji + " x " + kEmoji,
                                 ascii, std::string("a\0b", 3), std::string("%+&=<>\"'")})
        EXPECT_EQ(BVCommon::urlDecode(BVCommon::urlEncode(t)), t) << t;
}

TEST_F(CodecTest, UrlDecodeIsLenientAboutMalformedInput)
{
    struct Case {
        std::string in, want;
    };
    // A digit that is not hex counts as 0, so "%G1" is 0 * 16 + 1. A sequence cut off by the end
    // of the text is dropped without a replacement. A bad lead such as F8 or 80 uses up four
    // escapes and yields one replacement, as does F4 90 80 80, which works out to 0x110000, just
    // above the Unicode limit. A surrogate half with no partner is also replaced once.
    for (const auto& [in, want] : std::initializer_list<Case>{
             {"a+b", "a b"},
             {"%c3%a9", "\xC3\xA9"},
             {"%F0%9F%98%80", kEmoji},
             {"%G1", "\x01"},
             {"ab%C3", "ab"},
             {"ab%C3%A", "ab"},
             {"ab%E2%82", "ab"},
             {"ab%F0%9F%98", "ab"},
             {"%F8%80%80%80", kFffd},
             {"%80%80%80%80x", kFffd + "x"},
             {"%F4%90%80%80", kFffd},
             {"%F0%80%80%80", kFffd},
             {"%ED%A0%BD", kFffd},
             {"%C3XA9", "\xC3\xA9"}, // the place of the next "%" is not read
             {"plain", "plain"},
             {"я%20", "я "},
         })
        EXPECT_EQ(BVCommon::urlDecode(in), want) << in;
    // None of the malformed inputs above may log; only an escape with too few digits does, as the
    // test after next shows.
    EXPECT_EQ(logCount(), 0u);
    EXPECT_EQ(BVCommon::urlDecode(""), "");
    EXPECT_EQ(BVCommon::urlDecode(std::nullopt), "");
}

TEST_F(CodecTest, UrlDecodeOfZeroEscapeIsTheZeroCharacter)
{
    // Not the digit "0": a value holding U+0000 must come back as it went out.
    EXPECT_EQ(BVCommon::urlDecode("%00"), std::string("\0", 1));
    EXPECT_EQ(BVCommon::urlDecode("a%00b"), std::string("a\0b", 3));
}

TEST_F(CodecTest, UrlDecodeWithTooFewDigitsStopsAndLogs)
{
    EXPECT_EQ(BVCommon::urlDecode("ab%"), "ab");
    EXPECT_EQ(BVCommon::urlDecode("ab%4"), "ab");
    EXPECT_EQ(logCount(), 2u);
    const std::string h = BVCommon::logHistory(0, 0);
    // The logged position is the length of the text, the first index past its end: 3 for "ab%" and
    // 4 for "ab%4".
    EXPECT_NE(h.find("urlDecode\nout of range for '3'"), std::string::npos);
    EXPECT_NE(h.find("urlDecode\nout of range for '4'"), std::string::npos);
    // Counted in characters, not bytes.
    EXPECT_EQ(BVCommon::urlDecode("яя%"), "яя");
    EXPECT_NE(BVCommon::logHistory(0, 0).find("out of range for '3'"), std::string::npos);
}

TEST(Codec, UrlCodeReadsEitherCase)
{
    // The first digit is the high one: 10 * 16 + 15 = 175. A character that is no hex digit counts
    // as 0 and does not spoil the other.
    EXPECT_EQ(BVCommon::urlCode('a', 'F'), 175);
    EXPECT_EQ(BVCommon::urlCode('F', 'f'), 255);
    EXPECT_EQ(BVCommon::urlCode('G', '1'), 1);
    EXPECT_EQ(BVCommon::urlCode(u'я', '2'), 2);
    // So a direct lookup cannot replace urlCode, which reads "a" as 10.
    EXPECT_EQ(BVCommon::hexDecodeTable()['a'], 0); // the table knows upper case only
    EXPECT_EQ(BVCommon::hexDecodeTable()['F'], 15);
}

TEST(Codec, StandardUrlEscaping)
{
    // Unlike urlEncode, this form writes a space as "+", uses lower-case hex and leaves some
    // punctuation, such as the dash and brackets, as it is. The two outputs are not
    // interchangeable.
    EXPECT_EQ(BVCommon::urlEncodeStd("a b"), "a+b");
    EXPECT_EQ(BVCommon::urlEncodeStd("@&;:<>=?'/\\!#%+$,{}|^[]\"`"),
              "%40%26%3b%3a%3c%3e%3d%3f%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%22%60");
    EXPECT_EQ(BVCommon::urlEncodeStd("-_.~*()Az9"), "-_.~*()Az9");
    EXPECT_EQ(BVCommon::urlEncodeStd("\xC3\xA9\n\x7F"), "%c3%a9%0a%7f");
    EXPECT_EQ(BVCommon::urlEncodeStd(std::nullopt), "");
    const std::string t = "Привет & bye? 100% " + kEmoji;
    EXPECT_EQ(BVCommon::urlDecodeStd(BVCommon::urlEncodeStd(t)), t);
    // Incomplete or non-hex escapes pass through unchanged here, where urlDecode would read them
    // as 0 or stop.
    EXPECT_EQ(BVCommon::urlDecodeStd("%zz%4"), "%zz%4");
    EXPECT_EQ(BVCommon::urlDecodeStd("%FF"), kFffd);
}

// ---- Bytes

TEST(Codec, BytesAreUtf8WithReplacementForBadRuns)
{
    EXPECT_EQ(BVCommon::stringToBytes("я"), (std::vector<uint8_t>{0xD1, 0x8F}));
    EXPECT_EQ(BVCommon::bytesToString(BVCommon::stringToBytes("Привет")), "Привет");
    // Each of the three bytes is replaced separately, while urlDecode gives a single replacement
    // for the same bytes.
    EXPECT_EQ(BVCommon::stringToBytes("\xED\xA0\xBD"), bytes(kFffd + kFffd + kFffd)); // an encoded surrogate
    EXPECT_EQ(BVCommon::bytesToString(std::vector<uint8_t>{0xFF, 'a'}), kFffd + "a");
    const auto b = bytes("aяb");
    // The second argument limits bytes, not characters; zero or less gives an empty text, and a
    // limit past the end gives all of it. "aяb" is four bytes, so a limit of 2 keeps "a" and half
    // of the next character.
    EXPECT_EQ(BVCommon::bytesToString(b, 0), "");
    EXPECT_EQ(BVCommon::bytesToString(b, -4), "");
    EXPECT_EQ(BVCommon::bytesToString(b, 100), "aяb");
    EXPECT_EQ(BVCommon::bytesToString(b, 1), "a");
    EXPECT_EQ(BVCommon::bytesToString(b, 2), "a" + kFffd); // cut inside a character
}

TEST(Codec, Base64)
{
    EXPECT_EQ(BVCommon::stringBase64ToBytes("aGVsbG8="), bytes("hello"));
    EXPECT_EQ(BVCommon::stringBase64ToBytes("aGVs bG8=\n"), bytes("hello"));
    EXPECT_EQ(BVCommon::stringBase64ToBytes("aGk="), bytes("hi"));
    EXPECT_EQ(BVCommon::stringBase64ToBytes("aGVsbA=="), bytes("hell"));
    // The values 62, 63 and 60 join to 111110 111111 111100, whose first 16 bits are FB FF.
    EXPECT_EQ(BVCommon::stringBase64ToBytes("+/8="), (std::vector<uint8_t>{0xFB, 0xFF}));
    // Empty input succeeds with no bytes, which differs from the missing result that marks a
    // failure.
    EXPECT_EQ(BVCommon::stringBase64ToBytes(""), std::vector<uint8_t>{});
    // In order: padding left out, a character outside the alphabet, data after padding, padding
    // alone, and one padding sign too many. Each fails as a whole, with no partial bytes returned.
    for (const char* bad : {"aGVsbG8", "a*==", "a=bc", "====", "aGVsbG8=="})
        EXPECT_FALSE(BVCommon::stringBase64ToBytes(bad).has_value()) << bad;
}

// ---- XOR codecs

TEST(Codec, XorByteFormWrapsTheLongerSide)
{
    EXPECT_EQ(BVCommon::xorEncode("abc", ""), "abc");
    EXPECT_EQ(BVCommon::xorEncode("", "k"), "");
    EXPECT_EQ(BVCommon::xorDecode(BVCommon::xorEncode("hello", "key"), "key"), "hello");
    // A key longer than the input folds over it: 'a' ^ 'x' ^ 'y' ^ 'z'.
    EXPECT_EQ(BVCommon::xorEncode("a", "xyz"), std::string(1, static_cast<char>('a' ^ 'x' ^ 'y' ^ 'z')));
    EXPECT_EQ(BVCommon::xorEncode("ab", "c"), (std::string{static_cast<char>('a' ^ 'c'), static_cast<char>('b' ^ 'c')}));
    // Bytes that stop being UTF-8 cannot come back.
    EXPECT_EQ(BVCommon::xorEncode("\xC3\xA9", "\x01"), "\xC2\xA8");
    // 61 ^ C3 is A2 and 62 ^ A9 is CB: a stray continuation byte and a lead with nothing after it,
    // hence two replacements.
    EXPECT_EQ(BVCommon::xorEncode("ab", "\xC3\xA9"), kFffd + kFffd);
}

TEST(Codec, XorCharacterFormWritesUpperCaseHex)
{
    // Works on character codes, not bytes, and pads each result to at least two digits, so equal
    // characters give "00". An empty key returns the text itself, not hex.
    EXPECT_EQ(BVCommon::xorEncode2("", "k"), "");
    EXPECT_EQ(BVCommon::xorEncode2("plain", ""), "plain");
    EXPECT_EQ(BVCommon::xorEncode2("A", "A"), "00");
    EXPECT_EQ(BVCommon::xorEncode2("A", "a"), "20");
    EXPECT_EQ(BVCommon::xorEncode2("O", "@"), "0F");
    EXPECT_EQ(BVCommon::xorEncode2("я", "a"), "42E"); // three digits above FF
    EXPECT_EQ(BVCommon::xorEncode2("a", "xyz"), "1A");
    // ASCII on both sides keeps each code within two digits, which matters because the decoder
    // reads its input in pairs.
    for (const auto& [t, k] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1234567890", "K3y"}, {"x", "longer key"}, {"id:42", "Q"}})
        EXPECT_EQ(BVCommon::xorDecode2(BVCommon::xorEncode2(t, k), k), t) << t;
    EXPECT_EQ(BVCommon::xorDecode2("ABC", "k"), "");  // odd length
    EXPECT_EQ(BVCommon::xorDecode2("", "k"), "");
    EXPECT_EQ(BVCommon::xorDecode2("20", ""), "20");
    EXPECT_EQ(BVCommon::xorDecode2("2A", "a"), "K");
    EXPECT_EQ(BVCommon::xorDecode2("2a", "a"), "A"); // lower-case "a" counts 0
    EXPECT_EQ(BVCommon::xorDecode2("яя", "a"), std::string(1, 'a')); // above FF counts 0
}

// Groups are counted from the end, and a remainder too short for a group stays joined to the
// leading one. That is why 10 digits split as 6 and 4, and 6 digits get no dash. A group size of
// zero or less turns grouping off. The decoder takes no size, as it only has to skip the dashes.
TEST(Codec, XorGroupedFormDashesFromTheRight)
{
    const std::string four = BVCommon::xorEncode3("abcd", "K", 4);
    ASSERT_EQ(four.size(), 9u);
    EXPECT_EQ(four[4], '-');
    EXPECT_EQ(four.substr(0, 4) + four.substr(5), BVCommon::xorEncode2("abcd", "K"));
    EXPECT_EQ(BVCommon::xorDecode3(four, "K"), "abcd");
    const std::string five = BVCommon::xorEncode3("abcde", "K", 4); // 10 digits: 6 and 4
    EXPECT_EQ(five.find('-'), 6u);
    EXPECT_EQ(BVCommon::xorDecode3(five, "K"), "abcde");
    EXPECT_EQ(BVCommon::xorEncode3("abc", "K", 4).find('-'), std::string::npos); // 6 digits
    EXPECT_EQ(BVCommon::xorEncode3("abcdefgh", "K", 4).size(), 16u + 3u);
    EXPECT_EQ(BVCommon::xorEncode3("abcd", "K", 0), BVCommon::xorEncode2("abcd", "K"));
    EXPECT_EQ(BVCommon::xorEncode3("abcd", "K", -2), BVCommon::xorEncode2("abcd", "K"));
}

TEST(Codec, BalanceDecode)
{
    EXPECT_EQ(BVCommon::balanceDecode("", "key"), 0);
    EXPECT_EQ(BVCommon::balanceDecode(std::nullopt, "key"), 0);
    const std::string key = "Zq7";
    // The layers are undone in reverse: URL decoding first, then XOR with the key, then reading
    // the number. Missing input, or input that gives no number, comes out as 0.
    EXPECT_EQ(BVCommon::balanceDecode(BVCommon::urlEncode(BVCommon::xorEncode("1234567", key)), key), 1234567);
    // A digit equal to the key's character codes to %00; it must read back as that digit.
    EXPECT_EQ(BVCommon::urlEncode(BVCommon::xorEncode("505", "5")), "%00%05%00");
    EXPECT_EQ(BVCommon::balanceDecode("%00%05%00", "5"), 505);
    EXPECT_EQ(BVCommon::balanceDecode("garbage%", "k"), 0);
}

// ---- Re-encodings

TEST(Codec, ReencodingsOnlyMendBadRuns)
{
    // One question mark stands for one character, so the two-byte letter and the four-byte emoji
    // each give one.
    EXPECT_EQ(BVCommon::ToAscii("a\xC3\xA9" + kEmoji + "z"), "a??z");
    // All four must share one signature for the list to compile. Valid text comes back unchanged
    // from each of them, whatever encoding its name mentions.
    for (auto fn : {&BVCommon::fromUtf32ToUtf8, &BVCommon::fromUtf7ToUtf8, &BVCommon::fromUnicodeToUtf8,
                    &BVCommon::fromBigEndianUnicodeToUtf8}) {
        EXPECT_EQ(fn("Привет " + kEmoji), "Привет " + kEmoji);
        EXPECT_EQ(fn("\xED\xA0\xBD"), kFffd + kFffd + kFffd);
    }
}
