#include "games/checkers/BVMShashkiConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Shashki::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {
// The clocks of Russian checkers as quick-play "times" values, in the presets' order.
const std::vector<std::string> kShashkiTimes{"180+3", "600+5", "1800+5"};

std::string twoDigits(int32_t v)
{
    v = std::max(v, 0);
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string mmss(int32_t seconds)
{
    seconds = std::max(seconds, 0);
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}
} // namespace

BVMShashkiConvention::BVMShashkiConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMShashkiConvention")
{
    if (isShashki()) {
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
    if (isShashki())
        setFilter("times", {});
    setFilter("color", {});
    setFilter("swapsides", {});
    if (isUgolki())
        setFilter("config", {});
}

bool BVMShashkiConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_color = data->attrInt("color") == 1 ? 1 : 2;
    m_colorChange = data->attrBool("swapsides");
    m_layout = data->attrInt("config");
    m_limitation = data->attrInt("house") > 0 ? 1 : 0;
    auto times = std::find_if(m_filters.begin(), m_filters.end(), [](const auto& f) { return f.first == "times"; });
    if (times == m_filters.end())
        return true;
    if (!isShashki()) {
        m_filters.erase(times);
        return true;
    }
    // An empty filter accepts any clock; one that names only other clocks accepts none.
    if (times->second.empty())
        return true;
    std::vector<std::string> kept;
    for (const auto& t : kShashkiTimes)
        if (std::find(times->second.begin(), times->second.end(), t) != times->second.end())
            kept.push_back(t);
    if (kept.empty()) {
        logErr("loadConvention: the \"times\" filter names no clock of this game");
        return false;
    }
    times->second = std::move(kept);
    return true;
}

BVDataPtr BVMShashkiConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("color", m_color == 1 ? 1 : 2);
    data->attrAdd("swapsides", m_colorChange ? "1" : "0");
    data->attrAdd("config", m_layout);
    data->attrAdd("house", m_limitation >= 1 ? 50 : 0);
    return data;
}

void BVMShashkiConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_color = 1;
    m_colorChange = false;
    m_layout = 1;
    m_limitation = 0;
}

void BVMShashkiConvention::useDefault(const std::string& key)
{
    setFilter("color", {"1", "2"});
    setFilter("swapsides", {"0", "1"});
    if (isUgolki())
        setFilter("config", {"1"});
    if (!isShashki()) {
        m_timeTurn = 20;
        m_timeGame = 60;
        return;
    }
    if (key == "m3" || key == "mm3") {
        setFilter("times", {"180+3"});
        m_timeTurn = 3;
        m_timeGame = 180;
    } else if (key == "m30" || key == "mm30") {
        setFilter("times", {"1800+5"});
        m_timeTurn = 5;
        m_timeGame = 1800;
    } else {
        setFilter("times", {"600+5"});
        m_timeTurn = 5;
        m_timeGame = 600;
    }
}

BVDataPtr BVMShashkiConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("swapsides", m_colorChange ? "1" : "0");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    if (isUgolki())
        data->attrAdd("config", m_layout);
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMShashkiConvention::displayableFields()
{
    return {{localizable("shashki.info.title_swapsides"),
             localizable(m_colorChange ? "shashki.info.yes" : "shashki.info.no")}};
}

std::vector<std::string> BVMShashkiConvention::displayableFields2()
{
    std::vector<std::string> lines{
        localizable("shashki.infotable.bet", "qq") + BVCommon::moneyFormatted(m_bet / 100),
        localizable("shashki.infotable.time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn)};
    if (m_colorChange)
        lines.push_back(localizable("shashki.infotable.swap"));
    if (isUgolki()) {
        lines.push_back(localizable("shashki.infotable.layout_") + std::to_string(m_layout));
        if (m_limitation >= 1)
            lines.push_back(localizable("shashki.infotable.limitation"));
    }
    return lines;
}

} // namespace BV::Game::Shashki::Convention
