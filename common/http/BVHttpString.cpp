/*
 * Keeps the answer of a request as text. onQuery() drops the old text, and the response hooks fill
 * m_responseStr before the callback runs, from m_response for a success and from the raw response
 * for a failed status. They replace the base hooks without calling them, so that a step is logged
 * once.
 */
#include "common/http/BVHttpString.h"

#include "core/BVText.h"
#include "platform/net/BVNetHttpResponse.h"

namespace BV::Common::Http {

void BVHttpString::queryStr(const std::string& url, const std::string& request, const BVCallbackPtr& cb,
                            const BVCallbackPtr& cbEvent)
{
    query(url, request, cb, cbEvent);
}

void BVHttpString::queryStr(const std::string& url, const std::string& request, const BVCallbackPtr& cb)
{
    query(url, request, cb);
}

void BVHttpString::queryStr(const std::string& url, const std::string& request)
{
    query(url, request);
}

void BVHttpString::queryStr(const std::string& url, const BVCallbackPtr& cb)
{
    query(url, cb);
}

void BVHttpString::clean()
{
    BVHttp::clean();
    m_responseStr.reset();
}

void BVHttpString::onQuery()
{
    m_responseStr.reset();
}

void BVHttpString::onRequest(const Platform::BVNetHttpRequest&)
{
    // The logged size counts UTF-16 units, not stored bytes: an é, two bytes in UTF-8, counts as
    // 1.
    size_t n = m_request ? BVText::utf16Length(*m_request) : 0;
    logMsg("Request: '" + logUrl() + "' " + std::to_string(n) + " bytes");
}

void BVHttpString::onResponseFail(const Platform::BVNetHttpRequest&, const Platform::BVNetHttpResponse& response)
{
    // m_response stays unset for a failed status, so the text has to come from the response
    // itself.
    m_responseStr = BVText::sanitize(response.body);
    logMsg("Response: '" + logUrl() + "' finished with fail. Status " + std::to_string(m_code) + ", " +
           std::to_string(BVText::utf16Length(*m_responseStr)) + " bytes");
}

void BVHttpString::onResponseOk(const Platform::BVNetHttpRequest&, const Platform::BVNetHttpResponse&)
{
    m_responseStr = BVText::sanitize(m_response.value_or(""));
    logMsg("Response: '" + logUrl() + "' finished with ok. Status " + std::to_string(m_code) + ", " +
           std::to_string(BVText::utf16Length(*m_responseStr)) + " bytes");
}

} // namespace BV::Common::Http
