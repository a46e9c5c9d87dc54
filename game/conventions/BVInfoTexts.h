#pragma once
// BVInfoTexts: how the table-information lines write numbers, the same for every game: two-digit
// fields, minutes and seconds, and the bet and time lines that open every game's info table.

#include <cstdint>
#include <string>

namespace BV::Common {
class BVObject;
}

namespace BV::Game::InfoTexts {

// "07", "42", "123"; a negative value writes "00".
std::string twoDigits(int32_t value);
// "01:20" (minutes may pass 99: "120:00"); a negative time writes "00:00".
std::string mmss(int32_t seconds);
// The line `key` ("qq" when the key has no text) followed by the bet in units.
std::string betLine(const ::BV::Common::BVObject& texts, const std::string& key, int32_t bet);
// The line `key` followed by "<game mm:ss> / <turn mm:ss>".
std::string timeLine(const ::BV::Common::BVObject& texts, const std::string& key, int32_t gameSeconds,
                     int32_t turnSeconds);

} // namespace BV::Game::InfoTexts
