/*
 * Converts cells to and from the value code and holds the colour tables. Both fromCode forms end
 * in the same rule: whatever the input, the returned colour is within 0..9 and the feature is a
 * known enumerator. code() does no such check and writes the stored numbers as they are.
 */
#include "game/match3/engine/BVMMatch3Cell.h"

#include "core/BVCommon.h"

namespace BV::Game::Match3 {

using Common::BVCommon;

const char* const BVMMatch3Cell::COLORS[10] = {"empty", "green", "violet", "red", "orange",
                                               "blue",  "dark",  "yel",    "black", "brown"};
// Shorter than COLORS: a colour of 7 to 9 has no entry here and must not be used as an index.
const char* const BVMMatch3Cell::COLORS_BIN[7] = {"0x000000", "0x22CE02", "0x9E1DFE", "0xDD0B00",
                                                  "0xF07800", "0xE09E05", "0xF07800"};

std::string BVMMatch3Cell::code() const
{
    std::string text = std::to_string(m_color);
    // The "0" is the separator fromCode searches for, so a colour 9 lightning is written 904.
    if (m_feature >= 1)
        text += "0" + std::to_string(static_cast<int32_t>(m_feature));
    return text;
}

BVMMatch3Cell BVMMatch3Cell::fromCode(int32_t value)
{
    // A single digit is a plain colour and skips the text parsing.
    if (value >= 0 && value < 10)
        return {value, None};
    return fromCode(std::to_string(value));
}

BVMMatch3Cell BVMMatch3Cell::fromCode(const std::string& text)
{
    int32_t color = 0;
    int32_t feature = 0;
    const int32_t value = BVCommon::stringToInt(text);
    if (value < 100) {
        color = value;
    } else {
        // Colour before the first "0", feature up to the next one.
        const size_t cut = text.find('0');
        // For 301 the cut is at 1 and nothing follows, giving colour 3, feature 1; in 30105 the
        // part after the second "0" is ignored. A value such as 123 has no "0": cut + 1 wraps to
        // 0, both parts read 123, and the checks below turn both into 0.
        const size_t next = text.find('0', cut + 1);
        color = BVCommon::stringToInt(text.substr(0, cut));
        feature = BVCommon::stringToInt(text.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1));
    }
    if (color < 0 || color > 9) {
        BVCommon::log("match3", "cell code " + text + ": colour " + std::to_string(color) + " unknown, read as empty");
        color = 0;
    }
    // This bound makes the cast below valid. A feature added after Freezing must raise it, or its
    // codes would read as none.
    if (feature < 0 || feature > Freezing) {
        BVCommon::log("match3", "cell code " + text + ": feature " + std::to_string(feature) + " unknown, read as none");
        feature = 0;
    }
    return {color, static_cast<FEATURE>(feature)};
}

std::string BVMMatch3Cell::toString() const
{
    return "cell color:" + std::to_string(m_color) + " feature:" + std::to_string(static_cast<int32_t>(m_feature));
}

} // namespace BV::Game::Match3
