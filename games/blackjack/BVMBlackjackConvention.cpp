#include "games/blackjack/BVMBlackjackConvention.h"

#include "core/BVData.h"

#include <algorithm>
#include <climits>

namespace BV::Game::Blackjack::Convention {

namespace {
constexpr int32_t kPlaces = 3;
constexpr int32_t kChips = 2;
// The round time a table starts with when no saved options exist: the first the round picker
// offers, so the picker can show it.
constexpr int32_t kDefaultRoundTime = 30;

// Two chips at the price, held to the field's range.
int32_t stakeOf(int32_t chpr)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{chpr} * kChips, INT32_MIN, INT32_MAX));
}
} // namespace

BVMBlackjackConvention::BVMBlackjackConvention(std::string name)
    : BVMCasinoConvention(std::move(name), "BVMBlackjackConvention")
{
    m_onePlay = 0;
    m_placeCount = kPlaces;
    m_placesList = {kPlaces};
    m_chipCount = kChips;
    m_hideBet = 0;
    m_timeBet = 30;
    m_timeTurn = 0;
    m_timeGame = kDefaultRoundTime;
    m_betsList = {1000, 5000, 25000, 100000, 500000};
    m_timeGameList = {30, 60, 90, 120};
    m_timeTurnList = {0};
    m_timesList.clear();
    for (int i = 1; i <= 4; ++i)
        m_timesList.push_back(localizable("blackjack.convention.game_speed_" + std::to_string(i)));
}

bool BVMBlackjackConvention::loadConvention(const BVDataPtr& data)
{
    if (!BVMGameConvention::loadConvention(data))
        return false;
    m_timeTurn = 0;
    m_placeCount = kPlaces;
    m_chipCount = kChips;
    m_chipPrice = data->attrInt("chpr");
    // The stake is two chips whatever "bet" says.
    m_bet = stakeOf(m_chipPrice);
    m_onePlay = data->attrInt("oneplay");
    m_hideBet = data->attrInt("hidebet");
    m_timeBet = data->attrInt("timebet");
    m_timeGame = data->attrInt("roundtime");
    return true;
}

BVDataPtr BVMBlackjackConvention::saveConvention(bool)
{
    auto data = BVMGameConvention::saveConvention(false);
    if (!data)
        return nullptr;
    logMsg("saveConvention roundtime=" + std::to_string(m_timeGame));
    auto put = [&](const char* name, const std::string& value) {
        if (data->isAttr(name))
            data->attrSet(name, value);
        else
            data->attrAdd(name, value);
    };
    put("places", std::to_string(kPlaces));
    put("chcn", std::to_string(m_chipCount));
    put("chpr", std::to_string(m_chipPrice));
    put("bet", std::to_string(m_bet));
    put("observe", "1");
    put("turntime", std::to_string(m_timeTurn));
    put("roundtime", std::to_string(m_timeGame));
    put("swapsides", "1");
    put("insurance", "0");
    put("team_size", "1");
    put("oneplay", "0");
    put("hidebet", std::to_string(m_hideBet));
    put("timebet", std::to_string(m_timeBet));
    return data;
}

void BVMBlackjackConvention::useDefault()
{
    BVMGameConvention::useDefault();
    m_onePlay = 0;
    m_placeCount = kPlaces;
    m_bet = 2000;
    m_chipCount = kChips;
    m_chipPrice = 1000;
    m_timeTurn = 0;
    m_hideBet = 0;
    m_timeBet = 30;
    m_timeGame = kDefaultRoundTime;
}

void BVMBlackjackConvention::setBets(int32_t chpr)
{
    m_chipCount = kChips;
    m_chipPrice = chpr;
    m_bet = stakeOf(chpr);
}

} // namespace BV::Game::Blackjack::Convention
