/*
 * Keeps a connection state on top of one socket. connect() and reconnect() only start the work;
 * the outcome comes back as an event of the socket, which onConnect or onDisconnect turns into a
 * new state and a notice to listeners. A successful connect calls start(), and the updates then
 * drain the socket's read queue. The state is set before the socket is called, because the event
 * that follows is judged by the state it finds.
 */
#include "session/BVSocketBasePack.h"

#include "core/BVEvent.h"

namespace BV::Modules {

BVSocketBasePack::BVSocketBasePack(const char* className)
    : BVSocketBasePack(className, std::make_shared<BVWebSocket>(), Settings{})
{
}

BVSocketBasePack::BVSocketBasePack(const char* className, std::shared_ptr<BVWebSocket> socket,
                                   const Settings& settings)
    : BVObjectUpdate(className), m_socket(std::move(socket)), m_settings(settings)
{
}

bool BVSocketBasePack::onCreate()
{
    if (!BVObjectUpdate::onCreate() || !m_socket || !m_socket->create())
        return false;
    eventUnsignAll();
    eventSign(m_socket->connectEvent(), &BVSocketBasePack::onConnect);
    eventSign(m_socket->disconnectEvent(), &BVSocketBasePack::onDisconnect);
    return true;
}

void BVSocketBasePack::onDestroy()
{
    disconnect();
    if (m_socket)
        m_socket->destroy();
    BVObjectUpdate::onDestroy();
}

bool BVSocketBasePack::ours(const Common::BVEventPtr& event) const
{
    return event && m_socket && event->m_sender.lock() == m_socket;
}

void BVSocketBasePack::notice(const char* name, int64_t code)
{
    eventSend(name, m_settings.sendsSelf ? self() : nullptr, code);
}

bool BVSocketBasePack::connect(const std::string& url)
{
    if (!isIdle())
        return false;
    m_state = stateConnect;
    m_error = errorNone;
    logMsg("try to connect...");
    // Frees a socket that is still open, since its connect() refuses while busy. The disconnect
    // event queued here is dropped once the connect below has moved the socket's generation on.
    m_socket->disconnect();
    if (m_socket->connect(url))
        return true;
    m_error = errorUnknown;
    m_state = stateLost;
    logErr("connect error");
    return false;
}

bool BVSocketBasePack::reconnect()
{
    if (!isIdle())
        return false;
    logMsg("try to reconnect...");
    m_state = stateReconnect;
    m_error = errorNone;
    // An open socket has to close first, so this path returns true before a new connection has
    // been tried.
    if (!m_socket->isDisconnect()) {
        if (m_settings.plainWarnings)
            logMsg("reconnect failed");
        else
            logWrn("reconnect failed");
        m_socket->disconnect(); // its disconnect event goes on in onDisconnect
        return true;
    }
    if (m_socket->reconnect())
        return true;
    m_error = errorUnknown;
    m_state = stateLost;
    logErr("reconnect error");
    return false;
}

void BVSocketBasePack::disconnect()
{
    // Set before the socket closes: if stateReconnect were still in place, the disconnect event
    // would open the connection again.
    m_state = stateDisconnect;
    m_error = errorNone;
    logMsg("disconnect...");
    if (m_socket && (m_settings.stopsOnlyConnected ? m_socket->isConnect() : !m_socket->isDisconnect()))
        m_socket->disconnect();
}

void BVSocketBasePack::connected(const Common::BVEventPtr& event, int64_t period)
{
    if (event->isError()) {
        m_state = stateLost;
        m_error = errorUnknown;
        logErr("connect/reconnect error");
    } else {
        m_error = errorNone;
        m_state = stateConnect;
        logMsg("connect ok");
        start(period);
    }
    notice(m_settings.eventConnect, event->isError() ? 1 : 0);
}

void BVSocketBasePack::onConnect(const Common::BVEventPtr& event)
{
    if (!ours(event))
        return;
    connected(event, 200);
}

void BVSocketBasePack::onDisconnect(const Common::BVEventPtr& event)
{
    if (!ours(event))
        return;
    // The close was the first half of reconnect(). If the second half starts, listeners hear
    // nothing until onConnect; if it does not, control falls through to the lost notice at the
    // end.
    if (m_state == stateReconnect) {
        m_error = errorNone;
        m_state = stateConnect;
        logMsg("connection close, reconnect...");
        if (m_socket->reconnect())
            return;
        logErr("connection reconnect failed");
    } else if (m_state != stateLost) {
        logMsg("connection lost");
        m_state = stateDisconnect;
        m_error = event->isError() ? errorUnknown : errorNone;
        notice(event->isError() ? m_settings.eventLost : m_settings.eventDisconnect, event->m_error);
        return;
    }
    // Reached in stateLost or after a failed reconnect. The lost event goes out even when the
    // socket closed with code 0, as it can after a plain disconnect made by lost().
    logMsg("connection close");
    m_state = stateLost;
    m_error = errorUnknown;
    notice(m_settings.eventLost, event->m_error);
}

void BVSocketBasePack::onUpdate(int64_t)
{
    if (!m_socket || !m_socket->isConnect())
        return;
    // Stops early when a message ends the connection (an invalid frame).
    while (m_state == stateConnect || m_state == stateBind) {
        auto data = m_socket->read();
        if (!data)
            break;
        if (data->m_data)
            onReceive(*data->m_data);
    }
}

bool BVSocketBasePack::sendStr(const std::string& text)
{
    if (!isConnect())
        return false;
    m_request = text;
    logMsg("pack sent -\n" + text);
    auto data = std::make_shared<BVSocketData>();
    data->loadBytes(text);
    // A failed write is not seen here: it closes the socket and comes back as a disconnect event
    // with code 1.
    m_socket->write(data);
    return true;
}

void BVSocketBasePack::lost()
{
    logErr("looks like connection lost");
    // Set first, so that onDisconnect reports a loss whichever way the socket is closed below.
    m_state = stateLost;
    m_error = errorUnknown;
    if (!m_socket)
        return;
    if (m_settings.lostDisconnects)
        m_socket->disconnect();
    else
        m_socket->lost();
}

void BVSocketBasePack::clean()
{
    m_error = errorNone;
    m_request.clear();
    // stateNone counts as idle, so connect() may follow. The socket is not closed here.
    m_state = stateNone;
    stop();
}

} // namespace BV::Modules
