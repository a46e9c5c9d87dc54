#pragma once
// BVText: UTF-8 <-> UTF-16 helpers. Texts are UTF-8 std::string; where the system counts
// "characters" it counts UTF-16 code units, and this is the one place that does so.
// Ill-formed UTF-8 reads as U+FFFD per maximal ill-formed subpart; an unpaired surrogate
// writes as U+FFFD, so every text these helpers return is well-formed UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace BV::Common {

class BVText {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at pos (U+FFFD for an ill-formed run); pos moves past what was read.
    static char32_t decodeNext(std::string_view text, size_t& pos);
    // Appends cp as UTF-8; surrogates and values above U+10FFFF append U+FFFD.
    static void appendUtf8(std::string& out, char32_t cp);

    // Length in UTF-16 code units.
    static size_t utf16Length(std::string_view text);
    // How many bytes at the start are ASCII (the whole size for ASCII text).
    static size_t asciiPrefix(std::string_view text);
    static std::u16string toUtf16(std::string_view text);
    static std::string fromUtf16(std::u16string_view units);
    // The text with every ill-formed run replaced by U+FFFD.
    static std::string sanitize(std::string_view text);
};

} // namespace BV::Common
