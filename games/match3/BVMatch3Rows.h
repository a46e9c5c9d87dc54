#pragma once
// The match-3 tables' rows: their handles, ids and the editions that carry each (the three
// editions' rules of the match-3 family). Read through core/BVGameRows.h; the build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Match3 {

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    auto table = [](const char* handle, int32_t id, BVGameEditions editions) {
        return BVGameRow{.handle = handle,
                         .id = id,
                         .listed = true,
                         .help = "match3",
                         .editions = editions,
                         .kind = BVGameKind::slot,
                         .lobbyIcon = "lobby_slots"};
    };
    return {
        table("slots_m3goldbag", 72, BVGameEditions::match1),
        table("slots_m3goldbag2", 76, BVGameEditions::match2),
        table("slots_m3dragon", 81, BVGameEditions::match3),
    };
}

} // namespace BV::Game::Match3
