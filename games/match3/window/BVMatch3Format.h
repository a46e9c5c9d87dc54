#pragma once
// The number texts of the match-3 window and its views: points with thousands grouped, short
// money ("1.5K", "2M"), the rating with a space before its last three digits and the bet
// labels of the toggles ("2k"). Invariant digits whatever the device's locale.

#include <cstdint>
#include <string>

namespace BV::Game::Match3::BVMatch3Format {

// Rounded (halves away from zero), groups of three split by ","; 0 gives "" unless showNull.
std::string points(double value, bool showNull = false);
std::string moneyShort(float value);
std::string moneyShort(int32_t value);
std::string moneyShort(int64_t value);
// "0" for 0, else the rounded rating with a space before its last three digits.
std::string ratingString(double rating);
// 1000 or more as thousands followed by "k"; smaller plainly.
std::string betLabel(float value);

} // namespace BV::Game::Match3::BVMatch3Format
