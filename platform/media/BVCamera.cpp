/*
 * Serves camera streams and gallery picks from data held in memory. A stream keeps just a device
 * name and a weak link to its service, so its size, rotation and frame are looked up afresh on
 * each call and follow changes to the camera list. The gallery stores the picker's callback until
 * answer() runs it, and decodes pictures from bytes kept by path.
 */
#include "platform/media/BVCamera.h"

#include "platform/image/BVImageCodec.h"

#include <algorithm>

namespace BV::Platform {

namespace {

class RecordingStream final : public BVCameraStream {
public:
    RecordingStream(std::weak_ptr<const BVRecordingCamera> owner, std::string device)
        : m_owner(std::move(owner)), m_device(std::move(device))
    {
    }

    void setDevice(const std::string& name) override { m_device = name; }
    const std::string& device() const override { return m_device; }
    // The device is checked only here; if it disappears later the flag stays, while size and frame
    // read as 0 and null.
    void play() override { m_playing = find() != nullptr; }
    void stop() override { m_playing = false; }
    bool isPlaying() const override { return m_playing; }
    int32_t width() const override
    {
        auto f = frame();
        return f ? f->width : 0;
    }
    int32_t height() const override
    {
        auto f = frame();
        return f ? f->height : 0;
    }
    int32_t rotationAngle() const override
    {
        auto* d = find();
        return d ? d->rotation : 0;
    }
    std::shared_ptr<const BVTexture> frame() const override
    {
        auto* d = find();
        return d ? d->frame : nullptr;
    }

private:
    // The device while its service lives.
    const BVRecordingCameraDevice* find() const
    {
        // The pointer leads into the service's camera list, so use it at once and do not keep it
        // across a change to that list.
        auto owner = m_owner.lock();
        return owner ? owner->find(m_device) : nullptr;
    }

    std::weak_ptr<const BVRecordingCamera> m_owner;
    std::string m_device;
    bool m_playing = false;
};

// Nearest-pixel scaling: the gallery's size cap only needs a smaller picture, not a pretty one.
BVTexture scaledDown(const BVTexture& t, int32_t maxSize)
{
    int32_t side = std::max(t.width, t.height);
    if (maxSize <= 0 || side <= maxSize)
        return t;
    // 1600 x 900 capped at 400 becomes 400 x 225. The 64-bit product avoids overflow, and the
    // floor of 1 keeps a very thin picture from losing a side.
    int32_t w = std::max(1, static_cast<int32_t>(int64_t(t.width) * maxSize / side));
    int32_t h = std::max(1, static_cast<int32_t>(int64_t(t.height) * maxSize / side));
    BVTexture out(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            out.setPixel(x, y, t.pixel(static_cast<int32_t>(int64_t(x) * t.width / w),
                                       static_cast<int32_t>(int64_t(y) * t.height / h)));
    return out;
}

} // namespace

std::vector<std::string> BVRecordingCamera::devices() const
{
    std::vector<std::string> names;
    for (auto& c : cameras)
        names.push_back(c.name);
    return names;
}

const BVRecordingCameraDevice* BVRecordingCamera::find(const std::string& name) const
{
    // With duplicate names the first camera wins.
    for (auto& c : cameras)
        if (c.name == name)
            return &c;
    return nullptr;
}

std::shared_ptr<BVCameraStream> BVRecordingCamera::open(const std::string& device, int32_t, int32_t, int32_t)
{
    auto* d = find(device);
    if (!d || d->refuses)
        return nullptr;
    // The asked size and rate are ignored. The service owns its streams, so a strong link back
    // would keep both alive forever.
    auto s = std::make_shared<RecordingStream>(weak_from_this(), device);
    streams.push_back(s);
    return s;
}

std::string BVRecordingGallery::pickImage(const std::string& title, const std::vector<std::string>& mimeTypes,
                                          Picked picked)
{
    lastTitle = title;
    lastMimeTypes = mimeTypes;
    // A second pick replaces an unanswered one, whose callback is then not called.
    m_pending = std::move(picked);
    return permission;
}

bool BVRecordingGallery::answer(std::optional<std::string> path)
{
    if (!m_pending)
        return false;
    // Emptied before the call, so that a callback may open the next picker without its request
    // being wiped afterwards.
    auto picked = std::move(m_pending);
    m_pending = nullptr;
    picked(std::move(path));
    return true;
}

std::optional<BVTexture> BVRecordingGallery::loadImage(const std::string& path, int32_t maxSize)
{
    auto it = files.find(path);
    if (it == files.end())
        return std::nullopt;
    auto t = BVImageCodec::decode(it->second);
    if (!t)
        return std::nullopt;
    return scaledDown(*t, maxSize);
}

} // namespace BV::Platform
