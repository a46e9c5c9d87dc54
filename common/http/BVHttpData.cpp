/*
 * Sends XML trees as request text and parses the answer back into a tree. The queryData()
 * overloads keep the tree and pass its text to queryStr(); a successful answer reaches
 * onResponseOk(), where the parse result decides m_error before the callback runs. requestData()
 * and responseData() parse on demand and keep the tree for later calls.
 */
#include "common/http/BVHttpData.h"

namespace BV::Common::Http {

void BVHttpData::queryData(const std::string& url, const BVDataPtr& request, const BVCallbackPtr& cb,
                           const BVCallbackPtr& cbEvent)
{
    m_requestXML = request;
    // Without a tree there is no text to send, so the request goes out as a GET.
    if (request)
        queryStr(url, request->toString(), cb, cbEvent);
    else
        queryData(url, cb);
}

void BVHttpData::queryData(const std::string& url, const BVDataPtr& request, const BVCallbackPtr& cb)
{
    queryData(url, request, cb, m_cbEvent);
}

void BVHttpData::queryData(const std::string& url, const BVDataPtr& request)
{
    queryData(url, request, m_cb, m_cbEvent);
}

void BVHttpData::queryData(const std::string& url, const BVCallbackPtr& cb)
{
    m_requestXML.reset();
    queryStr(url, cb);
}

BVDataPtr BVHttpData::requestData()
{
    if (!m_requestXML && m_request) {
        m_requestXML = BVData::bvDataFromString(*m_request);
        if (!m_requestXML)
            m_requestXML = BVData::bvData();
    }
    return m_requestXML;
}

BVDataPtr BVHttpData::responseData()
{
    // After a failed status the text is the error answer, which is parsed here on first use.
    if (!m_responseXML && m_responseStr) {
        m_responseXML = BVData::bvDataFromString(*m_responseStr);
        if (!m_responseXML)
            m_responseXML = BVData::bvData();
    }
    return m_responseXML;
}

void BVHttpData::clean()
{
    BVHttpString::clean();
    m_requestXML.reset();
    m_responseXML.reset();
}

void BVHttpData::onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response)
{
    BVHttpString::onResponseOk(request, response);
    m_responseXML.reset();
    if (m_responseStr && !m_responseStr->empty())
        m_responseXML = BVData::bvDataFromString(*m_responseStr);
    // A status 200 whose body gives no tree ends with error 1 while m_code stays 200.
    m_error = m_responseXML ? 0 : 1;
}

} // namespace BV::Common::Http
