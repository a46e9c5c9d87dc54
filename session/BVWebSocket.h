#pragma once
// BVWebSocket: the program's side of one platform WebSocket client. Its handlers run on the
// client's io thread: they touch only this object's state and read queue (under its lock)
// and reach the main thread through the client's mailbox, which sends "/event/socket/connect"
// (0 or 1) and "/event/socket/disconnect" (the error) there. Each event carries the
// generation it was posted in and is dropped on the main thread once a later connect or close
// has moved the generation on, so nothing a closed connection queued is taken for the current
// one. Every other operation belongs to the main thread. A server's close counts as a lost
// connection whatever its code. A subclass may name its own events and tighten the rules
// through Settings.

#include "core/BVObject.h"
#include "session/BVSocketData.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace BV::Common {
class BVMailbox;
}

namespace BV::Platform {
class BVNetService;
class BVNetWebSocket;
}

namespace BV::Modules {

class BVWebSocket : public Common::BVObject {
public:
    static constexpr int32_t stateNone = 0;
    static constexpr int32_t stateConnecting = 2;
    static constexpr int32_t stateConnected = 3;
    static constexpr int64_t errorNone = 0;
    static constexpr int64_t errorUnknown = 1;
    static constexpr const char* eventConnect = "/event/socket/connect";
    static constexpr const char* eventDisconnect = "/event/socket/disconnect";

    BVWebSocket();
    ~BVWebSocket() override;

    bool onCreate() override;
    void onDestroy() override;

    bool connect(const std::optional<std::string>& host);
    bool reconnect();
    void disconnect();
    void lost();
    void clean();
    void write(const std::shared_ptr<BVSocketData>& data);
    std::shared_ptr<BVSocketData> read();
    bool isRead() const;

    virtual std::shared_ptr<BVSocketData> makeReadData(const std::string& buffer, int32_t length);
    virtual std::shared_ptr<BVSocketData> makeWriteData(const std::string& buffer, int32_t length);
    virtual void onRead(const std::shared_ptr<BVSocketData>& data) {}
    virtual void onWrite(const std::shared_ptr<BVSocketData>& data) {}

    std::string host() const;
    int32_t state() const;
    bool isConnect() const { return state() == stateConnected; }
    bool isAlive() const { return state() == stateConnected; }
    bool isConnecting() const { return state() == stateConnecting; }
    bool isDisconnect() const { return state() == stateNone; }
    bool isError() const;
    bool isLost() const;
    std::nullptr_t getSocket() const { return nullptr; }
    // The names of the events it sends.
    const char* connectEvent() const { return m_settings.eventConnect; }
    const char* disconnectEvent() const { return m_settings.eventDisconnect; }

    // The network service to connect through (default: the client's).
    void service(std::shared_ptr<Platform::BVNetService> service);

protected:
    struct Settings {
        const char* eventConnect = BVWebSocket::eventConnect;
        const char* eventDisconnect = BVWebSocket::eventDisconnect;
        // Posted for each message read, with <frame size="N"/> (its bytes); none when null.
        const char* eventRead = nullptr;
        bool wssOnly = false; // refuses any other address before connecting
        bool normalCloseIsClean = false; // a server's close with code 1000 is no loss
        bool secretFrames = false; // frames hold secrets: the log gets their size only
        // Every line of the log in this colour; when null, faults are red, warnings yellow.
        const char* colour = nullptr;
    };

    BVWebSocket(const char* className, const Settings& settings);

private:
    struct Post {
        const char* name;
        int64_t code;
        uint64_t generation; // m_generation right after the change the event reports
        int64_t size; // bytes of a read message, -1 for the other events
    };
    using Posts = std::vector<Post>;

    void cleanLocked();
    void disconnectLocked(Posts& posts, const char* begin, const char* end);
    // Queues an event of the current generation; under m_lock.
    void queueLocked(Posts& posts, const char* name, int64_t code, int64_t size = -1) const;
    // Sends the posts as events on the main thread, each only while its generation is still
    // the current one; any thread, outside m_lock.
    void post(const Posts& posts);
    bool isCurrent(uint64_t generation) const;
    void handleOpen(uint64_t generation);
    void handleMessage(uint64_t generation, std::string bytes);
    void handleClose(uint64_t generation, int32_t code, const std::string& reason);
    void handleError(uint64_t generation, const std::string& reason);
    enum class Weight { note, warn, fault };
    void say(Weight weight, const std::string& line) const;

    const Settings m_settings;

    mutable std::mutex m_lock; // state, error, client and read queue
    // Written under m_lock; read without it by the main thread's frequent state checks.
    std::atomic<int32_t> m_state{stateNone};
    int64_t m_error = errorNone;
    std::atomic<bool> m_readable{false}; // the read queue is not empty
    std::shared_ptr<Platform::BVNetWebSocket> m_socket;
    std::deque<std::shared_ptr<BVSocketData>> m_readQueue;
    std::string m_host;
    uint64_t m_generation = 0; // one per client; handlers of an older one are ignored
    std::shared_ptr<Common::BVMailbox> m_mailbox; // made on the main thread by connect()
    std::shared_ptr<Platform::BVNetService> m_service;
};

} // namespace BV::Modules
