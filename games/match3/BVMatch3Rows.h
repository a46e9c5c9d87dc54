#pragma once
// The match-3 tables' rows in the game registry, made from the tables' own list
// (game/match3/exchange/BVMatch3Tables.h: handles, ids and the editions that carry each). Read
// through core/BVGameRows.h; the build lists this file.

#include "core/BVGameRows.h"
#include "game/match3/exchange/BVMatch3Tables.h"

namespace BV::Game::Match3 {

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    std::vector<BVGameRow> rows;
    for (const BVMatch3Table& t : kMatch3Tables)
        rows.push_back(BVGameRow{.handle = std::string(t.handle),
                                 .id = t.id,
                                 .listed = true,
                                 .help = "match3",
                                 .editions = t.editions,
                                 .kind = BVGameKind::slot,
                                 .lobbyIcon = "lobby_slots"});
    return rows;
}

} // namespace BV::Game::Match3
