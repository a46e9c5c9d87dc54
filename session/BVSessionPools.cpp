/*
 * Lends reusable HTTP clients to the session's requests. A send takes a client from a free list,
 * or makes one if none fits, moves it to the busy list and starts the query with the session as
 * receiver; the answer's event then has to reach httpAnswer(), proxyRelease() or lastRelease(),
 * which cleans the client. Membership of a busy list is what marks a pooled answer as expected, so
 * an event from any other client is ignored.
 */
#include "session/BVSessionPools.h"

#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "common/http/BVHttpData.h"
#include "session/BVHttpPack.h"
#include "common/http/BVHttpString.h"
#include "session/BVSession.h"
#include "session/BVSessionPack.h"

#include <algorithm>

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVCallbackPtr;
using Common::BVDataPtr;
using Common::BVEvent;
using Common::BVEventPtr;
using Common::Http::BVHttp;
using Common::Http::BVHttpData;
using Common::Http::BVHttpString;

namespace {

// Both limits apply to free clients when an answer comes in, not to requests in flight: with 32
// plain clients free, the next one to return is destroyed.
constexpr size_t kHttpIdleMax = 32;
constexpr size_t kProxyIdleMax = 10;
constexpr const char* kAnswerEvent = "/event/http/answreceive";

} // namespace

// Locking the weak pointer gives null, where shared_from_this() would throw, if no shared_ptr owns
// the session any more.
BVCallbackPtr BVSessionPools::answerTo(const BVAction& action) const
{
    return BVCallback::bvCallback(m_session.weak_from_this().lock(), action);
}

// Text clients go to the front of the free list and data clients to the back, so each kind of
// httpSend() searches from its own end.
void BVSessionPools::create()
{
    m_session.logMsg("http pool initing...");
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
    m_session.logMsg("http pool ok");
}

void BVSessionPools::destroy()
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

// A client leaves the busy list before it is cancelled, so an answer raised by the cancel itself
// finds it in no list and cannot return it twice. Text clients go to the back here too, so the
// list's order is a shortcut and not a guarantee.
void BVSessionPools::clean()
{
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

// ---------------------------------------------------------------- plain requests

bool BVSessionPools::httpSend(const std::string& url, const BVDataPtr& data, const BVCallbackPtr& cb)
{
    // On false nothing was sent and the callback will not be called.
    if (url.empty())
        return false;
    std::shared_ptr<BVHttpData> http;
    for (auto it = m_freeHttp.rbegin(); it != m_freeHttp.rend(); ++it) {
        if (auto d = std::dynamic_pointer_cast<BVHttpData>(*it)) {
            http = d;
            // Turns the reverse iterator into the forward one for the same element: in [T, T, D]
            // the search stops at D, and next(it).base() points at D too, where it.base() would be
            // the end.
            m_freeHttp.erase(std::next(it).base());
            break;
        }
    }
    if (!http) {
        http = std::make_shared<BVHttpData>();
        http->create();
    }
    // Listed before the query starts, so that even an immediate answer is recognised.
    m_buzyHttp.push_back(http);
    // The caller's callback waits in the context while the answer itself goes to the session
    // first.
    http->m_context = cb;
    http->headerClear();
    http->headerAddStandart();
    auto done = answerTo(BVAction::of(&BVSession::onHttpRecv));
    if (data)
        http->queryData(url, data, done);
    else
        http->queryData(url, done);
    return true;
}

bool BVSessionPools::httpSend(const std::string& url, const std::optional<std::string>& text, const BVCallbackPtr& cb,
                              bool json)
{
    if (url.empty())
        return false;
    std::shared_ptr<BVHttpString> http;
    for (auto it = m_freeHttp.begin(); it != m_freeHttp.end(); ++it) {
        auto s = std::dynamic_pointer_cast<BVHttpString>(*it);
        // The second cast keeps data clients out of text requests, even if they pass the first.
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
    http->headerClear();
    if (json)
        http->headerAddJson();
    else
        http->headerAddStandart();
    auto done = answerTo(BVAction::of(&BVSession::onHttpRecv));
    // An absent text and an empty one differ: the empty one is still passed on as a text.
    if (text)
        http->queryStr(url, *text, done);
    else
        http->queryStr(url, done);
    return true;
}

void BVSessionPools::httpAnswer(const BVEventPtr& event)
{
    auto http = event ? event->senderAs<BVHttp>() : nullptr;
    auto it = std::find(m_buzyHttp.begin(), m_buzyHttp.end(), http);
    if (!http || it == m_buzyHttp.end())
        return;
    // Removed first, so a second event from the same client is ignored.
    m_buzyHttp.erase(it);
    auto cb = std::dynamic_pointer_cast<BVCallback>(http->m_context);
    http->m_context = nullptr;
    // During the callback the client is in neither list, so a request sent from there cannot be
    // given this client and overwrite the answer being read.
    if (cb)
        cb->deliver(BVEvent::bvEvent(kAnswerEvent, http->error(), http, http));
    http->clean();
    if (m_freeHttp.size() < kHttpIdleMax) {
        if (std::dynamic_pointer_cast<BVHttpData>(http))
            m_freeHttp.push_back(http);
        else
            m_freeHttp.push_front(http);
    } else {
        http->destroy();
    }
}

std::optional<std::string> BVSessionPools::httpTimedOut(int64_t timeout, int64_t now) const
{
    // Clients are appended as they are sent, so of several late requests the one sent first is
    // named; it is not cancelled.
    for (const auto& http : m_buzyHttp)
        if (http->isTimeout(timeout, now))
            return http->url();
    return std::nullopt;
}

// ---------------------------------------------------------------- proxy channel

void BVSessionPools::proxySend(const std::string& url, const std::shared_ptr<BVSessionPack>& pack,
                               const BVAction& answer)
{
    HttpPackPtr http;
    if (!m_freeProxy.empty()) {
        http = m_freeProxy.front();
        m_freeProxy.pop_front();
    } else {
        http = std::make_shared<BVHttpPack>();
        http->create();
    }
    m_buzyProxy.push_back(http);
    http->headerClear();
    http->headerAddStandart();
    http->queryPack(url, pack, answerTo(answer));
}

bool BVSessionPools::proxyRelease(const BVEventPtr& event)
{
    auto http = event ? event->senderAs<BVHttpPack>() : nullptr;
    auto it = std::find(m_buzyProxy.begin(), m_buzyProxy.end(), http);
    if (!http || it == m_buzyProxy.end())
        return false;
    m_buzyProxy.erase(it);
    // Cleaned before returning, so the caller has to read the answer first.
    http->clean();
    if (m_freeProxy.size() < kProxyIdleMax)
        m_freeProxy.push_back(http);
    else
        http->destroy();
    return true;
}

// ---------------------------------------------------------------- last-account lookup

void BVSessionPools::lastSend(const std::string& url, const std::shared_ptr<BVSessionPack>& pack,
                              const BVAction& answer)
{
    // A new lookup replaces the previous client, whose late answer then no longer matches
    // m_lastHttp in lastRelease().
    if (m_lastHttp)
        m_lastHttp->destroy();
    m_lastHttp = std::make_shared<BVHttpPack>();
    m_lastHttp->create();
    m_lastHttp->headerAddStandart();
    m_lastHttp->queryPack(url, pack, answerTo(answer));
}

void BVSessionPools::lastRelease(const BVEventPtr& event)
{
    // The client is cleaned but kept until the next lookup or destroy().
    if (m_lastHttp && event && event->senderAs<BVHttpPack>() == m_lastHttp)
        m_lastHttp->clean();
}

} // namespace BV::Modules
