/*
 * Builds the single table row by which the client lists European roulette, with its seats, prices
 * and information lines.
 */
#pragma once
// Roulette's rows: what the client keys on its handle (id, editions, kind, seats and prices,
// table-information lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Roulette {

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    // The last three lines read attributes by name: "oneplay", "hidebet" and "timebet" must match
    // the names of the table's options. Their last text is a key prefix, not a whole key.
    std::vector<BVInfoLine> info{
        {"roulette.convention.bet_size", S::fixed, V::bet},
        {"roulette.convention.places", S::fixed, V::seats},
        {"roulette.convention.game_type", S::present, V::prefixKey, "oneplay", nullptr,
         "roulette.convention.game_type_"},
        {"roulette.convention.hidebet", S::present, V::prefixKey, "hidebet", nullptr, "roulette.convention.hidebet_"},
        {"roulette.convention.time_bet", S::present, V::speed, "timebet", nullptr, "roulette.convention.game_speed_"},
    };
    // The handle must equal the one the controller is registered for. Named initialisers have to
    // follow the order in which the row's fields are declared.
    return {BVGameRow{.handle = "roulette_europe",
                      .id = 48,
                      .listed = true,
                      .help = "roulette_europe",
                      .editions = BVGameEditions::casino,
                      .kind = BVGameKind::casino,
                      .places = {4},
                      .prices = {500, 1000, 5000, 25000, 100000, 250000},
                      .lobbyIcon = "lobby_casino",
                      .info = std::move(info)}};
}

} // namespace BV::Game::Roulette
