/*
 * Builds the option set shared by the casino tables: the table's own rows come first, then the
 * fixed ones, the mode, hidden bets and betting time.
 */
#include "game/casino/BVMCasinoConvention.h"

namespace BV::Game::Casino {

BVOptions BVMCasinoConvention::casinoOptions(std::vector<BVOptionRow> own, BVOptionRow mode, const std::string& texts,
                                             std::optional<std::string> hideBetTitle)
{
    using M = BVMCasinoConvention;
    using R = BVOptionRow;
    auto rows = std::move(own);
    rows.push_back(R::constant("swapsides", "1"));
    rows.push_back(R::constant("insurance", "0"));
    rows.push_back(R::constant("team_size", "1"));
    rows.push_back(std::move(mode));
    // Text keys are joined from the prefix as it stands, so it has to end in its dot:
    // "roulette.convention." gives "roulette.convention.hidebet_1" for hidden bets.
    rows.push_back(R::number("hidebet", &M::m_hideBet)
                       .defaults(0)
                       .offers({texts + "hidebet", std::move(hideBetTitle)},
                               {{"0", "Shown", texts + "hidebet_0"}, {"1", "Hidden", texts + "hidebet_1"}}));
    rows.push_back(R::number("timebet", &M::m_timeBet).defaults(30));
    return {
        .rows = std::move(rows),
        .strictRead = &optionNumber,
        .absentReadsZero = true,
        .conditionBet = false,
        .conditionTimes = false,
    };
}

} // namespace BV::Game::Casino
