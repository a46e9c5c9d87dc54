/*
 * Carries requests of the server and proxy channels from queueing to completion. A request enters
 * a table and a waiting queue, moves to the sent queue when it goes out, and reaches the ready
 * queue once it and those sent before it are answered. Server commands skip the sent queue.
 * Completions run from the update pass, which also looks for late answers and sends what is
 * waiting. The session's clean serial is shared with the session and stops a pass whose callbacks
 * have cleaned it.
 */
#include "session/BVSessionQueues.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "core/BVLogBudget.h"
#include "platform/net/BVUrl.h"
#include "session/BVSession.h"
#include "session/BVSessionPack.h"
#include "session/BVSessionRequest.h"
#include "session/BVSocketPack.h"

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVCallbackPtr;
using Common::BVCommon;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVError;
using Common::BVEvent;
using Common::BVEventPtr;
using Common::BVObjectPtr;

namespace {

// Calls a request's completion with the event handlers expect: no name, the request's error,
// the session as sender and the request as data.
void callRequest(const BVCallbackPtr& cb, const BVObjectPtr& session, const BVSessionRequestPtr& request)
{
    if (!cb)
        return;
    cb->deliver(BVEvent::bvEvent("", request->error(), session, request));
}

std::shared_ptr<BVSession> sessionPtr(BVSession& session)
{
    // Packs and callbacks take a shared pointer, while this class holds a plain reference. The
    // result is null if no shared pointer owns the session any more.
    return std::static_pointer_cast<BVSession>(session.weak_from_this().lock());
}

} // namespace

// ---------------------------------------------------------------- sending

BVSessionRequestPtr BVSessionQueues::makeRequest(const std::string& type, const std::string& path,
                                                 const BVDataPtr& data, const BVObjectPtr& receiver,
                                                 const BVAction& method)
{
    auto request = BVSessionRequest::bvRequest(type, path, data ? data : BVData::bvData("data"));
    request->cb(BVCallback::bvCallback(sessionPtr(m_session), receiver, method));
    return request;
}

void BVSessionQueues::sendServer(const BVSessionRequestPtr& request)
{
    // The request must not be null, and the connection is not checked here. The id is set before
    // index() is read, because the index is the table key.
    request->setId(cmdServer(true));
    m_srvRequest[request->index()] = request;
    m_srvRequestWait.push_back(request);
}

void BVSessionQueues::sendProxy(const BVSessionRequestPtr& request)
{
    // The proxy channel counts on its own, so both channels can have a request with the same id;
    // separate tables keep them apart.
    request->setId(cmdProxy(true));
    m_prxRequest[request->index()] = request;
    m_prxRequestWait.push_back(request);
}

bool BVSessionQueues::nextProxySend()
{
    if (m_prxRequestWait.empty())
        return false;
    auto request = m_prxRequestWait.front();
    m_prxRequestWait.pop_front();
    // Each proxy request gets a pack and a post of its own, unlike the server channel, which
    // gathers several. It joins the sent queue before the post starts, so its answer finds it
    // there.
    request->m_timeCmd = BVCommon::now();
    m_prxRequestQuery.push_back(request);
    auto pack = BVSessionPack::bvPack(sessionPtr(m_session));
    pack->requestAdd(request);
    m_session.m_pools.proxySend(m_session.m_endpoints.proxyPostUrl(), pack, BVAction::of(&BVSession::onProxyRecv));
    return true;
}

bool BVSessionQueues::nextServerSend()
{
    if (m_srvRequestWait.empty())
        return false;
    auto session = sessionPtr(m_session);
    // This is a reference to the session's member and not a copy, so each test below sees the
    // socket as it is at that moment.
    const auto& socket = m_session.m_socket;
    std::shared_ptr<BVSessionPack> pack;
    while (!m_srvRequestWait.empty()) {
        auto request = m_srvRequestWait.front();
        m_srvRequestWait.pop_front();
        bool proxyKind = request->name() == "cmd_ctr" || request->name() == "cmd_ctp";
        if (!pack) {
            // A cmd_ctr or cmd_ctp request must open its pack. Two of them in a row therefore go
            // out in two packs, while ordinary requests after them join the second one.
            pack = BVSessionPack::bvPack(session);
        } else if (proxyKind && pack->requestCount() > 0) {
            if (!socket || !socket->send(pack))
                return false;
            pack = BVSessionPack::bvPack(session);
        }
        request->m_timeCmd = BVCommon::now();
        m_srvRequestQuery.push_back(request);
        pack->requestAdd(request);
    }
    return socket && socket->send(pack);
}

void BVSessionQueues::serverWaitsTake(int64_t now, const BVDataPtr& query)
{
    while (!m_srvRequestWait.empty()) {
        auto request = m_srvRequestWait.front();
        m_srvRequestWait.pop_front();
        // These requests leave with the polling query, so they get one common send time and enter
        // the sent queue exactly as after a socket send. One without a command node adds nothing
        // to the query but still waits for an answer.
        request->m_timeCmd = now;
        m_srvRequestQuery.push_back(request);
        if (request->cmd())
            query->nodeAdd(request->cmd());
    }
}

// ---------------------------------------------------------------- receiving

void BVSessionQueues::receive(const BVSessionRequestPtr& request)
{
    if (!request)
        return;
    int64_t now = BVCommon::now();
    if (request->isCmd()) {
        request->m_timeCmd = now;
        request->m_timeMsg = now;
        serverCommand(request);
        return;
    }
    if (!request->isMsg())
        return;
    // Only the server table is searched. Answers to proxy posts come in through proxyAnswer.
    auto it = m_srvRequest.find(request->index());
    if (it == m_srvRequest.end()) {
        m_session.logErr("server answer failed - invalid server answer");
        m_session.lost(BVSession::errorUnknown);
        return;
    }
    auto pending = it->second;
    if (pending->complete() || pending->m_timeCmd < 1) {
        // A second answer, or one for a request not sent yet: keep what we have.
        m_session.logWrn("server answer ignored - request " + request->index() + " is not waiting");
        return;
    }
    pending->msgSet(request->msg(true));
    pending->m_timeMsg = now;
    serverAnswer(pending);
}

void BVSessionQueues::releaseHeads(RequestQueue& query, RequestQueue& ready)
{
    // The first open request holds back all behind it, even answered ones, so completions keep the
    // order of sending.
    while (!query.empty() && query.front()->complete()) {
        ready.push_back(query.front());
        query.pop_front();
    }
}

void BVSessionQueues::serverAnswer(const BVSessionRequestPtr& request)
{
    request->complete(true);
    releaseHeads(m_srvRequestQuery, m_srvRequestReady);
}

void BVSessionQueues::serverCommand(const BVSessionRequestPtr& request)
{
    request->complete(true);
    // Routing comes before queueing, so the completion the request carries afterwards is the one
    // callReady calls.
    m_session.m_commands.route(request);
    m_srvRequestReady.push_back(request);
}

void BVSessionQueues::proxyAnswer(const BVEventPtr& event)
{
    // The request is fetched before the pools take the client back. If they refuse the event, the
    // request stays open.
    auto request = BVSession::requestOf(event);
    if (!m_session.m_pools.proxyRelease(event))
        return;
    if (request) {
        request->m_timeMsg = BVCommon::now();
        request->complete(true);
    }
    releaseHeads(m_prxRequestQuery, m_prxRequestReady);
}

// ---------------------------------------------------------------- update pass

void BVSessionQueues::tableRemove(RequestTable& table, const BVSessionRequestPtr& request)
{
    // Only this very request leaves the table: a server command may carry the id of a
    // request that still waits for its answer.
    auto it = table.find(request->index());
    if (it != table.end() && it->second == request)
        table.erase(it);
}

void BVSessionQueues::callReady(RequestQueue& ready, RequestTable& table, bool server)
{
    // The serial is read afresh for each call and compared before each request, so the loop ends
    // once a completion has cleaned the session, even if the queue has been filled again.
    uint64_t serial = m_session.m_cleanSerial;
    auto session = sessionPtr(m_session);
    while (!ready.empty() && serial == m_session.m_cleanSerial) {
        auto request = ready.front();
        ready.pop_front();
        tableRemove(table, request);
        // Whatever handles one answer or push logs a bounded number of lines.
        Common::BVLogBudget budget(request->path());
        auto cb = request->cb();
        if (cb) {
            callRequest(cb, session, request);
        } else if (server) {
            m_session.eventSend(request->path(), request, request->error());
        }
    }
}

void BVSessionQueues::answerTimeout(int64_t now, bool frozen)
{
    // With the default period of 2500 and a freeze noted at 100000, a late answer found at 102000
    // gives a time-out, while one found at 103000 loses the session.
    if (frozen || (m_freezeTime > 0 && now - m_freezeTime < m_freezePeriod))
        m_session.timeout(true);
    else
        m_session.lost(BVError::errorSessionLost);
}

bool BVSessionQueues::checkQueryHead(RequestQueue& query, RequestQueue& ready, const char* what, int64_t now,
                                     bool frozen)
{
    while (!query.empty()) {
        auto head = query.front();
        if (head->complete()) {
            ready.push_back(head);
            query.pop_front();
            continue;
        }
        // The limit itself already counts as late: with the default of 35000, a value of 34999
        // still waits and 35000 ends the pass.
        if (head->timeout(now) >= m_commandTimeout) {
            m_session.logErr(std::string(what) + head->path());
            answerTimeout(now, frozen);
            return true;
        }
        break;
    }
    return false;
}

bool BVSessionQueues::frozen(int64_t now, int64_t lastPeriod)
{
    // The comparison is strict: with the default of 10000, a gap of 10000 is normal and 10001 is a
    // freeze. Call this before update(), so that answerTimeout can use the mark in the same pass.
    bool frozen = lastPeriod > m_freezeTimeout;
    if (frozen)
        m_freezeTime = now;
    return frozen;
}

bool BVSessionQueues::update(int64_t now, bool frozen, uint64_t serial)
{
    // The caller passes the clean serial from the start of its pass. False means that a time-out
    // was decided or the session was cleaned, and the caller should do no more in this pass.
    if (auto url = m_session.m_pools.httpTimedOut(m_requestTimeout, now)) {
        m_session.logErr("timeout http " + Platform::BVUrl::forLog(*url));
        answerTimeout(now, frozen);
        return false;
    }

    if (checkQueryHead(m_prxRequestQuery, m_prxRequestReady, "timeout proxy ", now, frozen))
        return false;
    callReady(m_prxRequestReady, m_prxRequest, false);
    if (serial != m_session.m_cleanSerial)
        return false;
    // Each call takes one request off the queue, so the loop ends when all are posted, including
    // those queued by the completions just run.
    while (!m_prxRequestWait.empty())
        nextProxySend();

    if (checkQueryHead(m_srvRequestQuery, m_srvRequestReady, "timeout server ", now, frozen))
        return false;
    callReady(m_srvRequestReady, m_srvRequest, true);
    if (serial != m_session.m_cleanSerial)
        return false;
    if (!m_srvRequestWait.empty())
        nextServerSend();
    return true;
}

std::string BVSessionQueues::waitingPaths() const
{
    std::string text;
    auto add = [&text](const RequestQueue& query, const char* channel) {
        for (const auto& request : query) {
            // Answered requests held back by an open one are left out. With /a open, /b answered
            // and /c open on the server channel, the text is "server /a, server /c".
            if (request->complete())
                continue;
            text += (text.empty() ? "" : ", ") + std::string(channel) + request->path();
        }
    };
    add(m_srvRequestQuery, "server ");
    add(m_prxRequestQuery, "proxy ");
    return text;
}

// ---------------------------------------------------------------- counters

int32_t BVSessionQueues::cmdServer(bool next)
{
    // The counter is raised before it is returned, so the first id after clear() is 1. With next
    // false the last id is only read.
    if (next)
        ++m_srvRequestCount;
    return m_srvRequestCount;
}

int32_t BVSessionQueues::cmdProxy(bool next)
{
    if (next)
        ++m_prxRequestCount;
    return m_prxRequestCount;
}

void BVSessionQueues::clear()
{
    // The clean serial is not changed here, though callReady and update depend on it, so whoever
    // clears during a pass has to change it as well.
    m_srvRequest.clear();
    m_srvRequestWait.clear();
    m_srvRequestQuery.clear();
    m_srvRequestReady.clear();
    m_prxRequest.clear();
    m_prxRequestWait.clear();
    m_prxRequestQuery.clear();
    m_prxRequestReady.clear();
    m_srvRequestCount = 0;
    m_prxRequestCount = 0;
    // Zero means that no freeze is remembered, so answerTimeout grants no extra period until
    // frozen() sets the mark again.
    m_freezeTime = 0;
}

} // namespace BV::Modules
