#pragma once
// BVImage: one picture of the client (avatar, photo, gift or news picture) as a texture,
// with its id and URL on the image server. Loads from bytes, a packaged resource, a file of
// the data folder or an HTTP URL; uploads itself as a multipart form; turns a quarter turn.
//
// It owns its download request (destroyed with it) and at most one upload; both are BVHttp
// requests. Main thread only: both completions arrive through the client's mailbox, never on
// the network thread.
// Each completion goes to the callback given with its own operation, as an event named after
// the picture's id, sender and data the image. A destroyed image ignores new work and
// reports nothing; answers that still arrive only release their requests.

#include "core/BVCallback.h"
#include "core/BVObject.h"
#include "platform/image/BVTexture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace BV::Common {
class BVRuntime;
}

namespace BV::Common::Http {

class BVHttp;
class BVHttpImage;

class BVImage : public BVObject {
public:
    using TexturePtr = std::shared_ptr<Platform::BVTexture>;
    static constexpr const char* kBoundary = "S199TVIBDZXNRTWHXHKJFIGZLNJ";

    BVImage();
    ~BVImage() override;
    static std::shared_ptr<BVImage> imageEmpty();

    // ---- Fields
    int32_t id() const { return m_id; }
    void idSet(int32_t iid) { m_id = iid; }
    const std::optional<std::string>& url() const { return m_url; }
    // The texture; null after a failed download and after destroy.
    const TexturePtr& image() const { return m_image; }
    void imageSet(TexturePtr image) { m_image = std::move(image); }
    // 2 while an upload is under way, else 0.
    int32_t state() const { return m_state; }
    const std::shared_ptr<BVHttpImage>& http() const { return m_http; }

    // ---- Event names (built with the id as it is now)
    std::string eventImageUploaded() const { return "/event/image/uploaded/" + std::to_string(m_id); }
    std::string eventImageDownloaded() const { return "/event/image/downloaded/" + std::to_string(m_id); }
    std::string eventImageLoaded() const { return "/event/image/loaded/" + std::to_string(m_id); }
    std::string eventImageSaved() const { return "/event/image/saved/" + std::to_string(m_id); }

    // ---- Loading. Bytes that are no PNG or JPEG leave the texture as it was (logged).
    bool fromByte(const std::vector<uint8_t>& array);
    bool fromResource(const std::string& name);
    // Reports eventImageDownloaded with the download's error (0 on success) to cb.
    void fromHttp(const std::string& url, const BVCallbackPtr& cb);
    // Reports eventImageLoaded to cb at once: 0 with a texture, 1 without; false when destroyed.
    bool fromFile(const std::string& path, const BVCallbackPtr& cb);

    // ---- Upload as PNG (resize: crop to a centred square first). True when sent; one
    // upload at a time, and a refused one leaves the running upload's callback in place.
    bool toHttp(const std::string& url, const BVCallbackPtr& cb, bool resize);

    // ---- Downscaling to the target size (times the device's scale), one step per frame:
    // the result replaces the texture and eventImageDownloaded (0) goes to the pending
    // callback. Nothing happens without a texture or while a downscale runs.
    void downscaleImage();
    bool isDownscaling() const { return m_downscale != nullptr; }
    // The target size (nothing in the client sets it).
    std::pair<float, float> imgSize() const { return m_imgSize; }
    void imgSizeSet(float width, float height) { m_imgSize = {width, height}; }
    // The pending completion callback (the next download's, or the downscale's).
    void callbackSet(BVCallbackPtr cb) { m_cb = std::move(cb); }
    // The device classes the downscale scales by: a pad doubles the target, then a scale
    // above 2 triples it and one above 1 doubles it. The application installs the answer
    // for its client; without one the device is a phone at scale 1.
    struct ScreenClass {
        bool pad = false;
        float scale = 1.0f;
    };
    static void screenClassSet(BVRuntime& runtime, std::function<ScreenClass()> query);
    // The bilinear sample of the texture at (u, v) in [0, 1] (v = 0 the bottom row).
    static uint32_t sampleBilinear(const Platform::BVTexture& image, float u, float v);

    // ---- Turning
    void rotate();
    static Platform::BVTexture rotateTexture(const Platform::BVTexture& image);
    // Pixels of wid x hi (bottom row first) turned a quarter turn clockwise, hi pixels wide;
    // empty when the array does not hold wid x hi pixels.
    static std::vector<uint32_t> rotateTextureGrid(const std::vector<uint32_t>& tex, int32_t wid, int32_t hi);

    void onDestroy() override;

    struct Downscale;

private:
    void onDownload(const BVEventPtr& event);
    void onUpload(const BVEventPtr& event);
    void report(BVCallbackPtr cb, const std::string& name, int64_t error);
    void releaseUpload();
    void onDownscaleStep(const BVEventPtr& event);

    BVCallbackPtr m_cb; // the pending download's callback
    std::pair<float, float> m_imgSize{0.0f, 0.0f};
    TexturePtr m_image = std::make_shared<Platform::BVTexture>();
    int32_t m_state = 0;
    int32_t m_id = 0;
    std::optional<std::string> m_url;
    std::shared_ptr<BVHttpImage> m_http;
    // The upload under way and its caller's callback.
    std::shared_ptr<BVHttp> m_upload;
    BVCallbackPtr m_uploadCb;
    std::shared_ptr<Downscale> m_downscale;
};

} // namespace BV::Common::Http
