/*
 * Fills the table settings with fixed values and adds the match-3 attributes to the saved form.
 */
#include "games/match3/options/BVMMatch3Convention.h"

#include "core/BVData.h"

namespace BV::Game::Match3 {

BVMMatch3Convention::BVMMatch3Convention(std::string handle) : BVMGameConvention(std::move(handle), "BVMMatch3Convention")
{
    m_placesList = {1};
    m_placeCount = 1;
    m_chipCount = 1;
    m_chipPrice = 100;
    // A list and its selected field must agree: m_betsList offers 100 and m_bet is 100, so change
    // both together.
    m_betsList = {100};
    m_bet = 100;
    m_timesList = {localizable("game.game_speed_normal", "Normal")};
    m_timeTurnList = {0};
    m_timeTurn = 0;
    m_timeGameList = {0};
    m_timeGame = 0;
}

BVDataPtr BVMMatch3Convention::saveConvention(bool)
{
    BVDataPtr data = BVMGameConvention::saveConvention(false);
    data->attrAdd("swapsides", "1");
    data->attrAdd("insurance", "0");
    data->attrAdd("team_size", "1");
    data->attrAdd("teams", "");
    return data;
}

} // namespace BV::Game::Match3
