/*
 * Packs Joker's fixed facts into one BVGameRow, whose two text functions are stored as callbacks
 * and choose the mini or classic wording from field 1 of a table's custom text.
 */
#pragma once
// Joker's rows: what the client keys on its handle (id, editions, seats, table-information
// lines, the table list's text and the big table's line). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Joker {

inline std::string tableListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts& t)
{
    // Field 1 may hold the letter M, so it is compared as text before it is read as a number; 7
    // then gives the mini text and other numbers, such as 6, the classic one.
    if (c.f(1) == "M")
        return t.key("joker_quick_list_mini");
    return t.key(c.num(1) == 7 ? "joker.info.quick_list_mini" : "joker.info.quick_list_classic");
}

inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    return {t.key("joker.info.big_table_info") + t.key(c.num(1) == 7 ? "joker.info.mini" : "joker.info.classic")};
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    // The first four lines reuse the durak text keys, so a change to those texts shows here too.
    std::vector<BVInfoLine> info{
        {"durak.durak_full_info_bet", S::fixed, V::bet},
        {"durak.durak_full_info_places", S::fixed, V::seats},
        {"durak.durak_full_info_turn_time", S::fixed, V::turnTime},
        {"durak.durak_full_info_game_time", S::fixed, V::gameTime},
        {"joker.info.type_game", S::always, V::intKey, "type_game", "7", "joker.info.mini", "joker.info.classic"},
    };
    // The seat counts match m_placesList in BVMJokerConvention, so change both together.
    return {BVGameRow{.handle = "joker",
                      .id = 16,
                      .listed = true,
                      .help = "joker",
                      .editions = BVGameEditions::word,
                      .word = "joker",
                      .places = {2, 3, 4},
                      .emptyTableSeats = 4,
                      .info = std::move(info),
                      .tableList = tableListText,
                      .bigTable = bigTableLines}};
}

} // namespace BV::Game::Joker
