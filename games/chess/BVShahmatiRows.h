#pragma once
// Chess's rows: what the client keys on its handle (id, editions, seats, table-information
// lines, the table list's text and the big table's lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Shahmati {

inline std::string tableListText(const std::string& h, const Common::BVCustomText& c, const Common::BVTableFacts& t)
{
    std::string text = t.key(h + (c.num(1) == 2 ? ".info.quick_list_white" : ".info.quick_list_black"));
    if (c.count() >= 2 && c.num(2) == 1)
        text += t.key("shahmati.info.quick_list_change_color_on");
    return text.empty() ? "-" : text;
}

inline std::vector<std::string> bigTableLines(const std::string& h, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    std::vector<std::string> lines{t.key(h + ".info.big_table_color") +
                                   t.key(h + (c.num(1) == 2 ? ".info.big_table_white" : ".info.big_table_black"))};
    if (c.count() >= 2)
        lines.push_back(t.key(h + ".info.big_table_swap") +
                        t.key(h + (c.num(2) == 1 ? ".info.big_table_yes" : ".info.big_table_no")));
    return lines;
}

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
                      .tableList = tableListText,
                      .bigTable = bigTableLines}};
}

} // namespace BV::Game::Shahmati
