/*
 * Drives one platform WebSocket from two threads. The main thread opens, writes, reads and closes;
 * the io thread's handlers change the state and fill the read queue. Both work under m_lock and
 * collect their events in a local Posts list, which post() hands to the mailbox after the lock is
 * released, since post() takes the same non-recursive mutex. Each connect and each cleanup moves
 * m_generation on, and handlers or events that carry an older number are ignored. Methods ending
 * in Locked expect the caller to hold m_lock.
 */
#include "session/BVWebSocket.h"

#include "core/BVData.h"
#include "core/BVLogFilter.h"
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
// Serves the log alone: a code without a name gives null, and handleClose then writes no line for
// it.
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

BVWebSocket::BVWebSocket() : BVWebSocket("BVWebSocket", Settings{}) {}

BVWebSocket::BVWebSocket(const char* className, const Settings& settings)
    : BVObject(className), m_settings(settings)
{
}

BVWebSocket::~BVWebSocket()
{
    // Cleans without an event: during destruction weak_from_this() no longer yields an owner, so
    // nothing could be delivered.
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
    // Taken up by the next connect(); a connection already open keeps the service it was opened
    // with.
    m_service = std::move(service);
}

void BVWebSocket::post(const Posts& posts)
{
    if (posts.empty())
        return;
    // The mailbox pointer is copied under the lock and used outside it. The posts are copied into
    // the task, but their names stay bare pointers, so event names in the settings must outlive
    // the task, as string literals do.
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
            // Skips only this event; a later one in the same list may carry a newer generation.
            if (!self->isCurrent(p.generation))
                continue;
            Common::BVObjectPtr data;
            if (p.size >= 0) {
                // The size stands for the message: its text may hold a secret.
                auto frame = Common::BVData::bvData("frame");
                frame->attrAddLong("size", p.size);
                data = frame;
            }
            self->eventSend(p.name, data, p.code);
        }
    });
}

void BVWebSocket::queueLocked(Posts& posts, const char* name, int64_t code, int64_t size) const
{
    // Call this after the change it reports, or the event is outdated by that very change. From a
    // new object, connect() makes generation 1 and an open event carries 1; a close makes it 2 and
    // its event carries 2. An open event still waiting is then dropped, and a further connect
    // makes 3, which drops a waiting close event too.
    posts.push_back({name, code, m_generation, size});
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
    std::string why;
    if (m_settings.wssOnly) {
        auto url = Platform::BVUrl::checked(*host, &why);
        if (!url || url->scheme != "wss") {
            logErr("connect failed: invalid host " + Platform::BVUrl::forLog(*host));
            return false;
        }
    }
    Posts posts;
    bool started = false;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Refusals up to this point return false without an event and leave the present connection
        // as it is. Only a failed open below also sends the connect event with code 1.
        if (m_state != stateNone) {
            lock.unlock();
            logMsg("connect failed: busy");
            return false;
        }
        if (!m_mailbox || !m_mailbox->isOpen())
            m_mailbox = BVMailbox::make();
        // Kept after the connection ends, because reconnect() takes its address from here.
        m_host = *host;
        m_error = errorNone;
        m_state = stateConnecting;
        uint64_t generation = ++m_generation;
        // Frames the last connection left unread belong to requests that ended with it.
        m_readQueue.clear();
        m_readable.store(false, std::memory_order_release);
        if (!m_service)
            m_service = BVNetService::of(Common::BVRuntime::current());
        // The handlers hold a weak pointer, so the client does not keep this object alive, and the
        // generation tells a late call of an old connection from one of the present.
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
        // Opened with m_lock held: a handler that fires on the io thread at once waits until
        // m_socket is set. A handler called on this thread from inside open() would deadlock. The
        // state is already stateConnecting, which handleOpen requires.
        m_socket = BVNetWebSocket::open(m_service, m_host, std::move(h), &why);
        if (m_socket) {
            started = true;
        } else {
            // The order matters: cleanLocked() resets the error and moves the generation on, so
            // the error is set and the event queued after it.
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, m_settings.eventConnect, 1);
            lock.unlock();
            say(Weight::fault, "connect failed " + why);
        }
    }
    post(posts);
    return started;
}

bool BVWebSocket::reconnect()
{
    // host() returns a copy and releases the lock before connect() takes it again. A connection
    // still open makes this fail as busy, so it has to be closed first.
    std::string h = host();
    say(Weight::note, "try to reconnect " + Platform::BVUrl::forLog(h));
    return connect(h);
}

void BVWebSocket::disconnectLocked(Posts& posts, const char* begin, const char* end)
{
    // A second close finds stateNone and sends nothing, so each connection reports its end at most
    // once.
    if (m_state == stateNone)
        return;
    say(Weight::note, begin);
    // cleanLocked() clears the error, so it is carried across. It becomes the code of the event, 0
    // for a plain close and 1 for a loss, and stays behind for isLost().
    int64_t error = m_error;
    cleanLocked();
    m_error = error;
    say(Weight::note, end);
    queueLocked(posts, m_settings.eventDisconnect, error);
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
        // Checked before the error is set; otherwise a socket already closed would start to answer
        // true to isLost().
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
        say(Weight::note, "cleaned ok");
    }
    // Handlers of the old client still waiting for the lock, and events still in the mailbox,
    // become outdated here. The read queue is left alone; the next connect() empties it.
    ++m_generation;
    m_state = stateNone;
    m_error = errorNone;
}

void BVWebSocket::clean()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Closes without an event, unlike disconnect(), and forgets the error as well.
    cleanLocked();
}

void BVWebSocket::write(const std::shared_ptr<BVSocketData>& data)
{
    // Runs outside the lock, so an override may call the locking methods. It also sees data that
    // is null or is then dropped because the socket is not connected.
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
    // disconnect() takes m_lock itself, so it waits until the block above has released it. The
    // error set there gives its event code 1. If a handler closed the connection in between, the
    // call does nothing.
    if (failed) {
        say(Weight::fault, "write error - connection closed");
        disconnect();
    }
}

std::shared_ptr<BVSocketData> BVWebSocket::read()
{
    std::shared_ptr<BVSocketData> data;
    // Lets a poll with nothing waiting skip the mutex. The flag changes together with the queue
    // under the lock, so it cannot stay false over a waiting message; one that arrives just after
    // this check is found by the next poll.
    if (m_readable.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_readQueue.empty()) {
            data = std::move(m_readQueue.front());
            m_readQueue.pop_front();
        }
        m_readable.store(!m_readQueue.empty(), std::memory_order_release);
    }
    // Called for each read, with null when nothing was waiting.
    onRead(data);
    return data;
}

bool BVWebSocket::isRead() const
{
    return m_readable.load(std::memory_order_acquire);
}

std::shared_ptr<BVSocketData> BVWebSocket::makeReadData(const std::string& buffer, int32_t length)
{
    // handleMessage calls this on the io thread before it takes the lock, so an override must not
    // touch main-thread state unguarded. Null means that there is nothing to queue, as for a
    // length of 0.
    auto d = std::make_shared<BVSocketData>();
    return d->load(buffer, length, false) ? d : nullptr;
}

std::shared_ptr<BVSocketData> BVWebSocket::makeWriteData(const std::string& buffer, int32_t length)
{
    auto d = std::make_shared<BVSocketData>();
    // The zero byte comes on top of length: 5 bytes give a message of 6.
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
    // Also true after a failed connect, which ends in stateNone with an error just as a lost
    // connection does.
    return m_state == stateNone && m_error != errorNone;
}

// ---- Handlers of the platform client (io thread)

void BVWebSocket::handleOpen(uint64_t generation)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A call that waited for the lock while the main thread closed or connected again carries
        // an old number and must not change the new state.
        if (generation != m_generation)
            return;
        if (m_state != stateConnecting) {
            say(Weight::warn, "connect with unknown state, ignored");
            return;
        }
        m_error = errorNone;
        m_state = stateConnected;
        say(Weight::note, "connect ok");
        queueLocked(posts, m_settings.eventConnect, 0);
    }
    post(posts);
}

void BVWebSocket::handleMessage(uint64_t generation, std::string bytes)
{
    // The frame is made and handed over first: the reader need not wait for its log lines.
    auto data = makeReadData(bytes, static_cast<int32_t>(bytes.size()));
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        if (m_state != stateConnected) {
            say(Weight::warn, "OnMessage: not connected");
            return;
        }
        // Tested after the generation and state, so an empty message sends no event and leaves the
        // queue unchanged.
        if (!data)
            return; // an empty message carries nothing
        if (m_settings.eventRead)
            queueLocked(posts, m_settings.eventRead, 0, static_cast<int64_t>(bytes.size()));
        // The read event is posted only after the lock is released, so the message is already in
        // the queue when a listener hears of it.
        m_readQueue.push_back(std::move(data));
        m_readable.store(true, std::memory_order_release);
    }
    if (m_settings.secretFrames) {
        logMsg("read " + std::to_string(bytes.size()) + "b", "yellow");
    } else {
        logMsg("read " + std::to_string(Common::BVText::utf16Length(bytes)) + "b", "yellow");
        std::string_view text(bytes);
        // Trims the closing zero bytes for the log alone; the queued message keeps them.
        while (!text.empty() && text.back() == '\0')
            text.remove_suffix(1);
        logMsg("read: " + Common::BVLogFilter::redactPack(text));
    }
    post(posts);
}

void BVWebSocket::handleClose(uint64_t generation, int32_t code, const std::string& reason)
{
    Posts posts;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (generation != m_generation)
            return;
        // Messages not read before the server's close are dropped with the connection.
        m_readQueue.clear();
        m_readable.store(false, std::memory_order_release);
        if (const char* name = closeName(code))
            logMsg(std::string("disconnect - ") + name + " - '" + reason + "'");
        if (m_state == stateConnected) {
            // We did not ask for it: unless the settings say otherwise, even a normal closure
            // leaves the session without its channel.
            if (code != 1000 || !m_settings.normalCloseIsClean)
                m_error = errorUnknown;
            // With code 1000 and normalCloseIsClean, an error of 0 stays 0 and the event carries
            // 0; with code 1001 it carries 1.
            disconnectLocked(posts, "disconnect...", "disconnected ok");
        } else if (m_state == stateConnecting) {
            say(Weight::fault, "connect failed");
            // A connection that never opened ends with a connect event of code 1, not with a
            // disconnect event.
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, m_settings.eventConnect, 1);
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
        // In either state the client is dropped and the generation moved on, so a close call that
        // follows the error for the same connection is ignored and its end is not reported twice.
        if (m_state == stateConnected) {
            say(Weight::fault, "error - '" + reason + "'");
            m_error = errorUnknown;
            disconnectLocked(posts, "disconnect...", "disconnected ok");
        } else if (m_state == stateConnecting) {
            say(Weight::fault, "connect failed - '" + reason + "'");
            cleanLocked();
            m_error = errorUnknown;
            queueLocked(posts, m_settings.eventConnect, 1);
        }
    }
    post(posts);
}

// ---- The log, in the settings' colour or by weight

void BVWebSocket::say(Weight weight, const std::string& line) const
{
    // A colour in the settings overrides the weight, so even faults are then written as ordinary
    // lines.
    if (m_settings.colour)
        logMsg(line, m_settings.colour);
    else if (weight == Weight::fault)
        logErr(line);
    else if (weight == Weight::warn)
        logWrn(line);
    else
        logMsg(line);
}

} // namespace BV::Modules
