#include "game/adapters/node/BVExternalWebSocket.h"

#include "core/BVData.h"
#include "core/BVMailbox.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"
#include "platform/net/BVNetService.h"
#include "platform/net/BVNetWebSocket.h"
#include "platform/net/BVUrl.h"

namespace BV::Game {

using Common::BVMailbox;
using Modules::BVSocketData;
using Platform::BVNetError;
using Platform::BVNetService;
using Platform::BVNetWebSocket;

namespace {

const char* closeName(int32_t code)
{
    switch (code) {
    case 1000: return "NormalClosure";
    case 1001: return "GoingAway";
    case 1002: return "ProtocolError";
    case 1004: return "Reserved";
    case 1005: return "NoStatusCode";
    case 1006: return "ClosedAbnormally";
    case 1007: return "DataError";
    case 1008: return "PolicyError";
    case 1009: return "TooBigMessage";
    case 1010: return "ExtensionExpected";
    case 1011: return "WrongRequest";
    case 1015: return "TLSHandshakeError";
    default: return nullptr;
    }
}

} // namespace

BVExternalWebSocket::BVExternalWebSocket() : BVObject("BVExternalWebSocket") {}

BVExternalWebSocket::~BVExternalWebSocket()
{
    std::lock_guard<std::mutex> lock(m_lock);
    cleanLocked();
}

void BVExternalWebSocket::onDestroy()
{
    disconnect();
    BVObject::onDestroy();
}

void BVExternalWebSocket::service(std::shared_ptr<BVNetService> service)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_service = std::move(service);
}

void BVExternalWebSocket::post(const Posts& posts)
{
    if (posts.empty())
        return;
    std::shared_ptr<BVMailbox> mailbox;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        mailbox = m_mailbox;
    }
    if (!mailbox)
        return;
    std::weak_ptr<BVExternalWebSocket> weak =
        std::static_pointer_cast<BVExternalWebSocket>(weak_from_this().lock());
    mailbox->post([weak, posts] {
        for (const auto& p : posts) {
            auto self = weak.lock();
            if (!self || !self->isCurrent(p.generation))
                return;
            Common::BVObjectPtr data;
            if (p.size >= 0) {
                // The size stands for the message: its text may hold the session key.
                auto frame = Common::BVData::bvData("frame");
                frame->attrAddLong("size", p.size);
                data = frame;
            }
            self->eventSend(p.name, data, p.code);
        }
    });
}

void BVExternalWebSocket::queueLocked(Posts& posts, const char* name, int64_t code, int64_t size) const
{
    posts.push_back({name, code, m_generation, size});
}

bool BVExternalWebSocket::isCurrent(uint64_t generation) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return generation == m_generation;
}

bool BVExternalWebSocket::connect(const std::optional<std::string>& host)
{
    logMsg("connect...", "blue");
    if (!host) {
        logMsg("connect failed: invalid host");
        return false;
    }
    // The node is handed the session key: only over TLS, whatever host it is.
    std::string why;
    auto url = Platform::BVUrl::checked(*host, &why);
    if (!url || url->scheme != "wss") {
        logErr("connect failed: invalid host " + Platform::BVUrl::forLog(*host));
        return false;
    }
    Posts posts;
    bool started = false;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (m_state != stateNone) {
            lock.unlock();
            logMsg("connect failed: busy");
            return false;
        }
        if (!m_mailbox || !m_mailbox->isOpen())
            m_mailbox = BVMailbox::make();
        m_host = *host;
        m_error = errorNone;
        m_state = stateConnecting;
        const uint64_t generation = ++m_generation;
        m_readQueue.clear();
        m_readable.store(false, std::memory_order_release);
        if (!m_service)
            m_service = BVNetService::of(Common::BVRuntime::current());
        std::weak_ptr<BVExternalWebSocket> weak =
            std::static_pointer_cast<BVExternalWebSocket>(weak_from_this().lock());
        BVNetWebSocket::Handlers h;
        h.onOpen = [weak, generation] {
            if (auto s = weak.lock())
                s->handleOpen(generation);
        };
        h.onMessage = [weak, generation](std::string bytes, bool) {
            if (auto s = weak.lock())
                s->handleMessage(generation, std::move(bytes));
        };
        h.onClose = [weak, generation](int32_t code, const std::string& reason) {
            if (auto s = weak.lock())
                s->handleClose(generation, code, reason);
        };
        h.onError = [weak, generation](BVNetError, const std::string& reason) {
            if (auto s = weak.lock())
                s->handleError(generation, reason);
        };
        m_socket = BVNetWebSocket::open(m_service, m_host, std::move(h), &why);
        if (m_socket) {
            started = true;
        } else {
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, eventConnect, 1);
            lock.unlock();
            logErr("connect failed " + why, "blue");
        }
    }
    post(posts);
    return started;
}

bool BVExternalWebSocket::reconnect()
{
    const std::string h = host();
    logMsg("try to reconnect " + Platform::BVUrl::forLog(h), "blue");
    return connect(h);
}

void BVExternalWebSocket::disconnectLocked(Posts& posts, const char* begin, const char* end)
{
    if (m_state == stateNone)
        return;
    logMsg(begin, "blue");
    const int64_t error = m_error;
    cleanLocked();
    m_error = error;
    logMsg(end, "blue");
    queueLocked(posts, eventDisconnect, error);
}

void BVExternalWebSocket::disconnect()
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        disconnectLocked(posts, "disconnect...", "disconnected ok");
    }
    post(posts);
}

void BVExternalWebSocket::lost()
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_state == stateNone)
            return;
        m_error = errorUnknown;
        disconnectLocked(posts, "lost...", "lost ok");
    }
    post(posts);
}

void BVExternalWebSocket::cleanLocked()
{
    if (m_socket) {
        m_socket->close(1000);
        m_socket.reset();
        logMsg("cleaned ok", "blue");
    }
    ++m_generation;
    m_state = stateNone;
    m_error = errorNone;
}

void BVExternalWebSocket::write(const std::shared_ptr<BVSocketData>& data)
{
    onWrite(data);
    if (!data || !data->m_data)
        return;
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_state != stateConnected || !m_socket)
            return;
        failed = !m_socket->send(*data->m_data);
        if (failed)
            m_error = errorUnknown;
    }
    if (failed) {
        logErr("write error - connection closed", "blue");
        disconnect();
    }
}

std::shared_ptr<BVSocketData> BVExternalWebSocket::read()
{
    std::shared_ptr<BVSocketData> data;
    if (m_readable.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_readQueue.empty()) {
            data = std::move(m_readQueue.front());
            m_readQueue.pop_front();
        }
        m_readable.store(!m_readQueue.empty(), std::memory_order_release);
    }
    onRead(data);
    return data;
}

bool BVExternalWebSocket::isRead() const
{
    return m_readable.load(std::memory_order_acquire);
}

std::shared_ptr<BVSocketData> BVExternalWebSocket::makeReadData(const std::string& buffer, int32_t length)
{
    auto d = std::make_shared<BVSocketData>();
    return d->load(buffer, length, false) ? d : nullptr;
}

std::shared_ptr<BVSocketData> BVExternalWebSocket::makeWriteData(const std::string& buffer, int32_t length)
{
    auto d = std::make_shared<BVSocketData>();
    return d->load(buffer, length, true) ? d : nullptr;
}

std::string BVExternalWebSocket::host() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_host;
}

bool BVExternalWebSocket::isError() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_error != errorNone;
}

bool BVExternalWebSocket::isLost() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state == stateNone && m_error != errorNone;
}

// ---- Handlers of the platform client (io thread)

void BVExternalWebSocket::handleOpen(uint64_t generation)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        if (m_state != stateConnecting) {
            logMsg("connect with unknown state, ignored", "blue");
            return;
        }
        m_error = errorNone;
        m_state = stateConnected;
        logMsg("connect ok", "blue");
        queueLocked(posts, eventConnect, 0);
    }
    post(posts);
}

void BVExternalWebSocket::handleMessage(uint64_t generation, std::string bytes)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        if (m_state != stateConnected) {
            logMsg("OnMessage: not connected", "blue");
            return;
        }
        auto data = makeReadData(bytes, static_cast<int32_t>(bytes.size()));
        if (!data)
            return;
        logMsg("read " + std::to_string(bytes.size()) + "b", "yellow");
        queueLocked(posts, eventRead, 0, static_cast<int64_t>(bytes.size()));
        m_readQueue.push_back(std::move(data));
        m_readable.store(true, std::memory_order_release);
    }
    post(posts);
}

void BVExternalWebSocket::handleClose(uint64_t generation, int32_t code, const std::string& reason)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        m_readQueue.clear();
        m_readable.store(false, std::memory_order_release);
        if (const char* name = closeName(code))
            logMsg(std::string("disconnect - ") + name + " - '" + reason + "'");
        if (m_state == stateConnected) {
            if (code != 1000)
                m_error = errorUnknown;
            disconnectLocked(posts, "disconnect...", "disconnected ok");
        } else if (m_state == stateConnecting) {
            logMsg("connect failed", "blue");
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, eventConnect, 1);
        }
    }
    post(posts);
}

void BVExternalWebSocket::handleError(uint64_t generation, const std::string& reason)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        if (m_state == stateConnected) {
            logMsg("error - '" + reason + "'", "blue");
            m_error = errorUnknown;
            disconnectLocked(posts, "disconnect...", "disconnected ok");
        } else if (m_state == stateConnecting) {
            logMsg("connect failed - '" + reason + "'", "blue");
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, eventConnect, 1);
        }
    }
    post(posts);
}

} // namespace BV::Game
