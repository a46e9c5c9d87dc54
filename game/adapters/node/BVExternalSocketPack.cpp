/*
 * Moves frames between a web socket and the connection's packs. Outgoing packs become text in send
 * and leave through write. Incoming bytes are read in onUpdate, cut into elements by take and
 * queued as packs until the connection calls receive. The key learned from the node's frames is
 * added to the frames sent after it.
 */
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

BVExternalSocketPack::BVExternalSocketPack() : BVExternalSocketPack(std::make_shared<BVExternalWebSocket>()) {}

// The base is initialised before m_node, so it gets its copy of the pointer before the move
// empties the parameter.
BVExternalSocketPack::BVExternalSocketPack(std::shared_ptr<BVExternalWebSocket> socket)
    : BVSocketBasePack("BVExternalSocketPack", socket, [] {
          Settings s;
          s.eventConnect = eventConnect;
          s.eventDisconnect = eventDisconnect;
          s.eventLost = eventLost;
          s.sendsSelf = true;
          s.plainWarnings = true;
          s.stopsOnlyConnected = true;
          s.lostDisconnects = true;
          return s;
      }()),
      m_node(std::move(socket))
{
}

BVExternalSocketPack::~BVExternalSocketPack() = default;

void BVExternalSocketPack::service(std::shared_ptr<Platform::BVNetService> service)
{
    if (m_socket)
        m_socket->service(std::move(service));
}

bool BVExternalSocketPack::connect(const std::shared_ptr<BVExternalConnection>& connection, const std::string& url)
{
    if (!isIdle())
        return false;
    // Set before the socket starts, since take needs the connection to build packs from what
    // arrives.
    m_connection = connection;
    return BVSocketBasePack::connect(url);
}

void BVExternalSocketPack::clean()
{
    // Forgetting the key lets the next session take its own from the node's frames, as take
    // accepts one only while none is held.
    m_key.reset();
    m_response.clear();
    BVSocketBasePack::clean();
    m_queue.clear();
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
    // Listeners and the log get the size only, not the text.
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
    // Fails for a pack with no requests or a frame above kMaxFrame; nothing is written then.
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
        // take has already reported the loss when it returns false, so the remaining data is not
        // read.
        if (data && data->m_data && !take(*data->m_data))
            return;
    }
}

bool BVExternalSocketPack::take(std::string_view bytes)
{
    std::vector<BVDataPtr> packs;
    const bool ok = m_response.feed(bytes, packs) == Modules::BVPackReader::Result::ok;
    // Packs completed before a bad part of the same bytes are still handled; the reader's failure
    // is looked at after them.
    for (const auto& element : packs) {
        if (!element->isName("pack")) {
            logErr("pack is invalid");
            lost();
            return false;
        }
        // The first key holds until clean(). It is read ahead of the state check, so a frame that
        // is not queued can still supply it.
        if (!m_key && element->isAttr("key"))
            m_key = element->attrStr("key");
        if (m_state != stateConnect)
            continue;
        // Once the connection is gone bvPack gives none and the element is dropped.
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
        // Empties the reader so that no rest of the broken text is joined to later bytes; `why`
        // refers into the reader and is not used after this.
        m_response.clear();
        lost();
        return false;
    }
    return true;
}

void BVExternalSocketPack::onConnect(const BVEventPtr& event)
{
    if (!ours(event))
        return;
    // A new connection starts without half-read text or packs of the previous one; a failed
    // attempt leaves both untouched.
    if (!event->isError()) {
        m_response.clear();
        m_queue.clear();
    }
    connected(event, 1);
}

} // namespace BV::Game
