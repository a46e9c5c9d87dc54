// Liveness: the operations that end a session, the ping and the log request of the server.

#include "session/BVSession.h"

#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "session/BVSessionRequest.h"

namespace BV::Modules {

using Common::BVAction;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVError;
using Common::BVEventPtr;
using Common::BVObjectPtr;

bool BVSession::lost()
{
    return lost(errorLost);
}

bool BVSession::lost(int64_t error)
{
    // Failing the running path runs its end, and the end of a sign-out or a reconnect that
    // failed reports a loss of its own: one loss is reported once, by the outermost call.
    if (m_losing || m_state->pathIsRun(m_ptLost))
        return false;
    m_losing = true;
    logErr("session is lost");
    m_state->pathFail(error);
    send(eventLost, BVError::errorSessionLost);
    bool begun = m_state->pathBegin(m_ptLost);
    m_losing = false;
    return begun;
}

bool BVSession::timeout(bool freeze)
{
    m_state->pathFail(BVError::errorUserTimeout);
    logErr(freeze ? "user is freezed" : "user is timeouted");
    send(eventUserTimeout, 0);
    return m_state->pathBegin(m_ptClose);
}

bool BVSession::interrupt()
{
    return interrupt(errorLost);
}

bool BVSession::interrupt(int64_t error)
{
    m_state->pathFail(error);
    return m_state->pathBegin(m_ptClose);
}

bool BVSession::interrupt(int64_t error, const std::string& event1)
{
    m_state->pathFail(error);
    send(event1, error);
    return m_state->pathBegin(m_ptClose);
}

bool BVSession::interrupt(int64_t error, const std::string& event1, const std::string& event2)
{
    m_state->pathFail(error);
    send(event1, error);
    send(event2, error);
    return m_state->pathBegin(m_ptClose);
}

bool BVSession::ban()
{
    logErr("user is baned");
    send(eventUserBan, 0);
    return true;
}

bool BVSession::block()
{
    logErr("user is blocked");
    m_state->pathFail(BVError::errorUserBlock);
    send(eventBlock, 0);
    return m_state->pathBegin(m_ptClose);
}

bool BVSession::kill()
{
    logErr("user is killed");
    m_state->pathFail(BVError::errorUserKill);
    send(eventUserKill, 0);
    return m_state->pathBegin(m_ptClose);
}

bool BVSession::drop()
{
    logErr("user is droped");
    m_state->pathFail(BVError::errorUserDrop);
    send(eventUserDrop, 0);
    return m_state->pathBegin(m_ptClose);
}

bool BVSession::message(const BVObjectPtr& data)
{
    eventSend(eventMessage, data, 0);
    return true;
}

void BVSession::pong(int64_t value)
{
    auto data = BVData::bvData("data");
    auto timer = BVData::bvData("timer");
    timer->attrAddLong("value", value);
    data->nodeAdd(timer);
    sendServer("/lobby/pong", data, self(), BVAction::of(&BVSession::onPong));
}

void BVSession::ping(const BVDataPtr& cmd)
{
    pong(cmd ? cmd->attrLong("timer.value") : 0);
    m_pingTime = BVCommon::now();
}

void BVSession::onPong(const BVEventPtr& event)
{
    auto request = requestOf(event);
    auto msg = request ? request->msg() : nullptr;
    logMsg("ping latency=" + std::to_string(msg ? msg->attrLong("timer.late") : 0) + "ms");
}

void BVSession::logRequest(const BVDataPtr& cmd)
{
    logMsg("tracklog requested '" + (cmd ? cmd->attrStr("track.log.lines").value_or("") : std::string()) +
           "' log lines");
    m_host->trackEvent("log", "tracklog", "", 0);
    m_host->supportLogUpload("all");
}

} // namespace BV::Modules
