#pragma once
// BVExternalSocketPack: the game node's frames over one BVExternalWebSocket, which it owns:
// the session's socket pack with the node's notices to the connection
// ("/event/external/socketpack/connect", "/disconnect", "/lost", each carrying the pack), packs
// written as frames, received bytes reassembled into packs and the node's key kept from its
// first pack that carried one. A stream that breaks (no "<pack" at a frame start, a length
// that is not eight digits, too short or too large, text that is not XML) ends the link. Main
// thread only; the socket's notices arrive on it.

#include "game/adapters/node/BVExternalPack.h"
#include "session/BVPackReader.h"
#include "session/BVSocketBasePack.h"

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

class BVExternalSocketPack : public Modules::BVSocketBasePack {
public:
    static constexpr const char* eventConnect = "/event/external/socketpack/connect";
    static constexpr const char* eventDisconnect = "/event/external/socketpack/disconnect";
    static constexpr const char* eventLost = "/event/external/socketpack/lost";
    static constexpr const char* eventPackSend = "/event/external/socketpack/send";
    static constexpr int64_t errorNone = 0;
    static constexpr int64_t errorUnknown = 1;

    BVExternalSocketPack();
    ~BVExternalSocketPack() override;

    void onUpdate(int64_t now) override;
    void onConnect(const Common::BVEventPtr& event) override;
    // The update reads through take() in any state; this only serves the base's contract.
    void onReceive(const std::string& bytes) override { take(bytes); }

    bool connect(const std::shared_ptr<BVExternalConnection>& connection, const std::string& url);
    void clean();
    bool send(const BVExternalPackPtr& pack);
    bool sendStr(const std::string& str);

    bool hasMessages() const { return !m_queue.empty(); }
    int64_t error() const { return m_error; }
    BVExternalPackPtr receive();
    const std::optional<std::string>& key() const { return m_key; }
    const std::shared_ptr<BVExternalWebSocket>& socket() const { return m_node; }
    // Received bytes into packs: what the update does with each block the socket read.
    // False once the stream broke (the link is then being ended).
    bool take(std::string_view bytes);
    // For tests and owners that name their network.
    void service(std::shared_ptr<Platform::BVNetService> service);
    // Test seam: the state as a notice would leave it.
    void stateSet(int32_t state) { m_state = state; }

private:
    explicit BVExternalSocketPack(std::shared_ptr<BVExternalWebSocket> socket);
    bool write(const std::string& text, const char* what);

    std::shared_ptr<BVExternalWebSocket> m_node; // m_socket, as what it is
    std::deque<BVExternalPackPtr> m_queue;
    Modules::BVPackReader m_response{BVExternalPack::kMaxFrame};
    std::weak_ptr<BVExternalConnection> m_connection;
    std::optional<std::string> m_key;
};

using BVExternalSocketPackPtr = std::shared_ptr<BVExternalSocketPack>;

} // namespace BV::Game
