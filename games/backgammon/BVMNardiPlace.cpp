/*
 * The server's seat data is read here into colour, scores and dice, and my own answers go out as
 * "turn" records. Both seat kinds share the reading and clearing code through BVNardiSeat and pass
 * their clock state to the game's side panel. Outgoing records go through the controller found
 * behind the game's adapter helper; without one they are logged and dropped.
 */
#include "games/backgammon/BVMNardiPlace.h"

#include "games/backgammon/BVMNardi.h"
#include "games/backgammon/BVNardiWire.h"

#include "core/BVData.h"
#include "game/framework/BVGameCentralizedBase.h"
#include "model/tables/BVMPlace.h"

namespace BV::Game::Nardi {

namespace Place {

namespace {
// Gives null when there is no game, when it is of another kind or when it has no panel. The game
// keeps ownership.
BVMNardiPanel* panelOf(BVMGame* game)
{
    auto* nardi = dynamic_cast<BVMNardi*>(game);
    return nardi ? nardi->m_panel.get() : nullptr;
}

bool running(const BVMGamePlace& seat) { return seat.m_place && seat.m_place->m_running; }
} // namespace

void BVNardiSeat::seatReset()
{
    m_color = 0;
    m_firstDice = 0;
    m_dice1 = 0;
    m_dice2 = 0;
}

void BVNardiSeat::seatClear(BVMGamePlace& seat)
{
    // Dice and round score survive while a round runs, and colour and game score while the game
    // runs. A clear between two rounds of one match therefore drops the dice but keeps the colour.
    if (!seat.m_game || !seat.m_game->isRoundRun()) {
        seat.setScoreRound(0);
        m_firstDice = 0;
        m_dice1 = 0;
        m_dice2 = 0;
    }
    if (!seat.m_game || !seat.m_game->isGameRun()) {
        seat.setScoreGame(0);
        m_color = 0;
    }
}

void BVNardiSeat::seatParse(BVMGamePlace& seat, const BVDataPtr& data)
{
    auto game = data ? data->node("game") : nullptr;
    // The colour is overwritten by each record, even one without a "game" node, which sets it to
    // 0. The scores and dice below keep their values when their attribute is absent or unreadable.
    m_color = game ? game->attrInt("color") : 0;
    if (!game)
        return;
    if (auto v = game->attrStr("scoreraund"); v && readInt(*v))
        seat.setScoreRound(*readInt(*v));
    if (auto v = game->attrStr("score"); v && readInt(*v))
        seat.setScoreGame(*readInt(*v));
    if (auto v = game->attrStr("firstbrick"); v && readInt(*v))
        m_firstDice = *readInt(*v);
    if (auto v = game->attrStr("brick")) {
        // A brick of "0" clears the dice and "63" gives 6 and 3. Text such as "70" is neither, so
        // the old dice stay and the text is logged.
        if (readInt(*v) == 0) {
            m_dice1 = 0;
            m_dice2 = 0;
        } else if (auto dice = readBrick(*v)) {
            m_dice1 = dice->first;
            m_dice2 = dice->second;
        } else {
            seat.logErr("parseData: brick \"" + *v + "\" is not two dice; the dice stay");
        }
    }
}

bool BVMNardiPlace::onCreate()
{
    // This zeroes the fields unconditionally, whereas seatClear spares them while a round or game
    // runs.
    seatReset();
    clear();
    return true;
}

void BVMNardiPlace::onTimerUpdate()
{
    BVMGamePlace::onTimerUpdate();
    auto* panel = panelOf(m_game);
    if (!panel)
        return;
    if (m_alignment == "DL")
        panel->setSelectLeft(running(*this));
    else if (m_alignment == "DR")
        panel->setSelectRight(running(*this));
}

bool BVMNardiPlaceMy::onCreate()
{
    seatReset();
    setState(BVMGamePlaceStateOccupy);
    m_auto = true;
    clear();
    return true;
}

void BVMNardiPlaceMy::onTimerUpdate()
{
    BVMGamePlace::onTimerUpdate();
    // My seat marks the left side whatever its alignment says.
    if (auto* panel = panelOf(m_game))
        panel->setSelectLeft(running(*this));
}

BVMNardi* BVMNardiPlaceMy::nardi() const { return dynamic_cast<BVMNardi*>(m_game); }

void BVMNardiPlaceMy::offerDice()
{
    if (m_auto)
        turnDice();
}

void BVMNardiPlaceMy::offerNoStep()
{
    auto* game = nardi();
    auto view = game ? game->nardiView() : nullptr;
    auto toggle = view ? view->autoAnswer() : std::nullopt;
    // The window opens only on an explicit off. Without a game, a view or a toggle value the move
    // is committed at once, so the turn does not wait for a window that cannot appear.
    if (toggle && !*toggle) {
        auto me = game->placeById(id());
        view->showVoteWindowWithRequestConfirmStepForPlace(me);
        return;
    }
    turnCommit();
}

void BVMNardiPlaceMy::send(const char* attr, int32_t value)
{
    auto turn = Common::BVData::bvData("turn");
    turn->attrAdd(attr, value);
    auto* controller = m_game ? dynamic_cast<BVGameCentralizedBase*>(m_game->m_adapterHelper) : nullptr;
    if (controller)
        controller->gameTurnMake(turn);
    else
        logErr("send: no controller for " + turn->toString());
}

void BVMNardiPlaceMy::turnFirstDice() { send("firstbrick", 1); }
void BVMNardiPlaceMy::turnDice() { send("brick", 1); }
void BVMNardiPlaceMy::turnDoubledStakes(int32_t flag) { send("upstake", flag); }
void BVMNardiPlaceMy::turnCommit() { send("commit", 1); }
void BVMNardiPlaceMy::turnRollback() { send("rollback", 1); }

void BVMNardiPlaceMy::turnMoveFrom(int32_t from, int32_t to)
{
    auto* game = nardi();
    // Without a backgammon game model the kind is taken from the game id.
    const bool isShort = game ? game->isShort() : gameId() != kLongGameId;
    auto turn = Common::BVData::bvData("turn");
    // Start and end are mapped differently, because 25 on the wire is the bar as a start and 0 is
    // the tray as an end. In the short game black entering from 27 to 20 sends 25 and 20, and
    // bearing off from 3 to 25 sends 3 and 0.
    turn->attrAdd("begin", cellToWireFrom(from, isShort));
    turn->attrAdd("end", cellToWireTo(to));
    auto* controller = m_game ? dynamic_cast<BVGameCentralizedBase*>(m_game->m_adapterHelper) : nullptr;
    if (controller)
        controller->gameTurnMake(turn);
    else
        logErr("turnMoveFrom: no controller for " + turn->toString());
}

} // namespace Place

namespace Data {
void BVMNardiContext::doLoad(const BVMTablePtr&, const BVDataPtr& data)
{
    // Each load replaces the kept node, and a reply without data leaves it null.
    m_dataNardi = data ? data->node("data.game.board") : nullptr;
}
} // namespace Data

} // namespace BV::Game::Nardi
