#include "game/adapters/node/BVExternalSocketPack.h"

#include "core/BVData.h"
#include "core/BVEvent.h"
#include "game/adapters/node/BVExternalConnection.h"
#include "game/adapters/node/BVExternalWebSocket.h"
#include "session/BVSocketData.h"

#include <vector>

namespace BV::Game {

using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;

namespace {

// What the send notice carries in place of the frame: its size.
Common::BVObjectPtr frameNote(size_t size)
{
    auto frame = BVData::bvData("frame");
    frame->attrAddLong("size", static_cast<int64_t>(size));
    return frame;
}

} // namespace

BVExternalSocketPack::BVExternalSocketPack() : BVObjectUpdate("BVExternalSocketPack")
{
    m_socket = std::make_shared<BVExternalWebSocket>();
}

BVExternalSocketPack::~BVExternalSocketPack() = default;

bool BVExternalSocketPack::onCreate()
{
    if (!m_socket || !m_socket->create())
        return false;
    eventUnsignAll();
    eventSign(BVExternalWebSocket::eventConnect, &BVExternalSocketPack::onConnect);
    eventSign(BVExternalWebSocket::eventDisconnect, &BVExternalSocketPack::onDisconnect);
    return true;
}

void BVExternalSocketPack::onDestroy()
{
    disconnect();
    if (m_socket)
        m_socket->destroy();
}

void BVExternalSocketPack::service(std::shared_ptr<Platform::BVNetService> service)
{
    if (m_socket)
        m_socket->service(std::move(service));
}

bool BVExternalSocketPack::connect(const std::shared_ptr<BVExternalConnection>& connection, const std::string& url)
{
    if (m_state != stateNone && m_state != stateLost && m_state != stateDisconnect)
        return false;
    m_connection = connection;
    m_state = stateConnect;
    m_error = errorNone;
    logMsg("try to connect...");
    m_socket->disconnect();
    if (!m_socket->connect(url)) {
        m_error = errorUnknown;
        m_state = stateLost;
        logErr("connect error");
        return false;
    }
    return true;
}

bool BVExternalSocketPack::reconnect()
{
    if (m_state != stateNone && m_state != stateLost && m_state != stateDisconnect)
        return false;
    logMsg("try to reconnect...");
    m_state = stateReconnect;
    m_error = errorNone;
    if (!m_socket->isDisconnect()) {
        logMsg("reconnect failed");
        m_socket->disconnect();
        return true;
    }
    if (!m_socket->reconnect()) {
        m_error = errorUnknown;
        m_state = stateLost;
        logErr("reconnect error");
        return false;
    }
    return true;
}

void BVExternalSocketPack::disconnect()
{
    m_state = stateDisconnect;
    m_error = errorNone;
    logMsg("disconnect...");
    if (m_socket && m_socket->isConnect())
        m_socket->disconnect();
}

void BVExternalSocketPack::lost()
{
    logErr("looks like connection lost");
    m_state = stateLost;
    m_error = errorUnknown;
    if (m_socket)
        m_socket->disconnect();
}

void BVExternalSocketPack::clean()
{
    m_error = errorNone;
    m_key.reset();
    m_request.clear();
    m_response.clear();
    m_state = stateNone;
    stop();
    m_queue.clear();
}

bool BVExternalSocketPack::isConnect() const
{
    return m_socket && m_socket->isConnect();
}

BVExternalPackPtr BVExternalSocketPack::receive()
{
    if (m_queue.empty())
        return nullptr;
    auto pack = std::move(m_queue.front());
    m_queue.pop_front();
    return pack;
}

bool BVExternalSocketPack::write(const std::string& text, const char* what)
{
    m_request = text;
    logMsg(std::string(what) + std::to_string(text.size()) + "b", "yellow");
    eventSend(eventPackSend, frameNote(text.size()));
    auto data = std::make_shared<Modules::BVSocketData>();
    data->loadBytes(text);
    m_socket->write(data);
    return true;
}

bool BVExternalSocketPack::send(const BVExternalPackPtr& pack)
{
    if (!isConnect() || !pack)
        return false;
    std::string frame;
    if (!pack->toSocket(frame, m_key))
        return false;
    return write(frame, "pack sent: ");
}

bool BVExternalSocketPack::sendStr(const std::string& str)
{
    if (!isConnect())
        return false;
    return write(str, "raw text sent: ");
}

void BVExternalSocketPack::onUpdate(int64_t)
{
    if (!m_socket || !m_socket->isConnect())
        return;
    while (m_socket->isRead()) {
        auto data = m_socket->read();
        if (data && data->m_data && !take(*data->m_data))
            return;
    }
}

bool BVExternalSocketPack::take(std::string_view bytes)
{
    std::vector<BVDataPtr> packs;
    const bool ok = m_response.feed(bytes, packs) == Modules::BVPackReader::Result::ok;
    for (const auto& element : packs) {
        if (!element->isName("pack")) {
            logErr("pack is invalid");
            lost();
            return false;
        }
        if (!m_key && element->isAttr("key"))
            m_key = element->attrStr("key");
        if (m_state != stateConnect)
            continue;
        if (auto pack = BVExternalPack::bvPack(m_connection.lock(), element))
            m_queue.push_back(std::move(pack));
    }
    if (!ok) {
        // The text itself may hold the session key: only its size is told.
        const std::string& why = m_response.why();
        if (why.rfind("pack is not xml", 0) == 0)
            logErr("pack is not xml, " + std::to_string(bytes.size()) + "b");
        else
            logErr("pack is invalid");
        m_response.clear();
        lost();
        return false;
    }
    return true;
}

bool BVExternalSocketPack::fromOwnSocket(const BVEventPtr& event) const
{
    return event && m_socket && event->m_sender.lock() == m_socket;
}

void BVExternalSocketPack::onConnect(const BVEventPtr& event)
{
    if (!fromOwnSocket(event))
        return;
    if (event->isError()) {
        m_state = stateLost;
        m_error = errorUnknown;
        logErr("connect/reconnect error");
    } else {
        m_error = errorNone;
        m_state = stateConnect;
        logMsg("connect ok");
        start(1);
        m_response.clear();
        m_queue.clear();
    }
    eventSend(eventConnect, self(), event->m_error);
}

void BVExternalSocketPack::onDisconnect(const BVEventPtr& event)
{
    if (!fromOwnSocket(event))
        return;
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
        eventSend(event->isError() ? eventLost : eventDisconnect, self(), event->m_error);
        return;
    }
    logMsg("connection close");
    m_state = stateLost;
    m_error = errorUnknown;
    eventSend(eventLost, self(), event->m_error);
}

} // namespace BV::Game
