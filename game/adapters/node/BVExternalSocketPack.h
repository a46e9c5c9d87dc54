#pragma once
// BVExternalSocketPack: the game node's frames over one BVExternalWebSocket, which it owns:
// the connection state, packs written as frames, received bytes reassembled into packs, the
// node's key kept from its first pack that carried one, and notices to the connection
// ("/event/external/socketpack/connect", "/disconnect", "/lost"). A stream that breaks (no
// "<pack" at a frame start, a length that is not eight digits, too short or too large, text
// that is not XML) ends the link. Main thread only; the socket's notices arrive on it.

#include "core/BVObjectUpdate.h"
#include "game/adapters/node/BVExternalPack.h"
#include "session/BVPackReader.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Platform {
class BVNetService;
}

namespace BV::Game {

class BVExternalConnection;
class BVExternalWebSocket;

class BVExternalSocketPack : public Common::BVObjectUpdate {
public:
    static constexpr const char* eventConnect = "/event/external/socketpack/connect";
    static constexpr const char* eventDisconnect = "/event/external/socketpack/disconnect";
    static constexpr const char* eventLost = "/event/external/socketpack/lost";
    static constexpr const char* eventPackSend = "/event/external/socketpack/send";
    static constexpr int32_t stateNone = 0;
    static constexpr int32_t stateConnect = 1;
    static constexpr int32_t stateLost = 4;
    static constexpr int32_t stateDisconnect = 5;
    static constexpr int32_t stateReconnect = 6;
    static constexpr int64_t errorNone = 0;
    static constexpr int64_t errorUnknown = 1;

    BVExternalSocketPack();
    ~BVExternalSocketPack() override;

    bool onCreate() override;
    void onDestroy() override;
    void onUpdate(int64_t now) override;

    bool connect(const std::shared_ptr<BVExternalConnection>& connection, const std::string& url);
    bool reconnect();
    void disconnect();
    void close() { disconnect(); }
    void lost();
    void clean();
    bool send(const BVExternalPackPtr& pack);
    bool sendStr(const std::string& str);

    bool isConnect() const;
    bool isConnected() const { return m_state == stateConnect; }
    bool hasMessages() const { return !m_queue.empty(); }
    int64_t error() const { return m_error; }
    int32_t state() const { return m_state; }
    BVExternalPackPtr receive();
    const std::optional<std::string>& key() const { return m_key; }
    const std::shared_ptr<BVExternalWebSocket>& socket() const { return m_socket; }
    // Received bytes into packs: what the update does with each block the socket read.
    // False once the stream broke (the link is then being ended).
    bool take(std::string_view bytes);
    // For tests and owners that name their network.
    void service(std::shared_ptr<Platform::BVNetService> service);
    // Test seam: the state as a notice would leave it.
    void stateSet(int32_t state) { m_state = state; }

    void onConnect(const Common::BVEventPtr& event);
    void onDisconnect(const Common::BVEventPtr& event);

private:
    bool fromOwnSocket(const Common::BVEventPtr& event) const;
    bool write(const std::string& text, const char* what);

    std::deque<BVExternalPackPtr> m_queue;
    std::string m_request; // the last frame sent
    Modules::BVPackReader m_response{BVExternalPack::kMaxFrame};
    int32_t m_state = stateNone;
    std::shared_ptr<BVExternalWebSocket> m_socket;
    std::weak_ptr<BVExternalConnection> m_connection;
    int64_t m_error = errorNone;
    std::optional<std::string> m_key;
};

using BVExternalSocketPackPtr = std::shared_ptr<BVExternalSocketPack>;

} // namespace BV::Game
