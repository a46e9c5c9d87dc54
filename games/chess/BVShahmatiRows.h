#pragma once
// Chess's rows: what the client keys on its handle (id, editions, seats, table-information
// lines, the table list's text and the big table's lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Shahmati {

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    std::vector<BVInfoLine> info{
        {"shahmati.info.title_color", S::always, V::intKey, "color", "1", "shahmati.info.white", "shahmati.info.black"},
        {"shahmati.info.title_swapsides", S::always, V::intKey, "swapsides", "1", "shahmati.info.change_color_on",
         "shahmati.info.change_color_off"},
        {"shahmati.info.title_bet", S::fixed, V::bet},
        {"shahmati.info.title_turn_time", S::fixed, V::turnTime},
        {"shahmati.info.title_game_time", S::fixed, V::gameTime},
    };
    return {BVGameRow{.handle = "shahmati",
                      .id = 9,
                      .listed = true,
                      .help = "shahmati",
                      .editions = BVGameEditions::word,
                      .word = "shahmati",
                      .draw = true,
                      .surrender = true,
                      .places = {2},
                      .lobbyIcon = "lobby_chess",
                      .emptyTableSeats = 2,
                      .filter = BVRoomFilter::times,
                      .filterChoices = {180, 600, 1800},
                      .info = std::move(info),
                      .tableList = Common::boardSidesText,
                      .bigTable = Common::boardSidesLines}};
}

} // namespace BV::Game::Shahmati
