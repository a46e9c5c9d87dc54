/*
 * Downloads a picture with an ordinary query and decodes a successful body into a new BVImage. The
 * queryImage() overloads only forward; the work is in onResponseOk(), which runs before the
 * callback, so a body that does not decode is still reported as an error.
 */
#include "common/http/BVHttpImage.h"

#include "platform/image/BVImageCodec.h"
#include "platform/net/BVNetHttpResponse.h"
#include "common/http/BVImage.h"

#include <vector>

namespace BV::Common::Http {

void BVHttpImage::queryImage(const std::string& url, const std::string& request, const BVCallbackPtr& cb,
                             const BVCallbackPtr& cbEvent)
{
    // An empty request string still counts as a body and makes a POST.
    query(url, request, cb, cbEvent);
}

void BVHttpImage::queryImage(const std::string& url, const std::string& request, const BVCallbackPtr& cb)
{
    query(url, request, cb);
}

void BVHttpImage::queryImage(const std::string& url, const std::string& request)
{
    query(url, request);
}

void BVHttpImage::queryImage(const std::string& url, const BVCallbackPtr& cb)
{
    query(url, cb);
}

void BVHttpImage::clean()
{
    BVHttp::clean();
    m_responseImage.reset(); // the caller may hold it on; it is not destroyed here
}

void BVHttpImage::onDestroy()
{
    // The picture is destroyed before the base runs, because the base calls clean(), which would
    // only let go of it.
    if (m_responseImage)
        m_responseImage->destroy();
    m_responseImage.reset();
    BVHttp::onDestroy();
}

void BVHttpImage::onQuery()
{
    m_responseImage.reset();
}

void BVHttpImage::onResponseOk(const Platform::BVNetHttpRequest& request, const Platform::BVNetHttpResponse& response)
{
    BVHttp::onResponseOk(request, response);
    auto picture = std::make_shared<BVImage>();
    picture->create();
    const std::string& body = m_response ? *m_response : std::string();
    std::string why;
    auto decoded = Platform::BVImageCodec::decode(std::vector<uint8_t>(body.begin(), body.end()), &why);
    if (decoded) {
        picture->imageSet(std::make_shared<Platform::BVTexture>(std::move(*decoded)));
    } else {
        // An error page or a broken file with a success status is no picture.
        logErr("Response: '" + logUrl() + "' is no picture: " + why);
        m_error = 1;
    }
    // Set after a failed decode too: the picture then exists without a texture, so m_error has to
    // be checked first.
    m_responseImage = picture;
}

} // namespace BV::Common::Http
