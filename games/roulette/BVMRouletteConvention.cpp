#include "games/roulette/BVMRouletteConvention.h"

#include "core/BVData.h"

namespace BV::Game::Roulette::Convention {

namespace {
constexpr int32_t kPlaces = 4;
} // namespace

BVMRouletteConvention::BVMRouletteConvention(std::string name)
    : BVMCasinoConvention(std::move(name), "BVMRouletteConvention")
{
    m_placeCount = kPlaces;
    m_placesList = {kPlaces};
    m_chipCount = 1;
    m_timeTurn = 0;
    m_timeGame = 0;
    m_betsList = {500, 1000, 5000, 25000, 100000, 250000};
    m_timeGameList = {0};
    m_timeTurnList = {0};
    m_timesList.clear();
    for (int i = 1; i <= 4; ++i)
        m_timesList.push_back(localizable("roulette.convention.game_speed_" + std::to_string(i)));
    m_bet = 500;
    m_chipPrice = 500;
}

bool BVMRouletteConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_timeTurn = 0;
    m_timeGame = 0;
    m_placeCount = kPlaces;
    m_chipCount = 1;
    m_chipPrice = data->attrInt("chpr");
    // The stake is the chip price whatever "bet" says.
    m_bet = m_chipPrice * m_chipCount;
    m_onePlay = data->attrInt("oneplay");
    if (m_onePlay == 1)
        m_placeCount = 1;
    m_hideBet = data->attrInt("hidebet");
    m_timeBet = data->attrInt("timebet");
    return true;
}

BVDataPtr BVMRouletteConvention::saveConvention(bool)
{
    auto data = BVMGameConvention::saveConvention(false);
    if (!data)
        return nullptr;
    // attrSet keeps an attribute the base wrote in its place; attrAdd appends the others.
    auto put = [&](const char* name, const std::string& value) {
        if (data->isAttr(name))
            data->attrSet(name, value);
        else
            data->attrAdd(name, value);
    };
    put("places", std::to_string(kPlaces));
    put("observe", "1");
    put("chcn", std::to_string(m_chipCount));
    put("chpr", std::to_string(m_chipPrice));
    put("bet", std::to_string(m_bet));
    put("turntime", std::to_string(m_timeTurn));
    put("roundtime", std::to_string(m_timeGame));
    put("swapsides", "1");
    put("insurance", "0");
    put("team_size", "1");
    put("oneplay", std::to_string(m_onePlay));
    put("hidebet", std::to_string(m_hideBet));
    put("timebet", std::to_string(m_timeBet));
    return data;
}

void BVMRouletteConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_timeTurn = 0;
    m_timeGame = 0;
    m_onePlay = 0;
    m_placeCount = kPlaces;
    m_bet = 500;
    m_chipCount = 1;
    m_chipPrice = 500;
    m_hideBet = 0;
    m_timeBet = 30;
}

void BVMRouletteConvention::setBets(int32_t chpr)
{
    m_chipCount = 1;
    m_chipPrice = chpr;
    m_bet = chpr;
}

} // namespace BV::Game::Roulette::Convention
