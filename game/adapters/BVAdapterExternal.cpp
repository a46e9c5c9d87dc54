// BVAdapterExternal: its class, the node steps of the handshake, the main server's game
// commands and requests. The node's own session is in BVAdapterExternalNode.cpp.

#include "game/adapters/BVAdapterExternal.h"

#include "core/BVCallback.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVStateMachine.h"
#include "game/adapters/BVAdapterCoreParts.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/framework/IBVGameExternal1.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserStat.h"
#include "session/BVSession.h"
#include "session/BVSessionRequest.h"

namespace BV::Game {

namespace E {
// These names stand beside the shared ones in S. E::roundRun and S::roundRun are separate states:
// the main server's "/round_begin" and "/round_end" below set and clear the S one.
inline constexpr const char* socketConnect = "state_adapter_socket_connect_ex";
inline constexpr const char* start = "state_adapter_start_ex";
inline constexpr const char* playerToWatcherEx = "state_adapter_player_to_watcher_ex";
inline constexpr const char* gameJoin = "state_adapter_game_join_ex";
inline constexpr const char* turnOffer = "state_adapter_turn_offer_ex";
inline constexpr const char* turnMake = "state_adapter_turn_make_ex";
inline constexpr const char* roundRun = "state_adapter_round_run_ex";
inline constexpr const char* roundEnd = "state_adapter_round_end_ex";
inline constexpr const char* socketLose = "state_adapter_socket_lose_ex";
inline constexpr const char* context = "state_adapter_context_ex";
inline constexpr const char* dropWait = "state_adapter_game_drop_wait";
} // namespace E

BVAdapterExternal::BVAdapterExternal(std::string handle)
    : BVAdapterCore(std::move(handle), BVAdapterPolicy::external())
{
    // Reads m_handle because the parameter has already been moved into the base and may be empty
    // by now.
    m_connection = std::make_shared<BVExternalConnection>(m_handle);
    if (auto net = BVAdapterServices::current()->nodeNetwork)
        m_connection->service(net);
    m_connection->create();
    m_connection->start(50);
}

BVAdapterExternal::~BVAdapterExternal()
{
    if (m_connection)
        m_connection->destroy();
}

// Null both when the controller is gone and when it has no external interface, so callers test the
// result before each root call.
IBVGameExternal1* BVAdapterExternal::external() const
{
    return m_game ? m_game->external() : nullptr;
}

std::string BVAdapterExternal::sessionKey() const
{
    auto session = BVAdapterServices::current()->session.lock();
    return session ? session->key() : std::string();
}

// ---- The library

std::vector<Common::BVStableStatePtr> BVAdapterExternal::addNodeStates()
{
    addAction(E::socketConnect, 2, &BVAdapterExternal::openSocket);
    addAction(E::start, 2, &BVAdapterExternal::sendStart);
    // The handshake passes these in the order given: the socket is opened before the start request
    // goes out.
    return {m_adapterMachine->addStableStateToLibrary(E::socketConnect),
            m_adapterMachine->addStableStateToLibrary(E::start)};
}

void BVAdapterExternal::addKindStates()
{
    addAction(E::playerToWatcherEx, 2, &BVAdapterExternal::sendPlayerToWatcherEx);
    addPlain(S::roundOffer);
    // The 2 pairs a request with its answer: the action sends "/round_accept", and onRoundAccept
    // calls doStepForState once the server agrees.
    addAction(S::roundAccept, 2, &BVAdapterExternal::sendRoundAccept);
    addAction(S::roundDecline, 2, &BVAdapterExternal::sendRoundDecline);
    addPlain(S::roundRun);
    addAction(E::gameJoin, 2, &BVAdapterExternal::sendGameJoin);
    addPlain(E::turnOffer);
    addAction(E::turnMake, 1, &BVAdapterExternal::sendTurnMake);
    addPlain(E::roundRun);
    addPlain(E::roundEnd);
    addPlain(E::socketLose);
    addPlain(S::roundEnd);
    addAction(E::context, 1, &BVAdapterExternal::sendContextEx);
    addPlain(E::dropWait);
}

// ---- Handshake and life cycle

void BVAdapterExternal::gameLoaded()
{
    if (!has(S::adapterDefault))
        return;
    logMsg("gameLoaded");
    m_adapterMachine->addState(S::gameLoaded);
    // Tested again because adding gameLoaded can run code that ends the adapter and drops the
    // machine.
    if (m_adapterMachine)
        m_adapterMachine->addState(E::socketConnect);
}

void BVAdapterExternal::onTableReentry(const BVDataPtr& table)
{
    // A table without a log id leaves the earlier m_logId in place, so the later game end report
    // still carries the last known one.
    if (auto log = table->attrStr("game.external.log_id"))
        m_logId = table->attrInt("game.external.log_id");
    if (isGameRun() && (isPlayer() || isWatcher()))
        m_adapterMachine->addState(E::context);
}

// Leaves at once, or, for a player in a running game with a live socket, asks the node first. In
// that case the controller stays until "/table_leave" is answered or leaveWait runs out. The
// gameDrop state is set before the wait, so a second destroy during it returns at the first test.
void BVAdapterExternal::destroy(bool down)
{
    if (!m_adapterMachine || m_adapterMachine->checkState(S::gameDrop))
        return;
    logMsg("destroy");
    // Read before goToState, so that it describes the state being left and not gameDrop.
    const bool leaving = has(S::gameRun) && isPlayer();
    m_adapterMachine->goToState(S::gameDrop);
    if (leaving && m_connection && m_connection->isConnect()) {
        // The node releases a player who leaves a running game; a node that does not answer
        // keeps the user no longer than the wait.
        clearAllClocks();
        // The sweep must come before the leave event is signed and scheduled, or it would remove
        // them too and an unanswered request would keep the user here.
        eventUnsignAll();
        eventUnscheduleAll();
        eventSign(leaveEvent, &BVAdapterExternal::onLeaveWait);
        eventSchedule(std::string(leaveEvent), 1, 1, leaveWait);
        sendNode("/table_leave", nullptr, &BVAdapterExternal::onTableLeave);
        return;
    }
    leaveNow(down);
}

void BVAdapterExternal::leaveNow(bool down)
{
    exitGame(down);
    if (m_connection)
        m_connection->socketClose();
}

void BVAdapterExternal::onTableLeave(const BVEventPtr& e)
{
    if (auto r = nodeRequest(e); r && r->isError())
        logErr("table_leave answered " + std::to_string(r->error()));
    // The answer and the wait can both arrive. Whichever is first runs exitGame, which forgets the
    // controller, so the other finds m_game null and does nothing. An error answer is just logged
    // and does not hold up the exit.
    if (m_game)
        leaveNow(false);
}

void BVAdapterExternal::onLeaveWait(const BVEventPtr&)
{
    logErr("table_leave unanswered");
    if (m_game)
        leaveNow(false);
}

// Calls the core's destroy by name to pass over the override above, so a failed table closes
// without waiting for the node to answer a leave request.
void BVAdapterExternal::failTable(int64_t code)
{
    // Shown after the exit, with the controller gone and its window sent back.
    BVAdapterCore::destroy(false);
    if (m_connection)
        m_connection->socketClose();
    if (auto show = BVAdapterServices::current()->showError)
        show("BVSError", code);
}

void BVAdapterExternal::scheduleDrop(int64_t delay)
{
    eventSign(dropEvent, &BVAdapterExternal::onDropDelay);
    eventSchedule(std::string(dropEvent), 1, 1, delay);
}

void BVAdapterExternal::onDropDelay(const BVEventPtr&)
{
    // Goes through the override, so the test for a player in a running game is made when the delay
    // ends, not when it was scheduled.
    destroy(false);
}

void BVAdapterExternal::gameWatcherEnter()
{
    if (!dropped() && isPlayer() && isGameRun()) {
        // The node lets the player go first; its answer moves him on the main server.
        m_adapterMachine->goToState(E::playerToWatcherEx);
        return;
    }
    BVAdapterCore::gameWatcherEnter();
}

// ---- Main-server game commands

bool BVAdapterExternal::onKindCommandFirst(const std::string& suffix, const BVDataPtr& cmd)
{
    if (suffix == "/game_offer") {
        // True swallows the offer; false hands it to the core's shared handling.
        if (has(E::dropWait))
            return true; // the table is about to close
        return false;
    }
    if (suffix == "/game_begin") {
        // The game begins for the controller when the node says so.
        m_table->saveTableToFile();
        m_adapterMachine->goToState(S::gameRun);
        return true;
    }
    if (suffix == "/game_end") {
        // This is the class's own cmdGameEnd, not the core's private method of the same name;
        // returning true keeps the core from handling the end a second time.
        cmdGameEnd(cmd);
        return true;
    }
    return false;
}

void BVAdapterExternal::onKindCommand(const std::string& suffix, const BVDataPtr& cmd)
{
    auto ext = external();
    if (suffix == "/round_offer") {
        m_adapterMachine->delState(S::roundEnd);
        m_adapterMachine->addState(S::roundOffer);
        if (ext)
            ext->rootRoundOffer();
    } else if (suffix == "/round_accept") {
        if (ext)
            ext->rootRoundAccept(nullptr, userPlace(cmd->node("user")));
    } else if (suffix == "/round_decline") {
        // Entered without its action because that action is sendRoundDecline: hearing of a decline
        // must not send one of our own.
        m_adapterMachine->goToStateWithoutAction(S::roundDecline);
        if (ext)
            ext->rootRoundDecline(nullptr, userPlace(cmd->node("user")));
    } else if (suffix == "/round_begin") {
        cmdRoundBegin(cmd);
    } else if (suffix == "/round_end") {
        m_adapterMachine->delState(S::roundRun);
        m_adapterMachine->addState(S::roundEnd);
        if (auto users = cmd->node("users"))
            m_table->updateUsersDataByXmlDataWithTimeUpdate(users, true);
        stopAllClocks();
    } else if (suffix == "/turn_make") {
        cmdTurnMake(cmd);
    } else if (suffix == "/draw_request" || suffix == "/draw_accept" || suffix == "/draw_decline") {
        drawCommand(suffix, cmd);
    }
    // "/turn_offer" and the finish commands: the node rules the game.
}

void BVAdapterExternal::cmdRoundBegin(const BVDataPtr& cmd)
{
    // An accepted offer has both states, since accepting adds roundAccept beside roundOffer; both
    // must go before the round runs.
    m_adapterMachine->delState(S::roundOffer);
    m_adapterMachine->delState(S::roundAccept);
    m_adapterMachine->addState(S::roundRun);
    m_table->m_gameNode = cmd->node("game");
    if (m_table->m_gameNode && m_table->m_gameNode->isAttr("external.log_id"))
        m_logId = m_table->m_gameNode->attrInt("external.log_id");
    // Watchers stop here with the round state and log id updated; joining the game on the node is
    // for players.
    if (!isPlayer())
        return;
    if (m_connection->isConnect())
        m_adapterMachine->addState(E::gameJoin);
    else
        logWrn("nodejs not connected");
}

// Every user node updates the table, but the mover is the one with a "turn" node. If users 7 and 9
// are sent and 9 has the turn, both are updated, 9's place stops running and becomes the mover.
// With several turns the last one found wins; with none the controller gets the data alone.
void BVAdapterExternal::cmdTurnMake(const BVDataPtr& cmd)
{
    BVMPlacePtr mover;
    for (int32_t i = 0; i < cmd->nodeCount(); ++i) {
        auto user = cmd->node(i);
        m_table->updateUserDataByXmlDataWithTimeUpdate(user, true);
        if (user->node("turn"))
            if (auto p = userPlace(user)) {
                p->m_running = false;
                mover = p;
            }
    }
    // Built after the loop, so the controller sees the times and user data this command brought.
    auto data = m_table->toXml();
    if (data)
        data->nameSet("data");
    if (auto ext = external()) {
        if (mover)
            ext->rootTurnMake(nullptr, data, mover);
        else
            ext->rootTurnMake(data);
    }
}

void BVAdapterExternal::cmdGameEnd(const BVDataPtr& cmd)
{
    for (auto& p : m_table->m_places)
        p->clearCurrentTimers();
    // Remembered before goToState and put back after it, so that a pending close survives the
    // change to gameEnd and later offers are still swallowed.
    const bool closing = has(E::dropWait);
    m_adapterMachine->goToState(S::gameEnd);
    if (closing)
        m_adapterMachine->addState(E::dropWait);
    auto users = cmd->node("users");
    if (users)
        m_table->updateUsersDataByXmlDataWithTimeUpdate(users, false);
    for (int32_t i = 0; users && i < users->nodeCount(); ++i) {
        auto node = users->node(i);
        auto player = m_table->playerById(node->attrInt("id"));
        if (!player)
            continue;
        const auto word = node->attrStr("result.result").value_or("");
        // "win" gives 1, "lose" gives -1, and anything else, a missing result included, counts as
        // 0.
        const int32_t value = word == "win" ? 1 : word == "lose" ? -1 : 0;
        if (auto stat = player->stat(m_gameId))
            stat->update(value, node->attrDouble("result.rate_after"), 0);
    }
    // The local copy keeps the controller alive through the call: rootGameEnd may end the adapter,
    // which clears m_game. The machine test after it catches that case and sends nothing more.
    auto game = m_game;
    game->rootGameEnd(m_table->toXml());
    if (!m_adapterMachine)
        return;
    if (closing) {
        game->rootGameMessage(m_dropMessage, m_dropTitle, 4);
        scheduleDrop(gameEndDropDelay);
    }
    // The node gets the server's result under "server_game_end", with the users when the command
    // had them, and a "game" node that ties it to the log, table and user ids.
    auto payload = BVData::bvData("data");
    auto end = payload->nodeAdd("server_game_end");
    if (users)
        end->nodeAdd(users);
    auto g = payload->nodeAdd("game");
    g->attrAddInt("log_id", m_logId);
    g->attrAddInt("table_id", m_table->id());
    g->attrAddInt("user_id", m_selfId);
    sendNode("/game_end", payload, &BVAdapterExternal::onLogged);
}

// ---- Main-server game requests

void BVAdapterExternal::gameRoundAccept()
{
    // The offer state stays while the request is out; "/round_begin" or a refusal removes it.
    if (!dropped() && has(S::gameRun) && has(S::roundOffer) && isPlayer())
        m_adapterMachine->addState(S::roundAccept);
}

void BVAdapterExternal::gameRoundDecline()
{
    if (!dropped() && has(S::gameRun) && has(S::roundOffer) && isPlayer())
        m_adapterMachine->goToState(S::roundDecline);
}

void BVAdapterExternal::sendRoundAccept(const BVObjectPtr&)
{
    send("/round_accept", nullptr, &BVAdapterExternal::onRoundAccept);
}

void BVAdapterExternal::sendRoundDecline(const BVObjectPtr&)
{
    send("/round_decline", nullptr, &BVAdapterExternal::onRoundDecline);
}

void BVAdapterExternal::onRoundAccept(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        // If the offer has already gone, for example because "/round_begin" overtook this answer,
        // a late refusal is dropped and the running round is left alone.
        if (!has(S::roundOffer))
            return;
        m_adapterMachine->delState(S::roundOffer);
        m_adapterMachine->delState(S::roundAccept);
        if (auto ext = external())
            ext->rootRoundAccept(error, myPlace());
    });
    if (r)
        m_adapterMachine->doStepForState(S::roundAccept);
}

void BVAdapterExternal::onRoundDecline(const BVEventPtr& e)
{
    auto r = accepted(e, [this](const BVErrorPtr& error) {
        // A refused decline moves the machine to the error state, whereas a refused accept just
        // withdraws the offer.
        m_adapterMachine->goToState(S::error);
        if (auto ext = external())
            ext->rootRoundDecline(error, myPlace());
    });
    if (r)
        m_adapterMachine->doStepForState(S::roundDecline);
}

// Works for any seat: its running flag is cleared and the controller is told, but the turnOffer
// state is mine and goes only when the seat is my own.
void BVAdapterExternal::gameTurnOfferCancel(IBVAdapterPlace place)
{
    if (dropped() || !has(S::gameRun) || !has(S::roundRun) || !isPlayer() || !place)
        return;
    logMsg("gameTurnOfferCancel place " + std::to_string(place->id()));
    place->m_running = false;
    if (place == myPlace())
        m_adapterMachine->delState(E::turnOffer);
    if (auto ext = external())
        ext->rootTurnOfferCancel(nullptr, place);
}

} // namespace BV::Game
