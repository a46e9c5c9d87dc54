/*
 * Hands out the constant table rows by linear search, as pointers into static storage that never
 * dangle.
 */
#include "game/match3/exchange/BVMatch3Tables.h"

namespace BV::Game::Match3 {

std::span<const BVMatch3Table> match3Tables() { return kMatch3Tables; }

const BVMatch3Table* match3Table(std::string_view handle)
{
    for (const auto& t : kMatch3Tables)
        if (t.handle == handle)
            return &t;
    return nullptr;
}

} // namespace BV::Game::Match3
