#pragma once
// Domino's rows: what the client keys on its handles (ids, editions, seats, table-information
// lines, the table list's text and the big table's line). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Domino {

inline std::string tableListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts&)
{
    return c.f(2);
}

inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    return {t.key("domino.info.table_list_cell_upto") + c.f(2)};
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    const std::vector<BVInfoLine> info{
        {"domino.info.full_info_dobor", S::always, V::boolKey, "dobor", nullptr,
         "domino.info.table_list_cell_dobor_yes", "domino.info.table_list_cell_dobor_no"},
        {"domino.info.full_info_maxscore", S::always, V::intSuffixKey, "max_score", nullptr, "domino.info.maxscore_",
         "domino.info.maxscore_none"},
    };
    auto row = [&](const char* handle, int32_t id, const char* help) {
        return BVGameRow{.handle = handle,
                         .id = id,
                         .listed = true,
                         .help = help,
                         .editions = BVGameEditions::word,
                         .word = "domino",
                         .places = {2, 3, 4},
                         .lobbyIcon = "lobby_domino",
                         .info = info,
                         .tableList = tableListText,
                         .bigTable = bigTableLines};
    };
    return {
        row("domino_classical", 119, "domino_classical"),
        row("domino_kozel", 19, "domino_kozel"),
        row("domino_osel", 22, "domino_osel"),
        // The family's own name reads the same information lines; the service has no table of it.
        BVGameRow{.handle = "domino", .wire = false, .info = info},
    };
}

} // namespace BV::Game::Domino
