/*
 * Supplies the client's rows for the two Bura handles and the text shown for their tables.
 * gameRows hands tableListText and bigTableLines to each row as callbacks, and both start from
 * maxScore, so the list and the big table name the same limit. Face values are read alike in both:
 * 1 is face up, 2 is face down, anything else shows a dash.
 */
#pragma once
// Bura's rows: what the client keys on its handles (ids, editions, seats, table-information
// lines, the table list's text and the big table's lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Bura {

// The score the game goes to: the setting's first entry, else the custom text's.
inline std::string maxScore(const Common::BVCustomText& c, const Common::BVTableFacts& t)
{
    auto maxscore = t.text("maxscore");
    return maxscore ? Common::firstOfList(*maxscore) : c.f(1);
}

// A custom text with fewer than three fields has no face value at index 2, so the limit stands
// alone. With a limit of 12 and face 0 the text is "12 -".
inline std::string tableListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts& t)
{
    if (c.count() < 3)
        return maxScore(c, t);
    const int32_t face = c.num(2);
    const std::string faceText = face == 1   ? t.key("bura.bura_quick_list_face_up")
                                 : face == 2 ? t.key("bura.bura_quick_list_face_down")
                                             : "-";
    return maxScore(c, t) + " " + faceText;
}

inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    std::vector<std::string> lines{t.key("bura.bura_big_table_upto") + maxScore(c, t)};
    if (c.count() >= 2) {
        // Starts at 0 so that the line falls back to the dash if no number is stored into it.
        int32_t face = 0;
        t.number("facedown", face);
        lines.push_back(face == 1   ? t.key("bura.bura_big_table_face_up")
                        : face == 2 ? t.key("bura.bura_big_table_face_down")
                                    : "-");
    }
    return lines;
}

// The two rows differ in handle and id alone. The handles must match those in gameEntry, which
// ties them to the controller and the view.
inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    const std::vector<BVInfoLine> info{
        {"bura.bura_full_info_bet", S::fixed, V::bet},
        {"bura.bura_full_info_places", S::fixed, V::seats},
        {"bura.bura_full_info_turn_time", S::fixed, V::turnTime},
        {"bura.bura_full_info_game_time", S::fixed, V::gameTime},
        {.label = "bura.bura_full_info_maxscore",
         .show = S::always,
         .value = V::firstOfList,
         .setting = "maxscore",
         .initial = "?"},
        {"bura.bura_full_info_facedown", S::always, V::intMap, "facedown", "2=bura.bura_info_yes|1=bura.bura_info_no"},
    };
    auto row = [&](const char* handle, int32_t id) {
        return BVGameRow{.handle = handle,
                         .id = id,
                         .listed = true,
                         .help = "bura",
                         .editions = BVGameEditions::word,
                         .word = "bura",
                         .places = {2, 3, 4},
                         .emptyTableSeats = 2,
                         .info = info,
                         .tableList = tableListText,
                         .bigTable = bigTableLines};
    };
    return {row("bkozel2", 103), row("bura", 104)};
}

} // namespace BV::Game::Bura
