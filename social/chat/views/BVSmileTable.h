#pragma once
// BVSmileTable: the emoticon table shared by every smile text and smile button (its order is
// the renderer's search order and the numbering of the names), and the text steps of the
// rendering: variant forms to codes, codes to sprite tags, and the emoticons in text order.
// Built once, read only afterwards; texts are handled in UTF-16 code units.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Social {

struct BVSmileEntry {
    std::u16string sign;     // three characters
    std::string sheet;       // "smiles_1", "smiles_2", "smiles_3"
    std::vector<int32_t> frames;
};

class BVSmileTable {
public:
    static constexpr size_t kCount = 37;

    static const std::vector<BVSmileEntry>& entries();
    // The 0-based table position of the code at `at` in `text`, -1 when none starts there.
    static int32_t codeAt(std::u16string_view text, size_t at);
    static int32_t codeOf(std::string_view sign);

    // Variant forms replaced by their codes (a variant that is the tail of a code stays).
    static std::u16string normalise(std::u16string_view text);
    // The normalised text with every code as a sprite tag; with `escape` the other '<' and '&'
    // become "&lt;" and "&amp;", so that only these tags are tags.
    static std::string tagged(std::u16string_view normalised, bool escape);
    // The table positions of the codes, one for every three-character window that is a code.
    static std::vector<int32_t> emoticons(std::u16string_view normalised);
};

} // namespace BV::Social
