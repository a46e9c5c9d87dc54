/*
 * Supplies the client's catalogue entry for this game as a new one-row vector on each call, so
 * nothing is shared between callers.
 */
#pragma once
// Yahtzee's rows: what the client keys on its handle (id, editions, kind, table-information
// lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Yahtzee {

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    // The first four lines borrow text keys from the durak set, so renaming those keys changes
    // this game's table information too. Only the double line has keys of its own, with one text
    // for a value of "1" and another for the rest.
    std::vector<BVInfoLine> info{
        {"durak.durak_full_info_bet", S::fixed, V::bet},
        {"durak.durak_full_info_places", S::fixed, V::seats},
        {"durak.durak_full_info_turn_time", S::fixed, V::turnTime},
        {"durak.durak_full_info_game_time", S::fixed, V::gameTime},
        {"yahtzee.convention.double", S::present, V::textKey, "double", "1", "yahtzee.convention.double_yes",
         "yahtzee.convention.double_no"},
    };
    return {BVGameRow{.handle = "yahtzee",
                      .id = 2,
                      .listed = true,
                      .help = "yahtzee",
                      .editions = BVGameEditions::word,
                      .word = "yahtzee",
                      .kind = BVGameKind::external,
                      .draw = true,
                      .surrender = true,
                      .lobbyIcon = "lobby_dice",
                      .info = std::move(info)}};
}

} // namespace BV::Game::Yahtzee
