/*
 * Two tables of option rows, one for each handle, are built once and shared by every convention
 * object. The constructor picks a table by name and hands it to the base class, together with
 * pointers to the members that the rows fill. The overrides below call the base first or midway
 * and then add what the rows cannot express: the fields that belong to the other handle, the
 * quick-play times and mars filter, and the stakes that a mars table's filter accepts.
 */
#include "games/backgammon/BVMNardiConvention.h"

#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Nardi::Convention {

using BV::Common::BVData;

namespace {

constexpr const char* kFallback = "qq";

BVOptionInfo yesNo(const char* attr, const char* title)
{
    return {.attr = attr,
            .title = {title, kFallback},
            .value = BVOptionInfo::Value::OnOff,
            .on = {"nardi.nardi_info_yes", kFallback},
            .off = {"nardi.nardi_info_no", kFallback}};
}

BVOptionLine whenOn(const char* attr, const char* text)
{
    return {.attr = attr, .kind = BVOptionLine::Kind::WhenOn, .text = {text}};
}

// The rows, info lines and presets that both games share come first, then each game appends its
// own. Rows refer to fields by member pointer, so one table serves any number of objects and holds
// no table state itself.
BVOptions optionsOf(bool longGame)
{
    using M = BVMNardiConvention;
    using R = BVOptionRow;
    BVOptions o{
        .infoStem = "nardi.nardi_infotable_",
        .rows = {R::constant("insurance", "0"), R::constant("team_size", "1"), R::constant("teams", ""),
                 R::sideColour(&M::m_color, {"nardi.nardi_convention_cvet", "cvet"},
                               "nardi.nardi_convention_color_white", "nardi.nardi_convention_color_black"),
                 R::sidesSwap(&M::m_colorChange)},
        .info = {{.attr = "color",
                  .title = {"nardi.nardi_full_info_color", kFallback},
                  .value = BVOptionInfo::Value::OnOff,
                  .on = {"nardi.nardi_info_white", kFallback},
                  .off = {"nardi.nardi_info_black", kFallback}},
                 yesNo("swapsides", "nardi.nardi_full_info_swap")},
        .lines = {whenOn("swapsides", "nardi.nardi_infotable_swap")},
    };
    // The doubling and its match of seven, and the game type.
    o.presets = {{.attr = "color", .otherwise = "1", .fieldOnly = true},
                 {.attr = "swapsides", .byKey = {{{"dave", "qdave"}, "1"}}, .otherwise = "0", .fieldOnly = true},
                 {.attr = "maxscore", .byKey = {{{"dave", "qdave"}, "7"}}, .otherwise = "1"},
                 {.attr = "upstake", .byKey = {{{"dave", "qdave"}, "1"}}, .otherwise = "0"},
                 {.attr = "type", .byKey = {{{"type", "qtype"}, "2"}}, .otherwise = "1"}};
    // Mars is the one option the long game adds, and returning here keeps the short game's rows
    // out of its table. The presets above are shared, so they also name attributes for which the
    // long game has no row.
    if (longGame) {
        o.rows.push_back(R::flag("mars", &M::m_mars).defaults(0).reading(&R::switchValue).checking(&R::isSwitchText).searched());
        o.info.push_back(yesNo("mars", "nardi.nardid_full_info_mars"));
        o.lines.push_back(whenOn("mars", "nardi.nardi_infotable_mars"));
        return o;
    }
    // The preset above asks for a match of 7 under the doubling keys, so 7 has to stay among the
    // offered lengths.
    o.rows.push_back(R::number("maxscore", &M::m_winsNumber)
                         .defaults(1)
                         .checking(&R::isWholeNumber)
                         .searched()
                         .offers({"nardi.nardi_convention_maxscore", "maxscore"},
                                 {{"1", "1", "nardi.nardi_convention_maxscore_1"},
                                  {"3", "3", "nardi.nardi_convention_maxscore_3"},
                                  {"5", "5", "nardi.nardi_convention_maxscore_5"},
                                  {"7", "7", "nardi.nardi_convention_maxscore_7"}}));
    // This flag is written with the default pair of values, while the type row after it names its
    // own: 2 for on and 1 for off. The preset and the offers for the type use the same two numbers
    // and must change with it.
    o.rows.push_back(R::flag("upstake", &M::m_dave).defaults(0).reading(&R::switchValue).checking(&R::isSwitchText).searched());
    // The game type's first option switches it on.
    o.rows.push_back(R::flag("type", &M::m_type, 2, 1)
                         .defaults(2)
                         .checking(&R::isWholeNumber)
                         .searched()
                         .offers({"nardi.nardi_convention_type", "type"},
                                 {{"2", "On", "nardi.nardi_convention_type_on"},
                                  {"1", "Off", "nardi.nardi_convention_type_off"}}));
    o.info.push_back(yesNo("upstake", "nardi.nardik_full_info_dave"));
    o.info.push_back({.attr = "maxscore", .title = {"nardi.nardik_full_info_wins", kFallback}});
    o.info.push_back({.attr = "type",
                      .title = {"nardi.nardi_convention_type", kFallback},
                      .value = BVOptionInfo::Value::OnOff,
                      .on = {"nardi.nardi_convention_type_on", kFallback},
                      .off = {"nardi.nardi_convention_type_off", kFallback}});
    o.lines.push_back(
        {.attr = "maxscore", .kind = BVOptionLine::Kind::Keyed, .text = {"nardi.nardi_infotable_wins", kFallback}});
    o.lines.push_back(whenOn("upstake", "nardi.nardi_infotable_dave"));
    // The type has a text for either state, unlike the doubling line above, which has one for the
    // on state alone.
    o.lines.push_back({.attr = "type",
                       .kind = BVOptionLine::Kind::OnOff,
                       .text = {"nardi.nardi_convention_type_on"},
                       .after = {"nardi.nardi_convention_type_off"}});
    return o;
}

} // namespace

const BVOptions& BVMNardiConvention::options(const std::string& handle)
{
    // Both tables are built on the first call, whichever handle is asked for, and live until the
    // program ends, so the returned reference can be kept.
    static const BVOptions longGame = optionsOf(true);
    static const BVOptions shortGame = optionsOf(false);
    return handle == "nardid" ? longGame : shortGame;
}

// The name is read twice in the initializer, once for the base and once to choose the rows, so it
// is copied and not moved.
BVMNardiConvention::BVMNardiConvention(std::string name)
    : BVMOptionsConvention(name, "BVMNardiConvention", options(name))
{
    m_placesList = {2};
    m_placeCount = 2;
    // The clearing has to come before the calls below, or it would drop the filters they set. Both
    // handles get the same keys, and only the seats start with a value.
    m_filters.clear();
    setFilter("places", {"2"});
    for (const char* key : {"times", "mars", "upstake", "maxscore", "type"})
        setFilter(key, {});
}

// Walks the bet list from the table's bet to its maximum and puts a double after each amount that
// needs one. With the list 10000, 50000, 100000, a bet of 10000 and a maximum of 100000, 10000 is
// followed by its double 20000. The double of 50000 is the next entry and is not repeated, and
// 100000 is the maximum, so the result is "10000,20000,50000,100000".
std::string BVMNardiConvention::betRangeWithMars() const
{
    // An amount missing from the list gives -1. For the maximum this means that the loop below
    // does not run, and the result is the bet with at most its double.
    auto position = [this](int32_t value) -> int64_t {
        auto it = std::find(m_betsList.begin(), m_betsList.end(), value);
        return it == m_betsList.end() ? -1 : it - m_betsList.begin();
    };
    const int64_t count = static_cast<int64_t>(m_betsList.size());
    const int64_t maxAt = position(m_betMax);
    // The double of an amount goes in when it is not the maximum, the list does not hold it
    // next, and it stays within the maximum.
    auto withDouble = [&](std::string& out, int32_t amount, int64_t at) {
        // The doubling is done in 64 bits, because twice a large stake may not fit the 32-bit
        // amount.
        const int64_t doubled = int64_t{amount} * 2;
        const bool nextIsDouble = at >= 0 && at + 1 < count && m_betsList[static_cast<size_t>(at + 1)] == doubled;
        if (amount != m_betMax && !nextIsDouble && doubled <= m_betMax)
            out += "," + std::to_string(doubled);
    };
    std::string out = std::to_string(m_bet);
    const int64_t betAt = position(m_bet);
    withDouble(out, m_bet, betAt);
    for (int64_t i = betAt + 1; i <= maxAt && i < count; ++i) {
        const int32_t entry = m_betsList[static_cast<size_t>(i)];
        out += "," + std::to_string(entry);
        withDouble(out, entry, i);
    }
    return out;
}

BVDataPtr BVMNardiConvention::saveConvention(bool filter)
{
    auto data = BVMOptionsConvention::saveConvention(filter);
    // The handle is tested as well as the flag, because useDefault(key) sets m_mars for a "mars"
    // key on either handle. The range is written after the base has built the element; without a
    // "filters" node the data goes back as the base made it.
    if (data && filter && isLong() && m_mars)
        if (auto filters = data->node("filters"))
            filters->attrSet("bets", betRangeWithMars());
    return data;
}

void BVMNardiConvention::useDefault()
{
    BVMOptionsConvention::useDefault();
    // The other handle's fields too, which its rows do not hold.
    m_mars = false;
    m_winsNumber = 1;
    m_dave = false;
    m_type = true;
}

void BVMNardiConvention::useDefault(const std::string& key)
{
    // The times.
    if (key == "quick") {
        // The fields hold turn and game time separately, while the filter text puts the game time
        // first: 60 and 20 become "60+20".
        m_timeTurn = 20;
        m_timeGame = 60;
        setFilter("times", {"60+20"});
    } else if (key == "slow") {
        m_timeTurn = 50;
        m_timeGame = 180;
        setFilter("times", {"180+50"});
    } else {
        // The time fields stay as they are here. The filter takes the first entry of each list, or
        // the current field when that list is empty.
        const int32_t game = m_timeGameList.empty() ? m_timeGame : m_timeGameList.front();
        const int32_t turn = m_timeTurnList.empty() ? m_timeTurn : m_timeTurnList.front();
        setFilter("times", {std::to_string(game) + "+" + std::to_string(turn)});
    }
    // The mars group: any other key opens both.
    m_mars = key == "mars" || key == "qmars";
    // "mars" and "qmars" search for mars tables alone, "nomars" for tables without it, and other
    // keys accept both, although m_mars itself is then off.
    if (m_mars)
        setFilter("mars", {"1"});
    else
        setFilter("mars", key == "nomars" ? std::vector<std::string>{"0"} : std::vector<std::string>{"1", "0"});
    BVMOptionsConvention::useDefault(key);
    // The other handle's fields, which its rows do not hold.
    const bool dave = key == "dave" || key == "qdave";
    // These values depend on the key alone, so nothing is left from an earlier choice: "qdave"
    // gives a match of 7 with doubling and the type off, "type" a match of 1 with the type on. The
    // overload without a key differs in leaving the type on.
    m_winsNumber = dave ? 7 : 1;
    m_dave = dave;
    m_type = key == "type" || key == "qtype";
}

std::string BVMNardiConvention::betToString()
{
    auto text = BVMGameConvention::betToString();
    if (m_chipCount != 50 && m_mars)
        text += ", " + localizable("nardi.nardi_convention_mars2", "qq");
    return text;
}

} // namespace BV::Game::Nardi::Convention
