#include "games/joker/BVMJokerConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

namespace BV::Game::Joker::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {
constexpr const char* kTimes = "60+20";

std::string twoDigits(int32_t v)
{
    v = v < 0 ? 0 : v;
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string mmss(int32_t seconds)
{
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}
} // namespace

BVMJokerConvention::BVMJokerConvention(std::string name) : BVMGameConvention(std::move(name), "BVMJokerConvention")
{
    m_placesList = {2, 3, 4};
    m_placeCount = m_placesList.front();
    m_bet = m_betsList.front();
    for (const char* key : {"places", "times", "type_game"})
        setFilter(key, {});
}

bool BVMJokerConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_gameType = data->attrInt("type_game");
    return true;
}

BVDataPtr BVMJokerConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("type_game", m_gameType);
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMJokerConvention::displayableFields()
{
    return {{localizable("joker.info.type_game"),
             localizable(m_gameType == kClassic ? "joker.info.classic" : "joker.info.mini")}};
}

std::vector<std::string> BVMJokerConvention::displayableFields2()
{
    return {localizable("joker.infotable.bet", "qq") + BVCommon::moneyFormatted(m_bet / 100),
            localizable("joker.infotable.time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn),
            localizable(m_gameType == kClassic ? "joker.infotable.gametype_full" : "joker.infotable.gametype_mini")};
}

void BVMJokerConvention::useDefault(const std::string& key)
{
    struct Preset {
        const char* name;
        const char* shortName;
        int32_t type;
        int32_t places;
    };
    static constexpr Preset kPresets[] = {
        {"classic", "cla", kClassic, 4}, {"mini", "min", kMini, 4}, {"duel", "due", kMini, 2}};
    for (const auto& p : kPresets) {
        if (key != p.name && key != p.shortName)
            continue;
        m_gameType = p.type;
        m_placeCount = p.places;
        setFilter("type_game", {std::to_string(p.type)});
        setFilter("places", {std::to_string(p.places)});
        break;
    }
    setFilter("times", {kTimes});
}

BVDataPtr BVMJokerConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    data->attrAdd("type_game", m_gameType);
    return data;
}

} // namespace BV::Game::Joker::Convention
