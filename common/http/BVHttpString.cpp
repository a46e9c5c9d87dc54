#include "common/http/BVHttpString.h"

#include "core/BVText.h"
#include "platform/net/BVNetHttpResponse.h"

namespace BV::Common::Http {

void BVHttpString::queryStr(const std::string& url, const std::string& request, const BVCallbackPtr& cb,
                            const BVCallbackPtr& cbEvent)
{
    m_requestStr = request;
    m_responseStr.reset();
    query(url, request, cb, cbEvent);
}

void BVHttpString::queryStr(const std::string& url, const std::string& request, const BVCallbackPtr& cb)
{
    m_requestStr = request;
    m_responseStr.reset();
    query(url, std::optional<std::string>(request), cb);
}

void BVHttpString::queryStr(const std::string& url, const std::string& request)
{
    m_requestStr = request;
    m_responseStr.reset();
    query(url, std::optional<std::string>(request));
}

void BVHttpString::queryStr(const std::string& url, const BVCallbackPtr& cb)
{
    m_requestStr.reset();
    m_responseStr.reset();
    query(url, cb);
}

void BVHttpString::cancel()
{
    BVHttp::cancel();
}

void BVHttpString::clean()
{
    BVHttp::clean();
    m_requestStr.reset();
    m_responseStr.reset();
}

void BVHttpString::onDestroy()
{
    m_requestStr.reset();
    m_responseStr.reset();
    BVHttp::onDestroy();
}

void BVHttpString::onRequest(const Platform::BVNetHttpRequest&)
{
    size_t n = m_requestStr ? BVText::utf16Length(*m_requestStr) : 0;
    logMsg("Request: '" + logUrl() + "' " + std::to_string(n) + " bytes");
}

void BVHttpString::onResponseVeryFail()
{
    BVHttp::onResponseVeryFail();
}

void BVHttpString::onResponseFail(const Platform::BVNetHttpRequest&, const Platform::BVNetHttpResponse& response)
{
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
