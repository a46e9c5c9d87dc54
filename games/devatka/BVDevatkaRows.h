#pragma once
// Devatka's rows: what the client keys on its handle (id, editions, seats, table-information
// lines, the table list's text and the big table's line). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Devatka {

inline std::string tableListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts&)
{
    return c.f(1);
}

inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    return {t.key("devatka.info.big_table_deck") + c.f(1)};
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    std::vector<BVInfoLine> info{
        {"durak.durak_full_info_bet", S::fixed, V::bet},
        {"durak.durak_full_info_places", S::fixed, V::seats},
        {"durak.durak_full_info_turn_time", S::fixed, V::turnTime},
        {"durak.durak_full_info_game_time", S::fixed, V::gameTime},
        {"devatka.info.deck_size", S::fixed, V::intMap, "deck", "2=40|1=52|*=36"},
    };
    return {BVGameRow{.handle = "devatka",
                      .id = 3,
                      .listed = true,
                      .help = "devatka",
                      .editions = BVGameEditions::word,
                      .word = "devatka",
                      .places = {3, 4},
                      .info = std::move(info),
                      .tableList = tableListText,
                      .bigTable = bigTableLines}};
}

} // namespace BV::Game::Devatka
