/*
 * Builds the poker row as plain data plus two text callbacks, which the row carries as tableList
 * and bigTable. The functions are inline so that several sources can include this header.
 */
#pragma once
// Poker's rows: what the client keys on its handle (id, editions, kind, seats and prices,
// table-information lines, the table list's text and the big table's lines). The build lists this file.

#include "core/BVCommon.h"
#include "core/BVGameRows.h"

namespace BV::Game::Poker {

// The text key is completed with field 1 of the table's custom text, so each value that field can
// take needs its own entry in the texts.
inline std::string tableListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts& t)
{
    return t.key("poker.poker_info_quick_list_type_" + c.f(1));
}

inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    using Common::BVCommon;
    // The whole custom text is read as one number: 1 is limit, 2 pot limit, 3 no limit. With any
    // other number the second line shows its label with nothing after it.
    const int32_t limit = BVCommon::stringToInt(c.whole);
    // Dividing by 50 gives twice what dividing by 100 gives: a chip price of 500 yields blinds of
    // 5 and 10.
    return {t.key("poker.poker_big_table_blind") + BVCommon::moneyFormatted(t.chipPrice() / 100) + "/" +
                BVCommon::moneyFormatted(t.chipPrice() / 50),
            t.key("poker.poker_big_table_limits") + (limit == 1   ? t.key("poker.poker_big_table_limit")
                                                     : limit == 2 ? t.key("poker.poker_big_table_pot_limit")
                                                     : limit == 3 ? t.key("poker.poker_big_table_no_limit")
                                                                  : std::string())};
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    std::vector<BVInfoLine> info{
        {"poker.poker_info_buyin", S::fixed, V::bet},
        {"poker.poker_info_places", S::fixed, V::seats},
        {"poker.poker_info_type", S::always, V::prefixKey, "typebet", nullptr, "poker.poker_info_type_"},
        {"poker.poker_info_time", S::fixed, V::turnTime},
    };
    // Designated initializers must follow the order in which BVGameRow declares its members, and a
    // member left out keeps its default. The list of lines is moved in because it is not used
    // again.
    return {BVGameRow{.handle = "pokers_texas",
                      .id = 67,
                      .listed = true,
                      .help = "poker",
                      .editions = BVGameEditions::word,
                      .word = "poker",
                      .kind = BVGameKind::casino,
                      .places = {4, 6, 10},
                      .chips = 50,
                      .prices = {100, 500, 2000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000},
                      .lobbyIcon = "lobby_casino",
                      .emptyTableSeats = 6,
                      .info = std::move(info),
                      .tableList = tableListText,
                      .bigTable = bigTableLines}};
}

} // namespace BV::Game::Poker
