#pragma once
// The wire texts of backgammon and the mapping between wire and board cell numbers. Points 1..24
// are the same for both colours; wire 0 is borne off (black's tray is cell 25 on the board) and,
// in the short game, wire 25 is the mover's own bar (cell 26 white, 27 black). The client never
// computes directions of play: it only maps numbers. Readers refuse what does not read and say
// why, so the caller logs it and leaves the board as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BV::Game::Nardi {

constexpr int32_t kLongGameId = 7;
constexpr int32_t kShortGameId = 6;
constexpr int32_t kWhite = 1;
constexpr int32_t kBlack = 2;
constexpr int32_t kWhiteTray = 0;
constexpr int32_t kBlackTray = 25;
constexpr int32_t kWhiteBar = 26;
constexpr int32_t kBlackBar = 27;
// A point holds at most all fifteen checkers of a colour.
constexpr int32_t kCheckers = 15;

// A whole decimal integer (an optional sign, digits, nothing else); none otherwise.
std::optional<int32_t> readInt(std::string_view text);
// The text split at every `sep`; an empty text gives no parts.
std::vector<std::string_view> splitText(std::string_view text, char sep);

// The board cell of a wire number for a checker of `color` (any colour but 1 or 2 maps
// nothing); none for a number off the wire's range 0..25.
std::optional<int32_t> wireToCell(int32_t wire, int32_t color, bool isShort);
// The wire numbers of my step's cells: a bar goes as 25 in the short game, black's tray as 0.
int32_t cellToWireFrom(int32_t cell, bool isShort);
int32_t cellToWireTo(int32_t cell);

// Two dice written as first × 10 + second, each 1..6; none for anything else.
std::optional<std::pair<int32_t, int32_t>> readBrick(std::string_view text);

// One side's checkers in a board node: "cell:count,cell:count", already mapped to cells.
// Reading stops after `cells` items, a pile for each cell.
struct BVNardiPile {
    int32_t cell = 0;
    int32_t count = 0;
};
std::vector<BVNardiPile> readPiles(std::string_view text, int32_t color, bool isShort, int32_t cells,
    std::vector<std::string>& errors);

// One origin of an offered step list with the destinations one step reaches (hit: the short
// game's flag), mapped to cells by my colour.
struct BVNardiOffered {
    int32_t origin = 0;
    std::vector<std::pair<int32_t, bool>> ends;
};
std::vector<BVNardiOffered> readStepList(std::string_view text, int32_t myColor, bool isShort, int32_t cells,
    std::vector<std::string>& errors);

// A step of a relayed move or of a take-back, mapped to cells by the mover's colour; `hit` the
// short game's flag of a take-back item.
struct BVNardiStep {
    int32_t from = 0;
    int32_t to = 0;
    // The destination as written on the wire (a relayed move's "del" names it so).
    int32_t wireTo = 0;
    bool hit = false;
};
// "from,to;from,to": stops at the first item that does not read (its reason in `error`).
std::vector<BVNardiStep> readSteps(std::string_view text, int32_t color, bool isShort, bool withHit, int32_t cells,
    std::string& error);

} // namespace BV::Game::Nardi
