#include "session/BVWebSocket.h"

#include "core/BVMailbox.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"
#include "platform/net/BVNetService.h"
#include "platform/net/BVNetWebSocket.h"
#include "platform/net/BVUrl.h"

#include <string_view>

namespace BV::Modules {

using Common::BVMailbox;
using Platform::BVNetError;
using Platform::BVNetService;
using Platform::BVNetWebSocket;

namespace {
const char* closeLine(int32_t code)
{
    switch (code) {
    case 1001: return "disconnect - GoingAway - '";
    case 1002: return "disconnect - ProtocolError - '";
    case 1004: return "disconnect - Reserved - '";
    case 1005: return "disconnect - NoStatusCode - '";
    case 1006: return "disconnect - ClosedAbnormally - '";
    case 1007: return "disconnect - DataError - '";
    case 1008: return "disconnect - PolicyError - '";
    case 1009: return "disconnect - TooBigMessage - '";
    case 1010: return "disconnect - ExtensionExpected - '";
    case 1011: return "disconnect - WrongRequest - '";
    case 1015: return "disconnect - TLSHandshakeError - '";
    default: return nullptr;
    }
}
} // namespace

BVWebSocket::BVWebSocket() : BVObject("BVWebSocket") {}

BVWebSocket::~BVWebSocket()
{
    std::lock_guard<std::mutex> lock(m_lock);
    cleanLocked();
}

bool BVWebSocket::onCreate()
{
    eventUnsignAll();
    return BVObject::onCreate();
}

void BVWebSocket::onDestroy()
{
    disconnect();
    BVObject::onDestroy();
}

void BVWebSocket::service(std::shared_ptr<BVNetService> service)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_service = std::move(service);
}

void BVWebSocket::post(const Posts& posts)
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
    std::weak_ptr<BVWebSocket> weak = std::static_pointer_cast<BVWebSocket>(weak_from_this().lock());
    mailbox->post([weak, posts] {
        for (const auto& p : posts) {
            // Looked up for each event: a listener of the one before may have connected or
            // closed again.
            auto self = weak.lock();
            if (!self)
                return;
            if (self->isCurrent(p.generation))
                self->eventSend(p.name, nullptr, p.code);
        }
    });
}

void BVWebSocket::queueLocked(Posts& posts, const char* name, int64_t code) const
{
    posts.push_back({name, code, m_generation});
}

bool BVWebSocket::isCurrent(uint64_t generation) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return generation == m_generation;
}

bool BVWebSocket::connect(const std::optional<std::string>& host)
{
    logMsg("connect...", "blue");
    if (!host) {
        logMsg("connect failed: invalid host");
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
        uint64_t generation = ++m_generation;
        // Frames the last connection left unread belong to requests that ended with it.
        m_readQueue.clear();
        m_readable.store(false, std::memory_order_release);
        if (!m_service)
            m_service = BVNetService::of(Common::BVRuntime::current());
        std::weak_ptr<BVWebSocket> weak = std::static_pointer_cast<BVWebSocket>(weak_from_this().lock());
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
        std::string why;
        m_socket = BVNetWebSocket::open(m_service, m_host, std::move(h), &why);
        if (m_socket) {
            started = true;
        } else {
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, eventConnect, 1);
            lock.unlock();
            logErr("connect failed " + why);
        }
    }
    post(posts);
    return started;
}

bool BVWebSocket::reconnect()
{
    std::string h = host();
    logMsg("try to reconnect " + Platform::BVUrl::forLog(h));
    return connect(h);
}

void BVWebSocket::disconnectLocked(Posts& posts, const char* begin, const char* end)
{
    if (m_state == stateNone)
        return;
    logMsg(begin);
    int64_t error = m_error;
    cleanLocked();
    m_error = error;
    logMsg(end);
    queueLocked(posts, eventDisconnect, error);
}

void BVWebSocket::disconnect()
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        disconnectLocked(posts, "disconnect...", "disconnected ok");
    }
    post(posts);
}

void BVWebSocket::lost()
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

void BVWebSocket::cleanLocked()
{
    if (m_socket) {
        // Detaches the handlers; the io thread closes the connection.
        m_socket->close(1000);
        m_socket.reset();
        logMsg("cleaned ok");
    }
    ++m_generation;
    m_state = stateNone;
    m_error = errorNone;
}

void BVWebSocket::clean()
{
    std::lock_guard<std::mutex> lock(m_lock);
    cleanLocked();
}

void BVWebSocket::write(const std::shared_ptr<BVSocketData>& data)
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
        logErr("write error - connection closed");
        disconnect();
    }
}

std::shared_ptr<BVSocketData> BVWebSocket::read()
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

bool BVWebSocket::isRead() const
{
    return m_readable.load(std::memory_order_acquire);
}

std::shared_ptr<BVSocketData> BVWebSocket::makeReadData(const std::string& buffer, int32_t length)
{
    auto d = std::make_shared<BVSocketData>();
    return d->load(buffer, length, false) ? d : nullptr;
}

std::shared_ptr<BVSocketData> BVWebSocket::makeWriteData(const std::string& buffer, int32_t length)
{
    auto d = std::make_shared<BVSocketData>();
    return d->load(buffer, length, true) ? d : nullptr;
}

std::string BVWebSocket::host() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_host;
}

int32_t BVWebSocket::state() const
{
    return m_state.load(std::memory_order_acquire);
}

bool BVWebSocket::isError() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_error != errorNone;
}

bool BVWebSocket::isLost() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_state == stateNone && m_error != errorNone;
}

// ---- Handlers of the platform client (io thread)

void BVWebSocket::handleOpen(uint64_t generation)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        if (m_state != stateConnecting) {
            logWrn("connect with unknown state, ignored");
            return;
        }
        m_error = errorNone;
        m_state = stateConnected;
        logMsg("connect ok");
        queueLocked(posts, eventConnect, 0);
    }
    post(posts);
}

void BVWebSocket::handleMessage(uint64_t generation, std::string bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (generation != m_generation)
        return;
    if (m_state != stateConnected) {
        logWrn("OnMessage: not connected");
        return;
    }
    auto data = makeReadData(bytes, static_cast<int32_t>(bytes.size()));
    if (!data)
        return; // an empty message carries nothing
    logMsg("read " + std::to_string(Common::BVText::utf16Length(bytes)) + "b", "yellow");
    std::string_view text(bytes);
    while (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    logMsg("read: " + std::string(text));
    m_readQueue.push_back(std::move(data));
    m_readable.store(true, std::memory_order_release);
}

void BVWebSocket::handleClose(uint64_t generation, int32_t code, const std::string& reason)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        m_readQueue.clear();
        m_readable.store(false, std::memory_order_release);
        if (code == 1000)
            logMsg("disconnect - NormalClosure - '" + reason + "'");
        else if (const char* line = closeLine(code))
            logMsg(line + reason + "'");
        if (m_state == stateConnected) {
            // We did not ask for it: even a normal closure leaves the session without its channel.
            m_error = errorUnknown;
            disconnectLocked(posts, "disconnect...", "disconnected ok");
        } else if (m_state == stateConnecting) {
            logErr("connect failed");
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, eventConnect, 1);
        }
    }
    post(posts);
}

void BVWebSocket::handleError(uint64_t generation, const std::string& reason)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        if (m_state == stateConnected) {
            logErr("error - '" + reason + "'");
            m_error = errorUnknown;
            disconnectLocked(posts, "disconnect...", "disconnected ok");
        } else if (m_state == stateConnecting) {
            logErr("connect failed - '" + reason + "'");
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, eventConnect, 1);
        }
    }
    post(posts);
}

} // namespace BV::Modules
