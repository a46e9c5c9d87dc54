#pragma once
// BVExternalWebSocket: the game node's side of one platform WebSocket client (wss only, the
// certificate chain and host verified by the platform). Its handlers run on the client's io
// thread: they touch only this object's state and read queue, under its lock, and reach the
// main thread through a mailbox, which sends "/event/external/socket/connect" (0 or 1) and
// "/event/external/socket/disconnect" (the error) there. Events of a connection that was
// closed or replaced in the meantime are dropped. Everything else belongs to the main thread.
// No frame text reaches the log or the bus: frames carry the session key.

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

namespace BV::Game {

class BVExternalWebSocket : public Common::BVObject {
public:
    static constexpr const char* eventConnect = "/event/external/socket/connect";
    static constexpr const char* eventDisconnect = "/event/external/socket/disconnect";
    static constexpr const char* eventRead = "/event/external/socket/read";
    static constexpr int64_t errorNone = 0;
    static constexpr int64_t errorUnknown = 1;
    static constexpr int32_t stateNone = 0;
    static constexpr int32_t stateConnecting = 2;
    static constexpr int32_t stateConnected = 3;

    BVExternalWebSocket();
    ~BVExternalWebSocket() override;
    void onDestroy() override;

    // A wss:// address only; false when refused at once.
    bool connect(const std::optional<std::string>& host);
    bool reconnect();
    void disconnect();
    void lost();
    void write(const std::shared_ptr<Modules::BVSocketData>& data);
    std::shared_ptr<Modules::BVSocketData> read();
    bool isRead() const;

    virtual std::shared_ptr<Modules::BVSocketData> makeReadData(const std::string& buffer, int32_t length);
    virtual std::shared_ptr<Modules::BVSocketData> makeWriteData(const std::string& buffer, int32_t length);
    virtual void onRead(const std::shared_ptr<Modules::BVSocketData>& data) {}
    virtual void onWrite(const std::shared_ptr<Modules::BVSocketData>& data) {}

    std::string host() const;
    int32_t state() const { return m_state.load(std::memory_order_acquire); }
    bool isConnect() const { return state() == stateConnected; }
    bool isAlive() const { return isConnect(); }
    bool isConnecting() const { return state() == stateConnecting; }
    bool isDisconnect() const { return state() == stateNone; }
    bool isError() const;
    bool isLost() const;
    std::nullptr_t getSocket() const { return nullptr; }

    // The network service to connect through (default: the client's).
    void service(std::shared_ptr<Platform::BVNetService> service);

private:
    struct Post {
        const char* name;
        int64_t code;
        uint64_t generation;
        int64_t size; // bytes of a read message, -1 for the other notices
    };
    using Posts = std::vector<Post>;

    void cleanLocked();
    void disconnectLocked(Posts& posts, const char* begin, const char* end);
    void queueLocked(Posts& posts, const char* name, int64_t code, int64_t size = -1) const;
    void post(const Posts& posts);
    bool isCurrent(uint64_t generation) const;
    void handleOpen(uint64_t generation);
    void handleMessage(uint64_t generation, std::string bytes);
    void handleClose(uint64_t generation, int32_t code, const std::string& reason);
    void handleError(uint64_t generation, const std::string& reason);

    mutable std::mutex m_lock; // state, error, client and read queue
    std::atomic<int32_t> m_state{stateNone};
    std::shared_ptr<Platform::BVNetWebSocket> m_socket;
    std::deque<std::shared_ptr<Modules::BVSocketData>> m_readQueue;
    std::atomic<bool> m_readable{false};
    std::string m_host;
    int64_t m_error = errorNone;
    uint64_t m_generation = 0;
    std::shared_ptr<Common::BVMailbox> m_mailbox;
    std::shared_ptr<Platform::BVNetService> m_service;
};

} // namespace BV::Game
