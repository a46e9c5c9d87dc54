#pragma once
// The billiards games' rows (pool, snooker and the Russian pyramid): what the client keys on their handles (ids,
// editions, seats and prices, table-information lines, snooker's strength range). The build
// lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Billiards {

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    std::vector<BVInfoLine> pool{
        {"durak.durak_full_info_bet", S::fixed, V::bet},
        {"durak.durak_full_info_turn_time", S::fixed, V::turnTime},
        {"durak.durak_full_info_game_time", S::fixed, V::gameTime},
        {"billiards.convention.swapsides", S::present, V::textKey, "swapsides", "1", "billiards.convention.yes",
         "billiards.convention.no"},
    };
    std::vector<BVInfoLine> snooker = pool;
    snooker.push_back({"billiards.convention.safety", S::present, V::textKey, "safety", "1", "billiards.convention.yes",
                       "billiards.convention.no"});
    return {
        BVGameRow{.handle = "pool_8",
                  .id = 68,
                  .listed = true,
                  .help = "pool_8",
                  .editions = BVGameEditions::word,
                  .word = "pool",
                  .surrender = true,
                  .lobbyIcon = "lobby_billiards",
                  .filter = BVRoomFilter::times,
                  .filterChoices = {20, 60, 180},
                  .info = pool},
        // Nine-ball has its id and lines, but no edition carries it.
        BVGameRow{.handle = "pool_9",
                  .id = 69,
                  .listed = true,
                  .help = "pool_9",
                  .surrender = true,
                  .lobbyIcon = "lobby_billiards",
                  .info = pool},
        // The Russian pyramid: its id and help key, no edition carries it.
        BVGameRow{.handle = "piramida_amer",
                  .id = 60,
                  .listed = true,
                  .help = "pyramid",
                  .surrender = true,
                  .lobbyIcon = "lobby_billiards"},
        BVGameRow{
            .handle = "snooker",
            .id = 70,
            .listed = true,
            .help = "snooker",
            .editions = BVGameEditions::word,
            .word = "snooker",
            .draw = true,
            .surrender = true,
            .places = {2},
            .prices = {5000, 10000, 20000, 50000, 100000, 500000, 2500000, 10000000, 25000000, 50000000, 100000000},
            .lobbyIcon = "lobby_billiards",
            .filter = BVRoomFilter::times,
            .filterChoices = {20, 60, 180},
            .info = std::move(snooker),
            .strengthLines = true},
    };
}

} // namespace BV::Game::Billiards
