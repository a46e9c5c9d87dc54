#pragma once
// BVMatch3Texts: the number texts of the match-3 window and its side views, invariant (never
// the device's locale): points with grouped thousands, short money, the rating, bet labels.

#include <cstdint>
#include <string>

namespace BV::Game::Match3 {

class BVMatch3Texts {
public:
    // Rounded, thousands grouped by ","; zero gives "" unless showNull.
    static std::string points(double value, bool showNull = false);
    // 1,000,000 or more in "M", 1,000 or more in "K" (the float form keeps its fraction).
    static std::string moneyShort(float value);
    static std::string moneyShort(int32_t value);
    static std::string moneyShort(int64_t value);
    // "0" for 0, else rounded with a space before the last three digits: "1234 567".
    static std::string ratingString(double rating);
    // A bet toggle's label: 1000 or more as thousands with "k" ("2k"), smaller plainly.
    static std::string betLabel(float bet);
};

} // namespace BV::Game::Match3
