#include "games/billiards/BVMBilliardsConvention.h"

#include "core/BVCommon.h"
#include "core/BVData.h"

#include <algorithm>

namespace BV::Game::Billiards {

using BV::Common::BVCommon;

namespace {

constexpr int32_t kDefaultMin = 6;
constexpr int32_t kDefaultMax = 100;

bool hasLimits(const std::string& custom)
{
    // A "," after the first character: "min,max".
    return custom.size() > 1 && custom.find(',', 1) != std::string::npos;
}

} // namespace

BVMBilliardsConvention::BVMBilliardsConvention(std::string name)
    : BVMGameConvention(std::move(name), "BVMBilliardsConvention")
{
    m_placesList = {2};
    m_placeCount = 2;
    m_betsList = {10000, 50000, 100000, 500000, 1000000, 2500000, 10000000, 25000000, 50000000, 100000000};
    m_timesList = {"20s <i>+20s</i>", "1m <i>+20s</i>", "3m <i>+50s</i>"};
    m_timeTurnList = {20, 20, 50};
    m_timeGameList = {20, 60, 180};
    m_timeTurn = 50;
    m_timeGame = 180;
    m_filters.clear();
    for (const char* key : {"times", "swapsides", "safety"})
        setFilter(key, {});
    if (m_name == "snooker")
        m_customList = {"6,65", "6,100", "6,100"};
    else
        m_customList = {"6,100", "6,100", "6,100"};
    m_custom = m_customList.back();
}

bool BVMBilliardsConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_swapSides = data->attrBool("swapsides");
    m_cursor = data->attrInt("cursor");
    m_safety = data->attrInt("safety");
    if (auto custom = data->attrStr("custom")) {
        m_custom = *custom;
    } else {
        auto at = std::find(m_timeGameList.begin(), m_timeGameList.end(), m_timeGame);
        size_t index = at == m_timeGameList.end() ? 2 : static_cast<size_t>(at - m_timeGameList.begin());
        m_custom = index < m_customList.size() ? m_customList[index] : std::string{};
    }
    return true;
}

BVDataPtr BVMBilliardsConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    data->attrAdd("insurance", 0);
    data->attrAdd("team_size", 1);
    data->attrAdd("teams", "");
    data->attrAdd("swapsides", m_swapSides ? "1" : "0");
    data->attrAdd("cursor", m_cursor);
    data->attrAdd("safety", m_safety);
    data->attrAdd("custom", m_custom);
    return data;
}

void BVMBilliardsConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_swapSides = true;
    m_cursor = 1;
    m_safety = 0;
    m_timeTurn = 50;
    m_timeGame = 180;
    m_custom = m_customList.size() > 2 ? m_customList[2] : std::string{};
}

void BVMBilliardsConvention::useDefault(const std::string& key)
{
    setFilter("safety", {"0"});
    setFilter("swapsides", {"0", "1"});
    if (key == "s20" || key == "ss20") {
        m_timeTurn = 20;
        m_timeGame = 20;
        setFilter("times", {"20+20"});
    } else if (key == "s60" || key == "ss60") {
        m_timeTurn = 20;
        m_timeGame = 60;
        setFilter("times", {"60+20"});
    } else if (key == "s180" || key == "ss180") {
        m_timeTurn = 50;
        m_timeGame = 180;
        setFilter("times", {"180+50"});
    }
}

int32_t BVMBilliardsConvention::strengthMin() const
{
    if (!hasLimits(m_custom))
        return kDefaultMin;
    return BVCommon::stringToInt(std::string_view(m_custom).substr(0, m_custom.find(',', 1)));
}

int32_t BVMBilliardsConvention::strengthMax() const
{
    if (!hasLimits(m_custom))
        return kDefaultMax;
    return BVCommon::stringToInt(std::string_view(m_custom).substr(m_custom.find(',', 1) + 1));
}

BVMBilliardsContext::BVMBilliardsContext() : BVMGameContext("BVMBilliardsContext") {}

BVMBilliardsContext::BVMBilliardsContext(const BVMTablePtr& table, const BVDataPtr& data)
    : BVMGameContext("BVMBilliardsContext")
{
    load(table, data);
}

void BVMBilliardsContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    m_dataBilliards = data ? data->node("data.game.board") : nullptr;
}

} // namespace BV::Game::Billiards
