#pragma once
// BVHttpData: a BVHttpString whose body and answer are XML data trees. An ok status with an
// empty or non-XML answer reaches the callback as an error.

#include "core/BVData.h"
#include "common/http/BVHttpString.h"

namespace BV::Common::Http {

class BVHttpData : public BVHttpString {
public:
    explicit BVHttpData(const char* className = "BVHttpData") : BVHttpString(className) {}

    void queryData(const std::string& url, const BVDataPtr& request, const BVCallbackPtr& cb,
                   const BVCallbackPtr& cbEvent);
    void queryData(const std::string& url, const BVDataPtr& request, const BVCallbackPtr& cb);
    void queryData(const std::string& url, const BVDataPtr& request);
    void queryData(const std::string& url, const BVCallbackPtr& cb);

    // The request tree (parsed once from the request text when only that exists).
    BVDataPtr requestData();
    // The answer tree (parsed once from the answer text; not XML gives an empty tree); none
    // without an answer text.
    BVDataPtr responseData();

    void clean() override;

protected:
    void onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response) override;

    BVDataPtr m_requestXML;
    BVDataPtr m_responseXML;
};

} // namespace BV::Common::Http
