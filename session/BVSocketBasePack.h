#pragma once
// BVSocketBasePack: a timed owner of one BVWebSocket that keeps a connection state, turns the
// socket's events into its own ("/event/socketpack/connect", "/disconnect", "/lost") and on
// every update hands the messages of the socket's locked queue to onReceive. Main thread
// only. Only events of its own socket are taken. A subclass may own another kind of socket and
// name its own events through Settings.

#include "core/BVObjectUpdate.h"
#include "session/BVWebSocket.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Modules {

class BVSocketBasePack : public Common::BVObjectUpdate {
public:
    static constexpr int32_t stateNone = 0;
    static constexpr int32_t stateConnect = 1;
    static constexpr int32_t stateBind = 2;
    static constexpr int32_t stateRun = 3;
    static constexpr int32_t stateLost = 4;
    static constexpr int32_t stateDisconnect = 5;
    static constexpr int32_t stateReconnect = 6;
    static constexpr int32_t errorNone = 0;
    static constexpr int32_t errorUnknown = 1;
    static constexpr const char* eventConnect = "/event/socketpack/connect";
    static constexpr const char* eventDisconnect = "/event/socketpack/disconnect";
    static constexpr const char* eventLost = "/event/socketpack/lost";

    explicit BVSocketBasePack(const char* className = "BVSocketBasePack");

    bool onCreate() override;
    void onDestroy() override;
    void onUpdate(int64_t now) override;
    virtual void onConnect(const Common::BVEventPtr& event);
    virtual void onDisconnect(const Common::BVEventPtr& event);
    // One received message, on the main thread.
    virtual void onReceive(const std::string& bytes) = 0;

    bool connect(const std::string& url);
    bool reconnect();
    void disconnect();
    void close() { disconnect(); }
    void lost();
    void clean();
    bool sendStr(const std::string& text);

    bool isConnect() const { return m_socket && m_socket->isConnect(); }
    bool isConnected() const { return m_state == stateConnect; }
    bool error() const { return m_error != errorNone; }
    int32_t state() const { return m_state; }
    const std::shared_ptr<BVWebSocket>& webSocket() const { return m_socket; }

protected:
    struct Settings {
        const char* eventConnect = BVSocketBasePack::eventConnect;
        const char* eventDisconnect = BVSocketBasePack::eventDisconnect;
        const char* eventLost = BVSocketBasePack::eventLost;
        bool sendsSelf = false; // its events carry the pack itself
        bool plainWarnings = false; // a refused reconnect is an ordinary line of the log
        bool stopsOnlyConnected = false; // disconnect() leaves a socket that is still connecting
        bool lostDisconnects = false; // lost() closes the socket as a plain disconnect
    };

    BVSocketBasePack(const char* className, std::shared_ptr<BVWebSocket> socket, const Settings& settings);

    // Whether a connect or reconnect may start.
    bool isIdle() const { return m_state == stateNone || m_state == stateLost || m_state == stateDisconnect; }
    // Whether a bus event comes from our own WebSocket.
    bool ours(const Common::BVEventPtr& event) const;
    void connected(const Common::BVEventPtr& event, int64_t period);

    std::string m_request;
    int32_t m_state = stateNone;
    std::shared_ptr<BVWebSocket> m_socket;
    int32_t m_error = errorNone;

private:
    void notice(const char* name, int64_t code);

    const Settings m_settings;
};

} // namespace BV::Modules
