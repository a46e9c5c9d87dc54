#include "games/domino/BVMDominoConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

namespace BV::Game::Domino::Convention {

using BV::Common::BVCommon;
using BV::Common::BVData;

namespace {
constexpr int32_t kFixedScore = 100;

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

BVMDominoConvention::BVMDominoConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMDominoConvention")
{
    m_placesList = {2, 3, 4};
    setFilter("places", {});
    if (isClassical()) {
        setFilter("max_score", {});
        setFilter("dobor", {});
    }
}

bool BVMDominoConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    if (isClassical()) {
        m_maxScore = data->attrInt("max_score");
        m_dobor = data->attrInt("dobor");
    } else {
        m_maxScore = kFixedScore;
        m_dobor = 1;
    }
    return true;
}

BVDataPtr BVMDominoConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    if (isClassical()) {
        data->attrAdd("max_score", m_maxScore);
        data->attrAdd("dobor", m_dobor);
    }
    return data;
}

void BVMDominoConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_maxScore = kFixedScore;
    m_dobor = 1;
}

void BVMDominoConvention::useDefault(const std::string& key)
{
    const int32_t seats = key == "p3" ? 3 : key == "p4" ? 4 : 2;
    m_placeCount = seats;
    setFilter("places", {std::to_string(seats)});
    if (isClassical()) {
        m_dobor = 1;
        setFilter("dobor", {"1"});
        m_maxScore = kFixedScore;
        setFilter("max_score", {"100"});
    }
}

BVDataPtr BVMDominoConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    if (isClassical()) {
        data->attrAdd("max_score", m_maxScore);
        data->attrAdd("dobor", m_dobor);
    }
    return data;
}

std::vector<std::pair<std::string, std::string>> BVMDominoConvention::displayableFields()
{
    return {
        {localizable("domino.info.full_info_maxscore", ""),
         localizable("domino.info.maxscore_" + std::to_string(m_maxScore), "")},
        {localizable("domino.info.full_info_dobor", ""),
         localizable(m_dobor == 1 ? "domino.info.yes" : "domino.info.no")},
    };
}

std::vector<std::string> BVMDominoConvention::displayableFields2()
{
    return {
        localizable("domino.infotable.bet", "qq") + BVCommon::moneyFormatted(m_bet / 100),
        localizable("domino.infotable.time", "qq") + mmss(m_timeGame) + " / " + mmss(m_timeTurn),
        localizable("domino.infotable.maxscore", "qq") + std::to_string(m_maxScore) +
            localizable("debertz.infotable.points", "qq"),
        localizable(m_dobor == 1 ? "domino.infotable.dobor_on" : "domino.infotable.dobor_off"),
    };
}

} // namespace BV::Game::Domino::Convention
