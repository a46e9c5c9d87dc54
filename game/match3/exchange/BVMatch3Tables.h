#pragma once
// One row a match-3 table: the handle the script server plays, its id and the editions that carry
// it, and the rules in which a table differs from the others. The game registry (through the
// match-3 game's rows), the exchange, the window, the script server's address and the game's
// entry read the rows; none of them names a handle. The table stands on core alone, so that the
// registry's build reads it.

#include "core/BVGameRows.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace BV::Game::Match3 {

struct BVMatch3Table {
    std::string_view handle;
    int32_t id = 0;
    // The match-3 family's rule by which the editions carry it.
    Common::BVGameEditions editions = Common::BVGameEditions::match1;
    // A round may end in the super game, which the bet pays twice for.
    bool superGame = false;
    // A round is one move: the board starts no step count and refuses a move the balance lacks.
    bool oneStep = false;
};

// Every match-3 table, in the order the host lists them.
inline constexpr BVMatch3Table kMatch3Tables[] = {
    {.handle = "slots_m3goldbag", .id = 72, .editions = Common::BVGameEditions::match1},
    {.handle = "slots_m3goldbag2", .id = 76, .editions = Common::BVGameEditions::match2, .superGame = true},
    {.handle = "slots_m3dragon", .id = 81, .editions = Common::BVGameEditions::match3, .oneStep = true},
};

// The rows above.
std::span<const BVMatch3Table> match3Tables();
// The row of `handle`; null for a handle no match-3 table plays.
const BVMatch3Table* match3Table(std::string_view handle);

} // namespace BV::Game::Match3
