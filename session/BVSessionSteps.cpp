// The steps the session machine's conditions start (BVSessionPaths holds which): the session
// and socket steps, and the logout, sleep, wake and restore queries.

#include "session/BVSession.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVMObject.h"
#include "session/BVSessionRequest.h"
#include "session/BVSocketPack.h"

namespace BV::Modules {

using Common::BVAction;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVError;
using Common::BVEventPtr;

namespace {

// Paths whose connect step draws a proxy at every attempt.
const char* const kDrawPaths[] = {
    BVSession::m_ptRegister,      BVSession::m_ptLogonExternal, BVSession::m_ptLogonGamecenter,
    BVSession::m_ptLogonGuest,    BVSession::m_ptLogonLast,     BVSession::m_ptLogonBrisvane,
    BVSession::m_ptLogonQuick,    BVSession::m_ptLogonSecret,
};

template <size_t N>
bool among(const std::string& path, const char* const (&list)[N])
{
    for (const char* p : list)
        if (path == p)
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- public operations

bool BVSession::shutdown()
{
    m_state->pathFail(errorUnknown);
    return m_state->pathBegin(m_ptShutdown);
}

bool BVSession::isConnect() const
{
    return m_socket && m_socket->isConnect();
}

// ---------------------------------------------------------------- session steps

bool BVSession::sessionOpen()
{
    if (!m_state->conditionWork(m_ctSessionOpen))
        return false;
    if (m_open) {
        m_state->conditionDone(m_ctSessionOpen);
        return true;
    }
    if (start(20, 0)) {
        m_open = true;
        m_valid = false;
        m_state->conditionDone(m_ctSessionOpen);
        return true;
    }
    logErr("start updates failed");
    return false;
}

bool BVSession::sessionCreate()
{
    if (!m_state->conditionWork(m_ctSessionCreate))
        return false;
    logMsg("create ok for user " + std::to_string(m_user));
    tokenQuery();
    linkQuickQuery(m_host->deviceCode());
    linkGcidQuery(m_host->deviceCode(), m_host->gcId());
    send(eventCreate, 0);
    m_state->conditionDone(m_ctSessionCreate);
    return true;
}

bool BVSession::sessionReady()
{
    if (!m_state->conditionWork(m_ctSessionReady))
        return false;
    m_pingTime = BVCommon::now();
    m_state->conditionDone(m_ctSessionReady);
    // The last step ran inside that report and the path has ended; a path that failed there
    // leaves nothing to mark ready.
    if (!m_state->stateIsCurrent(m_stOpen) || !m_open)
        return true;
    m_valid = true;
    logMsg("ready for user " + std::to_string(m_user));
    auto location = m_location;
    m_location.reset();
    send(eventOpen, 0);
    if (location)
        eventSend(eventLocation, std::make_shared<Common::BVMObject>("BVMObject", *location), 0);
    track("app", "enter", 0);
    return true;
}

bool BVSession::sessionRestore()
{
    if (!m_state->conditionWork(m_ctSessionRestore))
        return false;
    logMsg("restore ok for user " + std::to_string(m_user));
    send(eventRestore, 0);
    track("connection", "restore", 0);
    m_state->conditionDone(m_ctSessionRestore);
    return true;
}

bool BVSession::sessionSleep()
{
    if (!m_state->conditionWork(m_ctSessionSleep))
        return false;
    logMsg("sleep ok for user " + std::to_string(m_user));
    stop();
    clean();
    m_sleepTime = BVCommon::now();
    send(eventSleep, 0);
    track("app", "sleep", 0);
    m_state->conditionDone(m_ctSessionSleep);
    return true;
}

bool BVSession::sessionWake()
{
    if (!m_state->conditionWork(m_ctSessionWake))
        return false;
    logMsg("wake ok for user " + std::to_string(m_user));
    m_sleepTime = 0;
    send(eventWake, 0);
    m_state->conditionDone(m_ctSessionWake);
    track("app", "wake", 0);
    return true;
}

bool BVSession::sessionShutdown()
{
    return m_state->conditionWork(m_ctSessionShutdown) && m_state->conditionDone(m_ctSessionShutdown);
}

bool BVSession::sessionLost()
{
    return m_state->conditionWork(m_ctSessionLost) && m_state->conditionDone(m_ctSessionLost);
}

bool BVSession::sessionClose()
{
    if (!m_state->conditionWork(m_ctSessionClose))
        return false;
    if (m_open)
        clear();
    m_state->conditionDone(m_ctSessionClose);
    return true;
}

// ---------------------------------------------------------------- socket steps

bool BVSession::socketOpen()
{
    if (!m_state->conditionWork(m_ctSocketOpen))
        return false;
    if (!m_socket) {
        auto socket = std::make_shared<BVSocketPack>(std::static_pointer_cast<BVSession>(self()));
        if (socket->create()) {
            m_socket = socket;
            eventSign(eventSocketPackConnect, BVAction::of(&BVSession::onSocketConnect));
            eventSign(eventSocketPackDisconnect, BVAction::of(&BVSession::onSocketDisconnect));
            eventSign(eventSocketPackLost, BVAction::of(&BVSession::onSocketLost));
            logMsg("socket open ok");
            m_state->conditionDone(m_ctSocketOpen);
            return true;
        }
    }
    m_state->conditionFail(m_ctSocketOpen, static_cast<int32_t>(BVError::errorSessionConnection));
    return false;
}

bool BVSession::socketConnect()
{
    if (!m_state->conditionWork(m_ctSocketConnect))
        return false;
    if (among(pathName(), kDrawPaths))
        proxySelect();
    std::string url = proxyUrlSock();
    logMsg("socket connect to '" + url + "' try...", "green");
    send(eventSocketConnectTry, 0);
    if (!m_socket || url.empty() || !m_socket->connect(url)) {
        send(eventSocketConnect, BVError::errorSessionConnection);
        m_state->conditionFail(m_ctSocketConnect, static_cast<int32_t>(BVError::errorSessionConnection));
        return false;
    }
    return true;
}

void BVSession::onSocketConnect(const BVEventPtr& event)
{
    if (event->senderAs<BVSocketPack>() != m_socket)
        return;
    bool reconnect = m_state->conditionIsWork(m_ctSocketReconnect);
    if (!reconnect && !m_state->conditionIsWork(m_ctSocketConnect))
        return;
    const char* condition = reconnect ? m_ctSocketReconnect : m_ctSocketConnect;
    const char* result = reconnect ? eventSocketReconnect : eventSocketConnect;
    if (event->m_error != 0) {
        logWrn(std::string(reconnect ? "socket reconnect failed, error=" : "socket connect failed, error=") +
               std::to_string(event->m_error));
        send(result, BVError::errorSessionConnection);
        m_state->conditionFail(condition, static_cast<int32_t>(BVError::errorSessionConnection));
        return;
    }
    logMsg(reconnect ? "socket reconnect ok" : "socket connect ok");
    track("connection", reconnect ? "reconnect" : "connect", 0);
    send(result, 0);
    m_state->conditionDone(condition);
}

bool BVSession::socketDisconnect()
{
    if (!m_state->conditionWork(m_ctSocketDisconnect))
        return false;
    logMsg("socket disconnected");
    send(eventSocketDisconnect, BVError::errorSessionConnection);
    track("connection", "disconnect", 0);
    m_state->conditionDone(m_ctSocketDisconnect);
    return true;
}

bool BVSession::socketReconnect()
{
    if (!m_state->conditionWork(m_ctSocketReconnect))
        return false;
    logMsg("socket reconnect try...");
    clean();
    send(eventSocketReconnectTry, 0);
    if (!m_socket || !m_socket->reconnect()) {
        logWrn("socket reconnect failed");
        send(eventSocketReconnect, BVError::errorSessionConnection);
        m_state->conditionFail(m_ctSocketReconnect, static_cast<int32_t>(BVError::errorSessionConnection));
        return false;
    }
    return true;
}

void BVSession::socketDrop()
{
    if (!m_socket)
        return;
    auto socket = m_socket;
    m_socket.reset();
    eventUnsign(eventSocketPackConnect, BVAction::of(&BVSession::onSocketConnect));
    eventUnsign(eventSocketPackDisconnect, BVAction::of(&BVSession::onSocketDisconnect));
    eventUnsign(eventSocketPackLost, BVAction::of(&BVSession::onSocketLost));
    socket->destroy();
}

bool BVSession::socketClose()
{
    if (!m_state->conditionWork(m_ctSocketClose))
        return false;
    socketDrop();
    logMsg("socket close ok");
    send(eventSocketClose, 0);
    m_state->conditionDone(m_ctSocketClose);
    return true;
}

void BVSession::onSocketDisconnect(const BVEventPtr& event)
{
    if (event->senderAs<BVSocketPack>() != m_socket)
        return;
    logMsg("socket disconnect");
}

void BVSession::onSocketLost(const BVEventPtr& event)
{
    if (event->senderAs<BVSocketPack>() != m_socket)
        return;
    logWrn("socket connection lost");
    if (m_state->stateIsCurrent(m_stOpen) && !m_state->pathIsRun())
        m_state->pathBegin(m_ptDisconnect);
    else
        lost(errorLost);
}

// ---------------------------------------------------------------- queries

bool BVSession::logoutQuery()
{
    if (!m_state->conditionWork(m_ctLogoutQuery))
        return false;
    logMsg("logout user = " + std::to_string(m_user) + "...");
    send(eventLogoutTry, 0);
    sendProxy("cmd_ctr", "/session/user/logout", identityPayload(), self(),
              BVAction::of(&BVSession::onLogoutQuery), false);
    return true;
}

void BVSession::onLogoutQuery(const BVEventPtr& event)
{
    if (!m_state->conditionIsWork(m_ctLogoutQuery))
        return;
    logMsg("logout error=" + std::to_string(event->m_error));
    track("app", "leave", event->m_error);
    m_state->conditionDone(m_ctLogoutQuery);
    send(eventLogout, 0);
}

bool BVSession::sleepQuery()
{
    if (!m_state->conditionWork(m_ctSleepQuery))
        return false;
    logMsg("sleep query...");
    identityPayload(); // built for the record; the server is not told
    onSleepQuery(nullptr);
    return true;
}

void BVSession::onSleepQuery(const BVEventPtr&)
{
    if (!m_state->conditionIsWork(m_ctSleepQuery))
        return;
    logMsg("sleep error=0");
    m_state->conditionDone(m_ctSleepQuery);
}

bool BVSession::wakeQuery()
{
    if (!m_state->conditionWork(m_ctWakeQuery))
        return false;
    if (m_sleepTime > 0 && BVCommon::now() - m_sleepTime > m_sleepTimeout) {
        m_state->conditionFail(m_ctWakeQuery, static_cast<int32_t>(BVError::errorSessionWake));
        return false;
    }
    logMsg("wake query...");
    clean();
    if (!isRun() && !start(20, 0)) {
        m_state->conditionFail(m_ctWakeQuery, static_cast<int32_t>(BVError::errorSessionWake));
        return false;
    }
    sendProxy("cmd_ctr", "/session/user/wake", identityPayload(), self(), BVAction::of(&BVSession::onWakeQuery),
              true);
    return true;
}

void BVSession::onWakeQuery(const BVEventPtr& event)
{
    if (!m_state->conditionIsWork(m_ctWakeQuery))
        return;
    logMsg("wake error=" + std::to_string(event->m_error));
    if (event->m_error != 0)
        m_state->conditionFail(m_ctWakeQuery, static_cast<int32_t>(BVError::errorSessionWake));
    else
        m_state->conditionDone(m_ctWakeQuery);
}

bool BVSession::restoreQuery()
{
    if (!m_state->conditionWork(m_ctRestoreQuery))
        return false;
    logMsg("restore query...");
    clean();
    sendProxy("cmd_ctr", "/session/user/wake", identityPayload(), self(),
              BVAction::of(&BVSession::onRestoreQuery), true);
    return true;
}

void BVSession::onRestoreQuery(const BVEventPtr& event)
{
    if (!m_state->conditionIsWork(m_ctRestoreQuery))
        return;
    logMsg("restore error=" + std::to_string(event->m_error));
    if (event->m_error != 0)
        m_state->conditionFail(m_ctRestoreQuery, static_cast<int32_t>(BVError::errorSessionRestore));
    else
        m_state->conditionDone(m_ctRestoreQuery);
}

} // namespace BV::Modules
