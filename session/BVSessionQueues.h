#pragma once
// BVSessionQueues: the request queues of the session's two channels (the server channel over
// the socket, the proxy channel over HTTP): the id tables, the waiting, sent and answered
// queues, the command counters, and the answer time-outs with the freeze watch.
//
// Owned by its BVSession and living exactly as long; main thread only. It reaches the
// socket, the pools and the end of a session through the session. Completions are called
// from update() only, and a pass stops as soon as the session is cleaned.

#include "core/BVData.h"
#include "core/BVHandler.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace BV::Modules {

class BVSession;
class BVSessionRequest;
using BVSessionRequestPtr = std::shared_ptr<BVSessionRequest>;

class BVSessionQueues {
public:
    explicit BVSessionQueues(BVSession& session) : m_session(session) {}

    // ---- Sending
    BVSessionRequestPtr makeRequest(const std::string& type, const std::string& path, const Common::BVDataPtr& data,
                                    const Common::BVObjectPtr& receiver, const Common::BVAction& method);
    void sendServer(const BVSessionRequestPtr& request);
    void sendProxy(const BVSessionRequestPtr& request);
    bool nextServerSend();
    bool nextProxySend();
    // The polling query carries the server channel's waiting requests: they count as sent.
    void serverWaitsTake(int64_t now, const Common::BVDataPtr& query);
    bool serverWaiting() const { return !m_srvRequestWait.empty(); }

    // ---- Receiving
    // One received request, answer or server command, of either channel.
    void receive(const BVSessionRequestPtr& request);
    void serverAnswer(const BVSessionRequestPtr& request);
    void serverCommand(const BVSessionRequestPtr& request);
    void proxyAnswer(const Common::BVEventPtr& event);

    // ---- Update pass
    // Whether the pass comes late enough to count as a freeze of the client (remembered).
    bool frozen(int64_t now, int64_t lastPeriod);
    // Time-outs, completions and sends of both channels; false when the pass had to stop.
    bool update(int64_t now, bool frozen, uint64_t serial);
    // What a request answered too late means: a frozen client times out, else the session is lost.
    void answerTimeout(int64_t now, bool frozen);

    // ---- Counters and introspection
    int32_t cmdServer(bool next);
    int32_t cmdProxy(bool next);
    size_t serverWaitCount() const { return m_srvRequestWait.size(); }
    size_t serverQueryCount() const { return m_srvRequestQuery.size(); }
    size_t serverTableCount() const { return m_srvRequest.size(); }
    size_t proxyWaitCount() const { return m_prxRequestWait.size(); }
    size_t proxyQueryCount() const { return m_prxRequestQuery.size(); }
    size_t proxyTableCount() const { return m_prxRequest.size(); }

    // The paths of the sent requests still waiting for their answers ("server /a, proxy /b"),
    // for the log line of a step that timed out.
    std::string waitingPaths() const;

    // Forgets every request, counter and the freeze mark.
    void clear();

private:
    using RequestQueue = std::deque<BVSessionRequestPtr>;
    using RequestTable = std::unordered_map<std::string, BVSessionRequestPtr>;

    static void tableRemove(RequestTable& table, const BVSessionRequestPtr& request);
    static void releaseHeads(RequestQueue& query, RequestQueue& ready);
    bool checkQueryHead(RequestQueue& query, RequestQueue& ready, const char* what, int64_t now, bool frozen);
    void callReady(RequestQueue& ready, RequestTable& table, bool server);

    BVSession& m_session;
    RequestTable m_prxRequest;
    RequestQueue m_prxRequestWait, m_prxRequestQuery, m_prxRequestReady;
    int32_t m_prxRequestCount = 0;
    RequestTable m_srvRequest;
    RequestQueue m_srvRequestWait, m_srvRequestQuery, m_srvRequestReady;
    int32_t m_srvRequestCount = 0;
    int64_t m_requestTimeout = 50000; // a plain HTTP request
    int64_t m_commandTimeout = 35000; // a request of either channel
    int64_t m_freezeTime = 0, m_freezeTimeout = 10000, m_freezePeriod = 2500;
};

} // namespace BV::Modules
