/*
 * Resets both kinds of seat on creation, passes clock updates to the side panel, and sends my
 * finished path to the controller as a turn record. It also picks the checkers part out of a
 * context reply.
 */
#include "games/checkers/BVMShashkiPlace.h"

#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiPanel.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedBase.h"

namespace BV::Game::Shashki {

namespace {
BVMShashkiPanel* panelOf(BVMGame* game)
{
    auto* shashki = dynamic_cast<BVMShashki*>(game);
    return shashki ? shashki->m_panel.get() : nullptr;
}
} // namespace

bool BVMShashkiPlace::onCreate()
{
    // The colour stays 0 until a round's or a context's data sets it.
    m_color = 0;
    clear();
    return true;
}

void BVMShashkiPlace::onTimerUpdate() { markClock(panelOf(m_game)); }

bool BVMShashkiPlaceMy::onCreate()
{
    m_color = 0;
    clear();
    setState(BVMGamePlaceStateOccupy);
    m_gameShashki = dynamic_cast<BVMShashki*>(m_game);
    return true;
}

void BVMShashkiPlaceMy::onTimerUpdate() { markClock(panelOf(m_game)); }

void BVMShashkiPlaceMy::move(const std::string& path)
{
    auto turn = Common::BVData::bvData("turn");
    // The game id decides when the seat's game is not a BVMShashki.
    const bool corners = m_gameShashki ? m_gameShashki->isUgolki() : gameId() == kUgolkiGameId;
    if (corners) {
        // "12,21,30" gives begin 12 and end 30. A path without a comma gives the same cell for
        // both, since substr with npos takes the whole string.
        const auto comma = path.find(',');
        const auto last = path.rfind(',');
        turn->attrAdd("begin", path.substr(0, comma));
        turn->attrAdd("end", last == std::string::npos ? path : path.substr(last + 1));
    } else {
        turn->attrAdd("set", path);
    }
    auto* controller = m_game ? dynamic_cast<BVGameCentralizedBase*>(m_game->m_adapterHelper) : nullptr;
    if (controller)
        controller->gameTurnMake(turn);
    else
        logErr("move: no controller for " + turn->toString());
}

namespace Context {
void BVMShashkiContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    // Stays null when the reply has no such node.
    m_dataShashki = data ? data->node("data.game.shashki") : nullptr;
}
} // namespace Context

} // namespace BV::Game::Shashki
