#pragma once
// The screen rules of a Preference table, kept apart from the scene so they read and test
// plainly: the steps of the bid grid, the text of a seat's bid label, the template a
// whist-or-pass offer takes, the claim message, and the score sheet's columns. Pure functions.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace BV::Game::Pref::Rules {

// ---- The bid grid. An arrow is usable exactly when its step lands on a real contract (rank 6
// to 10, never a misere) at or above the grid's minimum, so the grid never leaves the range the
// server offered.
enum class Arrow { RangUp, RangDown, SuitUp, SuitDown };
// The contract one step of `arrow` from `bid`, or 0 when the step leads nowhere.
int32_t step(Arrow arrow, int32_t bid);
bool canStep(Arrow arrow, int32_t bid, int32_t minBid);
// A contract of rank 6 to 10 (not a misere, not a pass).
bool isContract(int32_t bid);

// ---- A seat's bid label.
struct SeatInput {
    bool roundRun = false;
    int32_t state = 0;
    int32_t gameType = 0;
    int32_t order = -1;
    bool declarer = false;
    bool whist = false;
    bool halfWhist = false;
    bool pass = false;
};
struct SeatLabel {
    bool orderVisible = false;
    std::string orderText;
    // A suit contract shows its rank and suit icon on the contract widgets instead.
    bool contractVisible = false;
    int32_t rank = 0;
    int32_t suit = 0;
};
using Lookup = std::function<std::string(const std::string& key)>;
SeatLabel seatLabel(const SeatInput& in, const Lookup& text);

// ---- Whist or pass: 1, 2 or 3 answer buttons, or 0 when no window opens.
int32_t whistOrPassButtons(size_t answers, bool stalingrad);
// The question asks only for what its buttons offer: the half whist is named only when its third
// button shows.
const char* whistOrPassMessage(size_t answers);

// "##NICK##" and "##TRICKS##" of the claim message filled in.
std::string claimMessage(std::string text, const std::string& nick, int32_t tricks);

// ---- The score sheet: one section is 3 lines by 4 columns (pool, mountain, whists left and
// right); a value is written on the first empty line of its column, a full column shifts up.
struct Cell {
    std::string text;
    bool highlight = false;
};
using Section = std::array<std::array<Cell, 4>, 3>;
void writeValues(Section& section, const std::array<int32_t, 4>& values);
// The section of a seat by its view's align: 0 bottom, 1 upper left, 2 upper right, -1 none.
int32_t sectionOf(const std::string& align);

} // namespace BV::Game::Pref::Rules
