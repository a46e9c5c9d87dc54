/*
 * Builds the table of Durak variants for the client. gameRows fills one list of information lines
 * and copies it into each row, so played and offline variants show the same facts. The played rows
 * also carry an id, a help name, allowed seat counts and bigTableLines, which makes the text line
 * for the big table. Nothing is cached here: each call builds the rows anew.
 */
#pragma once
// Durak's rows: what the client keys on its handles (ids, editions, seats, table-information
// lines, the big table's line). Read through core/BVGameRows.h; the build lists this file.

#include "core/BVGameRows.h"

namespace BV::Game::Durak {

// The unnamed first argument is not used; it is there to fit the signature that the bigTable field
// takes.
inline std::vector<std::string> bigTableLines(const std::string&, const Common::BVCustomText& c,
                                              const Common::BVTableFacts& t)
{
    return {t.key("durak.durak_info", "CARDS IN DECK: ") + c.f(1)};
}

inline std::vector<Common::BVGameRow> gameRows()
{
    using namespace Common;
    using S = BVInfoShow;
    using V = BVInfoValue;
    constexpr const char* yes = "durak.durak_info_yes";
    constexpr const char* no = "durak.durak_info_no";
    // The value maps have to agree with BVDurakTable. "2=24|3=52|*=36" mirrors deckSizeOf, where
    // each other option means 36 cards, and "gametype" says yes for 2 and 3, the types for which
    // gameTypeSet turns transfers on. The attributes differ in the value they compare with:
    // "teamplay" uses "1", "priority" and "addnearonly" use "2".
    const std::vector<BVInfoLine> info{
        {"durak.durak_full_info_bet", S::fixed, V::bet},
        {"durak.durak_full_info_places", S::fixed, V::seats},
        {"durak.durak_full_info_turn_time", S::fixed, V::turnTime},
        {"durak.durak_full_info_game_time", S::fixed, V::gameTime},
        {"durak.durak_full_info_deck", S::always, V::textMap, "deck", "2=24|3=52|*=36"},
        {"durak.durak_full_info_team", S::always, V::textKey, "teamplay", "1", yes, no},
        {"durak.durak_full_info_throwin", S::fixed, V::fixedKey, nullptr, nullptr, yes},
        {"durak.durak_full_info_pass", S::always, V::textMap, "gametype",
         "2=durak.durak_info_yes|3=durak.durak_info_yes|*=durak.durak_info_no"},
        {"durak.durak_full_info_priority", S::always, V::textKey, "priority", "2", yes, no},
        {"durak.durak_full_info_neighbours", S::always, V::textKey, "addnearonly", "2", yes, no},
        {"durak.durak_full_info_first_beat", S::fixed, V::fixedKey, nullptr, nullptr,
         "durak.durak_full_info_first_beat_card"},
        {"durak.durak_full_info_no_pass_on_first_turn", S::fixed, V::fixedKey, nullptr, nullptr, yes},
    };
    auto played = [&](const char* handle, int32_t id, const char* help, std::vector<int32_t> places) {
        return BVGameRow{.handle = handle,
                         .id = id,
                         .listed = true,
                         .help = help,
                         .editions = BVGameEditions::word,
                         .word = "durak",
                         .places = std::move(places),
                         .emptyTableSeats = 4,
                         .info = info,
                         .bigTable = bigTableLines};
    };
    // The offline handles are the service's; they share the information lines.
    auto offline = [&](const char* handle) { return BVGameRow{.handle = handle, .emptyTableSeats = 4, .info = info}; };
    // The same range that setTable clamps to. The team rows take four seats only, because the team
    // rules find partners by seat parity and step through seats modulo 4.
    const std::vector<int32_t> anyCount{2, 3, 4, 5, 6};
    return {
        played("durak2_podkidnoy", 98, "durak_podkidnoy", anyCount),
        played("durak2_perevodnoy", 99, "durak_perevodnoy", anyCount),
        played("durak2_dozavala", 100, "durak_dozavala", anyCount),
        played("durak2_teams", 97, "durak_teams", {4}),
        played("durak2_teams_p", 107, "durak_teams_p", {4}),
        offline("durak2_dozavala_offline"),
        offline("durak2_offline"),
        offline("durak2_perevodnoy_offline"),
        offline("durak2_teams_offline"),
        offline("durak2_teams_p_offline"),
    };
}

} // namespace BV::Game::Durak
