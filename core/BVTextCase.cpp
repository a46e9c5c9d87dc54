/*
 * Changes case by decoding the text one code point at a time, shifting letters in fixed ASCII and
 * Cyrillic ranges, and encoding the result again; ill-formed bytes therefore come back as U+FFFD.
 */
#include "core/BVTextCase.h"

#include "core/BVText.h"

namespace BV::Common {

char32_t BVTextCase::upper(char32_t cp)
{
    if (cp >= U'a' && cp <= U'z')
        return cp - 32;
    if (cp >= 0x0430 && cp <= 0x044F) // а..я
        return cp - 32;
    // These sit 80 above their capitals, not 32: ё U+0451 becomes Ё U+0401.
    if (cp >= 0x0450 && cp <= 0x045F) // ѐ..џ, among them ё
        return cp - 80;
    return cp;
}

char32_t BVTextCase::lower(char32_t cp)
{
    if (cp >= U'A' && cp <= U'Z')
        return cp + 32;
    if (cp >= 0x0410 && cp <= 0x042F) // А..Я
        return cp + 32;
    if (cp >= 0x0400 && cp <= 0x040F) // Ѐ..Џ, among them Ё
        return cp + 80;
    return cp;
}

namespace {

template <class F>
std::string mapped(std::string_view text, F f)
{
    std::string out;
    out.reserve(text.size());
    // decodeNext advances pos itself, so the loop has no step.
    for (size_t pos = 0; pos < text.size();)
        BVText::appendUtf8(out, f(BVText::decodeNext(text, pos)));
    return out;
}

} // namespace

std::string BVTextCase::upper(std::string_view text)
{
    return mapped(text, [](char32_t c) { return upper(c); });
}

std::string BVTextCase::lower(std::string_view text)
{
    return mapped(text, [](char32_t c) { return lower(c); });
}

} // namespace BV::Common
