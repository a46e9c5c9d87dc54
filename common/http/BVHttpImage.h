#pragma once
// BVHttpImage: a BVHttp whose answer is a picture. An ok answer is decoded into a new
// BVImage (responseImage), which the request owns until clean() lets go of it; an ok
// answer that does not decode as PNG or JPEG reaches the callback as an error.

#include "common/http/BVHttp.h"

#include <memory>
#include <optional>
#include <string>

namespace BV::Common::Http {

class BVImage;

class BVHttpImage : public BVHttp {
public:
    explicit BVHttpImage(const char* className = "BVHttpImage") : BVHttp(className) {}

    void queryImage(const std::string& url, const std::string& request, const BVCallbackPtr& cb,
                    const BVCallbackPtr& cbEvent);
    void queryImage(const std::string& url, const std::string& request, const BVCallbackPtr& cb);
    void queryImage(const std::string& url, const std::string& request);
    void queryImage(const std::string& url, const BVCallbackPtr& cb);

    // The downloaded picture of the last ok answer; null before one and after clean().
    const std::shared_ptr<BVImage>& responseImage() const { return m_responseImage; }

    void clean() override;
    void onDestroy() override;

protected:
    void onQuery() override;
    void onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response) override;

    std::shared_ptr<BVImage> m_responseImage;
};

} // namespace BV::Common::Http
