#include "games/checkers/BVMShashkiPlace.h"

#include "games/checkers/BVMShashki.h"
#include "games/checkers/BVMShashkiPanel.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedBase.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Shashki {

namespace {
BVMShashkiPanel* panelOf(BVMGame* game)
{
    auto* shashki = dynamic_cast<BVMShashki*>(game);
    return shashki ? shashki->m_panel.get() : nullptr;
}

bool running(const BVMGamePlace& seat) { return seat.m_place && seat.m_place->m_running; }
} // namespace

void BVShashkiSeat::seatClear(BVMGamePlace& seat)
{
    if (!seat.m_game || !seat.m_game->isRoundRun())
        seat.setScoreRound(0);
    if (!seat.m_game || !seat.m_game->isGameRun()) {
        seat.setScoreGame(0);
        m_color = 0;
    }
}

bool BVMShashkiPlace::onCreate()
{
    m_color = 0;
    clear();
    return true;
}

void BVMShashkiPlace::onTimerUpdate()
{
    BVMGamePlace::onTimerUpdate();
    auto* panel = panelOf(m_game);
    if (!panel)
        return;
    if (m_alignment == "DL")
        panel->setSelectLeft(running(*this));
    else if (m_alignment == "DR" || m_alignment == "UL")
        panel->setSelectRight(running(*this));
}

bool BVMShashkiPlaceMy::onCreate()
{
    m_color = 0;
    clear();
    setState(BVMGamePlaceStateOccupy);
    m_gameShashki = dynamic_cast<BVMShashki*>(m_game);
    return true;
}

void BVMShashkiPlaceMy::onTimerUpdate()
{
    BVMGamePlace::onTimerUpdate();
    if (auto* panel = panelOf(m_game))
        panel->setSelectLeft(running(*this));
}

void BVMShashkiPlaceMy::move(const std::string& path)
{
    auto turn = Common::BVData::bvData("turn");
    const bool corners = m_gameShashki ? m_gameShashki->isUgolki() : gameId() == kUgolkiGameId;
    if (corners) {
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
    m_dataShashki = data ? data->node("data.game.shashki") : nullptr;
}
} // namespace Context

} // namespace BV::Game::Shashki
