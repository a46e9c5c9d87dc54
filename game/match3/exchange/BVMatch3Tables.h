#pragma once
// One row a match-3 table: the handle the script server plays and the rules in which a table
// differs from the others. The exchange, the window, the script server's address and the game's
// entry read the rows; none of them names a handle.

#include <span>
#include <string_view>

namespace BV::Game::Match3 {

struct BVMatch3Table {
    std::string_view handle;
    // A round may end in the super game, which the bet pays twice for.
    bool superGame = false;
    // A round is one move: the board starts no step count and refuses a move the balance lacks.
    bool oneStep = false;
};

// Every match-3 table, in the order the host lists them.
std::span<const BVMatch3Table> match3Tables();
// The row of `handle`; null for a handle no match-3 table plays.
const BVMatch3Table* match3Table(std::string_view handle);

} // namespace BV::Game::Match3
