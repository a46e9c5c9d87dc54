/*
 * Supplies the client's static facts about Debertz as one row, with two text functions stored in
 * it as callbacks. Both callbacks read the table's custom text by field number, while the
 * information lines look values up by key.
 */
#pragma once
// Debertz's rows: what the client keys on its handle (id, editions, seats, table-information
// lines, the table list's text and the big table's lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Debertz {

inline std::string tableListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts&)
{
    // Field 1 is the same one bigTableLines puts after its "upto" label.
    return c.f(1);
}

inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    std::vector<std::string> lines{t.key("debertz.info.big_table_upto") + c.f(1)};
    // With fewer than two fields the variant is unknown, so its line is left out. Fields 301 and 0
    // give two lines, the second with the Moscow label; a nonzero second field gives the Kharkov
    // one.
    if (c.count() >= 2)
        lines.push_back(t.key("debertz.info.big_table_trumps") +
                        t.key(c.num(2) == 0 ? "debertz.info.kharkov_moscow" : "debertz.info.kharkov_kharkov"));
    return lines;
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    constexpr const char* yes = "debertz.info.info_yes";
    constexpr const char* no = "debertz.info.info_no";
    // The key "gredy" is spelled the same way in the convention's rows, so a rename has to cover
    // both.
    std::vector<BVInfoLine> info{
        {"debertz.info.gredy", S::always, V::boolKey, "gredy", nullptr, yes, no},
        {"debertz.info.multi_hang", S::always, V::boolKey, "multi_hang", nullptr, yes, no},
        {"debertz.info.responsibility", S::always, V::boolKey, "responsibility", nullptr, yes, no},
        {"debertz.info.replace", S::always, V::boolKey, "replace", nullptr, yes, no},
        {"debertz.info.score", S::always, V::positive, "score_party"},
        {"debertz.info.kharkov", S::always, V::boolKey, "kharkov", nullptr, "debertz.info.kharkov_kharkov",
         "debertz.info.kharkov_moscow"},
    };
    // The seat counts repeat the convention's m_placesList; change them together.
    return {BVGameRow{.handle = "debertz",
                      .id = 1,
                      .listed = true,
                      .help = "debertz",
                      .editions = BVGameEditions::word,
                      .word = "debertz",
                      .places = {2, 3},
                      .info = std::move(info),
                      .tableList = tableListText,
                      .bigTable = bigTableLines}};
}

} // namespace BV::Game::Debertz
