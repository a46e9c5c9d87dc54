#pragma once
// The texts the tops and competition views write: places, the prize and value pattern with a
// space before the last three digits, and the competitions' minutes-and-seconds countdown.

#include <cstdint>
#include <string>

namespace BV::Social {

// "<place>." for a place, "-" for none (0 or below).
std::string topPlaceText(int32_t place);
// The number rounded to a whole number, one space before its last three digits; a number of
// three digits or fewer gets a leading space (1500: "1 500", 500: " 500").
std::string groupedNumber(double value);
// Minutes (not capped) and seconds of a time left in ms, two digits at least each; a negative
// time reads as 00:00.
std::string countdownText(int64_t ms);

} // namespace BV::Social
