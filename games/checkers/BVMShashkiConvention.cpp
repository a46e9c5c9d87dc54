/*
 * Declares the options of the three checkers games as rows, filters, presets and information
 * lines, and sets each game's clocks. optionsOf builds one declaration per kind; options() picks
 * it by handle, and the constructor passes it to the base class, which reads and writes by it.
 * loadConvention adds a check of the clock filter on top of readConvention, which the controller
 * calls directly for a table's own options.
 */
#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Shashki::Convention {

using BV::Common::BVCommon;

namespace {
// The clocks of Russian checkers as quick-play "times" values, in the presets' order.
const std::vector<std::string> kShashkiTimes{"180+3", "600+5", "1800+5"};

enum class Kind { Shashki, Poddavki, Ugolki };

// The three kinds share the rows and differ in filters, presets and lines: "times" is a filter for
// Russian checkers alone, "config" for corners alone, and giveaway keeps just "color" and
// "swapsides".
BVOptions optionsOf(Kind kind)
{
    using M = BVMShashkiConvention;
    using R = BVOptionRow;
    const bool corners = kind == Kind::Ugolki;
    R layout = R::number("config", &M::m_layout)
                   .defaults(1)
                   .checking(&R::isWholeNumber)
                   .offers({"shashki.convention.layout", "Layout"}, {{"1", "9", "shashki.convention.layout_9"},
                                                                     {"2", "12", "shashki.convention.layout_12"},
                                                                     {"3", "10", "shashki.convention.layout_10"}});
    if (corners)
        layout.condition = true;
    // In the "house" row a number above 0 reads as on, so "1" and "50" both become 1, while
    // writing gives "50" or "0".
    BVOptions o{
        .infoStem = "shashki.infotable.",
        .rows = {R::constant("insurance", "0"), R::constant("team_size", "1"), R::constant("teams", ""),
                 R::sideColour(&M::m_color, {"shashki.convention.cvet", "Colour"}, "shashki.convention.white",
                               "shashki.convention.black"),
                 R::sidesSwap(&M::m_colorChange).searchedFirst(),
                 std::move(layout),
                 // The limitation travels as 50 for on.
                 R::number("house", &M::m_limitation)
                     .defaults(0)
                     .checking(&R::isWholeNumber)
                     .reading([](const std::optional<std::string>& t) { return BVCommon::stringToInt(t) > 0 ? 1 : 0; })
                     .writing([](int32_t v) { return std::string(v >= 1 ? "50" : "0"); })
                     .onWhen([](int32_t v) { return v >= 1; })
                     .offers({"shashki.convention.limitation", "Limitation"},
                             {{"0", "Off", "shashki.convention.limitation_off"},
                              {"1", "On", "shashki.convention.limitation_on"}})},
        .info = {{.attr = "swapsides",
                  .title = {"shashki.info.title_swapsides"},
                  .value = BVOptionInfo::Value::OnOff,
                  .on = {"shashki.info.yes"},
                  .off = {"shashki.info.no"}}},
        .lines = {{.attr = "swapsides", .kind = BVOptionLine::Kind::WhenOn, .text = {"shashki.infotable.swap"}}},
    };
    if (kind == Kind::Shashki)
        o.filters.push_back("times");
    o.filters.insert(o.filters.end(), {"color", "swapsides"});
    if (corners)
        o.filters.push_back("config");
    o.presets = {{.attr = "color", .otherwise = "1", .filterOnly = true, .otherwiseFilter = {"1", "2"}},
                 {.attr = "swapsides", .otherwise = "0", .filterOnly = true, .otherwiseFilter = {"0", "1"}}};
    if (corners) {
        o.presets.push_back({.attr = "config", .otherwise = "1", .filterOnly = true});
        o.lines.push_back({.attr = "config", .text = {"shashki.infotable.layout_"}});
        o.lines.push_back({.attr = "house", .kind = BVOptionLine::Kind::WhenOn, .text = {"shashki.infotable.limitation"}});
    }
    // The clock strings are seconds plus seconds a move and must match kShashkiTimes letter for
    // letter, since loadConvention compares them as text: key "m3" gives "180+3", an unlisted key
    // "600+5".
    if (kind == Kind::Shashki)
        o.presets.push_back({.attr = "times",
                             .byKey = {{{"m3", "mm3"}, "180+3"}, {{"m30", "mm30"}, "1800+5"}},
                             .otherwise = "600+5"});
    else
        o.presets.push_back({.attr = "times", .otherwise = "60+20", .fieldOnly = true});
    return o;
}
} // namespace

const BVOptions& BVMShashkiConvention::options(const std::string& handle)
{
    // Each declaration is built once, on the first call, and lives until the program ends, so the
    // returned reference stays valid for every convention made from it.
    static const BVOptions shashki = optionsOf(Kind::Shashki);
    static const BVOptions poddavki = optionsOf(Kind::Poddavki);
    static const BVOptions ugolki = optionsOf(Kind::Ugolki);
    return handle == "shashki" ? shashki : handle == "ugolki" ? ugolki : poddavki;
}

BVMShashkiConvention::BVMShashkiConvention(std::string name)
    : BVMOptionsConvention(name, "BVMShashkiConvention", options(name))
{
    if (isShashki()) {
        // The three lists run in parallel: index 1 is "10m +5s" with 5 seconds a move and 600 for
        // the game, which is also the default set below. A new clock needs an entry in each list
        // and in kShashkiTimes.
        m_timesList = {"3m <i>+3s</i>", "10m <i>+5s</i>", "30m <i>+5s</i>"};
        m_timeTurnList = {3, 5, 5};
        m_timeGameList = {180, 600, 1800};
        m_timeTurn = 5;
        m_timeGame = 600;
    } else {
        m_timesList = {"1m <i>+20s</i>"};
        m_timeTurnList = {20};
        m_timeGameList = {60};
        m_timeTurn = 20;
        m_timeGame = 60;
    }
    m_placesList = {2};
    m_placeCount = 2;
}

bool BVMShashkiConvention::readConvention(const BVDataPtr& data)
{
    // The base class is named outright so that the clock check in this class's loadConvention is
    // not run: a table can be read whatever its "times" filter holds.
    return BVMOptionsConvention::loadConvention(data);
}

bool BVMShashkiConvention::loadConvention(const BVDataPtr& data)
{
    if (!readConvention(data))
        return false;
    auto times = std::find_if(m_filters.begin(), m_filters.end(), [](const auto& f) { return f.first == "times"; });
    if (times == m_filters.end())
        return true;
    // The other two games have a single clock, so there is nothing to choose and the filter is
    // removed. The iterator is invalid after the erase, hence the immediate return.
    if (!isShashki()) {
        m_filters.erase(times);
        return true;
    }
    // An empty filter accepts any clock; one that names only other clocks accepts none.
    if (times->second.empty())
        return true;
    // Walking the presets instead of the filter puts the result in preset order and drops unknown
    // or repeated clocks: "1800+5", "60+20", "180+3" becomes "180+3", "1800+5".
    std::vector<std::string> kept;
    for (const auto& t : kShashkiTimes)
        if (std::find(times->second.begin(), times->second.end(), t) != times->second.end())
            kept.push_back(t);
    // A filter of just "60+20" ends here. Storing the empty list instead would turn it into a
    // filter that accepts any clock.
    if (kept.empty()) {
        logErr("loadConvention: the \"times\" filter names no clock of this game");
        return false;
    }
    times->second = std::move(kept);
    return true;
}

} // namespace BV::Game::Shashki::Convention
