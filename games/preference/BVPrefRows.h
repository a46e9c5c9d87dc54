/*
 * Describes Preference as data: gameRows returns a single row, and that row carries tableListText
 * and bigTableLines as callbacks for the two table texts. Both callbacks pick the game type from
 * field 1 of the table's custom text, and the "typegame" information line maps the same numbers 1,
 * 2 and 3 to the same three names, so a new type has to be added in each of these places.
 */
#pragma once
// Preference's rows: what the client keys on its handle (id, editions, seats and prices,
// table-information lines, the table list's text and the big table's lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Pref {

inline std::string tableListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts& t)
{
    // A type outside 1..3 gives a plain dash, while bigTableLines falls back to the raw field.
    switch (c.num(1)) {
    case 1: return t.key("pref.info.quick_list_sochi");
    case 2: return t.key("pref.info.quick_list_piter");
    case 3: return t.key("pref.info.quick_list_rostov");
    default: return "-";
    }
}

inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    const int32_t type = c.num(1);
    // The type line is present for every table. With type 2 it is the big_table_type text followed
    // directly by the piter text; with an unknown type the field's own text takes the name's
    // place.
    std::vector<std::string> lines{t.key("pref.info.big_table_type") + (type == 1   ? t.key("pref.info.sochi")
                                                                        : type == 2 ? t.key("pref.info.piter")
                                                                        : type == 3 ? t.key("pref.info.rostov")
                                                                                    : c.f(1))};
    // The pool line depends on a second field, so a custom text with one field yields one line.
    if (c.count() >= 2)
        lines.push_back(t.key("pref.info.big_table_pool") + c.f(2));
    return lines;
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    // Most lines are filled by position, so the order of the values matters: the boolKey lines
    // pass nullptr for match to let their yes and no keys land in the slots after it. An intMap
    // string holds value=text pairs split by "|", and commas belong to the text: "progress" 2 maps
    // to "2,4,6". The game type line names its fields because it sets stopOnZero and skips the
    // slots between.
    std::vector<BVInfoLine> info{
        {"pref.info.whist_price", S::fixed, V::chipPrice},
        {"pref.info.max_loss", S::fixed, V::bet},
        {"pref.info.dlina_puli", S::fixed, V::plain, "maxbullet"},
        {.label = "pref.info.game_type",
         .show = S::fixed,
         .value = V::intMap,
         .setting = "typegame",
         .match = "1=pref.info.sochi|2=pref.info.piter|3=pref.info.rostov",
         .stopOnZero = true},
        {"pref.info.raspasy_progress", S::fixed, V::intMap, "progress",
         "0=pref.info.raspasy_progress_no|1=1,2,3|2=2,4,6|3=2,4,8|4=2,2,2"},
        {"pref.info.raspasy_exit", S::fixed, V::intMap, "exitpass", "1=6,6,6|2=6,7,7|3=6,7,8"},
        {"pref.info.whist10", S::always, V::boolKey, "vist10", nullptr, "pref.info.whist10_yes",
         "pref.info.whist10_no"},
        {"pref.info.stalingrad", S::always, V::boolKey, "stalingrad", nullptr, "pref.info.stalingrad_yes",
         "pref.info.stalingrad_no"},
        {"pref.info.exit_without3", S::always, V::boolKey, "exitnot3", nullptr, "pref.info.exit_without3_yes",
         "pref.info.exit_without3_no"},
        {"pref.info.no_whist_raspasy_exit", S::always, V::boolKey, "novistexitpass", nullptr,
         "pref.info.no_whist_raspasy_exit_yes", "pref.info.no_whist_raspasy_exit_no"},
        {"pref.info.bonus_for_prikup", S::always, V::boolKey, "bonuswidow", nullptr, "pref.info.bonus_for_prikup_yes",
         "pref.info.bonus_for_prikup_no"},
        {"pref.info.raspasy_skolzyachie", S::always, V::boolKey, "slidepass", nullptr,
         "pref.info.raspasy_skolzyachie_yes", "pref.info.raspasy_skolzyachie_no"},
        {"pref.info.pass_pass_whist", S::always, V::boolKey, "passpassvist", nullptr, "pref.info.pass_pass_whist_yes",
         "pref.info.pass_pass_whist_no"},
        {"pref.info.first_turn_in_light", S::always, V::boolKey, "firstlucid", nullptr,
         "pref.info.first_turn_in_light_yes", "pref.info.first_turn_in_light_no"},
    };
    // The filter choices are the type numbers that tableListText switches on.
    return {BVGameRow{.handle = "preference",
                      .id = 5,
                      .listed = true,
                      .help = "pref",
                      .editions = BVGameEditions::word,
                      .word = "pref",
                      .places = {3},
                      .chips = 500,
                      .prices = {2, 5, 10, 20, 200, 1000, 5000, 10000, 50000},
                      .filter = BVRoomFilter::prefGameType,
                      .filterChoices = {1, 2, 3},
                      .info = std::move(info),
                      .tableList = tableListText,
                      .bigTable = bigTableLines}};
}

} // namespace BV::Game::Pref
