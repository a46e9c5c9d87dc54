/*
 * Keeps one picture as a shared texture, fills it from bytes, a resource, a file or a download,
 * and can turn it or upload it as PNG. Decoding replaces the texture, and listeners get their
 * result through report(). An upload crosses threads: toHttp() creates a shared Upload, the
 * network completion stores the answer there and queues a callback on the event bus, and
 * onUpload() reads it on the main thread. One upload runs at a time, guarded by m_state.
 */
#include "session/BVImage.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVEvent.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVDataFolder.h"
#include "platform/image/BVImageCodec.h"
#include "platform/net/BVNetHttpClient.h"
#include "platform/net/BVNetService.h"
#include "platform/net/BVUrl.h"
#include "session/BVHttpImage.h"

#include <algorithm>
#include <mutex>

namespace BV::Common {

using Platform::BVImageCodec;
using Platform::BVNetHttpClient;
using Platform::BVNetHttpResponse;
using Platform::BVTexture;

namespace {

// Answers are logged, but an error page must not flood the archive.
constexpr size_t kMaxLoggedAnswer = 1024;

// The centred square of the upload: the side is the smaller dimension rounded down to even.
BVTexture cropSquare(const BVTexture& t)
{
    // For 7 x 5 the side is 5, then 4; x0 is 3 - 2 = 1 and y0 is 0, so columns 1 to 4 and rows 0
    // to 3 are copied.
    int32_t side = std::min(t.width, t.height);
    side -= side % 2;
    int32_t x0 = 0;
    int32_t y0 = 0;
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
    // Widened before multiplying, so large dimensions cannot overflow 32 bits. Cropping relies on
    // this match when it reads pixels by coordinate.
    return t.pixels.size() == static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
}

} // namespace

// What the network thread's completion and the main thread share for one upload.
struct BVImage::Upload {
    std::mutex lock;
    // Set once, by the first delivery or by releaseUpload(); any later delivery returns without
    // effect.
    bool arrived = false;
    std::shared_ptr<BVNetHttpResponse> response;
    std::string why;
    std::weak_ptr<BVObject> bus;
    BVCallbackPtr handover; // made on the main thread, queued by the completion
    // Main thread only.
    std::shared_ptr<BVNetHttpClient> request;
    BVCallbackPtr cb;

    void deliver(std::shared_ptr<BVNetHttpResponse> r, const std::string& text)
    {
        // Copied out under the lock and used after it, so the bus is never called with the lock
        // held.
        std::shared_ptr<BVObject> b;
        BVCallbackPtr h;
        {
            std::lock_guard<std::mutex> l(lock);
            if (arrived)
                return;
            arrived = true;
            response = std::move(r);
            why = text;
            b = bus.lock();
            h = handover;
        }
        // The cast holds because toHttp() fills bus from a BVEventManager and nothing else sets
        // it.
        if (b && h)
            static_cast<BVEventManager*>(b.get())->callbackDelay(h);
    }
};

BVImage::BVImage() : BVObject("BVImage"), m_http(std::make_shared<Http::BVHttpImage>())
{
    m_http->create();
}

BVImage::~BVImage()
{
    // Covers an image dropped while its upload is still running, without a destroy() before.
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
    if (!decoded) {
        logErr("picture does not decode (" + std::to_string(array.size()) + " bytes): " + why);
        return false;
    }
    // Replaced only after a successful decode, so bad bytes leave the previous picture in place.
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
    // One download is followed at a time: the earlier query is cleaned and its callback replaced
    // without being reported here.
    m_http->clean();
    m_cb = cb;
    m_http->query(url, BVCallback::bvCallback(self(), BVAction::of(&BVImage::onDownload)));
}

void BVImage::onDownload(const BVEventPtr& event)
{
    // Accepts just the event that carries this image's own HTTP object.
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
    // Reported after m_image is updated, so the listener already sees the new picture, or none
    // after an error.
    report(cb, eventImageDownloaded(), event->m_error);
    m_http->clean();
}

bool BVImage::fromFile(const std::string& path, const BVCallbackPtr& cb)
{
    if (isDestroy())
        return false;
    // Unlike fromByte(), the old picture goes first, so a failed load leaves none. The return
    // value says only that the load was attempted; success is the 0 or 1 in the event.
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
    // The crop replaces the held picture, so the image stays square after the upload. Holders of
    // the earlier texture keep theirs unchanged.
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
    Platform::BVNetHttpRequest req;
    req.method = "POST";
    req.url = url;
    req.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
    std::string& body = req.body;
    body.reserve(png->size() + 256);
    body += "\r\n--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"Filedata\"; filename=\"" + BVCommon::getRndWord(16) + ".png\"\r\n";
    body += "Content-Type: image/png\r\n\r\n";
    // The empty line above ends the part's headers. The length is passed explicitly because PNG
    // data contains zero bytes, which would cut a C string short.
    body.append(reinterpret_cast<const char*>(png->data()), png->size());
    body += "\r\n--" + boundary + "--\r\n";

    auto upload = std::make_shared<Upload>();
    upload->cb = cb;
    if (auto* bus = BVEventManager::manager())
        upload->bus = bus->weak_from_this();
    else
        logErr("no event bus: the upload's answer cannot be handled");
    upload->handover = BVCallback::bvCallback(self(), self(), BVAction::of(&BVImage::onUpload),
                                              BVEvent::bvEvent("/event/image/upload", 0, self(), self()));
    // The completion holds the upload weakly: a strong capture could form a cycle through
    // upload->request and would outlive releaseUpload().
    std::weak_ptr<Upload> weak = upload;
    std::string why;
    auto service = Platform::BVNetService::of(BVRuntime::current());
    // Stored before sending, since the completion may run on the network thread before send()
    // returns and finds the upload only while something owns it.
    m_upload = upload;
    upload->request = BVNetHttpClient::send(
        service, std::move(req),
        [weak](std::shared_ptr<BVNetHttpResponse> response, Platform::BVNetError, const std::string& text) {
            if (auto u = weak.lock())
                u->deliver(std::move(response), text);
        },
        &why);
    if (!upload->request) {
        // Never started: reported as a failed upload on the next bus update.
        upload->deliver(nullptr, why);
    }
    // Setting this after the failed-start branch is fine: deliver() only queues onUpload(), which
    // runs later and returns the state to 0.
    m_state = 2;
    return true;
}

void BVImage::onUpload(const BVEventPtr&)
{
    auto upload = m_upload;
    std::shared_ptr<BVNetHttpResponse> response;
    std::string why;
    {
        if (!upload)
            return;
        // The scope must end before releaseUpload() below, which locks the same non-recursive
        // mutex.
        std::lock_guard<std::mutex> l(upload->lock);
        // A call that finds an upload still waiting for its answer leaves it running.
        if (!upload->arrived)
            return;
        response = std::move(upload->response);
        why = upload->why;
    }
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
        if (!answer) {
            logErr("Request Finished! Request failed! the answer is not XML");
            error = 1;
        } else if (answer->isName("ok")) {
            // An "ok" element supplies the address and id. For an "error" element its code is what
            // the listener receives, and the earlier address and id stay.
            m_url = answer->attrStr("url");
            m_id = answer->attrInt("id");
        } else if (answer->isName("error")) {
            error = answer->attrInt("code");
        }
        logMsg("BVIMAGE ON UPLOAD 1");
        logMsg("BVIMAGE ON UPLOAD 2");
    }
    // Saved because releaseUpload() clears it. Releasing and resetting the state come before the
    // report, so the callback can start another upload at once without losing it.
    auto cb = upload->cb;
    releaseUpload();
    report(cb, eventImageUploaded(), error);
}

void BVImage::releaseUpload()
{
    // Detached first, so a repeated call, such as from the destructor after onDestroy(), finds
    // nothing to do.
    auto upload = std::move(m_upload);
    m_upload.reset();
    if (!upload)
        return;
    // Done before taking the lock, because deliver() needs the same lock should the completion run
    // during the abort.
    if (upload->request && !upload->request->isDone())
        upload->request->abort();
    std::lock_guard<std::mutex> l(upload->lock);
    upload->arrived = true; // a late completion queues nothing
    upload->handover.reset();
    upload->request.reset();
    upload->cb.reset();
}

void BVImage::report(BVCallbackPtr cb, const std::string& name, int64_t error)
{
    // Without a callback no event is built, so the result shows only in the image's own fields.
    if (!cb)
        return;
    auto e = BVEvent::bvEvent(name, error, self(), self());
    cb->deliver(e);
}

// ---- Turning

std::vector<uint32_t> BVImage::rotateTextureGrid(const std::vector<uint32_t>& tex, int32_t wid, int32_t hi)
{
    if (wid <= 0 || hi <= 0 || tex.size() != static_cast<size_t>(wid) * static_cast<size_t>(hi))
        return {};
    std::vector<uint32_t> out(tex.size());
    // Column x becomes row wid - 1 - x, so the last column comes first. With wid 3 and hi 2, the
    // pixels 0 1 2 3 4 5 become 2 5 1 4 0 3, read as rows of two.
    for (int32_t y = 0; y < hi; ++y)
        for (int32_t x = 0; x < wid; ++x)
            out[static_cast<size_t>(wid - 1 - x) * hi + y] = tex[static_cast<size_t>(y) * wid + x];
    return out;
}

BVTexture BVImage::rotateTexture(const BVTexture& image)
{
    BVTexture out;
    auto pixels = rotateTextureGrid(image.pixels, image.width, image.height);
    if (pixels.empty())
        return out;
    // The sides swap with the quarter turn; a grid that was refused leaves the default texture
    // instead.
    out.width = image.height;
    out.height = image.width;
    out.pixels = std::move(pixels);
    return out;
}

void BVImage::rotate()
{
    // Builds a new texture, so anyone sharing the old one sees no change.
    if (m_image)
        m_image = std::make_shared<BVTexture>(rotateTexture(*m_image));
}

void BVImage::onDestroy()
{
    if (m_http)
        m_http->destroy();
    m_http.reset();
    // An upload still running is aborted and its callback dropped without a report.
    releaseUpload();
    m_state = 0;
    m_image.reset();
    m_cb.reset();
    BVObject::onDestroy();
}

} // namespace BV::Common
