#pragma once
// BVExternalConnection: the request channel to the game node of one game handle, over a
// socket pack of its own (made by socketOpen, ended by socketClose). It numbers requests,
// packs and sends them, keeps them in send order and hands answers out in that order (an
// early answer waits for every earlier one), hands server commands out as they come, and
// reports a lost node when an answer is 35 s late (a user time-out instead when the client
// was frozen). Owned by the external adapter; main thread only, driven by its 100 ms bus
// schedule. Callbacks hold their receivers weakly; destroy cancels the schedule and ends
// the socket pack.

#include "core/BVObjectUpdate.h"
#include "game/adapters/node/BVExternalPack.h"
#include "game/adapters/node/BVExternalRequest.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace BV::Platform {
class BVNetService;
}

namespace BV::Game {

class BVExternalSocketPack;

class BVExternalConnection : public Common::BVObjectUpdate {
public:
    static constexpr const char* eventSocketConnect = "/event/external/connection/socket/connect";
    static constexpr const char* eventSocketClose = "/event/external/connection/socket/close";
    static constexpr const char* eventLost = "/event/external/connection/lost";
    static constexpr const char* eventUserTimeout = "/event/external/connection/user/timeout";
    static constexpr const char* timerEvent = "external_connection_timer";
    static constexpr int64_t timerPeriod = 100;
    static constexpr int64_t errorSessionConnection = 10001;
    static constexpr int64_t errorSessionLost = 10006;

    explicit BVExternalConnection(std::string handle);
    ~BVExternalConnection() override;
    // Subscribes and schedules the 100 ms timer.
    bool onCreate() override;
    void onDestroy() override;
    void onUpdate(int64_t now) override;

    // ---- Socket
    // Without an address: "wss://" + the locator's node host + handle + "/".
    void socketOpen(const std::optional<std::string>& url = std::nullopt);
    void socketClose();
    bool isConnect() const;

    // ---- Requests
    bool sendServer(const std::string& path, const Common::BVDataPtr& data, const Common::BVObjectPtr& receiver,
                    const Common::BVAction& callback);
    bool sendServer(const std::string& type, const std::string& path, const Common::BVDataPtr& data,
                    const Common::BVObjectPtr& receiver, const Common::BVAction& callback);
    bool sendServer(const BVExternalRequestPtr& request, bool now);
    bool nextServerSend();
    bool sendStr(const std::string& str);
    void clean() { m_srvRequestQuery.clear(); }
    int32_t seq(bool next);
    int32_t cmdServer(bool next);

    // ---- For owners and tests
    const std::string& handle() const { return m_handle; }
    const std::shared_ptr<BVExternalSocketPack>& socketPack() const { return m_socket; }
    size_t waitingAnswers() const { return m_srvRequestQuery.size(); }
    // The network the socket packs connect through (default: the client's).
    void service(std::shared_ptr<Platform::BVNetService> service) { m_service = std::move(service); }

    int64_t m_freezeTime = 0;
    int64_t m_freezeTimeout = 10000;
    int64_t m_freezePeriod = 2500;
    int64_t m_commandTimeout = 35000;

private:
    void onTimer(const Common::BVEventPtr& e);
    void onSocketConnect(const Common::BVEventPtr& e);
    void onSocketDisconnect(const Common::BVEventPtr& e);
    void onSocketLost(const Common::BVEventPtr& e);
    void receive(const Common::BVDataPtr& element, int64_t now);
    // Moves the answered requests at the head of the query queue to the ready queue.
    void releaseAnswered();

    std::shared_ptr<BVExternalSocketPack> m_socket;
    std::map<std::string, BVExternalRequestPtr> m_srvRequest;
    std::deque<BVExternalRequestPtr> m_srvRequestWait;
    std::deque<BVExternalRequestPtr> m_srvRequestQuery;
    std::deque<BVExternalRequestPtr> m_srvRequestReady;
    int32_t m_srvRequestCount = 0;
    int32_t m_seq = 0;
    int64_t m_lastUpdate = 0;
    std::string m_handle;
    std::shared_ptr<Platform::BVNetService> m_service;
};

using BVExternalConnectionPtr = std::shared_ptr<BVExternalConnection>;

} // namespace BV::Game
