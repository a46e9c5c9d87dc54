/*
 * Sends a pack's HTTP form and turns the outcome into the error and answer of the pack's request.
 * The three response handlers let the base class act first, update the request if there is one,
 * and then meet in complete(), which reports to the caller.
 */
#include "session/BVHttpPack.h"

#include "core/BVEvent.h"
#include "platform/net/BVNetHttpResponse.h"

namespace BV::Modules {

using Common::BVCallbackPtr;
using Common::BVData;
using Common::BVEvent;
using Common::Http::BVHttp;

bool BVHttpPack::queryPack(const std::string& url, const BVSessionPackPtr& pack, const BVCallbackPtr& cb)
{
    m_pack = pack;
    BVSessionPack::Headers headers;
    std::string body;
    if (!pack || !pack->toHttp(headers, body)) {
        logErr("pack has no http form, not sent");
        return false;
    }
    // Dropped so that headers from an earlier query do not travel with this pack.
    headerClear();
    for (const auto& [n, v] : headers)
        headerAdd(n, v);
    query(url, std::optional<std::string>(std::move(body)), cb);
    return true;
}

void BVHttpPack::clean()
{
    BVHttp::clean();
    m_pack.reset();
}

void BVHttpPack::complete()
{
    // The callback is detached before delivery, so a second call finds none and a query started
    // from the callback keeps its own.
    auto cb = m_cb;
    m_cb.reset();
    auto request = m_pack ? m_pack->request() : nullptr;
    if (!cb)
        return;
    auto e = BVEvent::bvEvent(eventAnswReceive, request ? request->error() : m_error, self(), request);
    cb->deliver(e);
}

void BVHttpPack::onResponseVeryFail()
{
    BVHttp::onResponseVeryFail();
    if (auto r = m_pack ? m_pack->request() : nullptr)
        r->error(m_error);
    complete();
}

void BVHttpPack::onResponseFail(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response)
{
    BVHttp::onResponseFail(request, response);
    if (auto r = m_pack ? m_pack->request() : nullptr)
        r->error(m_error);
    complete();
}

void BVHttpPack::onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response)
{
    BVHttp::onResponseOk(request, response);
    auto r = m_pack ? m_pack->request() : nullptr;
    if (r) {
        auto answer = m_response ? BVData::bvDataFromString(*m_response) : nullptr;
        // A missing or unparsable body counts as error 1; otherwise the answer's own error code is
        // taken over, even though the HTTP exchange succeeded.
        if (!answer) {
            r->error(1);
        } else {
            r->error(answer->error());
            r->msgSet(answer);
        }
    }
    complete();
}

} // namespace BV::Modules
