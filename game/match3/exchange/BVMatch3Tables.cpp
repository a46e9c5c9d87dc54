#include "game/match3/exchange/BVMatch3Tables.h"

#include <array>

namespace BV::Game::Match3 {

namespace {
constexpr std::array<BVMatch3Table, 3> kTables{{
    {.handle = "slots_m3goldbag"},
    {.handle = "slots_m3goldbag2", .superGame = true},
    {.handle = "slots_m3dragon", .oneStep = true},
}};
} // namespace

std::span<const BVMatch3Table> match3Tables() { return kTables; }

const BVMatch3Table* match3Table(std::string_view handle)
{
    for (const auto& t : kTables)
        if (t.handle == handle)
            return &t;
    return nullptr;
}

} // namespace BV::Game::Match3
