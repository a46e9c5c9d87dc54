#pragma once
// BVHttpString: a BVHttp whose body and answer are texts (UTF-8). The answer text is kept
// for failed answers too (an error page).

#include "common/http/BVHttp.h"

namespace BV::Common::Http {

class BVHttpString : public BVHttp {
public:
    explicit BVHttpString(const char* className = "BVHttpString") : BVHttp(className) {}

    void queryStr(const std::string& url, const std::string& request, const BVCallbackPtr& cb,
                  const BVCallbackPtr& cbEvent);
    void queryStr(const std::string& url, const std::string& request, const BVCallbackPtr& cb);
    void queryStr(const std::string& url, const std::string& request);
    void queryStr(const std::string& url, const BVCallbackPtr& cb);

    // The answer text; empty when there is none.
    std::string responseString() const { return m_responseStr.value_or(""); }

    void clean() override;

protected:
    void onQuery() override;
    void onRequest(const Platform::BVNetHttpRequest& request) override;
    void onResponseFail(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response) override;
    void onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response) override;

    std::optional<std::string> m_responseStr;
};

} // namespace BV::Common::Http
