/*
 * Supplies the client's data rows for the two handles, along with the two functions that turn a
 * table's custom text into list and big-table lines. Both functions read the same numbered fields:
 * the first is mars or the match length, the second the colour, and a third, when present, the
 * short game's type. gameRows ties these functions to each row, so a change in the field order has
 * to be made in both.
 */
#pragma once
// Backgammon's rows (long and short nardi): what the client keys on their handles (ids, editions,
// seats, table-information lines, the table list's text and the big table's lines). The build
// lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Nardi {

inline std::string tableListText(const std::string& h, const Common::BVCustomText& c, const Common::BVTableFacts&)
{
    if (h == "nardid")
        return c.num(1) != 0 ? "M" : "-";
    // Fields "5", "1", "2" give "K 5". With two fields, or a third that is not "2", the match
    // length stands alone.
    return c.count() == 3 && c.f(3) == "2" ? "K " + c.f(1) : c.f(1);
}

inline std::vector<std::string> bigTableLines(const std::string& h, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    std::vector<std::string> lines;
    // The code for white depends on the handle here: 1 in the long game and 2 in the short one.
    // Any other number reads as black.
    const bool white = c.num(2) == (h == "nardid" ? 1 : 2);
    const std::string colour =
        t.key("nardi.nardi_info_left", "COLOR: ") +
        (white ? t.key("nardi.nardi_info_white", "white") : t.key("nardi.nardi_info_black", "black"));
    if (h == "nardid") {
        const std::string mars =
            t.key("nardi.nardid_info_right", "MARS: ") +
            (c.num(1) == 1 ? t.key("nardi.nardi_info_yes", "yes") : t.key("nardi.nardi_info_no", "no"));
        // The colour is shown only for a text of exactly two fields, and the mars line follows in
        // either case.
        if (c.count() == 2)
            lines.push_back(colour);
        lines.push_back(mars);
    } else {
        const std::string wins = t.key("nardi.nardik_info_right") + c.f(1);
        // With three fields the colour is not shown: a type of "2" puts "K" in its place, and any
        // other type leaves the match length as the only line.
        if (c.count() == 2)
            lines.push_back(colour);
        else if (c.count() == 3 && c.f(3) == "2")
            lines.push_back("K");
        lines.push_back(wins);
    }
    return lines;
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    constexpr const char* yes = "nardi.nardi_info_yes";
    constexpr const char* no = "nardi.nardi_info_no";
    // These lines open the information of both games. The list is copied for each game before its
    // own lines are added, so an addition here reaches both.
    const std::vector<BVInfoLine> common{
        {"nardi.nardi_full_info_bet", S::fixed, V::bet},
        {"nardi.nardi_full_info_places", S::fixed, V::seats},
        {"nardi.nardi_full_info_turn_time", S::fixed, V::turnTime},
        {"nardi.nardi_full_info_game_time", S::fixed, V::gameTime},
        {"nardi.nardi_full_info_color", S::always, V::textKey, "color", "1", "nardi.nardi_convention_color_white",
         "nardi.nardi_convention_color_black"},
        {"nardi.nardi_full_info_swap", S::always, V::textKey, "swapsides", "1", yes, no},
    };
    std::vector<BVInfoLine> nardid = common;
    nardid.push_back({"nardi.nardid_full_info_mars", S::always, V::textKey, "mars", "1", yes, no});
    std::vector<BVInfoLine> nardik = common;
    nardik.push_back({"nardi.nardik_full_info_wins", S::always, V::positive, "maxscore"});
    nardik.push_back({"nardi.nardik_full_info_dave", S::always, V::boolKey, "upstake", nullptr, yes, no});
    // The type is compared with 2, the value for on, unlike the yes-or-no lines above, which
    // compare with 1 or read a boolean.
    nardik.push_back({"nardi.nardi_convention_type", S::always, V::intKey, "type", "2",
                      "nardi.nardi_convention_type_on", "nardi.nardi_convention_type_off"});
    // Holds what the two rows have in common, so only the handle, id, room filter and information
    // lines are passed in. The handle doubles as the help name.
    auto row = [](const char* handle, int32_t id, BVRoomFilter filter, std::vector<BVInfoLine> info) {
        return BVGameRow{.handle = handle,
                         .id = id,
                         .listed = true,
                         .help = handle,
                         .editions = BVGameEditions::word,
                         .word = "nardi",
                         .surrender = true,
                         .places = {2},
                         .lobbyIcon = "lobby_board",
                         .emptyTableSeats = 2,
                         .filter = filter,
                         .filterChoices = {1, 2},
                         .info = std::move(info),
                         .tableList = tableListText,
                         .bigTable = bigTableLines};
    };
    return {row("nardid", 7, BVRoomFilter::nardidMars, std::move(nardid)),
            row("nardik", 6, BVRoomFilter::nardikType, std::move(nardik))};
}

} // namespace BV::Game::Nardi
