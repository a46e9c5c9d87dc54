/*
 * Keeps a seat's stake and win in step with the server's place nodes. The running values follow
 * each accepted node, while the last round's are taken over only at two moments of the round.
 */
#include "games/roulette/BVMRoulettePlace.h"

#include "core/BVData.h"
#include "game/framework/IBVVGamePlace.h"
#include "games/roulette/BVMRoulette.h"

namespace BV::Game::Roulette {

bool BVMRoulettePlace::onCreate()
{
    m_roulette = dynamic_cast<BVMRoulette*>(m_game);
    return true;
}

void BVMRoulettePlace::onClear()
{
    logMsg(std::string("onClear m_placeRoulette=") + (view() ? "view" : "null"));
}

void BVMRoulettePlace::updatePlaceModelByXmlData(const BVDataPtr& place)
{
    if (!place || !isOccupy() || !m_game || !m_game->isGameRun())
        return;
    std::string state;
    // The node's own state goes first; the table's state stands in only when the attribute is
    // absent.
    if (place->isAttr("turn.state"))
        state = place->attrStr("turn.state").value_or("");
    else if (m_roulette && m_roulette->m_state == BVMRoulette::BVRouletteStateBetStop)
        state = "bet_stop";
    else if (m_roulette && m_roulette->m_state == BVMRoulette::BVRouletteStateSpinStop)
        state = "spin_stop";
    if (!place->node("game"))
        return;
    m_bet = place->attrInt("game.bet");
    m_win = place->attrInt("game.win");
    if (state == "bet_stop") {
        // The stake is final once betting stops, but the win is not known until the spin stops.
        m_lastBet = m_bet;
    } else if (state == "spin_stop") {
        m_lastBet = m_bet;
        m_lastWin = m_win;
    }
}

} // namespace BV::Game::Roulette
