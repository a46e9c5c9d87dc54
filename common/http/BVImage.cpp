/*
 * Holds one picture as a shared texture and loads, uploads, shrinks and turns it. Bytes from
 * memory, a resource or a file are decoded on the spot, while a download goes through m_http and
 * ends in onDownload(). An upload runs on its own request in m_upload and ends in onUpload();
 * m_state refuses a second one meanwhile. Downscaling works through the job in m_downscale, over
 * several frames if need be. Download and downscaling share m_cb, and the upload has m_uploadCb.
 * Changes put a new texture into m_image instead of writing into the old one, which others may
 * still hold.
 */
#include "common/http/BVImage.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"
#include "platform/image/BVImageCodec.h"
#include "platform/net/BVNetHttpResponse.h"
#include "platform/net/BVUrl.h"
#include "common/http/BVHttp.h"
#include "common/http/BVHttpImage.h"

#include <algorithm>
#include <cmath>

namespace BV::Common::Http {

using Platform::BVImageCodec;
using Platform::BVNetHttpResponse;
using Platform::BVTexture;

namespace {

// Answers are logged, but an error page must not flood the archive.
constexpr size_t kMaxLoggedAnswer = 1024;

// The centred square of the upload: the side is the smaller dimension rounded down to even.
BVTexture cropSquare(const BVTexture& t)
{
    int32_t side = std::min(t.width, t.height);
    side -= side % 2;
    int32_t x0 = 0;
    int32_t y0 = 0;
    // Each half is rounded down first, so x0 + side equals width / 2 + height / 2 and cannot pass
    // the edge. For 101 x 51 the side is 50 and x0 is 50 - 25 = 25, which covers columns 25 to 74.
    if (t.height < t.width)
        x0 = t.width / 2 - t.height / 2;
    else
        y0 = t.height / 2 - t.width / 2;
    BVTexture out(side, side);
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            out.setPixel(x, y, t.pixel(x0 + x, y0 + y));
    return out;
}

bool wellFormed(const BVTexture& t)
{
    // Ties the pixel buffer to the stated size before toHttp() crops or encodes. The casts come
    // first so that the product is formed in size_t and not in int32_t, where it could overflow.
    return t.pixels.size() == static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
}

} // namespace

// BVHttpImage in turn makes a BVImage, but only when an answer arrives, so the two constructors do
// not call each other without end.
BVImage::BVImage() : BVObject("BVImage"), m_http(std::make_shared<BVHttpImage>())
{
    m_http->create();
}

BVImage::~BVImage()
{
    // Covers an image dropped without onDestroy(); after onDestroy() it finds m_upload empty and
    // does nothing.
    releaseUpload();
}

std::shared_ptr<BVImage> BVImage::imageEmpty()
{
    return std::make_shared<BVImage>();
}

// ---- Loading

bool BVImage::fromByte(const std::vector<uint8_t>& array)
{
    if (isDestroy())
        return false;
    std::string why;
    auto decoded = BVImageCodec::decode(array, &why);
    // A failed decode returns before m_image is touched, so the old picture stays; fromFile()
    // clears it first instead.
    if (!decoded) {
        logErr("picture does not decode (" + std::to_string(array.size()) + " bytes): " + why);
        return false;
    }
    m_image = std::make_shared<BVTexture>(std::move(*decoded));
    return true;
}

bool BVImage::fromResource(const std::string& name)
{
    if (isDestroy())
        return false;
    const auto& resources = BVRuntime::current().resources();
    auto bytes = resources ? resources->loadText(name) : std::nullopt;
    if (!bytes) {
        logErr("picture resource absent: " + name);
        return false;
    }
    return fromByte(std::vector<uint8_t>(bytes->begin(), bytes->end()));
}

void BVImage::fromHttp(const std::string& url, const BVCallbackPtr& cb)
{
    if (isDestroy() || !m_http)
        return;
    // A download still running is cancelled here, and its callback is replaced below without being
    // called.
    m_http->clean();
    m_cb = cb;
    m_http->query(url, BVCallback::bvCallback(self(), BVAction::of(&BVImage::onDownload)));
}

void BVImage::onDownload(const BVEventPtr& event)
{
    // BVHttp sends itself as the event's data, so only an answer from this image's own request is
    // accepted.
    if (!event || isDestroy() || !m_http || event->m_data.get() != m_http.get())
        return;
    if (event->isError()) {
        m_image.reset();
    } else {
        auto picture = m_http->responseImage();
        m_image = picture ? picture->image() : nullptr;
    }
    auto cb = std::move(m_cb);
    m_cb.reset();
    report(cb, eventImageDownloaded(), event->m_error);
    // The texture lives on in m_image; this drops the request's copy of the body and its BVImage.
    m_http->clean();
}

bool BVImage::fromFile(const std::string& path, const BVCallbackPtr& cb)
{
    if (isDestroy())
        return false;
    m_image.reset();
    auto platform = Platform::BVPlatform::current();
    auto folder = platform ? platform->dataFolder() : nullptr;
    if (!folder) {
        logErr("no data folder to load a picture from");
    } else if (auto bytes = folder->read(path)) {
        std::string why;
        if (auto decoded = BVImageCodec::decode(*bytes, &why))
            m_image = std::make_shared<BVTexture>(std::move(*decoded));
        else
            logErr("picture file does not decode, read as absent: " + path + ": " + why);
    }
    // A missing folder, an unreadable file and a failed decode all end here with error 1; the true
    // returned below does not mean that a picture was loaded.
    report(cb, eventImageLoaded(), m_image ? 0 : 1);
    return true;
}

// ---- Upload

bool BVImage::toHttp(const std::string& url, const BVCallbackPtr& cb, bool resize)
{
    if (isDestroy())
        return false;
    logMsg("IMAGE STATE " + std::to_string(m_state));
    if (m_state >= 1) {
        // The running upload keeps its callback; the caller learns of the refusal here.
        logWrn("upload refused: another one is under way");
        return false;
    }
    if (!m_image || !wellFormed(*m_image)) {
        logErr("upload refused: no picture");
        return false;
    }
    // The crop replaces the picture itself, so the image stays cropped after the upload.
    if (resize)
        m_image = std::make_shared<BVTexture>(cropSquare(*m_image));
    auto png = BVImageCodec::encodePng(*m_image);
    if (!png) {
        logErr("upload refused: the picture (" + std::to_string(m_image->width) + " x " +
               std::to_string(m_image->height) + ") does not encode as PNG");
        return false;
    }
    logMsg("Sending: " + Platform::BVUrl::forLog(url));

    const std::string boundary = kBoundary;
    std::string body;
    body.reserve(png->size() + 256);
    // Multipart layout: two dashes and the boundary open the part, the empty line after
    // Content-Type ends its headers, and the two dashes after the last boundary close the body.
    body += "\r\n--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"Filedata\"; filename=\"" + BVCommon::getRndWord(16) + ".png\"\r\n";
    body += "Content-Type: image/png\r\n\r\n";
    body.append(reinterpret_cast<const char*>(png->data()), png->size());
    body += "\r\n--" + boundary + "--\r\n";

    if (!BVEventManager::manager())
        logErr("no event bus: the upload's answer cannot be handled");
    auto upload = std::make_shared<BVHttp>();
    upload->create();
    // No Content-Type header is added, so query() falls back to this type; its boundary has to
    // match the one in the body.
    upload->contentTypeSet("multipart/form-data; boundary=" + boundary);
    upload->timeoutSet(0); // the network service's limit
    // Set before query(), because onUpload() accepts only the request in m_upload and takes its
    // callback from m_uploadCb.
    m_upload = upload;
    m_uploadCb = cb;
    m_state = 2;
    // A refused address fails on the next bus update, as any other failure.
    upload->query(url, std::optional<std::string>(std::move(body)),
                  BVCallback::bvCallback(self(), BVAction::of(&BVImage::onUpload)));
    return true;
}

void BVImage::onUpload(const BVEventPtr& event)
{
    auto upload = m_upload;
    // The answer of a request that has since been released or replaced does not match and leaves
    // m_state alone.
    if (!event || !upload || event->m_data.get() != upload.get())
        return;
    // The answer's body decides, whatever the status.
    auto response = upload->responser();
    const std::string why = upload->failure();
    m_state = 0;
    int64_t error = 0;
    if (!response) {
        logErr("Request Finished! Request failed!" + (why.empty() ? std::string() : " " + why));
        error = 1;
    } else {
        const std::string& text = response->body;
        logMsg("Request Finished! Data received: " +
               (text.size() > kMaxLoggedAnswer ? text.substr(0, kMaxLoggedAnswer) + "..." : text));
        auto answer = BVData::bvDataFromString(std::string_view(text));
        // An ok element stores url and id and leaves error at 0; an error element passes its code
        // on, so code 5 reaches the callback as 5. An ok element under a failing status still
        // counts as success.
        if (!answer) {
            logErr("Request Finished! Request failed! the answer is not XML");
            error = 1;
        } else if (answer->isName("ok")) {
            m_url = answer->attrStr("url");
            m_id = answer->attrInt("id");
        } else if (answer->isName("error")) {
            error = answer->attrInt("code");
        }
        logMsg("BVIMAGE ON UPLOAD 1");
        logMsg("BVIMAGE ON UPLOAD 2");
    }
    // Copied out because releaseUpload() clears m_uploadCb. With m_state at 0 and m_upload empty
    // before the report, the receiver can start the next upload at once.
    auto cb = m_uploadCb;
    releaseUpload();
    report(cb, eventImageUploaded(), error);
}

void BVImage::releaseUpload()
{
    // The member is emptied before destroy(), so an event that comes in meanwhile finds no upload
    // to act on.
    auto upload = std::move(m_upload);
    m_upload.reset();
    m_uploadCb.reset();
    if (upload)
        upload->destroy(); // aborts a running request; its late answer is dropped
}

// The callback is taken by value, so it survives a receiver that resets the member it came from.
void BVImage::report(BVCallbackPtr cb, const std::string& name, int64_t error)
{
    if (!cb)
        return;
    auto e = BVEvent::bvEvent(name, error, self(), self());
    cb->deliver(e);
}

// ---- Downscaling

struct BVImage::Downscale {
    // The job holds both textures between frames, and row is the next target row to fill, which is
    // all a step needs to go on.
    TexturePtr source;
    std::shared_ptr<Platform::BVTexture> target;
    int32_t row = 0;
};

namespace {

// The client's device-class answer, installed by the application.
struct ScreenClassSlot {
    std::function<BVImage::ScreenClass()> query;
};

} // namespace

void BVImage::screenClassSet(BVRuntime& runtime, std::function<ScreenClass()> query)
{
    runtime.slotSet(std::make_shared<ScreenClassSlot>(ScreenClassSlot{std::move(query)}));
}

// Blends the four pixels around (u, v), where 0 to 1 spans the whole picture. An empty picture
// gives 0, since the clamp below needs a size of at least 1.
uint32_t BVImage::sampleBilinear(const Platform::BVTexture& image, float u, float v)
{
    if (image.isEmpty())
        return 0;
    // Pixel centres lie at half positions, hence the 0.5: with width 4 and u 0.5, fx is 1.5 and
    // columns 1 and 2 weigh half each. At u 0 it is -0.5, which the clamp moves to column 0.
    float fx = u * static_cast<float>(image.width) - 0.5f;
    float fy = v * static_cast<float>(image.height) - 0.5f;
    auto clampTo = [](float f, int32_t size) { return std::clamp(f, 0.0f, static_cast<float>(size - 1)); };
    fx = clampTo(fx, image.width);
    fy = clampTo(fy, image.height);
    int32_t x0 = static_cast<int32_t>(fx);
    int32_t y0 = static_cast<int32_t>(fy);
    int32_t x1 = std::min(x0 + 1, image.width - 1);
    int32_t y1 = std::min(y0 + 1, image.height - 1);
    float tx = fx - static_cast<float>(x0);
    float ty = fy - static_cast<float>(y0);
    uint32_t p00 = image.pixel(x0, y0), p10 = image.pixel(x1, y0), p01 = image.pixel(x0, y1), p11 = image.pixel(x1, y1);
    uint32_t out = 0;
    // Each pass blends one 8-bit channel, so the channel order does not matter. Adding 0.5 before
    // the cut rounds to nearest: 127.6 becomes 128.
    for (int shift = 0; shift < 32; shift += 8) {
        auto c = [shift](uint32_t p) { return static_cast<float>((p >> shift) & 0xFF); };
        float bottom = c(p00) + (c(p10) - c(p00)) * tx;
        float top = c(p01) + (c(p11) - c(p01)) * tx;
        float value = bottom + (top - bottom) * ty;
        auto channel = static_cast<uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
        out |= channel << shift;
    }
    return out;
}

void BVImage::downscaleImage()
{
    // A job already running goes on undisturbed, and this call starts no second one.
    if (isDestroy() || m_downscale || !m_image || m_image->isEmpty())
        return;
    // A wanted size of at most 1 by 1 leaves the picture as it is, but the callback is still
    // called.
    if (m_imgSize.first <= 1.0f && m_imgSize.second <= 1.0f) {
        auto cb = std::move(m_cb);
        m_cb.reset();
        report(cb, eventImageDownloaded(), 0);
        return;
    }
    ScreenClass screen;
    if (auto slot = BVRuntime::current().slot<ScreenClassSlot>(); slot && slot->query)
        screen = slot->query();
    if (screen.pad) {
        m_imgSize.first *= 2.0f;
        m_imgSize.second *= 2.0f;
    }
    // A scale above 2 gives 3, above 1 gives 2, anything else 1. A wanted side of 50 at scale 1.5
    // becomes 100, or 200 with pad set.
    float factor = screen.scale > 2.0f ? 3.0f : screen.scale > 1.0f ? 2.0f : 1.0f;
    m_imgSize.first *= factor;
    m_imgSize.second *= factor;

    const auto& source = *m_image;
    auto limit = static_cast<float>(Platform::BVImageCodec::kMaxSide);
    // For a 200 x 100 source and a wanted 50 x 50, height stays 50 and width becomes 200 * 50 /
    // 100 = 100.
    int32_t width = static_cast<int32_t>(std::floor(std::min(m_imgSize.first, limit)));
    int32_t height = static_cast<int32_t>(std::floor(std::min(m_imgSize.second, limit)));
    // Keep the source's aspect: the short side sets the other one.
    if (source.height < source.width)
        width = static_cast<int32_t>(std::floor(static_cast<float>(source.width) * static_cast<float>(height) /
                                                static_cast<float>(source.height)));
    else
        height = static_cast<int32_t>(std::floor(static_cast<float>(source.height) * static_cast<float>(width) /
                                                 static_cast<float>(source.width)));
    // The derived side can pass the limit when the source is very long, and a wanted side below 1
    // rounds down to 0, so both are clamped once more.
    width = std::clamp(width, 1, Platform::BVImageCodec::kMaxSide);
    height = std::clamp(height, 1, Platform::BVImageCodec::kMaxSide);

    auto job = std::make_shared<Downscale>();
    job->source = m_image;
    job->target = std::make_shared<Platform::BVTexture>(width, height);
    m_downscale = job;
    onDownscaleStep(nullptr);
}

void BVImage::onDownscaleStep(const BVEventPtr&)
{
    auto job = m_downscale;
    if (!job || isDestroy())
        return;
    auto& target = *job->target;
    while (job->row < target.height) {
        // The row moves on before any pause, so the next step starts with the one after it.
        int32_t y = job->row++;
        float v = static_cast<float>(y) / static_cast<float>(target.height);
        for (int32_t x = 0; x < target.width; ++x)
            target.setPixel(x, y, sampleBilinear(*job->source,
                                                 static_cast<float>(x) / static_cast<float>(target.width), v));
        // A big picture must not stall the frame: four rows, then the next frame.
        if (y % 4 == 0 && job->row < target.height) {
            // With 10 rows the steps draw row 0, rows 1 to 4, rows 5 to 8 and row 9. Without a bus
            // nothing would resume the job, so the loop then runs to the end in one call.
            if (auto* bus = BVEventManager::manager()) {
                bus->callbackDelay(self(), BVAction::of(&BVImage::onDownscaleStep), nullptr);
                return;
            }
        }
    }
    // The target becomes the picture only after its last row, so a half-filled one is never shown.
    m_downscale.reset();
    m_image = job->target;
    auto cb = std::move(m_cb);
    m_cb.reset();
    report(cb, eventImageDownloaded(), 0);
}

// ---- Turning

std::vector<uint32_t> BVImage::rotateTextureGrid(const std::vector<uint32_t>& tex, int32_t wid, int32_t hi)
{
    if (wid <= 0 || hi <= 0 || tex.size() != static_cast<size_t>(wid) * static_cast<size_t>(hi))
        return {};
    std::vector<uint32_t> out(tex.size());
    // Pixel (x, y) goes to column y of row wid - 1 - x, in rows of hi pixels. The 3 x 2 grid
    // "abc", "def" becomes the 2 x 3 grid "cf", "be", "ad".
    for (int32_t y = 0; y < hi; ++y)
        for (int32_t x = 0; x < wid; ++x)
            out[static_cast<size_t>(wid - 1 - x) * hi + y] = tex[static_cast<size_t>(y) * wid + x];
    return out;
}

BVTexture BVImage::rotateTexture(const BVTexture& image)
{
    BVTexture out;
    auto pixels = rotateTextureGrid(image.pixels, image.width, image.height);
    // A buffer that does not fit its stated size comes back as no pixels and gives a default
    // texture.
    if (pixels.empty())
        return out;
    out.width = image.height;
    out.height = image.width;
    out.pixels = std::move(pixels);
    return out;
}

void BVImage::rotate()
{
    // The result is a new texture because the old one may be shared, for example with a running
    // Downscale.
    if (m_image)
        m_image = std::make_shared<BVTexture>(rotateTexture(*m_image));
}

// With m_http and m_downscale empty, a late onDownload() or onDownscaleStep() returns at once, and
// m_cb is dropped without a report.
void BVImage::onDestroy()
{
    if (m_http)
        m_http->destroy();
    m_http.reset();
    releaseUpload();
    m_state = 0;
    m_image.reset();
    m_cb.reset();
    m_downscale.reset();
    BVObject::onDestroy();
}

} // namespace BV::Common::Http
