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

const BVOptions& BVMBlackjackConvention::options()
{
    using M = BVMBlackjackConvention;
    using R = BVOptionRow;
    // The mode is read but a table always sends several players.
    static const BVOptions o =
        casinoOptions({R::constant("places", std::to_string(kPlaces)), R::local("chcn", &M::m_chipCount, kChips),
                 R::number("chpr", &M::m_chipPrice).defaults(1000), R::number("bet", &M::m_bet).defaults(2000),
                 R::constant("observe", "1"), R::local("turntime", &M::m_timeTurn, 0),
                 R::number("roundtime", &M::m_timeGame).defaults(kDefaultRoundTime)},
                R::constant("oneplay", "0"), "blackjack.convention.", "");
    return o;
}

BVMBlackjackConvention::BVMBlackjackConvention(std::string name)
    : BVMCasinoConvention(std::move(name), "BVMBlackjackConvention", options())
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
    if (!BVMCasinoConvention::loadConvention(data))
        return false;
    m_placeCount = kPlaces;
    m_bet = stakeOf(m_chipPrice);
    m_onePlay = data->attrInt("oneplay");
    return true;
}

BVDataPtr BVMBlackjackConvention::saveConvention(bool)
{
    return BVMCasinoConvention::saveConvention(false);
}

void BVMBlackjackConvention::useDefault()
{
    BVMCasinoConvention::useDefault();
    m_onePlay = 0;
}

void BVMBlackjackConvention::setBets(int32_t chpr)
{
    m_chipCount = kChips;
    m_chipPrice = chpr;
    m_bet = stakeOf(chpr);
}

} // namespace BV::Game::Blackjack::Convention
