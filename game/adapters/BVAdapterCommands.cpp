// BVAdapterCore: the game offer and begin, and the table's commands (table updates, seat
// changes of others, the game offer, accept, begin and end).

#include "game/adapters/BVAdapterCore.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "game/adapters/BVAdapterCoreParts.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/BVAdapterStates.h"
#include "game/framework/IBVGameCentralized1.h"
#include "game/framework/IBVGameDistributed1.h"
#include "game/framework/IBVGameExternal1.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"
#include "session/BVSession.h"
#include "session/BVSessionRequest.h"

#include <algorithm>

namespace BV::Game {

// ---- Game offer and begin

void BVAdapterCore::sendGameReady(const BVObjectPtr&)
{
    send("/game_ready", nullptr, &BVAdapterCore::onGameReady);
}

void BVAdapterCore::onGameReady(const BVEventPtr& e)
{
    // The callback runs just when the answer is an error, and accepted() has by then checked game
    // and machine, so both are used without a test.
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        m_adapterMachine->goToState(S::error);
        if (m_policy.casinoPlayers)
            m_game->rootError(error); // no game offers at a casino table
        else
            m_game->rootGameOffer(error);
    });
    if (!r)
        return;
    // gameReady is registered with two steps; the accepted answer takes this one, while a refused
    // answer leaves through the error state instead.
    m_adapterMachine->doStepForState(S::gameReady);
}

void BVAdapterCore::gameAccept()
{
    // Adding the state is what sends "/game_accept". Without a pending offer, or for a watcher,
    // the call does nothing.
    if (has(S::gameOffer) && isPlayer())
        m_adapterMachine->addState(S::gameAccept);
}

void BVAdapterCore::sendGameAccept(const BVObjectPtr&)
{
    send("/game_accept", nullptr, &BVAdapterCore::onGameAccept);
}

void BVAdapterCore::onGameAccept(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        // Back to waiting for an offer. The variant without action matters: the action of
        // gameReady would send "/game_ready" once more.
        m_adapterMachine->goToStateWithoutAction(S::gameReady);
        m_game->rootGameAccept(error, myPlace());
    });
    if (!r)
        return;
    m_adapterMachine->doStepForState(S::gameAccept);
}

// ---- Commands

void BVAdapterCore::onCommand(const BVEventPtr& e)
{
    auto r = request(e);
    if (!r || !m_game || !m_table || !m_adapterMachine)
        return;
    auto cmd = r->cmd();
    if (!cmd || !cmd->isName("cmd_stc"))
        return;
    const std::string path = tablePath();
    // The event name must start with the table's path, and the rest selects the command. With a
    // path "/t/7" the name "/t/7/game_end" gives "/game_end", while "/t/77/game_end" gives
    // "7/game_end", which matches no branch below.
    if (e->m_name.size() < path.size() || e->m_name.compare(0, path.size(), path) != 0)
        return;
    const std::string suffix = e->m_name.substr(path.size());
    // The kind sees the command before the common branches and can claim it by returning true;
    // what nobody claims ends in onKindCommand().
    if (onKindCommandFirst(suffix, cmd))
        return;
    if (suffix == "/table_update")
        cmdTableUpdate(cmd);
    else if (suffix == "/player_to_watcher")
        cmdPlayerToWatcher(cmd);
    else if (suffix == "/game_offer")
        cmdGameOffer();
    else if (suffix == "/game_accept")
        cmdGameAccept(cmd);
    else if (suffix == "/game_begin")
        cmdGameBegin();
    else if (suffix == "/game_end")
        cmdGameEnd(cmd);
    else
        onKindCommand(suffix, cmd);
}

void BVAdapterCore::cmdPlayerToWatcher(const BVDataPtr& cmd)
{
    // The local copy keeps the controller alive if it tears the adapter down inside
    // rootPlayerLeave(); the machine test after that call notices it.
    auto game = m_game;
    if (!isPlayer())
        logErr("receiveCmdPlayerToWatcher  I'am not a player!");
    game->rootPlayerLeave(nullptr);
    if (!m_connectionMachine)
        return;
    m_connectionMachine->goToState(S::userWatcherEnter);
    m_intention = 0;
    // Parsed before rootWatcherEnter(), so the controller enters as a watcher with the table as
    // the command describes it.
    parseTableData(cmd);
    game->rootWatcherEnter(nullptr, m_table, tableData());
}

bool BVAdapterCore::notifies(int32_t uid) const
{
    if (uid == m_selfId)
        return false;
    // A waiter hears of others once the chooser has been entered; players and watchers hear of
    // them at once. The table is updated by the callers whatever the result.
    if ((isWaiter() && m_connectionMachine->findState(S::userChooserEnter)) || isPlayer() || isWatcher())
        return true;
    logMsg("gameNotification We will not notify the game about this event!");
    return false;
}

void BVAdapterCore::cmdTableUpdate(const BVDataPtr& cmd)
{
    // The waiters' and watchers' changes: the table's list, then the controller.
    struct Change {
        const char* kind;
        BVMUserPtr (Models::BVMTable::*apply)(int32_t);
        void (IBVAdapterController::*tell)(const BVMUserPtr&);
    };
    // Pairs each list change of the table with the matching call of the controller. Player changes
    // are kept out because they also touch seats, clocks and pending offers.
    static constexpr Change changes[] = {
        {"waiter_add", &Models::BVMTable::waiterAdd, &IBVAdapterController::rootWaiterAdd},
        {"waiter_del", &Models::BVMTable::waiterDel, &IBVAdapterController::rootWaiterDel},
        {"watcher_add", &Models::BVMTable::watcherAdd, &IBVAdapterController::rootWatcherAdd},
        {"watcher_del", &Models::BVMTable::watcherDel, &IBVAdapterController::rootWatcherDel},
    };
    bool players = false;
    auto game = m_game;
    // Table and game are tested on every round, since a controller call made for one child may
    // destroy the adapter before the next.
    for (int32_t i = 0; i < cmd->nodeCount() && m_table && m_game; ++i) {
        auto child = cmd->node(i);
        auto user = child->node("user");
        const std::string& kind = child->name();
        // Unknown kinds are passed over before the user test, so they are not logged as broken
        // entries.
        if (kind != "waiter_add" && kind != "waiter_del" && kind != "watcher_add" && kind != "watcher_del" &&
            kind != "player_add" && kind != "player_del")
            continue;
        if (!user) {
            logErr("table_update " + kind + " without user");
            continue;
        }
        const int32_t uid = user->attrInt("id");
        auto change = std::find_if(std::begin(changes), std::end(changes), [&](const Change& c) { return kind == c.kind; });
        if (change != std::end(changes)) {
            auto u = ((*m_table).*(change->apply))(uid);
            if (u && notifies(uid))
                ((*game).*(change->tell))(u);
        } else if (kind == "player_add") {
            players = true;
            playerAdd(user);
        } else {
            players = true;
            playerDel(user);
        }
    }
    if (players)
        tableStatus();
}

void BVAdapterCore::playerAdd(const BVDataPtr& user)
{
    const int32_t uid = user->attrInt("id");
    const int32_t pid = lastPlaceOf(user->attrStr("places"));
    auto seat = m_table->placeById(pid);
    // Once seats have been renumbered, the server's place number no longer names the local seat. A
    // new player gets the first free place: with 1 taken and 2 free, an announced place 4 becomes
    // 2. Where players may hold several places, an existing seat is not reused.
    if (m_shouldChangeOrder) {
        // A player announced again keeps the seat the renumbering gave them.
        seat = m_table->playersHoldSeveralPlaces() ? nullptr : m_table->lastPlaceForPlayerWithId(uid);
        for (const auto& p : m_table->m_places)
            if (!seat && !p->m_user) {
                seat = p;
                break;
            }
        logMsg("playerAdd CHANGED user - " + std::to_string(uid) + " place " + std::to_string(pid) + " -> " +
               std::to_string(seat ? seat->id() : 0));
    }
    if (!seat) {
        logErr("player_add of user " + std::to_string(uid) + " to unknown place " + std::to_string(pid));
        return;
    }
    // Must come before playerSeat(): the test looks for a table that is still empty.
    if (m_policy.casinoPlayers && m_table->m_placeOccupied == 0) {
        // The first player starts a casino table.
        m_table->saveTableToFile();
        m_adapterMachine->goToState(S::gameRun);
    }
    if (!m_distributed)
        stopClock(seat);
    // Uses the id of the chosen seat rather than the announced pid, as the two differ after
    // renumbering. The user's data is applied once the seat is theirs.
    m_table->playerSeat(uid, seat->id());
    m_table->updateUserDataByXmlDataWithTimeUpdate(user, false);
    if (notifies(uid))
        m_game->rootPlayerAddToPlace(seat, nullptr);
}

void BVAdapterCore::playerDel(const BVDataPtr& user)
{
    const int32_t uid = user->attrInt("id");
    auto seat = m_table->lastPlaceForPlayerWithId(uid);
    if (!seat) {
        logErr("player_del of user " + std::to_string(uid) + " who holds no place");
        return;
    }
    auto game = m_game;
    BVPlaceOrder order;
    const int32_t count = m_table->placeCount();
    // Renumbering closes the gap when the following place is taken. Of 4 places with 2 leaving and
    // 3 occupied, the order becomes 1 to 1, 2 to 4, 3 to 2 and 4 to 3. The last place needs none,
    // and an empty order means no renumbering.
    if (m_shouldChangeOrder && seat->id() >= 1 && seat->id() < count) {
        // place() is given an id as an index; ids start at 1, so this reads the place after the
        // leaving one.
        auto next = m_table->place(seat->id());
        if (next && next->m_user) {
            int32_t n = 1;
            for (const auto& p : m_table->m_places)
                order[p->id()] = p == seat ? count : n++;
        }
    }
    if (!m_distributed)
        stopClock(seat);
    // The controller is told while the seat still holds its user and the old numbers apply. The
    // table follows afterwards, provided the call did not destroy the adapter.
    if (notifies(uid))
        game->rootPlayerDelFromPlace(seat, order.empty() ? nullptr : &order);
    if (!m_table || !m_adapterMachine)
        return;
    // The player is removed under the old numbering first; changeOrder() then moves the emptied
    // place to the end.
    m_table->playerDelFromPlace(uid, seat);
    if (!order.empty())
        m_table->changeOrder(&order);
    if (m_policy.emptiedState && m_table->m_placeOccupied == 0)
        m_adapterMachine->goToStateWithoutAction(m_policy.emptiedState);
    // Both offers are read before either is cancelled: going back to game_ready drops the
    // round offer's state, and the controller must hear of both.
    const bool gameOffered = has(S::gameOffer);
    const bool roundOffered = !m_distributed && has(S::roundOffer);
    if (gameOffered) {
        m_adapterMachine->goToStateWithoutAction(S::gameReady);
        // An open game offer cannot survive the loss of a player, so the controller gets a failed
        // begin and the machine waits for a new offer.
        game->rootGameBegin(err(errorGameCantBeginGame), nullptr);
    }
    if (roundOffered && m_adapterMachine) {
        m_adapterMachine->delState(S::roundOffer);
        m_adapterMachine->delState(S::roundAccept);
        if (auto c = game->centralized())
            c->rootRoundBegin(err(errorGameCantBeginRound), nullptr);
        else if (auto x = game->external())
            x->rootRoundBegin(err(errorGameCantBeginRound), nullptr);
    }
}

void BVAdapterCore::cmdGameOffer()
{
    // The state comes first, so a controller that calls gameAccept() from inside rootGameOffer()
    // finds the offer open.
    m_adapterMachine->addState(S::gameOffer);
    m_game->rootGameOffer(nullptr);
}

void BVAdapterCore::cmdGameAccept(const BVDataPtr& cmd)
{
    auto seat = userPlace(cmd->node("user"));
    if (!seat) {
        logErr("game_accept of a user without a place");
        return;
    }
    m_game->rootGameAccept(nullptr, seat);
}

void BVAdapterCore::cmdGameBegin()
{
    m_table->saveTableToFile();
    // gameRun is entered before the controller is told, because gameStartTimerForPlace() refuses
    // to start a clock without it.
    m_adapterMachine->goToState(S::gameRun);
    m_game->rootGameBegin(nullptr, nullptr);
}

void BVAdapterCore::cmdGameEnd(const BVDataPtr& cmd)
{
    for (auto& p : m_table->m_places)
        p->clearCurrentTimers();
    // From here on timerTick() charges no seat. The final user data is applied next, and the
    // current timers are then refilled from the table's turn and game times.
    m_adapterMachine->goToState(S::gameEnd);
    auto users = cmd->node("users");
    if (users)
        m_table->updateUsersDataByXmlDataWithTimeUpdate(users, false);
    for (auto& p : m_table->m_places)
        p->setUpCurrentTurnTimerAndGameTimer(m_table->m_turnTime, m_table->m_gameTime);
    for (int32_t i = 0; users && i < users->nodeCount(); ++i) {
        auto node = users->node(i);
        auto player = m_table->playerById(node->attrInt("id"));
        auto result = node->node("result");
        if (!player || !result)
            continue;
        const auto word = result->attrStr("result").value_or("");
        // "win" counts as 1 and "lose" as -1; any other word, or none, counts as 0. Users without
        // a player at the table or without a "result" node are skipped.
        const int32_t value = word == "win" ? 1 : word == "lose" ? -1 : 0;
        if (auto stat = player->stat(m_gameId))
            stat->update(value, result->attrDouble("rate_after"), 0);
    }
    m_game->rootGameEnd(m_table->toXml());
}

} // namespace BV::Game
