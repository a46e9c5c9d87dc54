#include "platform/device/BVDesktopMedia.h"

#include "platform/image/BVImageCodec.h"

#include "core/BVCommon.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace BV::Platform {

namespace {

constexpr const char* kLogName = "BVDesktopGallery";

void logError(const std::string& text)
{
    Common::BVCommon::log(kLogName, text, "red");
}

class DesktopStream final : public BVCameraStream {
public:
    DesktopStream(int32_t width, int32_t height)
        : m_frame(std::make_shared<const BVTexture>(BVDesktopCamera::picture(width, height)))
    {
    }

    void setDevice(const std::string& name) override { m_device = name; }
    const std::string& device() const override { return m_device; }
    void play() override { m_playing = m_device == BVDesktopCamera::kDevice; }
    void stop() override { m_playing = false; }
    bool isPlaying() const override { return m_playing; }
    int32_t width() const override { return m_frame->width; }
    int32_t height() const override { return m_frame->height; }
    int32_t rotationAngle() const override { return 0; }
    std::shared_ptr<const BVTexture> frame() const override { return m_playing ? m_frame : nullptr; }

private:
    std::shared_ptr<const BVTexture> m_frame;
    std::string m_device = BVDesktopCamera::kDevice;
    bool m_playing = false;
};

// Nearest-pixel scaling: the size cap only needs a smaller picture, not a pretty one.
BVTexture scaledDown(const BVTexture& t, int32_t maxSize)
{
    const int32_t side = std::max(t.width, t.height);
    if (maxSize <= 0 || side <= maxSize)
        return t;
    const int32_t w = std::max(1, static_cast<int32_t>(int64_t(t.width) * maxSize / side));
    const int32_t h = std::max(1, static_cast<int32_t>(int64_t(t.height) * maxSize / side));
    BVTexture out(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            out.setPixel(x, y, t.pixel(static_cast<int32_t>(int64_t(x) * t.width / w),
                                       static_cast<int32_t>(int64_t(y) * t.height / h)));
    return out;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool typeWanted(const std::filesystem::path& file, const std::vector<std::string>& mimeTypes)
{
    const auto ext = lower(file.extension().string());
    const char* type = ext == ".png" ? "image/png" : ext == ".jpg" || ext == ".jpeg" ? "image/jpeg" : nullptr;
    return type && (mimeTypes.empty() || std::find(mimeTypes.begin(), mimeTypes.end(), type) != mimeTypes.end());
}

uint32_t be(const std::vector<uint8_t>& d, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | d[at + static_cast<size_t>(i)];
    return v;
}

// The sides a PNG's header or a JPEG's frame marker declares, read before any pixel is
// decoded; none when they cannot be found.
std::optional<std::pair<uint32_t, uint32_t>> declaredSides(const std::vector<uint8_t>& d)
{
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (d.size() >= 24 && std::equal(kPng, kPng + 8, d.begin()))
        return std::make_pair(be(d, 16, 4), be(d, 20, 4));
    if (d.size() < 4 || d[0] != 0xff || d[1] != 0xd8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= d.size() && d[at] == 0xff) {
        const uint8_t marker = d[at + 1];
        const size_t length = be(d, at + 2, 2);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame && at + 9 <= d.size())
            return std::make_pair(be(d, at + 7, 2), be(d, at + 5, 2));
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

BVTexture BVDesktopCamera::picture(int32_t width, int32_t height)
{
    const int32_t w = std::clamp(width, kMinSide, kMaxSide);
    const int32_t h = std::clamp(height, kMinSide, kMaxSide);
    BVTexture t(w, h);
    // A diagonal blend with a light disc in the middle: a turned or mirrored capture shows.
    const int64_t cx = w / 2, cy = h * 3 / 5, r = std::min(w, h) / 4;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t red = static_cast<uint32_t>(255 * x / std::max(1, w - 1));
            const uint32_t blue = static_cast<uint32_t>(255 * y / std::max(1, h - 1));
            const bool disc = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            t.setPixel(x, y, disc ? 0xfff0e0c0u : 0xff000000u | (red << 16) | (0x60u << 8) | blue);
        }
    return t;
}

std::shared_ptr<BVCameraStream> BVDesktopCamera::open(const std::string& device, int32_t width, int32_t height,
                                                      int32_t)
{
    if (device != kDevice)
        return nullptr;
    return std::make_shared<DesktopStream>(width, height);
}

std::string BVDesktopGallery::pickImage(const std::string&, const std::vector<std::string>& mimeTypes, Picked picked)
{
    m_pending = std::move(picked);
    m_types = mimeTypes;
    return "Granted";
}

bool BVDesktopGallery::poll()
{
    if (!m_pending)
        return false;
    auto picked = std::move(m_pending);
    m_pending = nullptr;
    auto path = firstPicture(m_types);
    if (!path)
        logError("gallery: the pictures folder holds no PNG or JPEG picture");
    picked(std::move(path));
    return true;
}

std::optional<std::string> BVDesktopGallery::firstPicture(const std::vector<std::string>& mimeTypes) const
{
    std::error_code ec;
    std::filesystem::directory_iterator it(m_folder, ec), end;
    std::optional<std::filesystem::path> first;
    for (int32_t seen = 0; !ec && it != end && seen < kMaxEntries; it.increment(ec), ++seen) {
        const auto& p = it->path();
        if (it->is_regular_file(ec) && typeWanted(p, mimeTypes) && (!first || p.filename() < first->filename()))
            first = p;
    }
    if (!first)
        return std::nullopt;
    return first->string();
}

std::optional<BVTexture> BVDesktopGallery::loadImage(const std::string& path, int32_t maxSize)
{
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        logError("gallery: the chosen picture cannot be read (" + ec.message() + ")");
        return std::nullopt;
    }
    if (bytes == 0 || bytes > kMaxFileBytes) {
        logError("gallery: the chosen picture has " + std::to_string(bytes) + " bytes; at most " +
                 std::to_string(kMaxFileBytes) + " are taken");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data(static_cast<size_t>(bytes));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        logError("gallery: the chosen picture could not be read whole");
        return std::nullopt;
    }
    const auto sides = declaredSides(data);
    if (!sides) {
        logError("gallery: the chosen file is neither a PNG nor a JPEG picture");
        return std::nullopt;
    }
    if (sides->first > static_cast<uint32_t>(kMaxSide) || sides->second > static_cast<uint32_t>(kMaxSide)) {
        logError("gallery: the chosen picture is " + std::to_string(sides->first) + "x" +
                 std::to_string(sides->second) + " pixels; at most " + std::to_string(kMaxSide) + " a side are taken");
        return std::nullopt;
    }
    std::string why;
    auto texture = BVImageCodec::decode(data, &why);
    if (!texture) {
        logError("gallery: the chosen file is not a picture we read (" + why + ")");
        return std::nullopt;
    }
    return scaledDown(*texture, maxSize);
}

} // namespace BV::Platform
