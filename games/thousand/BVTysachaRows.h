/*
 * Turns a table's custom numbers and settings into the text the client shows for Thousand, and
 * gathers that with the game's fixed data in one row. The row carries the two text functions as
 * callbacks, next to the declarative information lines. Both callbacks read the same numbered
 * fields, counted from 1, and check the count before reading the second or third.
 */
#pragma once
// Thousand's rows: what the client keys on its handle (id, editions, seats and prices,
// table-information lines, the table list's text and the big table's lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Tysacha {

// The pieces are joined without a separator. Fields 1, 1, 0 give the shtraf text followed by the
// zolotoy text; a lone field of 2 gives no piece at all, so "-" is returned.
inline std::string tableListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts& t)
{
    std::string text = c.num(1) == 1   ? t.key("tysacha.info.quick_list_shtraf")
                       : c.num(1) == 0 ? t.key("tysacha.info.quick_list_rospis")
                                       : std::string();
    if (c.count() >= 2 && c.num(2) == 1)
        text += t.key("tysacha.info.quick_list_zolotoy");
    if (c.count() >= 3 && c.num(3) == 1)
        text += t.key("tysacha.info.quick_list_ace_marriage");
    return text.empty() ? "-" : text;
}

inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    // The first field is not a plain flag: 1 picks the shtraf text, 0 means yes and other values
    // mean no. The second field below works the other way round, with 1 for yes.
    std::vector<std::string> lines{t.key("tysacha.info.big_table_rospis") +
                                   t.key(c.num(1) == 1   ? "tysacha.info.big_table_shtraf"
                                         : c.num(1) == 0 ? "tysacha.info.big_table_yes"
                                                         : "tysacha.info.big_table_no")};
    // With fewer than two fields this line is left out, not shown as "no".
    if (c.count() >= 2)
        lines.push_back(t.key("tysacha.info.big_table_golden") +
                        t.key(c.num(2) == 1 ? "tysacha.info.big_table_yes" : "tysacha.info.big_table_no"));
    return lines;
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    // Each line pairs a title and a setting key with its yes text, then its no text. bidding_minus
    // alone is read through negativeKey, the rest through boolKey.
    std::vector<BVInfoLine> info{
        {"tysacha.info.tusovy_title", S::always, V::boolKey, "ace_marriage", nullptr, "tysacha.info.tusovy_yes",
         "tysacha.info.tusovy_no"},
        {"tysacha.info.raspisat_title", S::always, V::boolKey, "raspisat", nullptr, "tysacha.info.raspisat_yes",
         "tysacha.info.raspisat_no"},
        {"tysacha.info.shtraf_title", S::always, V::boolKey, "raspisat_forfeit", nullptr, "tysacha.info.shtraf_yes",
         "tysacha.info.shtraf_no"},
        {"tysacha.info.peresdacha_title", S::always, V::boolKey, "redeal", nullptr, "tysacha.info.peresdacha_yes",
         "tysacha.info.peresdacha_no"},
        {"tysacha.info.prikup_title", S::always, V::boolKey, "sotnya_public_talon", nullptr, "tysacha.info.prikup_yes",
         "tysacha.info.prikup_no"},
        {"tysacha.info.zolotoy_title", S::always, V::boolKey, "golden_kon", nullptr, "tysacha.info.zolotoy_yes",
         "tysacha.info.zolotoy_no"},
        {"tysacha.info.bochka_title", S::always, V::boolKey, "bochka_bidding", nullptr, "tysacha.info.bochka_yes",
         "tysacha.info.bochka_no"},
        {"tysacha.info.minus_title", S::always, V::negativeKey, "bidding_minus", nullptr, "tysacha.info.minus_yes",
         "tysacha.info.minus_no"},
        {"tysacha.info.samosval_title", S::always, V::boolKey, "triple_five_nullify", nullptr,
         "tysacha.info.samosval_yes", "tysacha.info.samosval_no"},
    };
    // Designated initializers have to follow the order in which BVGameRow declares its members, so
    // a new entry goes at its declared position.
    return {BVGameRow{.handle = "thousand",
                      .id = 4,
                      .listed = true,
                      .help = "tysacha",
                      .editions = BVGameEditions::word,
                      .word = "tysacha",
                      .places = {3},
                      .chips = 2000,
                      .prices = {2, 5, 10, 20, 200, 1000, 5000, 10000, 50000},
                      .filter = BVRoomFilter::thousandGameType,
                      .filterChoices = {1, 2},
                      .info = std::move(info),
                      .tableList = tableListText,
                      .bigTable = bigTableLines}};
}

} // namespace BV::Game::Tysacha
