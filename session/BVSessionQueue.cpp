// Request queues of the server and proxy channels, server commands, the update loop and
// the session's plain HTTP pool.

#include "session/BVSession.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "platform/net/BVUrl.h"
#include "common/http/BVHttpData.h"
#include "session/BVHttpPack.h"
#include "common/http/BVHttpString.h"
#include "session/BVSessionPack.h"
#include "session/BVSessionRequest.h"
#include "session/BVSocketPack.h"

#include <algorithm>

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
using Common::Http::BVHttp;
using Common::Http::BVHttpData;
using Common::Http::BVHttpString;

namespace {

// These limits count idle clients only. Busy ones are not limited, because a new client is made
// whenever no idle one fits. With 10 proxy clients already idle, the next one to finish is
// destroyed instead of kept.
constexpr size_t kHttpIdleMax = 32;
constexpr size_t kProxyIdleMax = 10;
constexpr const char* kAnswerEvent = "/event/http/answreceive";

// Calls a request's completion with the event handlers expect: no name, the request's error,
// the session as sender and the request as data.
void callRequest(const BVCallbackPtr& cb, const BVObjectPtr& session, const BVSessionRequestPtr& request)
{
    if (!cb)
        return;
    cb->deliver(BVEvent::bvEvent("", request->error(), session, request));
}

} // namespace

// ---------------------------------------------------------------- pools

void BVSession::poolsCreate()
{
    logMsg("http pool initing...");
    // String clients go in first and data clients behind them. The text form of httpSend searches
    // from the front and the data form from the back, so each normally meets its own kind at once.
    // onHttpRecv puts clients back in the same arrangement.
    for (int i = 0; i < 5; ++i)
        m_freeHttp.push_back(std::make_shared<BVHttpString>());
    for (int i = 0; i < 5; ++i)
        m_freeHttp.push_back(std::make_shared<BVHttpData>());
    for (int i = 0; i < 10; ++i)
        m_freeProxy.push_back(std::make_shared<BVHttpPack>());
    for (auto& h : m_freeHttp)
        h->create();
    for (auto& h : m_freeProxy)
        h->create();
    logMsg("http pool ok");
}

void BVSession::poolsDestroy()
{
    for (auto& h : m_freeHttp)
        h->destroy();
    for (auto& h : m_freeProxy)
        h->destroy();
    m_freeHttp.clear();
    m_freeProxy.clear();
    // Requests in flight are dropped: their completions find them in no list. Cleaning lets
    // go of the packs, which refer to the session.
    for (auto& h : m_buzyHttp)
        h->clean();
    for (auto& h : m_buzyProxy)
        h->clean();
    m_buzyHttp.clear();
    m_buzyProxy.clear();
    if (m_lastHttp) {
        m_lastHttp->destroy();
        m_lastHttp.reset();
    }
}

void BVSession::clean()
{
    // Both channels forget their requests without calling the completions, so a sender gets no
    // answer for a request dropped here.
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
    m_pingTime = 0;
    m_sleepTime = 0;
    m_freezeTime = 0;
    // onUpdate and callReady compare this number with the one they took when they began. The
    // change tells them the session was cleaned during a callback, even if new requests have been
    // queued since.
    ++m_cleanSerial;
    // The client leaves the busy list before cancel(), so if cancelling reports a completion,
    // onHttpRecv finds the client in no list and returns. Taking the front anew on each turn means
    // no iterator is held while cancel() runs.
    while (!m_buzyHttp.empty()) {
        auto h = m_buzyHttp.front();
        m_buzyHttp.pop_front();
        h->cancel();
        h->clean();
        m_freeHttp.push_back(h);
    }
    while (!m_buzyProxy.empty()) {
        auto h = m_buzyProxy.front();
        m_buzyProxy.pop_front();
        h->cancel();
        h->clean();
        m_freeProxy.push_back(h);
    }
}

// ---------------------------------------------------------------- sending

BVSessionRequestPtr BVSession::makeRequest(const std::string& type, const std::string& path, const BVDataPtr& data,
                                           const BVObjectPtr& receiver, const BVAction& method)
{
    // A null data is replaced here, so a request is always built with a data object.
    auto request = BVSessionRequest::bvRequest(type, path, data ? data : BVData::bvData("data"));
    request->cb(BVCallback::bvCallback(self(), receiver, method));
    return request;
}

bool BVSession::sendServer(const std::string& path, const BVDataPtr& data, const BVObjectPtr& receiver,
                           const BVAction& method)
{
    return sendServer("cmd_cts", path, data, receiver, method);
}

bool BVSession::sendServer(const std::string& type, const std::string& path, const BVDataPtr& data,
                           const BVObjectPtr& receiver, const BVAction& method)
{
    return sendServer(makeRequest(type, path, data, receiver, method));
}

bool BVSession::sendServer(const BVSessionRequestPtr& request)
{
    // A refused request gets no id, enters no queue and has no completion called, so the caller
    // has to act on the false result.
    if (!request || !m_socket || !m_socket->isConnect())
        return false;
    // The id comes first because index() is the key under which onServerRecv later looks for the
    // answer. True means only that the request is queued; nextServerSend does the sending.
    request->setId(cmdServer(true));
    m_srvRequest[request->index()] = request;
    m_srvRequestWait.push_back(request);
    return true;
}

bool BVSession::sendProxy(const std::string& path, const BVDataPtr& data, const BVObjectPtr& receiver,
                          const BVAction& method, bool websocket)
{
    return sendProxy("cmd_ctp", path, data, receiver, method, websocket);
}

bool BVSession::sendProxy(const std::string& type, const std::string& path, const BVDataPtr& data,
                          const BVObjectPtr& receiver, const BVAction& method, bool websocket)
{
    return sendProxy(makeRequest(type, path, data, receiver, method), websocket);
}

bool BVSession::sendProxy(const BVSessionRequestPtr& request, bool websocket)
{
    if (!request)
        return false;
    // With websocket set, the request takes a server id and joins the server queues, so its answer
    // arrives through onServerRecv. Otherwise it goes out as an HTTP post of its own and is
    // finished by onProxyRecv. The connection is not checked here: true means queued.
    if (websocket) {
        request->setId(cmdServer(true));
        m_srvRequest[request->index()] = request;
        m_srvRequestWait.push_back(request);
    } else {
        request->setId(cmdProxy(true));
        m_prxRequest[request->index()] = request;
        m_prxRequestWait.push_back(request);
    }
    return true;
}

std::string BVSession::proxyPostUrl() const
{
    return proxyUrlHttp() + "?rndwrd=" + BVCommon::getRndWord(8) + "&";
}

bool BVSession::nextProxySend()
{
    if (m_prxRequestWait.empty())
        return false;
    auto request = m_prxRequestWait.front();
    m_prxRequestWait.pop_front();
    // The send time is set as the request moves from the waiting to the sent queue. The order of
    // the sent queue decides the order in which answers are later handed out.
    request->m_timeCmd = BVCommon::now();
    m_prxRequestQuery.push_back(request);
    HttpPackPtr http;
    if (!m_freeProxy.empty()) {
        http = m_freeProxy.front();
        m_freeProxy.pop_front();
    } else {
        http = std::make_shared<BVHttpPack>();
        http->create();
    }
    // The client must be in the busy list before queryPack starts, because onProxyRecv ignores a
    // client it does not find there.
    m_buzyProxy.push_back(http);
    auto pack = BVSessionPack::bvPack(std::static_pointer_cast<BVSession>(self()));
    pack->requestAdd(request);
    http->headerClear();
    http->headerAddStandart();
    http->queryPack(proxyPostUrl(), pack, BVCallback::bvCallback(self(), BVAction::of(&BVSession::onProxyRecv)));
    return true;
}

bool BVSession::nextServerSend()
{
    if (m_srvRequestWait.empty())
        return false;
    auto session = std::static_pointer_cast<BVSession>(self());
    std::shared_ptr<BVSessionPack> pack;
    // All waiting requests share one pack, except that a cmd_ctr or cmd_ctp request has to be the
    // first in its pack. Waiting cts A, cts B, ctp C, cts D go out as [A, B] and [C, D]: C finds
    // two requests in the pack, has it sent and starts a new one, which D then joins.
    while (!m_srvRequestWait.empty()) {
        auto request = m_srvRequestWait.front();
        m_srvRequestWait.pop_front();
        bool proxyKind = request->name() == "cmd_ctr" || request->name() == "cmd_ctp";
        if (!pack) {
            pack = BVSessionPack::bvPack(session);
        } else if (proxyKind && pack->requestCount() > 0) {
            if (!m_socket || !m_socket->send(pack))
                return false;
            pack = BVSessionPack::bvPack(session);
        }
        request->m_timeCmd = BVCommon::now();
        m_srvRequestQuery.push_back(request);
        pack->requestAdd(request);
    }
    // The loop ran at least once, since an empty queue returned above, so pack is set here.
    return m_socket && m_socket->send(pack);
}

// ---------------------------------------------------------------- receiving

void BVSession::onServerRecv(const BVEventPtr& event)
{
    auto request = event ? event->dataAs<BVSessionRequest>() : nullptr;
    if (!request)
        return;
    int64_t now = BVCommon::now();
    // A command starts at the server and has no entry in the table to match. Both of its times are
    // set to the moment of arrival.
    if (request->isCmd()) {
        request->m_timeCmd = now;
        request->m_timeMsg = now;
        onServerCmd(request);
        return;
    }
    if (!request->isMsg())
        return;
    // An answer is matched by its index. One that matches no request ends the session instead of
    // being skipped.
    auto it = m_srvRequest.find(request->index());
    if (it == m_srvRequest.end()) {
        logErr("server answer failed - invalid server answer");
        lost(errorUnknown);
        return;
    }
    // An answered request stays in the table until callReady takes it out, so a repeated answer
    // can still find it and is caught by the complete() test.
    auto pending = it->second;
    if (pending->complete() || pending->m_timeCmd < 1) {
        // A second answer, or one for a request not sent yet: keep what we have.
        logWrn("server answer ignored - request " + request->index() + " is not waiting");
        return;
    }
    // The answer is moved onto the stored request, because that is the object that carries the
    // sender's completion.
    pending->msgSet(request->msg(true));
    pending->m_timeMsg = now;
    onServerMsg(pending);
}

void BVSession::releaseHeads(RequestQueue& query, RequestQueue& ready)
{
    // Answers are released in the order of sending, however they arrive. With 1, 2 and 3 sent and
    // 2 answered first, nothing moves, as 1 is still open. Once 1 is answered, 1 and 2 move
    // together and 3 stays.
    while (!query.empty() && query.front()->complete()) {
        ready.push_back(query.front());
        query.pop_front();
    }
}

void BVSession::onServerMsg(const BVSessionRequestPtr& request)
{
    request->complete(true);
    releaseHeads(m_srvRequestQuery, m_srvRequestReady);
}

void BVSession::onServerCmd(const BVSessionRequestPtr& request)
{
    struct Route {
        const char* path;
        BVAction handler;
    };
    // The table is built on the first call and kept. Paths have to match exactly, and two of them
    // lead to the same avatar handler.
    static const Route routes[] = {
        {"/bankerfun/balance_update", BVAction::of(&BVSession::onBalanceUpdate)},
        {"/lobby/status", BVAction::of(&BVSession::onStatusUpdate)},
        {"/gamer/stat_rating_update", BVAction::of(&BVSession::onRatingUpdate)},
        {"/gamer/top_update", BVAction::of(&BVSession::onTopUpdate)},
        {"/lobby/ping", BVAction::of(&BVSession::onPing)},
        {"/lobby/avatar_refresh", BVAction::of(&BVSession::onAvatarRefresh)},
        {"/lobby/changeavatar", BVAction::of(&BVSession::onAvatarRefresh)},
        {"/lobby/user_ban", BVAction::of(&BVSession::onBan)},
        {"/lobby/user_block", BVAction::of(&BVSession::onBlock)},
        {"/lobby/user_kill", BVAction::of(&BVSession::onKill)},
        {"/lobby/lobby_drop", BVAction::of(&BVSession::onDrop)},
        {"/lobby/lobby_timeout", BVAction::of(&BVSession::onTimeout)},
        {"/lobby/tracklog", BVAction::of(&BVSession::onLog)},
        {"/chat/global_message", BVAction::of(&BVSession::onMessage)},
    };
    request->complete(true);
    // A path without a route keeps this null completion, which makes callReady send the command
    // out as an event named after its path.
    request->cb(nullptr);
    for (const auto& r : routes) {
        if (request->path() == r.path) {
            request->cb(BVCallback::bvCallback(self(), self(), r.handler));
            break;
        }
    }
    // A command skips the sent queue, so it can be handled before answers that are held back
    // behind an open request. The handler runs in callReady, not here.
    m_srvRequestReady.push_back(request);
}

void BVSession::onProxyRecv(const BVEventPtr& event)
{
    auto http = event ? event->senderAs<BVHttpPack>() : nullptr;
    // A completion counts only while its client is in the busy list. After clean() or
    // poolsDestroy() a late one ends here without touching the queues.
    auto it = std::find(m_buzyProxy.begin(), m_buzyProxy.end(), http);
    if (!http || it == m_buzyProxy.end())
        return;
    // The request is taken from the event before the client is cleaned, and this pointer keeps it
    // alive.
    auto request = event->dataAs<BVSessionRequest>();
    if (request) {
        request->m_timeMsg = BVCommon::now();
        request->complete(true);
    }
    m_buzyProxy.erase(it);
    http->clean();
    if (m_freeProxy.size() < kProxyIdleMax)
        m_freeProxy.push_back(http);
    else
        http->destroy();
    // Completing one request may also free later ones that were answered earlier and held back.
    // The completions themselves wait for onUpdate.
    releaseHeads(m_prxRequestQuery, m_prxRequestReady);
}

void BVSession::onLog(const BVEventPtr& event)
{
    auto request = event ? event->dataAs<BVSessionRequest>() : nullptr;
    auto cmd = request ? request->cmd() : nullptr;
    // The number of lines asked for appears only in this log entry; the upload below is requested
    // with "all" in each case.
    logMsg("tracklog requested '" + (cmd ? cmd->attrStr("track.log.lines").value_or("") : std::string()) +
           "' log lines");
    m_host->trackEvent("log", "tracklog", "", 0);
    m_host->supportLogUpload("all");
}

// ---------------------------------------------------------------- update loop

void BVSession::tableRemove(RequestTable& table, const BVSessionRequestPtr& request)
{
    // Only this very request leaves the table: a server command may carry the id of a
    // request that still waits for its answer.
    auto it = table.find(request->index());
    if (it != table.end() && it->second == request)
        table.erase(it);
}

void BVSession::callReady(RequestQueue& ready, RequestTable& table, bool server)
{
    // A completion may clean the session and queue new requests at once. Testing only for an empty
    // queue would then run on into requests of the new round, so the serial is checked as well.
    uint64_t serial = m_cleanSerial;
    while (!ready.empty() && serial == m_cleanSerial) {
        auto request = ready.front();
        // The request leaves the queue and the table before its completion runs, so a completion
        // that changes either one cannot disturb this step. The local pointer keeps the request
        // alive.
        ready.pop_front();
        tableRemove(table, request);
        auto cb = request->cb();
        if (cb) {
            callRequest(cb, self(), request);
        } else if (server) {
            // Only the server channel turns a request without a completion into an event; on the
            // proxy channel it is dropped silently.
            eventSend(request->path(), request, request->error());
        }
    }
}

void BVSession::timeoutDecision(int64_t now, bool frozen)
{
    // A freeze seen in this pass, or less than m_freezePeriod ago, makes the delay count as a
    // time-out and not as a lost session. A zero m_freezeTime means no freeze has been noted.
    if (frozen || (m_freezeTime > 0 && now - m_freezeTime < m_freezePeriod))
        timeout(true);
    else
        lost(BVError::errorSessionLost);
}

bool BVSession::checkQueryHead(RequestQueue& query, RequestQueue& ready, const char* what, int64_t now, bool frozen)
{
    // Answered heads move on first, so the time-out is tested on the first open request only.
    // Those behind it were sent later or at the same time. True tells the caller that the
    // session's end was decided and the pass must stop.
    while (!query.empty()) {
        auto head = query.front();
        if (head->complete()) {
            ready.push_back(head);
            query.pop_front();
            continue;
        }
        if (head->timeout(now) >= m_commandTimeout) {
            logErr(std::string(what) + head->path());
            timeoutDecision(now, frozen);
            return true;
        }
        break;
    }
    return false;
}

void BVSession::onUpdate(int64_t now)
{
    // The serial is taken before the socket update, so a clean() made from there is noticed too.
    uint64_t serial = m_cleanSerial;
    // This copy keeps the socket alive through the pass, even if a handler replaces or drops
    // m_socket.
    auto socket = m_socket;
    if (socket)
        socket->update();

    bool frozen = timeLastPeriod() > m_freezeTimeout;
    if (frozen)
        m_freezeTime = now;

    // Received packs are read before the time-outs are tested, so an answer that is already here
    // is not counted as late. The comparison with m_socket ends the loop once the session has
    // moved to another socket.
    while (m_socket && m_socket == socket && socket->isConnect() && socket->hasMessages() && serial == m_cleanSerial) {
        auto pack = socket->receive();
        if (!pack)
            break;
        for (int32_t i = 0; i < pack->requestCount() && serial == m_cleanSerial; ++i) {
            auto request = pack->request(i);
            if (request && (request->isServer() || request->isProxy()))
                onServerRecv(BVEvent::bvEvent("", 0, self(), request));
        }
    }
    if (serial != m_cleanSerial)
        return;

    // The loop is left right after timeoutDecision, which may change the very list being walked.
    for (const auto& http : m_buzyHttp) {
        if (http->isTimeout(m_requestTimeout, now)) {
            logErr("timeout http " + Platform::BVUrl::forLog(http->url()));
            timeoutDecision(now, frozen);
            return;
        }
    }

    if (checkQueryHead(m_prxRequestQuery, m_prxRequestReady, "timeout proxy ", now, frozen))
        return;
    callReady(m_prxRequestReady, m_prxRequest, false);
    if (serial != m_cleanSerial)
        return;
    // Sending follows the completions, so a proxy request queued by one of them leaves in the same
    // pass. One queued by a server completion further down waits for the next pass.
    while (!m_prxRequestWait.empty())
        nextProxySend();

    if (checkQueryHead(m_srvRequestQuery, m_srvRequestReady, "timeout server ", now, frozen))
        return;
    callReady(m_srvRequestReady, m_srvRequest, true);
    if (serial != m_cleanSerial)
        return;
    if (!m_srvRequestWait.empty())
        nextServerSend();

    // Pings are watched only in the open state. Unlike timeoutDecision, this test looks at a
    // freeze in the current pass alone and not at the period after it.
    if (m_state->stateIsCurrent(m_stOpen) && now - m_pingTime > m_pingTimeout) {
        logErr("timeout ping " + std::to_string(now - m_pingTime));
        if (frozen)
            timeout(true);
        else
            lost(BVError::errorSessionLost);
    }
}

// ---------------------------------------------------------------- plain HTTP

bool BVSession::httpSend(const std::string& url, const BVCallbackPtr& cb)
{
    // The typed null pointer selects the data overload, which then makes the query without data.
    return httpSend(url, BVDataPtr(), cb);
}

bool BVSession::httpSend(const std::string& url, const BVDataPtr& data, const BVCallbackPtr& cb)
{
    if (url.empty())
        return false;
    std::shared_ptr<BVHttpData> http;
    for (auto it = m_freeHttp.rbegin(); it != m_freeHttp.rend(); ++it) {
        if (auto d = std::dynamic_pointer_cast<BVHttpData>(*it)) {
            http = d;
            // A reverse iterator's base() lies one place after its element, so the step to the
            // next one gives the forward iterator of the element itself.
            m_freeHttp.erase(std::next(it).base());
            break;
        }
    }
    if (!http) {
        http = std::make_shared<BVHttpData>();
        http->create();
    }
    m_buzyHttp.push_back(http);
    // The caller's callback travels in m_context, while the client reports to onHttpRecv, which
    // passes the result on. A null callback is allowed.
    http->m_context = cb;
    http->headerClear();
    http->headerAddStandart();
    auto done = BVCallback::bvCallback(self(), BVAction::of(&BVSession::onHttpRecv));
    if (data)
        http->queryData(url, data, done);
    else
        http->queryData(url, done);
    return true;
}

bool BVSession::httpSend(const std::string& url, const std::optional<std::string>& text, const BVCallbackPtr& cb,
                         bool json)
{
    if (url.empty())
        return false;
    std::shared_ptr<BVHttpString> http;
    for (auto it = m_freeHttp.begin(); it != m_freeHttp.end(); ++it) {
        auto s = std::dynamic_pointer_cast<BVHttpString>(*it);
        // The second cast keeps data clients out of text requests, even where they also pass as
        // BVHttpString.
        if (s && !std::dynamic_pointer_cast<BVHttpData>(*it)) {
            http = s;
            m_freeHttp.erase(it);
            break;
        }
    }
    if (!http) {
        http = std::make_shared<BVHttpString>();
        http->create();
    }
    m_buzyHttp.push_back(http);
    http->m_context = cb;
    // A reused client may still hold the headers of its last request, such as the JSON ones, so
    // they are cleared before each use.
    http->headerClear();
    if (json)
        http->headerAddJson();
    else
        http->headerAddStandart();
    auto done = BVCallback::bvCallback(self(), BVAction::of(&BVSession::onHttpRecv));
    // A missing text and an empty one differ: an empty string is still passed on as the text of
    // the query.
    if (text)
        http->queryStr(url, *text, done);
    else
        http->queryStr(url, done);
    return true;
}

void BVSession::onHttpRecv(const BVEventPtr& event)
{
    auto http = event ? event->senderAs<BVHttp>() : nullptr;
    auto it = std::find(m_buzyHttp.begin(), m_buzyHttp.end(), http);
    if (!http || it == m_buzyHttp.end())
        return;
    // While the callback runs, the client is in neither list. A new httpSend from inside it
    // therefore cannot pick this client, and a clean() cannot cancel it while its answer is being
    // read.
    m_buzyHttp.erase(it);
    auto cb = std::dynamic_pointer_cast<Common::BVCallback>(http->m_context);
    http->m_context = nullptr;
    if (cb)
        cb->deliver(BVEvent::bvEvent(kAnswerEvent, http->error(), http, http));
    http->clean();
    // The limit covers both kinds together. Data clients go to the back and string clients to the
    // front, which keeps the arrangement the searches in httpSend rely on.
    if (m_freeHttp.size() < kHttpIdleMax) {
        if (std::dynamic_pointer_cast<BVHttpData>(http))
            m_freeHttp.push_back(http);
        else
            m_freeHttp.push_front(http);
    } else {
        http->destroy();
    }
}

} // namespace BV::Modules
