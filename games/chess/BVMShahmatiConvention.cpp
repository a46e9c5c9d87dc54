#include "games/chess/BVMShahmatiConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Shahmati::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {
// The clocks a quick-play "times" filter may hold, as the server spells them.
constexpr const char* kTimes[] = {"180+3", "600+5", "1800+5"};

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

BVMShahmatiConvention::BVMShahmatiConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMShahmatiConvention")
{
    m_placesList = {2};
    m_placeCount = 2;
    m_timesList = {"3m <i>+3s</i>", "10m <i>+5s</i>", "30m <i>+5s</i>"};
    m_timeTurnList = {3, 5, 5};
    m_timeGameList = {180, 600, 1800};
    m_timeTurn = 5;
    m_timeGame = 600;
    for (const char* key : {"times", "color", "swapsides"})
        setFilter(key, {});
}

bool BVMShahmatiConvention::readConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_color = data->attrInt("color") == 1 ? 1 : 2;
    m_colorChange = data->attrBool("swapsides");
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

void BVMShahmatiConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_colorChange = false;
    m_color = 1;
}

BVDataPtr BVMShahmatiConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("color", m_color == 1 ? 1 : 2);
    data->attrAdd("swapsides", m_colorChange ? "1" : "0");
    return data;
}

void BVMShahmatiConvention::useDefault(const std::string& key)
{
    setFilter("color", {"1", "2"});
    setFilter("swapsides", {"0", "1"});
    struct Preset {
        const char* name;
        const char* shortName;
        int32_t turn;
        int32_t game;
        const char* times;
    };
    static constexpr Preset kPresets[] = {
        {"mm3", "m3", 3, 180, "180+3"}, {"mm10", "m10", 5, 600, "600+5"}, {"mm30", "m30", 5, 1800, "1800+5"}};
    for (const auto& p : kPresets)
        if (key == p.name || key == p.shortName) {
            m_timeTurn = p.turn;
            m_timeGame = p.game;
            setFilter("times", {p.times});
            return;
        }
}

BVDataPtr BVMShahmatiConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("swapsides", m_colorChange ? "1" : "0");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMShahmatiConvention::displayableFields()
{
    return {{localizable("shahmati.info.title_swapsides"),
             localizable(m_colorChange ? "shahmati.info.yes" : "shahmati.info.no")}};
}

std::vector<std::string> BVMShahmatiConvention::displayableFields2()
{
    std::vector<std::string> lines{
        localizable("shahmati.infotable.bet", "qq") + BVCommon::moneyFormatted(m_bet / 100),
        localizable("shahmati.infotable.time", "qq") + clockText(m_timeGame) + " / " + clockText(m_timeTurn)};
    if (m_colorChange)
        lines.push_back(localizable("shahmati.infotable.swap"));
    return lines;
}

} // namespace BV::Game::Shahmati::Convention
