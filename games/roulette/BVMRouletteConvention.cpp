/*
 * Holds the settings of a roulette table: an option table ties record keys to members, the
 * constructor sets the defaults, and loading derives the seat count and the bet from what was
 * read. After construction, loading or setBets, m_bet equals the chip price times the chip count.
 */
#include "games/roulette/BVMRouletteConvention.h"

#include "core/BVData.h"

namespace BV::Game::Roulette::Convention {

namespace {
constexpr int32_t kPlaces = 4;
} // namespace

const BVOptions& BVMRouletteConvention::options()
{
    using M = BVMRouletteConvention;
    using R = BVOptionRow;
    // Built on the first call and shared by all instances, which is why the rows name members and
    // not one object's values.
    static const BVOptions o = casinoOptions(
        {R::constant("places", std::to_string(kPlaces)), R::constant("observe", "1"),
         R::local("chcn", &M::m_chipCount, 1), R::number("chpr", &M::m_chipPrice).defaults(500),
         R::number("bet", &M::m_bet).defaults(500), R::local("turntime", &M::m_timeTurn, 0),
         R::local("roundtime", &M::m_timeGame, 0)},
        R::number("oneplay", &M::m_onePlay)
            .defaults(0)
            .offers({"roulette.convention.game_type", "Game"},
                    {{"0", "Several players", "roulette.convention.game_type_0"},
                     {"1", "One player", "roulette.convention.game_type_1"}}),
        "roulette.convention.", "Bets of others");
    return o;
}

BVMRouletteConvention::BVMRouletteConvention(std::string name)
    : BVMCasinoConvention(std::move(name), "BVMRouletteConvention", options())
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
    if (!BVMCasinoConvention::loadConvention(data))
        return false;
    // The base load has to come first, as both lines use the loaded values. A price of 1000 with a
    // count of 1 gives a bet of 1000, whatever "bet" the record held.
    m_placeCount = m_onePlay == 1 ? 1 : kPlaces;
    m_bet = m_chipPrice * m_chipCount;
    return true;
}

BVDataPtr BVMRouletteConvention::saveConvention(bool)
{
    // The caller's flag is ignored.
    return BVMCasinoConvention::saveConvention(false);
}

void BVMRouletteConvention::setBets(int32_t chpr)
{
    m_chipCount = 1;
    m_chipPrice = chpr;
    m_bet = chpr;
}

} // namespace BV::Game::Roulette::Convention
