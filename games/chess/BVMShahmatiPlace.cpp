#include "games/chess/BVMShahmatiPlace.h"

#include "games/chess/BVMShahmati.h"
#include "games/chess/BVMShahmatiPanel.h"
#include "games/chess/modal/BVMShahmatiChangeFigure.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedBase.h"

namespace BV::Game::Shahmati {

namespace {
BVMShahmatiPanel* panelOf(BVMGame* game)
{
    auto* shahmati = dynamic_cast<BVMShahmati*>(game);
    return shahmati ? shahmati->m_panel.get() : nullptr;
}
} // namespace

bool BVMShahmatiPlace::onCreate()
{
    m_color = 0;
    clear();
    return true;
}

void BVMShahmatiPlace::onTimerUpdate() { markClock(panelOf(m_game)); }

bool BVMShahmatiPlaceMy::onCreate()
{
    m_color = 0;
    setState(BVMGamePlaceStateOccupy);
    m_changes.reset();
    m_gameShahmati = dynamic_cast<BVMShahmati*>(m_game);
    clear();
    return true;
}

void BVMShahmatiPlaceMy::onDestroy()
{
    clear();
    m_changeFigure = nullptr;
}

void BVMShahmatiPlaceMy::onTimerUpdate() { markClock(panelOf(m_game)); }

void BVMShahmatiPlaceMy::doMove(int32_t from, int32_t to, int32_t pathId, int32_t change)
{
    auto turn = Common::BVData::bvData("turn");
    turn->attrAdd("id", pathId);
    turn->attrAdd("begin", from);
    turn->attrAdd("end", to);
    if (change > 0)
        turn->attrAdd("change", change);
    auto* controller = m_game ? dynamic_cast<BVGameCentralizedBase*>(m_game->m_adapterHelper) : nullptr;
    if (controller)
        controller->gameTurnMake(turn);
    else
        logErr("doMove: no controller sends " + turn->toString());
}

void BVMShahmatiPlaceMy::createWindowForChangesWithPathWithId(int32_t from, int32_t to, int32_t pathId)
{
    if (!m_changes) {
        // No offer said this move promotes: nothing to choose from. The plain move goes, and
        // the server takes or refuses it, instead of the turn waiting for its clock to run out.
        logErr("createWindowForChangesWithPathWithId: the move " + std::to_string(from) + "-" + std::to_string(to) +
               " reaches the last rank without promotion choices; sent as it is");
        doMove(from, to, pathId, 0);
        return;
    }
    m_changes.reset();
    auto me = std::dynamic_pointer_cast<BVMShahmatiPlaceMy>(self());
    m_changeFigure = std::make_shared<Modal::BVMShahmatiChangeFigure>(me, from, to, pathId);
    if (m_changeFigure->period() <= 0.0) {
        // A prompt without time would neither show nor time out, and the move would never go.
        logWrn("createWindowForChangesWithPathWithId: no time left to choose; the queen");
        m_changeFigure->onTimer();
        return;
    }
    auto view = m_gameShahmati ? m_gameShahmati->shahmatiView() : nullptr;
    if (!view) {
        logErr("createWindowForChangesWithPathWithId: no table view to ask; the queen");
        m_changeFigure->onTimer();
        return;
    }
    view->showChangeFigure(m_changeFigure);
}

} // namespace BV::Game::Shahmati
