#pragma once
// The arithmetic of the line of play, as pure functions: wire texts of bones, the four ends
// and their slots in rows of four, turning a bone, the pip sum of a hand and the pairs of a
// reconnect arm. Index 0 of the line is the centre; slot s (1..4) of row r (from 1) is at
// index 4(r - 1) + s. Ends 1, 2, 3, 4 lie on slots 1, 3, 2, 4.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BV::Game::Domino::Line {

constexpr int32_t kBones = 28;
constexpr int32_t kEnds = 4;

// The internal id (pips + 11) of a server's bone text: exactly two pip digits 0..6. Any other
// text (one character included) names no bone.
std::optional<int32_t> boneId(std::string_view text);
// The wire text of an id: the two pip digits ("05" for 16, "34" for 56).
std::string boneText(int32_t id);
// The two-digit pip number of an id (id - 11).
inline int32_t pips(int32_t id) { return id - 11; }
// A real bone's id (halves 1..7 each).
bool isBone(int32_t id);
inline bool isDouble(int32_t id) { return isBone(id) && id / 10 == id % 10; }
// The halves swapped.
inline int32_t turned(int32_t id) { return (id % 10) * 10 + id / 10; }

// End k -> slot and back (the same swap of 2 and 3 both ways).
inline int32_t slotOfEnd(int32_t end) { return end == 2 ? 3 : end == 3 ? 2 : end; }
inline int32_t endOfSlot(int32_t slot) { return slotOfEnd(slot); }
inline int32_t indexOf(int32_t row, int32_t slot) { return 4 * (row - 1) + slot; }
// The slot (1..4) and the row (from 1) of a line index from 1.
inline int32_t slotOfIndex(int32_t index) { return (index - 1) % 4 + 1; }
inline int32_t rowOfIndex(int32_t index) { return (index - 1) / 4 + 1; }

// The pip sum of a list of ids; ids that are no real bone count nothing.
int32_t pipSum(const std::vector<int32_t>& ids);

// A reconnect arm's "die" text: the first item unread, then pairs, each pair one bone with its
// first pip toward the centre. None for an even item count or an item that is no pip.
std::optional<std::vector<int32_t>> armOf(std::string_view die);

// The pip number a "cross" attribute names: two digits ("05", "33") or plain decimal ("0",
// "5"), each digit a pip. None for any other text.
std::optional<int32_t> crossPips(std::string_view text);

// The last piece of an offer's "set<k>" value (after its last ";"), split at ",".
std::vector<std::string> offerList(std::string_view value);

} // namespace BV::Game::Domino::Line
