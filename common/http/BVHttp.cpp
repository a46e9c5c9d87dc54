/*
 * Runs one HTTP exchange at a time and turns its completion into a single callback. The query()
 * overloads store their arguments and end in the plain query(), which clears the last result,
 * builds the request, calls onRequest() and sends it under a serial number. The completion is
 * posted to a mailbox as onArrival(), which drops it unless its serial is still current, records
 * the result, runs one response hook and then callBack(). The hooks come before the callback, so a
 * subclass can still change m_error.
 */
#include "common/http/BVHttp.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVMailbox.h"
#include "core/BVRuntime.h"
#include "platform/net/BVNetHttpClient.h"
#include "platform/net/BVNetService.h"
#include "platform/net/BVUrl.h"

#include <mutex>

namespace BV::Common::Http {

using Platform::BVNetError;
using Platform::BVNetHttpClient;
using Platform::BVNetHttpRequest;
using Platform::BVNetHttpResponse;
using Platform::BVNetService;

BVHttp::BVHttp(const char* className) : BVObjectUpdate(className) {}

BVHttp::~BVHttp()
{
    // A pending completion holds its own pointer to the mailbox, so the mailbox can outlive this
    // object and has to be closed here.
    if (m_mailbox)
        m_mailbox->close();
}

bool BVHttp::headerAdd(const std::string& name, const std::string& value)
{
    if (m_headers.count(name)) {
        logErr("header '" + name + "' is already set");
        return false;
    }
    m_headers.emplace(name, value);
    return true;
}

bool BVHttp::headerAdd(const Headers& headers)
{
    bool ok = true;
    // The call stands before ok so that it runs for every entry; the other way round, one
    // duplicate would keep all later names out of the table.
    for (const auto& [n, v] : headers)
        ok = headerAdd(n, v) && ok;
    return ok;
}

void BVHttp::headerDel(const std::string& name)
{
    m_headers.erase(name);
}

namespace {
// A function-local static is built on first use, so the lock is ready even for a call made during
// static initialisation.
std::mutex& clientIdLock()
{
    static std::mutex m;
    return m;
}
std::string& clientIdValue()
{
    static std::string id = "client";
    return id;
}
} // namespace

std::string BVHttp::clientId()
{
    // The value is returned as a copy made under the lock; a reference would be read after the
    // lock is released.
    std::lock_guard<std::mutex> l(clientIdLock());
    return clientIdValue();
}

void BVHttp::clientIdSet(std::string id)
{
    std::lock_guard<std::mutex> l(clientIdLock());
    clientIdValue() = std::move(id);
}

bool BVHttp::headerAddStandart()
{
    return headerAdd("X-Tovk", clientId());
}

bool BVHttp::headerAddJson()
{
    // Both calls run before their results are joined, so an "X-Tovk" that is already set makes the
    // result false but does not keep the content type out.
    bool a = headerAdd("X-Tovk", clientId());
    bool b = headerAdd("Content-Type", "application/json");
    return a && b;
}

void BVHttp::query(const std::string& url, const std::optional<std::string>& request, const BVCallbackPtr& cb,
                   const BVCallbackPtr& cbEvent)
{
    m_cb = cb;
    m_cbEvent = cbEvent;
    query(url, request);
}

void BVHttp::query(const std::string& url, const std::optional<std::string>& request, const BVCallbackPtr& cb)
{
    m_cb = cb;
    query(url, request);
}

// Reports to whatever callback is already in m_cb, so repeated queries keep their receiver until
// clean() drops it.
void BVHttp::query(const std::string& url, const std::optional<std::string>& request)
{
    m_url = url;
    m_request = request;
    query();
}

void BVHttp::query(const std::string& url, const BVCallbackPtr& cb)
{
    m_cb = cb;
    query(url, std::nullopt);
}

void BVHttp::query(const std::string& url)
{
    query(url, std::nullopt);
}

std::string BVHttp::logUrl() const
{
    return m_url.empty() ? std::string("unknown url") : Platform::BVUrl::forLog(m_url);
}

void BVHttp::query()
{
    onQuery();
    m_finished = false;
    m_timeSend = BVCommon::now();
    m_timeRecv = 0;
    m_error = 0;
    m_code = 0;
    // A failed exchange leaves m_response unset, so without this reset it would still show the
    // body of the query before.
    m_response.reset();
    m_httpResponse.reset();
    m_failure.clear();

    auto req = std::make_shared<BVNetHttpRequest>();
    req->url = m_url;
    for (const auto& [n, v] : m_headers)
        req->headers.emplace_back(n, v);
    // A present but empty body still makes a POST, with Content-Length 0; only a missing one makes
    // a GET.
    if (m_request) {
        req->method = "POST";
        req->body = *m_request;
        if (!m_headers.count("Content-Length"))
            req->headers.emplace_back("Content-Length", std::to_string(m_request->size()));
        if (!m_headers.count("Content-Type"))
            req->headers.emplace_back("Content-Type", m_contentType);
    } else {
        req->method = "GET";
        if (!m_headers.count("Content-Type"))
            req->headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    onRequest(*req);
    // The limit goes out in whole seconds: 1500 ms becomes 1000 in both fields. Below 1 the
    // connect limit is 15000 ms and timeoutMs is 0.
    int64_t seconds = m_timeout / 1000;
    req->connectTimeoutMs = m_timeout < 1 ? 15000 : seconds * 1000;
    req->timeoutMs = m_timeout < 1 ? 0 : seconds * 1000;
    m_sent = req;

    // If this query gets 5, cancel() moves the serial to 6 and the answer tagged 5 is dropped in
    // onArrival(). A second query() without cancel() outdates the first in the same way.
    const uint64_t serial = ++m_serial;
    if (!m_mailbox || !m_mailbox->isOpen())
        m_mailbox = BVMailbox::make();
    if (!m_service)
        m_service = BVNetService::of(BVRuntime::current());
    // Any thread: the completion only carries the answer over, tagged with its query.
    auto arrive = [box = m_mailbox, weak = std::weak_ptr<BVHttp>(std::static_pointer_cast<BVHttp>(self())),
                   serial](std::shared_ptr<BVNetHttpResponse> response, const std::string& why) {
        // The weak pointer lets this object die while an answer is pending; lock() then fails and
        // the answer is dropped.
        box->post([weak, serial, response = std::move(response), why] {
            if (auto me = weak.lock())
                me->onArrival(serial, response, why);
        });
    };
    std::string why;
    m_httpRequest = BVNetHttpClient::send(
        m_service, *req,
        [arrive](std::shared_ptr<BVNetHttpResponse> response, BVNetError, const std::string& text) {
            arrive(std::move(response), text);
        },
        &why);
    if (!m_httpRequest) {
        // Reported as a failure on the next bus update rather than left to a time-out.
        logErr("Request: '" + logUrl() + "' not sent: " + why);
        arrive(nullptr, why);
    }
}

bool BVHttp::isTimeout(int64_t timeout, int64_t now) const
{
    // Holds only while an answer is due: m_timeSend is 0 before a query and after cancel(), and
    // m_timeRecv is set on arrival. Sent at 1000 with a timeout of 500, it turns true at 1500.
    // Asking does not stop the request.
    return m_timeSend >= 1 && m_timeRecv == 0 && now - m_timeSend >= timeout;
}

bool BVHttp::isTimeout(int64_t timeout) const
{
    return isTimeout(timeout, BVCommon::now());
}

bool BVHttp::isTimeout() const
{
    return m_timeout >= 1 && isTimeout(m_timeout);
}

// Leaves the callback, the body and the last error as they are but empties the header table, so
// headers have to be added again before the next query().
void BVHttp::cancel()
{
    if (m_httpRequest && !m_httpRequest->isDone())
        m_httpRequest->abort();
    ++m_serial; // a completion already on its way is not this query's any more
    m_httpResponse.reset();
    m_headers.clear();
    m_timeSend = 0;
    m_timeRecv = 0;
}

// Keeps m_url, m_timeout, m_service and m_context, so a time-out set earlier also applies to the
// next query.
void BVHttp::clean()
{
    // Named with its class so that an override of cancel() does not run from here; onDestroy()
    // calls the virtual one itself.
    BVHttp::cancel();
    m_error = 0;
    m_code = 0;
    m_httpRequest.reset();
    m_httpResponse.reset();
    m_sent.reset();
    m_request.reset();
    m_response.reset();
    m_contentType = kDefaultContentType;
    m_failure.clear();
    m_finished = false;
    m_timeSend = 0;
    m_timeRecv = 0;
    m_cb.reset();
    m_cbEvent.reset();
    m_headers.clear();
}

void BVHttp::onDestroy()
{
    cancel();
    clean();
    if (m_mailbox)
        m_mailbox->close();
    BVObjectUpdate::onDestroy();
}

void BVHttp::onArrival(uint64_t serial, std::shared_ptr<BVNetHttpResponse> response, const std::string& why)
{
    if (serial != m_serial || isDestroy())
        return; // cancelled, cleaned or superseded since
    ++m_serial; // one answer per query
    m_failure = response ? std::string() : why;
    m_timeRecv = BVCommon::now();
    m_httpResponse = response;
    // The local copy keeps the sent request alive for the hook, even if the hook calls clean().
    auto sent = m_sent;
    if (sent && response) {
        // A failing status, say 404, gives error 1 and keeps its code; its body stays out of
        // m_response and is reached through m_httpResponse. No response at all gives error 1 and
        // code 0.
        if (response->isSuccess())
            m_response = response->body;
        else
            m_error = 1;
        m_code = response->status;
    } else {
        m_error = 1;
        m_code = 0;
    }
    m_finished = true;
    if (sent && response) {
        // The hook is picked from m_error as it stands now. An onResponseOk() that sets it to 1
        // changes what callBack() reports, not which hook runs.
        if (m_error != 0)
            onResponseFail(*sent, *response);
        else
            onResponseOk(*sent, *response);
    } else {
        onResponseVeryFail();
    }
    callBack();
}

void BVHttp::callBack()
{
    // The copy keeps the callback alive while it runs, since the receiver may call clean(), which
    // resets m_cb.
    auto cb = m_cb;
    if (!cb)
        return;
    auto e = BVEvent::bvEvent(eventAnswReceive, m_error, self(), self());
    cb->deliver(e);
}

void BVHttp::onRequest(const BVNetHttpRequest& request)
{
    logMsg("Request: '" + logUrl() + "' " + std::to_string(m_request ? m_request->size() : 0) + " bytes");
}

void BVHttp::onResponseVeryFail()
{
    logMsg("Response: '" + logUrl() + "' finished with very fail (no response or request). Status " +
           std::to_string(m_code) + ", 0 bytes");
}

void BVHttp::onResponseFail(const BVNetHttpRequest&, const BVNetHttpResponse& response)
{
    logMsg("Response: '" + logUrl() + "' finished with failed. Status " + std::to_string(m_code) + ", " +
           std::to_string(response.body.size()) + " bytes");
}

void BVHttp::onResponseOk(const BVNetHttpRequest&, const BVNetHttpResponse& response)
{
    logMsg("Response: '" + logUrl() + "' finished with ok. Status " + std::to_string(m_code) + ", " +
           std::to_string(m_response ? m_response->size() : 0) + " bytes");
}

} // namespace BV::Common::Http
