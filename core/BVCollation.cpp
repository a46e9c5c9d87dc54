/*
 * Orders two UTF-8 texts by code points in up to two passes. The first folds case and ё; the
 * second runs only on a tie and compares the text unfolded.
 */
#include "core/BVCollation.h"

#include "core/BVText.h"
#include "core/BVTextCase.h"

namespace BV::Common {

namespace {

char32_t primary(char32_t cp)
{
    cp = BVTextCase::lower(cp);
    // The code point of ё lies after я, so unfolded it would sort behind the whole alphabet.
    if (cp == U'\u0451') // ё sorts with е
        return U'\u0435';
    return cp;
}

int compareBy(std::string_view a, std::string_view b, bool fold)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = BVText::decodeNext(a, i);
        char32_t y = BVText::decodeNext(b, j);
        if (fold) {
            x = primary(x);
            y = primary(y);
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter sorts first.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace

int BVCollation::compare(std::string_view a, std::string_view b)
{
    if (int c = compareBy(a, b, true))
        return c;
    return compareBy(a, b, false);
}

} // namespace BV::Common
