#include "games/yahtzee/BVMYahtzeeConvention.h"

#include "core/BVData.h"

namespace BV::Game::Yahtzee::Convention {

using BV::Common::BVData;

namespace {
constexpr int32_t kHighBet = 500000;
constexpr int32_t kHighBetMax = 100000000;
} // namespace

BVMYahtzeeConvention::BVMYahtzeeConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMYahtzeeConvention")
{
    m_placesList = {2, 3};
    m_filters = {{"places", {}}, {"times", {}}, {"double", {}}};
}

bool BVMYahtzeeConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_double = data->attrInt("double") == 1;
    return true;
}

void BVMYahtzeeConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_double = true;
}

BVDataPtr BVMYahtzeeConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("double", m_double ? 1 : 0);
    return data;
}

void BVMYahtzeeConvention::useDefault(const std::string& key)
{
    setFilter("times", {"60+20"});
    m_double = true;
    setFilter("double", {"1"});
    if (key == "p2") {
        m_placeCount = 2;
        setFilter("places", {"2"});
    } else if (key == "p3" || key == "hi") {
        m_placeCount = 3;
        setFilter("places", {"3"});
    }
}

void BVMYahtzeeConvention::overrideBet(const std::string& key)
{
    if (key != "hi")
        return;
    m_bet = kHighBet;
    m_betMax = kHighBetMax;
    m_chipPrice = m_chipCount == 0 ? 0 : kHighBet / m_chipCount;
}

BVDataPtr BVMYahtzeeConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("times", std::to_string(m_timeGame) + "+" + std::to_string(m_timeTurn));
    data->attrAdd("double", m_double ? 1 : 0);
    return data;
}

} // namespace BV::Game::Yahtzee::Convention
