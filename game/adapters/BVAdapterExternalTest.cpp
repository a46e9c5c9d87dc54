// BVAdapterExternal: the developer test commands of the game node, built only with the
// developer tools. They name the game, the table, the place and the user, never the session key:
// the node knows the socket's user from its join. Their answers are only logged.

#if defined(BV_DEV_TOOLS)

#include "game/adapters/BVAdapterExternal.h"

#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "core/BVStateMachine.h"
#include "game/adapters/BVAdapterCoreParts.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/adapters/node/BVExternalRequest.h"
#include "model/tables/BVMPlace.h"
#include "model/tables/BVMTable.h"
#include "platform/net/BVUrl.h"
#include "session/BVSession.h"

namespace BV::Game {

// The root holds a single "game" node. Ids that are not known yet go out as 0: the table id
// without a table, the place id without a seat.
BVDataPtr BVAdapterExternal::testGame() const
{
    auto payload = BVData::bvData("data");
    auto game = payload->nodeAdd("game");
    game->attrAddInt("log_id", m_logId);
    game->attrAddInt("table_id", m_table ? m_table->id() : 0);
    auto mine = myPlace();
    game->attrAddInt("place_id", mine ? mine->id() : 0);
    game->attrAddInt("user_id", m_selfId);
    return payload;
}

void BVAdapterExternal::onTestAnswer(const BVEventPtr& e)
{
    if (auto r = nodeRequest(e))
        logMsg("test command " + r->path() + " answered " + std::to_string(r->error()));
}

// The command comes without its leading slash, which is added here.
void BVAdapterExternal::sendTestCmd(const std::string& cmd)
{
    logMsg("sendTestCmd cmd=" + cmd);
    sendNode("/" + cmd, testGame(), &BVAdapterExternal::onTestAnswer);
}

void BVAdapterExternal::httpSendTestCmd(const std::string& cmd)
{
    logMsg("httpSendTestCmd cmd=" + cmd);
    const std::string base = BVAdapterServices::current()->nodeHttpAddress;
    auto url = Platform::BVUrl::checked(base);
    auto session = BVAdapterServices::current()->session.lock();
    // Over TLS only.
    if (!url || url->scheme != "https" || !session) {
        logErr("httpSendTestCmd: no https address");
        return;
    }
    auto element = BVData::bvData("cmd_cts");
    element->attrAddInt("id", m_connection->cmdServer(true));
    element->attrAddStr("path", tablePath() + "/" + cmd);
    // The children are moved over one by one because the command element takes the place of the
    // payload's root; "game" then sits directly under "cmd_cts".
    auto game = testGame();
    for (int32_t i = 0; i < game->nodeCount(); ++i)
        element->nodeAdd(game->node(i));
    auto payload = BVData::bvData("data");
    payload->nodeAdd(element);
    // The slash is added only when the configured base lacks one, so both spellings give base,
    // handle and a closing slash.
    const std::string address = base + (base.back() == '/' ? "" : "/") + m_handle + "/";
    logMsg("httpSendCmd url=" + Platform::BVUrl::forLog(address));
    // The answer may come after the adapter has gone. The callback holds a weak reference, so it
    // neither keeps the adapter alive nor touches a dead one.
    std::weak_ptr<Common::BVObject> weak = self();
    session->httpSend(address, payload, Common::BVCallback::bvCallback(Common::BVAction::fn([weak](const BVEventPtr& e) {
                                                                           if (auto me = weak.lock())
                                                                               me->logMsg("httpReceiveMsgTestCmd error=" +
                                                                                          std::to_string(e ? e->m_error : 0));
                                                                       }),
                                                                       nullptr));
}

void BVAdapterExternal::sendTestGameEnd(const BVDataPtr& players)
{
    auto payload = testGame();
    // The players end up under "game", "result". testGame always adds the "game" node, so it can
    // be used here without a test.
    if (players)
        payload->node("game")->nodeAdd("result")->nodeAdd(players);
    sendNode("/test_game_end", payload, &BVAdapterExternal::onTestAnswer);
}

void BVAdapterExternal::testContext()
{
    // The answer goes to onContextEx as a real context does: it updates the table's places and
    // reaches the game, instead of being merely logged.
    sendNode("/context", nullptr, &BVAdapterExternal::onContextEx);
}

void BVAdapterExternal::testSend()
{
    // Goes out as raw text without the table path, and no reply handler is attached.
    m_connection->sendStr("<ping/>");
}

void BVAdapterExternal::_socketConnect()
{
    // Enters the connect step through the state machine, as the handshake does. The literal must
    // equal socketConnectState in BVAdapterExternalNode.cpp.
    if (m_adapterMachine)
        m_adapterMachine->addState("state_adapter_socket_connect_ex");
}

void BVAdapterExternal::socketClose()
{
    m_connection->socketClose();
}

void BVAdapterExternal::_sendGameJoinEx()
{
    // The literal must equal gameJoinState in BVAdapterExternalNode.cpp. Testing the connection
    // first gives a warning here instead of a join state that sendGameJoin would leave without a
    // request.
    if (m_connection->isConnect() && m_adapterMachine)
        m_adapterMachine->addState("state_adapter_game_join_ex");
    else
        logWrn("nodejs not connected");
}

} // namespace BV::Game

#endif
