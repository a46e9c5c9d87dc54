/*
 * Carries requests to the game node and brings the answers back through one map and three queues.
 * sendServer numbers a request, files it in m_srvRequest under its id and puts it in
 * m_srvRequestWait; nextServerSend packs the waiting ones and moves them to m_srvRequestQuery.
 * receive finds the request an answer belongs to, and releaseAnswered moves finished ones to
 * m_srvRequestReady. onUpdate works in a fixed order: read the socket, check the oldest open
 * request for time-out, deliver what is ready, send what waits.
 */
#include "game/adapters/node/BVExternalConnection.h"

#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "game/adapters/BVAdapterServices.h"
#include "game/adapters/node/BVExternalSocketPack.h"
#include "session/BVSession.h"

namespace BV::Game {

using Common::BVDataPtr;
using Common::BVEvent;
using Common::BVEventPtr;

BVExternalConnection::BVExternalConnection(std::string handle)
    : BVObjectUpdate("BVExternalConnection"), m_handle(std::move(handle))
{
}

BVExternalConnection::~BVExternalConnection() = default;

bool BVExternalConnection::onCreate()
{
    // One schedule per connection: two tables' connections must not end each other's.
    eventSign(uniqueEvent(timerEvent), &BVExternalConnection::onTimer);
    eventSchedule(uniqueEvent(timerEvent), 0, timerPeriod, timerPeriod);
    // Starting from 0 would make the first update look like a gap above m_freezeTimeout and count
    // as a freeze.
    m_lastUpdate = Common::BVCommon::now();
    return true;
}

void BVExternalConnection::onDestroy()
{
    eventUnsignAll();
    eventUnscheduleAll();
    if (m_socket) {
        m_socket->destroy();
        m_socket.reset();
    }
}

void BVExternalConnection::onTimer(const BVEventPtr&)
{
    update();
}

// ---- Socket

void BVExternalConnection::socketOpen(const std::optional<std::string>& url)
{
    // A pack that is connected or still connecting is kept, and the new url is then ignored; in
    // other states the old pack is ended and replaced.
    if (m_socket && (m_socket->isConnect() || m_socket->state() == BVExternalSocketPack::stateConnect))
        return;
    if (m_socket)
        m_socket->destroy();
    m_socket = std::make_shared<BVExternalSocketPack>();
    if (m_service)
        m_socket->service(m_service);
    if (!m_socket->create()) {
        logErr("nodejs socket create error");
        return;
    }
    eventSign(BVExternalSocketPack::eventConnect, &BVExternalConnection::onSocketConnect);
    eventSign(BVExternalSocketPack::eventDisconnect, &BVExternalConnection::onSocketDisconnect);
    eventSign(BVExternalSocketPack::eventLost, &BVExternalConnection::onSocketLost);
    std::string address;
    if (url) {
        address = *url;
    } else {
        auto session = BVAdapterServices::current()->session.lock();
        std::string host = session ? session->getUrlNodejs() : std::string();
        // The locator names a host, with or without the closing slash.
        if (!host.empty() && host.back() != '/')
            host += '/';
        address = "wss://" + host + m_handle + "/";
    }
    // shared_from_this needs the connection to be held by a shared_ptr already. A refused connect
    // is only logged here; eventSocketConnect comes from onSocketConnect alone.
    if (!m_socket->connect(std::static_pointer_cast<BVExternalConnection>(shared_from_this()), address))
        logErr("nodejs socket connect error");
}

void BVExternalConnection::socketClose()
{
    if (m_socket) {
        m_socket->destroy();
        m_socket.reset();
    }
    logMsg("nodejs socket close ok");
    // Sent even when there was no socket to close. The request queues and both counters are left
    // as they are.
    eventSend(eventSocketClose, self(), 0);
}

bool BVExternalConnection::isConnect() const
{
    return m_socket && m_socket->isConnect();
}

void BVExternalConnection::onSocketConnect(const BVEventPtr& e)
{
    // Compares the sender so that a late event of a replaced pack is not taken for one of the
    // current pack.
    if (!e || e->m_sender.lock() != m_socket)
        return;
    eventSend(eventSocketConnect, self(), e->isError() ? errorSessionConnection : 0);
}

void BVExternalConnection::onSocketDisconnect(const BVEventPtr& e)
{
    if (e && e->m_sender.lock() == m_socket)
        logMsg("socket disconnect");
}

void BVExternalConnection::onSocketLost(const BVEventPtr& e)
{
    if (e && e->m_sender.lock() == m_socket)
        logMsg("socket lost");
}

// ---- Requests

int32_t BVExternalConnection::seq(bool next)
{
    if (next)
        ++m_seq;
    return m_seq;
}

int32_t BVExternalConnection::cmdServer(bool next)
{
    // Counts up before returning, so the first id is 1; BVExternalPack::requestAdd takes an id
    // below 1 as not yet given.
    if (next)
        ++m_srvRequestCount;
    return m_srvRequestCount;
}

bool BVExternalConnection::sendServer(const std::string& path, const BVDataPtr& data, const Common::BVObjectPtr& receiver,
                                      const Common::BVAction& callback)
{
    return sendServer("cmd_cts", path, data, receiver, callback);
}

bool BVExternalConnection::sendServer(const std::string& type, const std::string& path, const BVDataPtr& data,
                                      const Common::BVObjectPtr& receiver, const Common::BVAction& callback)
{
    // With neither receiver nor callback the request stays without a callback, and onUpdate then
    // announces its answer as an event named after the path.
    auto request = BVExternalRequest::bvRequest(type, path, data);
    if (receiver)
        request->cb(Common::BVCallback::bvCallback(receiver, callback));
    else if (callback)
        request->cb(Common::BVCallback::bvCallback(callback, nullptr));
    return sendServer(request, true);
}

bool BVExternalConnection::sendServer(const BVExternalRequestPtr& request, bool now)
{
    if (!request)
        return true;
    // The id must be set before index() is used as the map key, because receive looks the answer
    // up by the id's text. Any id the request had before is replaced.
    request->setId(cmdServer(true));
    m_srvRequest[request->index()] = request;
    m_srvRequestWait.push_back(request);
    // When `now` is false the request waits for the end of the next onUpdate. The result is true
    // either way and does not tell whether the socket took the pack.
    if (now)
        while (!m_srvRequestWait.empty() && nextServerSend()) {
        }
    return true;
}

bool BVExternalConnection::nextServerSend()
{
    if (m_srvRequestWait.empty())
        return false;
    auto me = std::static_pointer_cast<BVExternalConnection>(shared_from_this());
    BVExternalPackPtr pack;
    const int64_t now = Common::BVCommon::now();
    while (!m_srvRequestWait.empty()) {
        auto request = std::move(m_srvRequestWait.front());
        m_srvRequestWait.pop_front();
        if (!request)
            continue;
        // Made at the first real request, so a queue without one uses up no sequence number.
        if (!pack)
            pack = BVExternalPack::bvPack(me, seq(true));
        // The age used for the time-out counts from here, not from when the request was queued.
        request->m_timeCmd = now;
        m_srvRequestQuery.push_back(request);
        pack->requestAdd(request);
    }
    // A pack the socket cannot take is not kept: its requests run into the time-out.
    return pack && pack->requestCount() > 0 && m_socket && m_socket->send(pack);
}

bool BVExternalConnection::sendStr(const std::string& str)
{
    return m_socket && m_socket->sendStr(str);
}

// ---- Update

void BVExternalConnection::receive(const BVDataPtr& element, int64_t now)
{
    auto request = BVExternalRequest::bvRequest(element);
    if (!request)
        return;
    if (request->isCmd()) {
        request->m_timeCmd = now;
        request->m_timeMsg = now;
        if (request->path().find("turn_make_test") != std::string::npos) {
            std::weak_ptr<Common::BVObject> weak = self();
            request->cb(Common::BVCallback::bvCallback(
                Common::BVAction::fn([weak](const BVEventPtr&) {
                    if (auto me = weak.lock())
                        me->logMsg("onTurnMakeTest");
                }),
                nullptr));
        }
        request->complete(true);
        // Commands skip the query queue, so they never wait behind unanswered requests.
        m_srvRequestReady.push_back(request);
        return;
    }
    auto found = m_srvRequest.find(std::to_string(request->id()));
    if (!request->isMsg() || found == m_srvRequest.end()) {
        logErr("nodejs server answer failed - invalid server answer");
        return;
    }
    // The answer is moved into the request that was sent, which holds the callback; the wrapper
    // built from the element is dropped.
    auto sent = found->second;
    sent->msgSet(request->msg());
    sent->m_timeMsg = now;
    sent->complete(true);
    releaseAnswered();
}

void BVExternalConnection::releaseAnswered()
{
    // Stops at the first open request. With 1, 2 and 3 sent, an answer to 2 moves nothing; the
    // answer to 1 then moves 1 and 2, and 3 stays.
    while (!m_srvRequestQuery.empty() && m_srvRequestQuery.front()->complete()) {
        m_srvRequestReady.push_back(std::move(m_srvRequestQuery.front()));
        m_srvRequestQuery.pop_front();
    }
}

void BVExternalConnection::onUpdate(int64_t now)
{
    if (m_socket)
        m_socket->update();
    // The timer comes every 100 ms, so a gap above 10000 ms means the client itself stood still.
    const bool frozen = now - m_lastUpdate > m_freezeTimeout;
    m_lastUpdate = now;
    if (frozen)
        m_freezeTime = now;
    if (m_socket && m_socket->isConnect()) {
        while (m_socket && m_socket->hasMessages()) {
            auto pack = m_socket->receive();
            for (int32_t i = 0; pack && i < pack->requestCount(); ++i) {
                auto r = pack->request(i);
                if (r->isServer())
                    receive(r->isCmd() ? r->cmd() : r->msg(), now);
            }
        }
    }
    while (!m_srvRequestQuery.empty()) {
        auto& head = m_srvRequestQuery.front();
        if (head->complete()) {
            releaseAnswered();
            continue;
        }
        // Requests are stamped as they enter this queue, so when the head is young enough those
        // behind it are too.
        if (head->timeout(now) < m_commandTimeout)
            break;
        logErr("timeout server " + head->path());
        // Example: updates at 20000 and 32000 are 12000 apart, so m_freezeTime becomes 32000. A
        // late head then counts as a user time-out up to 34499 and as a lost node from 34500.
        if (frozen || now - m_freezeTime < m_freezePeriod) {
            logErr("user is freezed", "red");
            eventSend(eventUserTimeout, self(), 0);
        } else {
            logErr("external is lost", "red");
            eventSend(eventLost, self(), errorSessionLost);
        }
        // Nothing is delivered or sent in this update. The late head stays queued and is met again
        // next time unless its answer comes or clean() empties the queue. `head` must not be used
        // after the event, as a handler may have called clean().
        return;
    }
    while (!m_srvRequestReady.empty()) {
        // Taken out of the queue and the map before delivery, so a handler can send new requests
        // without disturbing this loop.
        auto request = std::move(m_srvRequestReady.front());
        m_srvRequestReady.pop_front();
        m_srvRequest.erase(request->index());
        if (auto cb = request->cb()) {
            cb->deliver(BVEvent::bvEvent("", request->error(), self(), request));
        } else {
            eventSend(request->path() + "/ex", request, request->error());
        }
    }
    // Also sends what the handlers above have just queued without `now`.
    while (!m_srvRequestWait.empty() && nextServerSend()) {
    }
}

} // namespace BV::Game
