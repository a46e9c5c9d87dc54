#include "games/poker/BVMPokerConvention.h"

#include "core/BVData.h"

#include <algorithm>
#include <climits>

namespace BV::Game::Poker::Convention {

using BV::Common::BVData;

namespace {
constexpr int32_t kChipCount = 50;
} // namespace

BVMPokerConvention::BVMPokerConvention(std::string name) : BVMGameConvention(std::move(name), "BVMPokerConvention")
{
    m_typeBet = BVPokerBetNoLimit;
    m_placeCount = 6;
    m_ante = 2;
    m_minPlaces = 2;
    m_fee = 10;
    m_chipCount = kChipCount;
    m_chipPrice = 100;
    m_bet = 5000;
    m_betMax = 5000;
    m_betsList = {10000, 25000, 100000, 500000, 1000000, 2500000, 5000000, 10000000, 25000000, 50000000, 100000000};
    m_filters.clear();
    setFilter("places", {});
    setFilter("typebet", {});
}

bool BVMPokerConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_placeCount = data->attrInt("places");
    m_chipCount = data->attrInt("chcn");
    m_chipPrice = data->attrInt("chpr");
    // The buy-in follows from the blinds, whatever "bet" says; widened so a bad pair cannot
    // overflow, then held to the field's range.
    const int64_t buyIn = static_cast<int64_t>(m_chipPrice) * m_chipCount;
    m_bet = static_cast<int32_t>(std::clamp<int64_t>(buyIn, INT32_MIN, INT32_MAX));
    m_fee = data->attrInt("fee");
    m_timeTurn = data->attrInt("turntime");
    m_timeGame = data->attrInt("roundtime");
    m_ante = data->attrInt("ante");
    m_minPlaces = data->attrInt("minplaces");
    m_typeBet = data->attrInt("typebet");
    return true;
}

BVDataPtr BVMPokerConvention::saveConvention(bool filter)
{
    auto data = BVMGameConvention::saveConvention(filter);
    if (!data)
        return nullptr;
    // attrSet keeps an attribute the base wrote in its place; attrAdd appends the others.
    auto put = [&](const char* name, const std::string& value) {
        if (data->isAttr(name))
            data->attrSet(name, value);
        else
            data->attrAdd(name, value);
    };
    put("places", std::to_string(m_placeCount));
    put("chcn", std::to_string(m_chipCount));
    put("chpr", std::to_string(m_chipPrice));
    put("bet", std::to_string(m_bet));
    put("fee", std::to_string(m_fee));
    put("turntime", std::to_string(m_timeTurn));
    put("roundtime", std::to_string(m_timeGame));
    put("observe", "1");
    put("swapsides", "1");
    put("insurance", "0");
    put("ante", std::to_string(m_ante));
    put("minplaces", std::to_string(m_minPlaces));
    put("typebet", std::to_string(m_typeBet));
    return data;
}

void BVMPokerConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_bet = 5000;
    m_chipCount = kChipCount;
    m_chipPrice = 100;
    m_private = false;
    m_watch = true;
    m_fee = 10;
    m_timeTurn = 20;
    m_placeCount = 6;
    m_timeGame = 0;
    m_ante = 2;
    m_minPlaces = 2;
    m_password.clear();
    m_typeBet = BVPokerBetNoLimit;
}

void BVMPokerConvention::useDefault(const std::string& key)
{
    if (key == "lim")
        m_typeBet = BVPokerBetLimit;
    else if (key == "pot")
        m_typeBet = BVPokerBetPotLimit;
    else if (key == "unl")
        m_typeBet = BVPokerBetNoLimit;
    setFilter("typebet", {std::to_string(m_typeBet)});
    setFilter("places", {"6"});
}

void BVMPokerConvention::overrideBet(const std::string& key)
{
    if (key == "md") {
        m_bet = 100000;
        m_betMax = 100000;
    } else if (key == "hi") {
        m_bet = 500000;
        m_betMax = 100000000;
    } else {
        m_bet = 10000;
        m_betMax = 25000;
    }
    m_chipPrice = m_chipCount == 0 ? 0 : m_bet / m_chipCount;
}

BVDataPtr BVMPokerConvention::saveConditions()
{
    if (auto current = currentFilter())
        return current;
    auto data = BVData::bvData("conditions");
    data->attrAdd("bets", m_bet);
    data->attrAdd("typebet", m_typeBet);
    return data;
}

void BVMPokerConvention::setBets(int32_t chpr)
{
    m_chipCount = kChipCount;
    m_chipPrice = chpr;
    const int64_t buyIn = static_cast<int64_t>(chpr) * kChipCount;
    m_bet = static_cast<int32_t>(std::clamp<int64_t>(buyIn, INT32_MIN, INT32_MAX));
}

} // namespace BV::Game::Poker::Convention
