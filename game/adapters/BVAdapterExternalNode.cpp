// BVAdapterExternal: the game node's session: opening the connection, the greeting, the game
// join, the node's commands, moves, votes, context and pings.

#include "game/adapters/BVAdapterExternal.h"

#include "core/BVCallback.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVStateMachine.h"
#include "game/adapters/BVAdapterCoreParts.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/adapters/node/BVExternalRequest.h"
#include "game/framework/IBVGameExternal1.h"
#include "model/settings/BVMConvention.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "model/users/BVMUser.h"
#include "session/BVSession.h"

namespace BV::Game {

namespace {
// The connection runs through the first of these in order: onSocketConnect finishes the connect
// state and adds the start state, and onStart finishes that one and adds S::clientReady, where the
// main server's handshake begins. The developer test commands in BVAdapterExternalTest.cpp spell
// the connect and join names as literals, so a rename here has to be repeated there.
constexpr const char* socketConnectState = "state_adapter_socket_connect_ex";
constexpr const char* startState = "state_adapter_start_ex";
constexpr const char* gameJoinState = "state_adapter_game_join_ex";
constexpr const char* turnOfferState = "state_adapter_turn_offer_ex";
constexpr const char* turnMakeState = "state_adapter_turn_make_ex";
constexpr const char* roundRunState = "state_adapter_round_run_ex";
constexpr const char* roundEndState = "state_adapter_round_end_ex";
constexpr const char* socketLoseState = "state_adapter_socket_lose_ex";
constexpr const char* contextState = "state_adapter_context_ex";
constexpr const char* dropWaitState = "state_adapter_game_drop_wait";

// The closing "/ex" is part of the event name; onNodeCommand cuts it off before it compares. A
// name added here needs its own branch there, or it falls through to drawCommand, which marks a
// vote as in progress whatever the suffix is.
constexpr const char* nodeCommands[] = {"/game_begin/ex", "/round_begin/ex", "/turn_offer/ex", "/turn_make/ex",
                                        "/round_end/ex", "/game_end/ex", "/draw_request/ex", "/draw_accept/ex",
                                        "/draw_decline/ex"};
} // namespace

// A null event gives a null request, so a handler needs one test for both.
std::shared_ptr<BVExternalRequest> BVAdapterExternal::nodeRequest(const BVEventPtr& e)
{
    return e ? e->dataAs<BVExternalRequest>() : nullptr;
}

// The suffix is put behind the table's path and the answer comes back to the given member of this
// adapter. False also means that there is no connection, in which case the reply handler is not
// called.
bool BVAdapterExternal::sendNode(const std::string& suffix, const BVDataPtr& payload,
                                 void (BVAdapterExternal::*reply)(const BVEventPtr&))
{
    if (!m_connection)
        return false;
    return m_connection->sendServer(tablePath() + suffix, payload, self(), Common::BVAction::of(reply));
}

// The message must not be null: onStart and nodeGameEnd test it first. A language other than "ru",
// or no language function at all, gives the English attributes, and a missing attribute gives an
// empty string. The text comes first in the pair, the title second.
std::pair<std::string, std::string> BVAdapterExternal::messageOf(const BVDataPtr& message) const
{
    auto language = BVAdapterServices::current()->language;
    const bool ru = language && language() == "ru";
    return {message->attrStr(ru ? "msg_ru" : "msg_en").value_or(""),
            message->attrStr(ru ? "title_ru" : "title_en").value_or("")};
}

// ---- Opening

void BVAdapterExternal::openSocket(const BVObjectPtr&)
{
    // Signed before the socket is opened, so that a connect event sent during the opening itself
    // is not missed.
    eventSign(BVExternalConnection::eventSocketConnect, &BVAdapterExternal::onSocketConnect);
    if (m_connection->isConnect()) {
        // Still open from before a sleep: opening it again would tell nothing, so the
        // handshake goes on as if it had just opened.
        auto e = Common::BVEvent::bvEvent(BVExternalConnection::eventSocketConnect, 0, m_connection, m_connection);
        onSocketConnect(e);
        return;
    }
    m_connection->socketOpen();
}

void BVAdapterExternal::onSocketConnect(const BVEventPtr& e)
{
    // An event from another sender, or one whose sender is gone, is not about this adapter's
    // connection and must not move its handshake.
    if (!e || e->m_sender.lock() != m_connection)
        return;
    // The handler works once per opening. It is removed before either outcome, so a later connect
    // event cannot step the handshake a second time; openSocket signs it again.
    eventUnsign(BVExternalConnection::eventSocketConnect, &BVAdapterExternal::onSocketConnect);
    if (e->isError()) {
        logErr("BVAdapterExternal::onSocketConnect error " + std::to_string(e->m_error));
        failTable(20001);
        return;
    }
    logMsg("BVAdapterExternal::onSocketConnect");
    // Loss is watched from a successful opening onwards. An opening that fails has ended above
    // with its own code, 20001, and never reaches onLost through this subscription.
    eventSign(BVExternalConnection::eventLost, &BVAdapterExternal::onLost);
    if (!m_adapterMachine)
        return;
    m_adapterMachine->doStepForState(socketConnectState);
    // Tested again because the step just made can end the adapter and take the machine with it.
    if (m_adapterMachine)
        m_adapterMachine->addState(startState);
}

void BVAdapterExternal::onLost(const BVEventPtr& e)
{
    if (!e || e->m_sender.lock() != m_connection || !m_adapterMachine)
        return;
    if (dropped()) {
        // The user left already: no error screen for him.
        leaveNow(false);
        return;
    }
    // The state changes while the machine is still there; failTable makes the adapter exit, so it
    // has to come last.
    m_adapterMachine->goToState(socketLoseState);
    failTable(1);
}

void BVAdapterExternal::sendStart(const BVObjectPtr&)
{
    if (!m_connection->isConnect()) {
        logErr("sendStartEx:: socket is not connected");
        return;
    }
    auto payload = BVData::bvData("data");
    auto data = payload->nodeAdd("data");
    auto me = Models::BVMUser::bvMe();
    // The user model is the first source because m_selfId is filled from the "/client_ready"
    // answer, which on a first handshake comes after this greeting.
    data->attrAddInt("user_id", me ? me->id() : m_selfId);
    data->attrAddStr("session_key", sessionKey());
    sendNode("/start", payload, &BVAdapterExternal::onStart);
}

void BVAdapterExternal::onStart(const BVEventPtr& e)
{
    auto r = nodeRequest(e);
    if (!r || !m_game || !m_adapterMachine)
        return;
    auto msg = r->msg();
    if (auto message = msg ? msg->node("message") : nullptr) {
        auto [text, title] = messageOf(message);
        m_game->rootGameMessage(text, title, 0);
        // With stop equal to 1 the handshake ends here: the start state is not stepped,
        // S::clientReady is not added, and the drop is scheduled with startStopDelay so that the
        // message can be read first. With another value the message is shown and the handshake
        // goes on below.
        if (message->attrInt("stop") == 1) {
            scheduleDrop(startStopDelay);
            return;
        }
    }
    m_adapterMachine->doStepForState(startState);
    if (m_adapterMachine)
        m_adapterMachine->addState(S::clientReady);
}

// ---- The node's commands, subscribed with the main server's context

void BVAdapterExternal::onCommandsSubscribed()
{
    // BVAdapterCore::onContext calls this after the main server's commands are signed and before
    // it parses the table, so the node's commands have their handler by the time the game enters.
    const std::string path = tablePath();
    eventSign(path + "/ping/ex", &BVAdapterExternal::onNodeCommand);
    // The node may ping under the bare handle as well as under the table. A handle ping does not
    // begin with the table's path, which is why onNodeCommand recognises pings by their ending
    // before it compares the path.
    eventSign(m_handle + "/ping/ex", &BVAdapterExternal::onNodeCommand);
    for (const char* suffix : nodeCommands)
        eventSign(path + suffix, &BVAdapterExternal::onNodeCommand);
}

// All node commands arrive here and are told apart by the event name. Without a request, game,
// machine or table the command is dropped, so the node... methods called below use m_game,
// m_adapterMachine and m_table without testing them again.
void BVAdapterExternal::onNodeCommand(const BVEventPtr& e)
{
    auto r = nodeRequest(e);
    if (!r || !m_game || !m_adapterMachine || !m_table)
        return;
    auto cmd = r->cmd();
    if (!cmd)
        return;
    const std::string& name = e->m_name;
    // Eight is the length of "/ping/ex"; the size test keeps the subtraction from wrapping round
    // on a shorter name.
    if (name.size() >= 8 && name.compare(name.size() - 8, 8, "/ping/ex") == 0) {
        if (!cmd->isName("cmd_stc"))
            return;
        // The timer value goes back unchanged, so the node can measure the round trip against its
        // own clock; onPong logs the latency that it answers.
        auto payload = BVData::bvData("data");
        payload->attrAddLong("timer.value", cmd->attrLong("timer.value"));
        payload->attrAddInt("game.user_id", m_selfId);
        sendNode("/pong", payload, &BVAdapterExternal::onPong);
        return;
    }
    const std::string path = tablePath();
    if (name.compare(0, path.size(), path) != 0)
        return;
    // Takes off the path in front and the three characters of "/ex" behind. With a path "T", the
    // name "T/turn_make/ex" has 14 characters, and 14 - 1 - 3 = 10 leaves "/turn_make".
    const std::string suffix = name.substr(path.size(), name.size() - path.size() - 3);
    logMsg("node command " + suffix);
    auto ext = external();
    if (suffix == "/game_begin") {
        // The join state lasts until the node begins the game: onGameJoin does nothing on success,
        // so this is where a join counts as finished.
        m_adapterMachine->delState(gameJoinState);
        m_game->rootGameBegin(nullptr, nullptr);
    } else if (suffix == "/round_begin") {
        nodeRoundBegin(cmd);
    } else if (suffix == "/turn_offer") {
        nodeTurnOffer(cmd);
    } else if (suffix == "/turn_make") {
        nodeTurnMake(cmd);
    } else if (suffix == "/round_end") {
        // Round end and the draw commands are taken from an element named "cmd_stc" alone; the
        // other table commands are not tested for their name.
        if (cmd->isName("cmd_stc"))
            nodeRoundEnd(cmd);
    } else if (suffix == "/game_end") {
        nodeGameEnd(cmd);
    } else if (cmd->isName("cmd_stc")) {
        drawCommand(suffix, cmd);
    }
    (void)ext;
}

void BVAdapterExternal::onPong(const BVEventPtr& e)
{
    if (auto r = nodeRequest(e); r && r->msg())
        logMsg("nodejs ping latency=" + r->msg()->attrStr("timer.late").value_or("") + "ms");
}

void BVAdapterExternal::onLogged(const BVEventPtr& e)
{
    if (auto r = nodeRequest(e))
        logMsg(r->path() + " answered " + std::to_string(r->error()));
}

// The order matters: the places are brought up to date first, then the clocks are stopped, so that
// times taken from the command do not leave a clock going before a turn is offered. The game is
// told last and gets the places as the table now holds them, not the command's own nodes.
void BVAdapterExternal::nodeRoundBegin(const BVDataPtr& cmd)
{
    m_adapterMachine->addState(roundRunState);
    if (auto places = cmd->node("places"))
        for (int32_t i = 0; i < places->nodeCount(); ++i)
            m_table->updatePlaceDataByXmlDataWithTimeUpdate(places->node(i), true);
    stopAllClocks();
    if (auto game = cmd->node("game"))
        m_table->m_gameNode = game;
    if (auto ext = external())
        ext->rootRoundBegin(nullptr, m_table->toPlacesXmlFull());
}

void BVAdapterExternal::nodeRoundEnd(const BVDataPtr& cmd)
{
    m_adapterMachine->delState(roundRunState);
    m_adapterMachine->addState(roundEndState);
    if (auto places = cmd->node("places"))
        for (int32_t i = 0; i < places->nodeCount(); ++i)
            m_table->updatePlaceDataByXmlDataWithTimeUpdate(places->node(i), true);
    stopAllClocks();
    if (auto game = cmd->node("game"))
        m_table->m_gameNode = game;
    // rootRoundEnd takes the places wrapped in a "data" node, unlike rootRoundBegin, which gets
    // them directly.
    auto data = BVData::bvData("data");
    data->nodeAdd(m_table->toPlacesXmlFull());
    if (auto ext = external())
        ext->rootRoundEnd(data);
}

// Brings the offered seats up to date, marks them as running and passes them to the game. A place
// whose id the table does not know is left out of the list, and with an empty list the game is not
// called.
void BVAdapterExternal::nodeTurnOffer(const BVDataPtr& cmd)
{
    auto places = cmd->node("places");
    if (!places) {
        logErr("receiveCmdTurnOffer empty turn_offer packet!");
        return;
    }
    BVMPlaces seats;
    std::string ids;
    for (int32_t i = 0; i < places->nodeCount(); ++i) {
        auto node = places->node(i);
        m_table->updatePlaceDataByXmlDataWithTimeUpdate(node, true);
        auto seat = m_table->placeById(node->attrInt("id"));
        if (!seat)
            continue;
        seat->m_running = true;
        logMsg("turnOfferForPlaceWithData place = " + std::to_string(seat->id()));
        // The user's own offer opens the way for gameTurnMake, which refuses a move without this
        // state. It is matched by user id, not by seat, and a repeated offer does not add the
        // state twice.
        if (node->attrInt("user_id") == m_selfId && !has(turnOfferState))
            m_adapterMachine->addState(turnOfferState);
        seats.push_back(seat);
        ids += (ids.empty() ? "" : ", ") + std::to_string(seat->id());
    }
    logMsg("receiveCmdTurnOfferEx places " + ids);
    auto ext = external();
    if (!ext)
        return;
    if (seats.empty()) {
        logMsg("receiveCmdTurnOfferEx turn place count = 0");
        return;
    }
    ext->rootTurnOffers(cmd, seats);
    // A single offer is reported twice, first in the list and then by itself; offers to seats 1
    // and 3 together go out as the list alone. The game is asked for again because the first call
    // may have ended it.
    if (seats.size() == 1 && external())
        external()->rootTurnOffer(places->node("place"), seats.front());
}

void BVAdapterExternal::nodeTurnMake(const BVDataPtr& cmd)
{
    BVMPlacePtr mover;
    if (auto places = cmd->node("places")) {
        for (int32_t i = 0; i < places->nodeCount(); ++i) {
            auto node = places->node(i);
            m_table->updatePlaceDataByXmlDataWithTimeUpdate(node, true);
            // The mover is the place that carries a "turn" node; the other places in the command
            // only bring fresh data. If several carry one, each of their seats stops running and
            // the last becomes the mover.
            if (node->node("turn"))
                if (auto seat = m_table->placeById(node->attrInt("id"))) {
                    seat->m_running = false;
                    mover = seat;
                }
        }
    }
    auto data = m_table->toPlacesXmlFull();
    logMsg("receiveCmdTurnMakeEx place " + std::to_string(mover ? mover->id() : 0));
    // Without a mover the game gets the places alone, through the shorter call, so it can tell a
    // plain update from somebody's move.
    if (auto ext = external()) {
        if (mover)
            ext->rootTurnMake(nullptr, data, mover);
        else
            ext->rootTurnMake(data);
    }
}

// The end of the game itself is the main server's business; the node's command adds a message to
// it, and without a message nothing happens here. A message without stop equal to 1 is shown at
// once and leaves the table open.
void BVAdapterExternal::nodeGameEnd(const BVDataPtr& cmd)
{
    auto message = cmd->node("message");
    if (!message)
        return;
    auto [text, title] = messageOf(message);
    if (message->attrInt("stop") == 1) {
        // Shown, and the table closed, with the main server's game end.
        m_dropMessage = text;
        m_dropTitle = title;
        m_adapterMachine->addState(dropWaitState);
    } else {
        m_game->rootGameMessage(text, title, 0.1);
    }
}

void BVAdapterExternal::drawCommand(const std::string& suffix, const BVDataPtr& cmd)
{
    auto seat = userPlace(cmd->node("user"));
    // Added for a request, an accept and a decline alike. gameVotingAccept and gameVotingDecline
    // ask for this state, and they send their vote only when the subject is "draw", which the
    // request branch below sets for an opponent's offer.
    m_adapterMachine->addState(S::votingInProgress);
    auto ext = external();
    if (suffix == "/draw_request") {
        m_votingSubject = "draw";
        if (ext)
            ext->rootDrawOffer(nullptr, seat);
    } else if (suffix == "/draw_accept") {
        if (ext)
            ext->rootDrawAccept(nullptr, seat);
    } else if (suffix == "/draw_decline") {
        if (ext)
            ext->rootDrawDecline(nullptr, seat);
    }
}

// ---- Game join, moves, context, seat change

void BVAdapterExternal::sendGameJoin(const BVObjectPtr&)
{
    if (!m_connection->isConnect()) {
        logErr("sendGameJoinEx:: socket is not connected");
        return;
    }
    auto payload = BVData::bvData("data");
    if (auto convention = m_table->convention() ? m_table->convention()->xml() : nullptr)
        payload->nodeAdd(convention);
    auto game = payload->nodeAdd("game");
    game->attrAddInt("log_id", m_logId);
    game->attrAddInt("table_id", m_table->id());
    game->attrAddInt("user_id", m_selfId);
    auto mine = myPlace();
    // Zero stands for a user without a seat.
    game->attrAddInt("place_id", mine ? mine->id() : 0);
    game->attrAddStr("session_key", sessionKey());
    sendNode("/game_join", payload, &BVAdapterExternal::onGameJoin);
}

// Success needs no step here, since the node follows it with "/game_begin", which clears the join
// state. After a refusal the user cannot play on this node, so the game stops running and the
// table is closed.
void BVAdapterExternal::onGameJoin(const BVEventPtr& e)
{
    auto r = nodeRequest(e);
    if (!r || !m_game || !m_adapterMachine)
        return;
    logMsg("game_join answered " + std::to_string(r->error()));
    if (!r->isError())
        return;
    m_adapterMachine->delState(S::gameRun);
    failTable(1);
}

// A move passes only while the game and the round run and the node's offer to this user is still
// open; otherwise the call is ignored without telling the game.
void BVAdapterExternal::gameTurnMake(IBVAdapterData data)
{
    if (dropped() || !has(S::gameRun) || !has(S::roundRun) || !has(turnOfferState) || !isPlayer())
        return;
    if (!data || !data->isName("turn"))
        logErr("gameTurnMake only data with 'turn' name is allowed!");
    // The move travels as the state's argument and reaches sendTurnMake through it. The state is
    // taken away again at once so that the next move can enter it afresh, and the machine is
    // tested in between because sending may have ended the adapter.
    m_adapterMachine->addState(turnMakeState, data);
    if (m_adapterMachine)
        m_adapterMachine->delState(turnMakeState);
}

void BVAdapterExternal::sendTurnMake(const BVObjectPtr& arg)
{
    auto payload = BVData::bvData("data");
    if (auto turn = std::dynamic_pointer_cast<BVData>(arg))
        payload->nodeAdd(turn);
    sendNode("/turn_make", payload, &BVAdapterExternal::onTurnMake);
}

void BVAdapterExternal::onTurnMake(const BVEventPtr& e)
{
    auto r = nodeRequest(e);
    if (!r || !m_game || !m_adapterMachine)
        return;
    // After a refusal the offer state stays, so the player can try another move. Only an accepted
    // move removes it, and gameTurnMake then refuses further ones until the next "/turn_offer".
    if (r->isError()) {
        if (auto ext = external())
            ext->rootTurnMake(err(r->error()), nullptr, myPlace());
        return;
    }
    m_adapterMachine->delState(turnOfferState);
}

void BVAdapterExternal::sendContextEx(const BVObjectPtr&)
{
    logMsg("sendContextEx");
    sendNode("/context", nullptr, &BVAdapterExternal::onContextEx);
}

void BVAdapterExternal::onContextEx(const BVEventPtr& e)
{
    auto r = nodeRequest(e);
    if (!r || !m_adapterMachine)
        return;
    // Cleared before the tests below, so that the context does not stay pending after an error or
    // when the game has gone meanwhile.
    m_adapterMachine->delState(contextState);
    if (!m_game)
        return;
    auto ext = external();
    if (r->isError()) {
        if (ext)
            ext->rootContextExternal(err(r->error()), nullptr);
        return;
    }
    auto msg = r->msg();
    // The table takes the places before the game gets the message, so a game that reads its seats
    // from within the callback finds the new values.
    if (auto places = msg ? msg->node("places") : nullptr)
        for (int32_t i = 0; i < places->nodeCount(); ++i)
            m_table->updatePlaceDataByXmlDataWithTimeUpdate(places->node(i), true);
    if (ext)
        ext->rootContextExternal(nullptr, msg);
}

void BVAdapterExternal::sendPlayerToWatcherEx(const BVObjectPtr&)
{
    logMsg("sendPlayerToWatcherEx");
    sendNode("/player_to_watcher", nullptr, &BVAdapterExternal::onPlayerToWatcherEx);
}

// Leaving a seat takes two servers: the node is asked first, and its answer starts the main
// server's seat change. An error from the node is logged and does not keep the player in the seat.
void BVAdapterExternal::onPlayerToWatcherEx(const BVEventPtr& e)
{
    auto r = nodeRequest(e);
    if (!r || !m_game || !m_adapterMachine)
        return;
    if (r->isError())
        logErr("player_to_watcher answered " + std::to_string(r->error()));
    m_adapterMachine->goToState(S::playerToWatcher);
}

// ---- Votes on the node

void BVAdapterExternal::gameVotingSurrender()
{
    if (dropped() || !has(S::gameRun) || !isPlayer())
        return;
    // S::voting covers the time between the request and its answer; onVote steps and removes it.
    m_adapterMachine->addState(S::voting);
    sendNode("/surrender_request", nullptr, &BVAdapterExternal::onVote);
}

void BVAdapterExternal::gameVotingDraw()
{
    if (dropped() || !has(S::gameRun) || !isPlayer())
        return;
    m_adapterMachine->addState(S::voting);
    sendNode("/draw_request", nullptr, &BVAdapterExternal::onVote);
}

void BVAdapterExternal::gameVotingEnd()
{
    if (dropped() || !has(S::gameRun) || !isPlayer())
        return;
    m_adapterMachine->addState(S::voting);
}

void BVAdapterExternal::gameVotingAccept()
{
    // A vote can be answered only while one is open, which drawCommand or onVote has marked with
    // S::votingInProgress.
    if (dropped() || !has(S::gameRun) || !has(S::votingInProgress) || !isPlayer())
        return;
    m_adapterMachine->addState(S::voting);
    if (m_votingSubject == "draw")
        sendNode("/draw_accept", nullptr, &BVAdapterExternal::onVote);
}

void BVAdapterExternal::gameVotingDecline()
{
    if (dropped() || !has(S::gameRun) || !has(S::votingInProgress) || !isPlayer())
        return;
    m_adapterMachine->addState(S::voting);
    if (m_votingSubject == "draw")
        sendNode("/draw_decline", nullptr, &BVAdapterExternal::onVote);
}

// One handler answers all the vote requests and tells them apart by the end of the request's path.
// The voting state ends whether or not the node agreed, so a refused vote can be sent again.
void BVAdapterExternal::onVote(const BVEventPtr& e)
{
    auto r = nodeRequest(e);
    if (!r || !m_game || !m_adapterMachine)
        return;
    m_adapterMachine->doStepForState(S::voting);
    m_adapterMachine->delState(S::voting);
    auto ext = external();
    const std::string& path = r->path();
    auto ends = [&](const char* s) {
        const std::string t(s);
        // For "T/draw_accept" and "/draw_accept" the sizes are 13 and 12, so the comparison starts
        // at 1; the size test guards the subtraction for shorter paths.
        return path.size() >= t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0;
    };
    auto error = r->isError() ? err(r->error()) : nullptr;
    if (!error)
        m_adapterMachine->addState(S::votingInProgress);
    if (ends("/surrender_request")) {
        // The subject changes on success only, so a refused request leaves the subject of an
        // earlier vote as it was.
        if (!error)
            m_votingSubject = "surrender";
        if (ext)
            ext->rootSurrenderOffer(error);
        return;
    }
    auto seat = myPlace();
    if (ends("/draw_request")) {
        if (!error)
            m_votingSubject = "draw";
        if (ext)
            ext->rootDrawOffer(error, seat);
    } else if (ends("/draw_accept")) {
        if (ext)
            ext->rootDrawAccept(error, seat);
    } else if (ends("/draw_decline")) {
        if (ext)
            ext->rootDrawDecline(error, seat);
    }
}

} // namespace BV::Game
