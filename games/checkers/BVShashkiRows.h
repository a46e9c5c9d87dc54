/*
 * Builds the three rows that gameRows returns, along with the text functions that the corners row
 * carries. The information lines are put together first: the side lines, then the corners game's
 * own, then the bet and clocks; each finished list is moved into its row. The corners row holds
 * cornersListText and cornersBigTableLines as callbacks that read the table's custom text by
 * position, while the other two rows use the shared board-side functions.
 */
#pragma once
// The checkers games' rows (Russian, giveaway and corners): what the client keys on their handles
// (ids, editions, seats, table-information lines, the table list's text and the big table's
// lines). The build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Shashki {

// Corners: the layout, then the house rule.
inline std::string cornersListText(const std::string&, const Common::BVCustomText& c, const Common::BVTableFacts& t)
{
    // The layout number picks the text: 1 gives "3x3", 2 gives "4x3" and 3 a translated text. Any
    // other number gives "-", so the list has something to show for a layout it does not know.
    switch (c.num(1)) {
    case 1: return "3x3";
    case 2: return "4x3";
    case 3: return t.key("ugolki.info.quick_list_corner");
    default: return "-";
    }
}

inline std::vector<std::string> cornersBigTableLines(const std::string&, const Common::BVCustomText& c,
                                                     const Common::BVTableFacts& t)
{
    const int32_t type = c.num(1);
    // An unknown layout falls back to the raw field c.f(1), where the table list shows "-"
    // instead. The first line is thus present for every table.
    std::vector<std::string> lines{t.key("ugolki.info.big_table_type") +
                                   (type == 1   ? t.key("ugolki.info.big_table_layout_9")
                                    : type == 2 ? t.key("ugolki.info.big_table_layout_12")
                                    : type == 3 ? t.key("ugolki.info.big_table_layout_10")
                                                : c.f(1))};
    // The house line is added only when the custom text is long enough, so the result has one line
    // or two. A number below 1 reads as no limit: 0 gives the "none" text, 1 or more the "leave
    // house" text.
    if (c.count() >= 2)
        lines.push_back(t.key("ugolki.info.big_table_leave_house") +
                        t.key(c.num(2) < 1 ? "ugolki.info.big_table_limitation_none"
                                           : "ugolki.info.big_table_limitation_leave_house"));
    return lines;
}

// The colour and side-swap lines of a checkers table.
inline std::vector<Common::BVInfoLine> boardSideLines(const char* colour, const char* white, const char* black,
                                                      const char* swap, const char* on, const char* off)
{
    using S = Common::BVInfoShow;
    using V = Common::BVInfoValue;
    // Both lines have the same form, a key compared with "1" and a pair of texts, so the three
    // games differ only in the translation keys passed in.
    return {{colour, S::always, V::intKey, "color", "1", white, black},
            {swap, S::always, V::intKey, "swapsides", "1", on, off}};
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    std::vector<BVInfoLine> shashki =
        boardSideLines("shashki.info.title_color", "shashki.info.white", "shashki.info.black",
                       "shashki.info.title_swapsides", "shashki.info.change_color_on", "shashki.info.change_color_off");
    std::vector<BVInfoLine> poddavki = boardSideLines(
        "poddavki.info.title_color", "poddavki.info.white", "poddavki.info.black", "poddavki.info.title_swapsides",
        "poddavki.info.change_color_on", "poddavki.info.change_color_off");
    std::vector<BVInfoLine> ugolki =
        boardSideLines("ugolki.info.title_color", "ugolki.info.white", "ugolki.info.black",
                       "ugolki.info.title_swapsides", "ugolki.info.change_color_on", "ugolki.info.change_color_off");
    // The map pairs 1, 2 and 3 with the layout texts 9, 12 and 10, as cornersBigTableLines does. A
    // further layout has to be added here, in both corners text functions and in the filter
    // choices {1, 2, 3} of the row below.
    ugolki.push_back({"ugolki.info.layout", S::always, V::intMap, "config",
                      "1=ugolki.info.layout_9|2=ugolki.info.layout_12|3=ugolki.info.layout_10"});
    // The text for no limit stands first, beside "0", in keeping with cornersBigTableLines, which
    // takes numbers below 1 as no limit.
    ugolki.push_back({"ugolki.info.limitation", S::always, V::intKey, "house", "0", "ugolki.info.limitation_none",
                      "ugolki.info.limitation_leave_house"});
    auto clocks = [](std::vector<BVInfoLine>& lines, const char* bet, const char* turn, const char* game) {
        lines.push_back({bet, S::fixed, V::bet});
        lines.push_back({turn, S::fixed, V::turnTime});
        lines.push_back({game, S::fixed, V::gameTime});
    };
    // The clocks are appended in place, so these calls must come after the corners game's own
    // lines to leave bet and times last, and before the lists are moved into the rows, which would
    // leave them without their contents.
    clocks(shashki, "shashki.info.title_bet", "shashki.info.title_turn_time", "shashki.info.title_game_time");
    clocks(poddavki, "poddavki.info.title_bet", "poddavki.info.title_turn_time", "poddavki.info.title_game_time");
    clocks(ugolki, "ugolki.info.title_bet", "ugolki.info.title_turn_time", "ugolki.info.title_game_time");
    // Holds what the three games share, so a row names only its handle, id, filter and texts. The
    // lists are taken by value and moved on. The id 39 given to corners below has to match
    // kUgolkiGameId in BVShashkiWire.h.
    auto row = [](const char* handle, int32_t id, BVRoomFilter filter, std::vector<int32_t> choices,
                  std::vector<BVInfoLine> info, BVTableListText list, BVBigTableLines big) {
        return BVGameRow{.handle = handle,
                         .id = id,
                         .listed = true,
                         .help = handle,
                         .editions = BVGameEditions::word,
                         .word = "shashki",
                         .draw = true,
                         .surrender = true,
                         .places = {2},
                         .lobbyIcon = "lobby_board",
                         .emptyTableSeats = 2,
                         .filter = filter,
                         .filterChoices = std::move(choices),
                         .info = std::move(info),
                         .tableList = list,
                         .bigTable = big};
    };
    // The rooms filter Russian checkers by their time, giveaway by its one time, corners by its layout.
    return {
        row("shashki", 8, BVRoomFilter::times, {180, 600, 1800}, std::move(shashki), Common::boardSidesText,
            Common::boardSidesLines),
        row("poddavki", 13, BVRoomFilter::times, {60}, std::move(poddavki), Common::boardSidesText,
            Common::boardSidesLines),
        row("ugolki", 39, BVRoomFilter::ugolkiGameType, {1, 2, 3}, std::move(ugolki), cornersListText,
            cornersBigTableLines),
    };
}

} // namespace BV::Game::Shashki
