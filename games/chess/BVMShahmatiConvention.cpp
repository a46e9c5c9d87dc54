/*
 * Declares a chess table's options as one shared table, which the constructor hands to the base
 * class, and formats clock times as text. Reading goes in two steps: readConvention lets the base
 * read the element and then thins the time filter to the known clocks, and loadConvention adds the
 * demand that at least one is left.
 */
#include "games/chess/BVMShahmatiConvention.h"

#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Shahmati::Convention {

namespace {
// The clocks a quick-play "times" filter may hold, as the server spells them.
constexpr const char* kTimes[] = {"180+3", "600+5", "1800+5"};

// Pads a single digit only: 5 gives "05", 100 stays "100". A negative value would come out as
// "0-5", so both callers clamp to 0 first.
std::string twoDigits(int32_t v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

} // namespace

std::string clockText(int32_t seconds)
{
    seconds = std::max(seconds, 0);
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string clockTextShort(int32_t seconds)
{
    seconds = std::max(seconds, 0);
    return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
}

const BVOptions& BVMShahmatiConvention::options()
{
    using M = BVMShahmatiConvention;
    using R = BVOptionRow;
    // Built on the first call and shared by all convention objects; the rows hold pointers to
    // members, not values, so no table's choices are stored in it.
    static const BVOptions o{
        .infoStem = "shahmati.infotable.",
        .rows = {R::constant("insurance", "0"), R::constant("team_size", "1"), R::constant("teams", ""),
                 R::sideColour(&M::m_color, {"shahmati.convention.cvet", "Colour"}, "shahmati.convention.white",
                               "shahmati.convention.black"),
                 R::sidesSwap(&M::m_colorChange).searchedFirst()},
        .filters = {"times", "color", "swapsides"},
        .presets = {{.attr = "color", .otherwise = "1", .filterOnly = true, .otherwiseFilter = {"1", "2"}},
                    {.attr = "swapsides", .otherwise = "0", .filterOnly = true, .otherwiseFilter = {"0", "1"}},
                    {.attr = "times",
                     .byKey = {{{"mm3", "m3"}, "180+3"}, {{"mm10", "m10"}, "600+5"}, {{"mm30", "m30"}, "1800+5"}}}},
        .info = {{.attr = "swapsides",
                  .title = {"shahmati.info.title_swapsides"},
                  .value = BVOptionInfo::Value::OnOff,
                  .on = {"shahmati.info.yes"},
                  .off = {"shahmati.info.no"}}},
        .lines = {{.attr = "swapsides", .kind = BVOptionLine::Kind::WhenOn, .text = {"shahmati.infotable.swap"}}},
    };
    return o;
}

BVMShahmatiConvention::BVMShahmatiConvention(std::string name)
    : BVMOptionsConvention(std::move(name), "BVMShahmatiConvention", options())
{
    m_placesList = {2};
    m_placeCount = 2;
    // The three lists run in parallel: index 1 is the 10 minute clock with 5 s a turn and 600 s a
    // game, which is also the default set below.
    m_timesList = {"3m <i>+3s</i>", "10m <i>+5s</i>", "30m <i>+5s</i>"};
    m_timeTurnList = {3, 5, 5};
    m_timeGameList = {180, 600, 1800};
    m_timeTurn = 5;
    m_timeGame = 600;
}

bool BVMShahmatiConvention::readConvention(const BVDataPtr& data)
{
    // The qualified call is needed: an unqualified one would reach the override below, which calls
    // back here without end.
    if (!BVMOptionsConvention::loadConvention(data))
        return false;
    auto* times = filter("times");
    std::vector<std::string> kept;
    if (times) {
        for (const auto& t : *times) {
            if (std::find(std::begin(kTimes), std::end(kTimes), t) != std::end(kTimes))
                kept.push_back(t);
            else
                logWrn("loadConvention: the time filter entry \"" + t + "\" is no chess clock; dropped");
        }
    }
    // Also runs when there was no filter, which leaves an empty one. {"180+3", "60+0"} becomes
    // {"180+3"}.
    setFilter("times", std::move(kept));
    return true;
}

bool BVMShahmatiConvention::loadConvention(const BVDataPtr& data)
{
    if (!readConvention(data))
        return false;
    auto* times = filter("times");
    return times && !times->empty();
}

} // namespace BV::Game::Shahmati::Convention
