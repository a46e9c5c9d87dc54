/*
 * Tests a picture object that decodes, turns, scales, loads, downloads and uploads images,
 * together with the codec and the form reader these tests rely on. Network tests script answers on
 * a local peer, start a transfer, and run frames until the recording receiver has the expected
 * number of events. They then compare the event, the image's state and the request the peer saw.
 * To show that something does not happen, they first wait until the network service has delivered
 * its completions. Helpers at the top build pictures and damaged files whose failures are
 * predictable.
 */
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "platform/device/BVPlatform.h"
#include "platform/image/BVImageCodec.h"
#include "platform/net/BVNetService.h"
#include "common/http/BVHttpImage.h"
#include "common/http/BVImage.h"
#include "tests/peer/BVPeerMultipart.h"
#include "tests/support/BVPeerNet.h"
#include "tests/support/BVPeerPump.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

using namespace BV::Common;
using namespace BV::Common::Http;
using BV::Platform::BVImageCodec;
using BV::Platform::BVPlatform;
using BV::Platform::BVTexture;
using BV::Test::BVPeer;
using BV::Test::BVPeerMultipart;
using BV::Test::BVPeerNet;
using BV::Test::BVTempDir;
using BV::Test::pumpUntil;

namespace {

using Bytes = std::vector<uint8_t>;

// A picture whose every pixel differs, so a shifted or turned copy never compares equal.
BVTexture pattern(int32_t w, int32_t h)
{
    BVTexture t(w, h);
    // x fills the bits from 12 up and y those below, so pixel (1, 2) is 0xff001002. Values stay
    // distinct, and alpha stays 0xff, while both sides are at most 4096.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            t.setPixel(x, y, 0xff000000u | (uint32_t(x) << 12) | uint32_t(y));
    return t;
}

// Noise compresses badly, so a cut file really lacks picture data.
BVTexture noise(int32_t w, int32_t h)
{
    BVTexture t(w, h);
    // The fixed seed makes the same noise in every run. The sum wraps at 32 bits, which unsigned
    // arithmetic defines, and the upper 24 bits become the colour under a full alpha.
    uint32_t s = 12345;
    for (auto& p : t.pixels) {
        s = s * 1103515245u + 12345u;
        p = 0xff000000u | (s >> 8);
    }
    return t;
}

Bytes png(const BVTexture& t)
{
    // If the encoder gives no result, value() throws and the test ends here rather than going on
    // with empty bytes.
    return BVImageCodec::encodePng(t).value();
}

Bytes jpg(const BVTexture& t)
{
    // JPEG does not keep exact pixels, so tests that use this compare sizes.
    return BVImageCodec::encodeJpg(t).value();
}

std::string text(const Bytes& b)
{
    // Copying by range keeps zero bytes, which picture files are full of; building from a C string
    // would stop at the first one.
    return std::string(b.begin(), b.end());
}

// The CRC-32 that PNG uses for its chunks, worked out bit by bit without a table, which is fast
// enough for the 17 bytes it is used on.
uint32_t crc32(const uint8_t* p, size_t n)
{
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is mixed in just when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores its numbers with the highest byte first: 60000 is 0xEA60 and is written as 00 00 EA
// 60.
void putBe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// A small valid PNG whose header claims another size (the chunk's CRC made to match).
Bytes pngClaiming(uint32_t w, uint32_t h)
{
    Bytes b = png(pattern(4, 4));
    // After the 8-byte signature and the 4-byte length, the header chunk's type starts at 12, the
    // width at 16 and the height at 20. The CRC at 29 covers type and data, 4 + 13 = 17 bytes from
    // 12, and must come last because it includes the new sizes.
    putBe32(&b[16], w);
    putBe32(&b[20], h);
    putBe32(&b[29], crc32(&b[12], 17));
    return b;
}

// A small valid JPEG whose frame header claims another size.
Bytes jpgClaiming(uint16_t w, uint16_t h)
{
    Bytes b = jpg(pattern(16, 16));
    for (size_t i = 0; i + 8 < b.size(); ++i) {
        // FF C0 marks a baseline frame header. Two length bytes and one precision byte follow, so
        // the height is at +5 and the width at +7. JPEG has no checksum here, so nothing else
        // needs to change.
        if (b[i] == 0xff && b[i + 1] == 0xc0) {
            b[i + 5] = uint8_t(h >> 8);
            b[i + 6] = uint8_t(h);
            b[i + 7] = uint8_t(w >> 8);
            b[i + 8] = uint8_t(w);
            return b;
        }
    }
    // Marks the test as failed without stopping it; the unchanged file is returned so the caller
    // still has valid bytes.
    ADD_FAILURE() << "no frame header";
    return b;
}

// Works on a copy, so the whole picture stays available to the other cases. keep must not exceed
// the size, or resize would add zeros instead of cutting.
Bytes cut(Bytes b, size_t keep)
{
    b.resize(keep);
    return b;
}

bool logHas(const std::string& part)
{
    return BVCommon::logHistory().find(part) != std::string::npos;
}

// Receives the image events and notes on which thread they came.
class Caller : public BVObject {
public:
    Caller() : BVObject("Caller") {}
    // The four lists grow together, so one index describes one event in all of them. Nothing here
    // is locked, as the events are expected on the thread that runs the frames.
    void on(const BVEventPtr& e)
    {
        names.push_back(e->m_name);
        errors.push_back(e->m_error);
        threads.push_back(std::this_thread::get_id());
        // The event holds its sender weakly; locking it gives a pointer that tests can compare
        // with the image, or null if the sender is already gone.
        senders.push_back(e->m_sender.lock());
    }
    size_t count() const { return names.size(); }
    std::vector<std::string> names;
    std::vector<int64_t> errors;
    std::vector<std::thread::id> threads;
    std::vector<BVObjectPtr> senders;
};

// Shared by the download and upload suites: a runtime with a network service, a local peer to
// script, and one image and one receiver, both already created.
class ImageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is installed before the image is created, so it is there for the first
        // request.
        useService(BVPeerNet::service());
        m_caller->create();
        m_image->create();
    }
    void TearDown() override
    {
        // The order matters: the image goes first so that its running requests end while the
        // service still exists, then the runtime lets go of the service, and last the service is
        // shut down.
        m_image->destroy();
        BV::Platform::BVNetService::release(m_rt.runtime());
        if (m_service)
            m_service->shutdown();
    }
    // Also replaces a service in the middle of a test, for example with a shorter time limit. The
    // old one is taken out of the runtime before it is shut down, so the runtime never holds a
    // service that has stopped.
    void useService(std::shared_ptr<BV::Platform::BVNetService> service)
    {
        if (m_service) {
            BV::Platform::BVNetService::release(m_rt.runtime());
            m_service->shutdown();
        }
        m_service = std::move(service);
        BV::Platform::BVNetService::install(m_rt.runtime(), m_service);
    }
    BVCallbackPtr cb() { return cb(m_caller); }
    static BVCallbackPtr cb(const std::shared_ptr<Caller>& c) { return BVCallback::bvCallback(c, BVAction::of(&Caller::on)); }
    // n is the total since the receiver was made, not the number of new events. Tests that loop
    // therefore note the count first and wait for n + 1. False means that the real-time limit
    // passed.
    bool answered(size_t n = 1, int64_t wallMs = 5000)
    {
        return pumpUntil(m_rt, [&] { return m_caller->count() >= n; }, {}, wallMs);
    }
    // To show that nothing (more) arrives: waits until the service has delivered the
    // completions of all `exchanges` requests of the test, late ones included, then runs the
    // frames that would report what they handed over.
    void idle(uint64_t exchanges)
    {
        // The number is a running total for this service, so a test passes everything it has sent
        // so far. A shortfall is recorded but does not stop the frames below.
        EXPECT_TRUE(m_service->waitHttpDelivered(exchanges, 5000))
            << "delivered " << m_service->httpDelivered() << " of " << exchanges;
        m_rt.tick();
        m_rt.tick();
    }
    // Reads the request with index i in the order the peer received them. It gives nothing if that
    // request has not come or its form is malformed; only in the second case can why be filled.
    std::optional<BVPeerMultipart> received(size_t i = 0, std::string* why = nullptr)
    {
        auto seen = m_peer.requests();
        if (seen.size() <= i)
            return std::nullopt;
        return BVPeerMultipart::parse(seen[i].header("Content-Type").value_or(""), seen[i].body, why);
    }

    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // image and the receiver and outlives them.
    BV::Test::BVTestRuntime m_rt;
    BVPeer m_peer;
    std::shared_ptr<BV::Platform::BVNetService> m_service;
    std::shared_ptr<Caller> m_caller = std::make_shared<Caller>();
    std::shared_ptr<BVImage> m_image = std::make_shared<BVImage>();
    // The fixture is built on the thread that runs the test and its frames, so this is the thread
    // on which events are expected.
    std::thread::id m_main = std::this_thread::get_id();
};

using ImageDownload = ImageFixture;
using ImageUpload = ImageFixture;

} // namespace

// ---- Construction, bytes, turning

TEST(Image, StartsEmptyAndNamesEventsAfterItsId)
{
    BV::Test::BVTestRuntime rt;
    auto image = BVImage::imageEmpty();
    ASSERT_TRUE(image->image());
    EXPECT_TRUE(image->image()->isEmpty());
    EXPECT_EQ(image->id(), 0);
    EXPECT_EQ(image->state(), 0);
    EXPECT_FALSE(image->url());
    // The name is put together from the current id at each call: 0 for a new image, 31 once that
    // id is set.
    EXPECT_EQ(image->eventImageDownloaded(), "/event/image/downloaded/0");
    image->idSet(31);
    EXPECT_EQ(image->eventImageUploaded(), "/event/image/uploaded/31");
    EXPECT_EQ(image->eventImageLoaded(), "/event/image/loaded/31");
    EXPECT_EQ(image->eventImageSaved(), "/event/image/saved/31");
}

TEST(Image, FromByteDecodesGoodPicturesAndRefusesBadOnes)
{
    BV::Test::BVTestRuntime rt;
    const BVTexture source = noise(64, 48);
    const Bytes goodPng = png(source);
    const Bytes goodJpg = jpg(source);
    // The over-wide case is a single row high, so its pixel count is small and the refusal must
    // come from the side length alone. The two cut files keep valid headers and lack picture data.
    struct Case {
        const char* what;
        Bytes bytes;
        bool ok;
        const char* reason; // part of the logged reason
    } cases[] = {
        {"png", goodPng, true, ""},
        {"jpeg", goodJpg, true, ""},
        {"empty", {}, false, "no bytes"},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}, false, "neither PNG nor JPEG"},
        {"png signature only", cut(goodPng, 8), false, "PNG"},
        {"truncated png", cut(goodPng, goodPng.size() / 2), false, "PNG data"},
        {"truncated jpeg", cut(goodJpg, goodJpg.size() / 2), false, "Premature end"},
        {"png claiming 60000 x 60000", pngClaiming(60000, 60000), false, "beyond the limit"},
        {"png one pixel too wide", pngClaiming(BVImageCodec::kMaxSide + 1, 1), false, "beyond the limit"},
        {"jpeg claiming 60000 x 60000", jpgClaiming(60000, 60000), false, "beyond the limit"},
    };
    for (const auto& c : cases) {
        auto image = std::make_shared<BVImage>();
        // A 2 x 2 picture is put in first. Its size tells it from the 64 x 48 source, and
        // comparing the pointer later shows that a refusal did not even replace the object.
        auto before = std::make_shared<BVTexture>(pattern(2, 2));
        image->imageSet(before);
        EXPECT_EQ(image->fromByte(c.bytes), c.ok) << c.what;
        ASSERT_TRUE(image->image()) << c.what;
        if (c.ok) {
            EXPECT_EQ(image->image()->width, 64) << c.what;
            EXPECT_EQ(image->image()->height, 48) << c.what;
        } else {
            EXPECT_EQ(image->image(), before) << c.what; // left as it was
            EXPECT_TRUE(logHas(c.reason)) << c.what;
        }
    }
    // PNG keeps every pixel, alpha included.
    BVTexture see = noise(5, 3);
    // A fully transparent pixel that still has colour bits. Code that multiplied colour by alpha,
    // or dropped it at alpha 0, would lose them.
    see.pixels[4] = 0x00123456u;
    see.pixels[7] = 0x80ffffffu;
    auto image = std::make_shared<BVImage>();
    ASSERT_TRUE(image->fromByte(png(see)));
    EXPECT_EQ(*image->image(), see);
}

TEST(Image, RotateTextureGridTurnsClockwise)
{
    // 3 x 2, bottom row first: a b c / d e f on top.
    const uint32_t a = 1, b = 2, c = 3, d = 4, e = 5, f = 6;
    // A pixel at (x, y) moves to (y, w - 1 - x) in a grid h wide. For c at (2, 0) and w = 3 that
    // is (0, 0), the first entry of the result; a at (0, 0) goes to (0, 2), index 2 * 2 + 0 = 4.
    auto out = BVImage::rotateTextureGrid({a, b, c, d, e, f}, 3, 2);
    // 2 x 3, bottom row first.
    EXPECT_EQ(out, (std::vector<uint32_t>{c, f, b, e, a, d}));
    // The source's bottom-left becomes the target's top-left, its bottom-right the bottom-left.
    EXPECT_EQ(out[2 * 2 + 0], a);
    EXPECT_EQ(out[0], c);
    // Three values cannot fill a 2 x 2 grid; the mismatch gives an empty result instead of a read
    // past the end.
    EXPECT_TRUE(BVImage::rotateTextureGrid({1, 2, 3}, 2, 2).empty());
    EXPECT_TRUE(BVImage::rotateTextureGrid({}, 0, 0).empty());
}

TEST(Image, RotateSwapsSidesAndFourTurnsGiveTheSamePicture)
{
    BV::Test::BVTestRuntime rt;
    auto image = std::make_shared<BVImage>();
    const BVTexture source = pattern(5, 3);
    image->imageSet(std::make_shared<BVTexture>(source));
    image->rotate();
    ASSERT_TRUE(image->image());
    EXPECT_EQ(image->image()->width, 3);
    EXPECT_EQ(image->image()->height, 5);
    // Clockwise: the top-left corner goes to the top-right.
    EXPECT_EQ(image->image()->pixel(2, 4), source.pixel(0, 2));
    // With the turn above this makes four, so the sides go 3 x 5, 5 x 3, 3 x 5 and back to 5 x 3.
    for (int i = 0; i < 3; ++i)
        image->rotate();
    EXPECT_EQ(*image->image(), source);

    // An empty picture has nothing to turn and stays empty.
    image->imageSet(std::make_shared<BVTexture>());
    image->rotate();
    EXPECT_TRUE(image->image()->isEmpty());
}

// ---- Downscaling

TEST(ImageDownscale, KeepsTheAspectStepsFourRowsAFrameAndReportsOnce)
{
    // One side is fixed by the target times the screen factor, and the other follows the aspect.
    // 200 x 100 with a target height of 20 gives 20 * 200 / 100 = 40 wide. In the pad case 8 * 2 *
    // 3 = 48.
    struct Case {
        int32_t w, h;        // source
        float tw, th;        // target size
        BVImage::ScreenClass screen;
        int32_t outW, outH;
    } cases[] = {
        {200, 100, 50, 20, {false, 1.0f}, 40, 20},  // landscape: the height rules
        {100, 200, 20, 50, {false, 1.0f}, 20, 40},  // portrait: the width rules
        {64, 64, 8, 8, {true, 3.0f}, 48, 48},       // pad doubles, HD triples
        {64, 64, 8, 8, {false, 1.5f}, 16, 16},      // SD doubles
    };
    for (const auto& c : cases) {
        BV::Test::BVTestRuntime rt;
        // The screen class is supplied as a function, so a test can stand in for any device. The
        // value is copied into it, which keeps it independent of the loop variable.
        BVImage::screenClassSet(rt.runtime(), [screen = c.screen] { return screen; });
        auto caller = std::make_shared<Caller>();
        caller->create();
        auto image = std::make_shared<BVImage>();
        image->create();
        image->imageSet(std::make_shared<BVTexture>(c.w, c.h, 0xFF336699u));
        image->imgSizeSet(c.tw, c.th);
        image->callbackSet(BVCallback::bvCallback(caller, BVAction::of(&Caller::on)));
        image->downscaleImage();
        // Row 0 ran, then the image waits for the next frame.
        EXPECT_TRUE(image->isDownscaling()) << c.w << "x" << c.h;
        EXPECT_EQ(caller->count(), 0u);
        int32_t frames = 0;
        // The bound turns a scaling that never ends into a failed check instead of a test that
        // hangs.
        while (image->isDownscaling() && frames < 1000) {
            rt.tick();
            ++frames;
        }
        // The first row is done by the call itself and four more follow in a frame: 20 rows need
        // 19 / 4 + 1 = 5 frames, 48 rows need 47 / 4 + 1 = 12.
        EXPECT_EQ(frames, (c.outH - 1) / 4 + 1) << c.w << "x" << c.h;
        ASSERT_TRUE(image->image());
        EXPECT_EQ(image->image()->width, c.outW);
        EXPECT_EQ(image->image()->height, c.outH);
        // A plain picture stays the same colour.
        EXPECT_EQ(image->image()->pixel(c.outW / 2, c.outH / 2), 0xFF336699u);
        ASSERT_EQ(caller->count(), 1u);
        // Scaling reports under the name of the download event, so a receiver waiting for a
        // download gets its answer once the picture has its final size.
        EXPECT_EQ(caller->names[0], image->eventImageDownloaded());
        EXPECT_EQ(caller->errors[0], 0);
        image->destroy();
    }
}

TEST(ImageDownscale, NoTargetReportsAtOnceAndNoTextureOrADestroyedImageDoesNothing)
{
    BV::Test::BVTestRuntime rt;
    auto caller = std::make_shared<Caller>();
    caller->create();
    auto image = std::make_shared<BVImage>();
    image->create();
    image->callbackSet(BVCallback::bvCallback(caller, BVAction::of(&Caller::on)));
    image->imgSizeSet(10, 10);
    image->downscaleImage(); // the empty texture of a new image
    EXPECT_EQ(caller->count(), 0u);
    EXPECT_FALSE(image->isDownscaling());

    const BVTexture source = pattern(8, 8);
    image->imageSet(std::make_shared<BVTexture>(source));
    // A size of 1 x 1 counts as no target: the picture is left as it is and the report comes
    // within the call. The callback set earlier still serves, since the call on the empty texture
    // did not use it.
    image->imgSizeSet(1, 1);
    image->downscaleImage();
    ASSERT_EQ(caller->count(), 1u);
    EXPECT_EQ(*image->image(), source);

    image->imgSizeSet(40, 40);
    // Set anew, so that the silence afterwards is due to the destroy and not to a missing
    // callback.
    image->callbackSet(BVCallback::bvCallback(caller, BVAction::of(&Caller::on)));
    image->downscaleImage();
    // Destroyed while rows are still waiting for their frames; the frames run next must not finish
    // the job.
    image->destroy();
    rt.run(200);
    EXPECT_EQ(caller->count(), 1u) << "a destroyed image reports nothing";
}

TEST(ImageDownscale, BilinearSamplesBlendNeighbours)
{
    BVTexture t(2, 1);
    t.setPixel(0, 0, 0xFF000000u);
    t.setPixel(1, 0, 0xFFFFFFFFu);
    // Positions run from 0 to 1 across the picture, and the two ends hit the outer pixels exactly.
    // Halfway between 0 and 255 is 127.5, which rounds to 128, or 0x80.
    EXPECT_EQ(BVImage::sampleBilinear(t, 0.0f, 0.5f), 0xFF000000u);
    EXPECT_EQ(BVImage::sampleBilinear(t, 1.0f, 0.5f), 0xFFFFFFFFu);
    EXPECT_EQ(BVImage::sampleBilinear(t, 0.5f, 0.5f), 0xFF808080u);
    EXPECT_EQ(BVImage::sampleBilinear(BVTexture(), 0.5f, 0.5f), 0u);
}

// ---- Resources and data-folder files

TEST(Image, FromResourceReadsThePackagedPicture)
{
    BV::Test::BVTestRuntime rt;
    BVTempDir tmp;
    tmp.write("res/skins/table.png", text(png(pattern(7, 9))));
    tmp.write("res/skins/broken.png", "not a picture");
    auto platform = BVPlatform::makeForTests(tmp / "data", tmp / "res");
    // The platform stays installed as long as this object lives, so it needs a name; a temporary
    // would be gone at the end of the line.
    BVPlatform::Install install(platform);

    auto image = std::make_shared<BVImage>();
    EXPECT_TRUE(image->fromResource("skins/table.png"));
    EXPECT_EQ(*image->image(), pattern(7, 9));
    EXPECT_FALSE(image->fromResource("skins/missing.png"));
    EXPECT_FALSE(image->fromResource("skins/broken.png"));
    EXPECT_FALSE(image->fromResource("../outside.png"));
    // Three failed reads leave the first picture in place. fromFile differs: there a failure
    // leaves the image without a texture.
    EXPECT_EQ(*image->image(), pattern(7, 9));
}

TEST(Image, FromFileReportsAtOnceWhetherAPictureLoaded)
{
    BV::Test::BVTestRuntime rt;
    BVTempDir tmp;
    tmp.write("data/photos/me.jpg", text(jpg(pattern(16, 8))));
    tmp.write("data/photos/bad.png", text(cut(png(noise(32, 32)), 100)));
    auto platform = BVPlatform::makeForTests(tmp / "data");
    BVPlatform::Install install(platform);
    auto caller = std::make_shared<Caller>();
    caller->create();

    struct Case {
        const char* path;
        int64_t error;
    } cases[] = {
        {"photos/me.jpg", 0},
        {"photos/none.jpg", 1},
        {"nofolder/me.jpg", 1},
        {"photos/bad.png", 1},
        {"../data/photos/me.jpg", 1},
    };
    // One image serves all the cases and the good file comes first, so a null texture later shows
    // that the failure cleared it.
    auto image = std::make_shared<BVImage>();
    image->create();
    image->idSet(4);
    for (const auto& c : cases) {
        size_t n = caller->count();
        // True means that the request was taken and reported, even for a missing file; whether a
        // picture loaded is told by the event's error.
        EXPECT_TRUE(image->fromFile(c.path, BVCallback::bvCallback(caller, BVAction::of(&Caller::on)))) << c.path;
        ASSERT_EQ(caller->count(), n + 1) << c.path; // no frame needed
        EXPECT_EQ(caller->names[n], "/event/image/loaded/4");
        EXPECT_EQ(caller->errors[n], c.error) << c.path;
        EXPECT_EQ(caller->senders[n], image);
        EXPECT_EQ(image->image() != nullptr, c.error == 0) << c.path;
    }
    image->destroy();
    // After destroy the call itself answers false and sends no event, so the count stays at one
    // per case.
    EXPECT_FALSE(image->fromFile("photos/me.jpg", BVCallback::bvCallback(caller, BVAction::of(&Caller::on))));
    EXPECT_EQ(caller->count(), std::size(cases));
}

// ---- Download

TEST_F(ImageDownload, OutcomesReachTheCallbackOnTheMainThread)
{
    const BVTexture picture = pattern(12, 10);
    m_peer.answer("/ok.png", BVPeer::Answer::of(200, text(png(picture))));
    m_peer.answer("/ok.jpg", BVPeer::Answer::of(200, text(jpg(picture))));
    m_peer.answer("/page", BVPeer::Answer::of(200, "<html>maintenance</html>"));
    m_peer.answer("/empty", BVPeer::Answer::of(200, ""));
    m_peer.answer("/cut", BVPeer::Answer::of(200, text(cut(png(noise(64, 64)), 400))));
    m_peer.answer("/bomb", BVPeer::Answer::of(200, text(pngClaiming(100000, 100000))));
    BVPeer::Answer dropped;
    // The peer closes the connection without an answer, which must end like the other failures,
    // with error 1.
    dropped.drop = true;
    m_peer.answer("/dropped", dropped);
    struct Case {
        const char* path;
        int64_t error;
    } cases[] = {
        {"/ok.png", 0}, {"/ok.jpg", 0},  {"/missing", 1}, {"/page", 1},
        {"/empty", 1},  {"/cut", 1},     {"/bomb", 1},    {"/dropped", 1},
    };
    m_image->idSet(7);
    for (const auto& c : cases) {
        size_t n = m_caller->count();
        // A picture is in place before each download, so the missing texture after a failure is
        // the work of that download.
        m_image->imageSet(std::make_shared<BVTexture>(pattern(1, 1)));
        m_image->fromHttp(m_peer.httpUrl(c.path), cb());
        // Nothing is reported inside the call; the event comes with a later frame.
        EXPECT_EQ(m_caller->count(), n) << c.path;
        ASSERT_TRUE(answered(n + 1)) << c.path;
        EXPECT_EQ(m_caller->names[n], "/event/image/downloaded/7") << c.path;
        EXPECT_EQ(m_caller->errors[n], c.error) << c.path;
        EXPECT_EQ(m_caller->threads[n], m_main) << c.path;
        if (c.error == 0) {
            ASSERT_TRUE(m_image->image()) << c.path;
            // The sizes are compared because one of the two good answers is a JPEG.
            EXPECT_EQ(m_image->image()->width, 12);
            EXPECT_EQ(m_image->image()->height, 10);
        } else {
            EXPECT_FALSE(m_image->image()) << c.path; // a failed download leaves no texture
        }
        // The request is clean again for the next one.
        EXPECT_FALSE(m_image->http()->isFinish());
        EXPECT_FALSE(m_image->http()->responseImage());
    }
}

TEST_F(ImageDownload, NewDownloadSupersedesAHeldOne)
{
    BVPeer::Answer held = BVPeer::Answer::of(200, text(png(pattern(3, 3))));
    // A held answer is kept back by the peer until release(), which leaves the request open for as
    // long as the test needs.
    held.hold = true;
    m_peer.answer("/slow.png", held);
    m_peer.answer("/fast.png", BVPeer::Answer::of(200, text(png(pattern(5, 5)))));
    auto first = std::make_shared<Caller>();
    first->create();
    m_image->fromHttp(m_peer.httpUrl("/slow.png"), cb(first));
    // Waits until the peer really has the request; otherwise the next download might replace one
    // that had not been sent yet.
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));

    // A silent server: the frames go on, the request counts as timed out on the client clock.
    m_rt.run(60000);
    EXPECT_EQ(first->count(), 0u);
    EXPECT_TRUE(m_image->http()->isTimeout());

    m_image->fromHttp(m_peer.httpUrl("/fast.png"), cb());
    ASSERT_TRUE(answered(1));
    // Released after the new picture has arrived, so a late answer would have its chance to
    // overwrite it.
    m_peer.release();
    idle(2); // the superseded download (aborted) and the new one
    EXPECT_EQ(first->count(), 0u);
    ASSERT_EQ(m_caller->count(), 1u);
    EXPECT_EQ(m_caller->errors[0], 0);
    EXPECT_EQ(*m_image->image(), pattern(5, 5));
}

TEST_F(ImageDownload, DestroyedImageReportsNothing)
{
    BVPeer::Answer held = BVPeer::Answer::of(200, text(png(pattern(3, 3))));
    held.hold = true;
    m_peer.answer("/slow.png", held);
    m_image->fromHttp(m_peer.httpUrl("/slow.png"), cb());
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    m_image->destroy();
    m_peer.release();
    idle(1); // the held download, aborted by the destroy
    EXPECT_EQ(m_caller->count(), 0u);
    EXPECT_FALSE(m_image->image());
    m_image->fromHttp(m_peer.httpUrl("/slow.png"), cb());
    // The total is still 1, because the call after the destroy sent no request.
    idle(1); // a destroyed image sends nothing more
    EXPECT_EQ(m_caller->count(), 0u);
    EXPECT_EQ(m_peer.requests().size(), 1u);
}

// ---- Upload

TEST_F(ImageUpload, SendsOnePngPartAndTakesIdAndUrlFromTheAnswer)
{
    m_peer.answer("/upload", BVPeer::Answer::of(200, "<ok url=\"https://img.example/42.png\" id=\"42\"/>"));
    const BVTexture picture = noise(20, 12);
    m_image->imageSet(std::make_shared<BVTexture>(picture));
    ASSERT_TRUE(m_image->toHttp(m_peer.httpUrl("/upload?sid=SECRETSID&key=SECRETKEY"), cb(), false));
    // State 2 stands for as long as the upload runs, and it is back at 0 when the event has been
    // delivered.
    EXPECT_EQ(m_image->state(), 2);
    EXPECT_EQ(m_caller->count(), 0u);
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_image->state(), 0);
    // The name already carries 42, so the id is taken from the answer before the event is sent. A
    // listener that built the name from the earlier id would not match it.
    EXPECT_EQ(m_caller->names[0], "/event/image/uploaded/42");
    EXPECT_EQ(m_caller->errors[0], 0);
    EXPECT_EQ(m_caller->threads[0], m_main);
    EXPECT_EQ(m_caller->senders[0], m_image);
    EXPECT_EQ(m_image->id(), 42);
    EXPECT_EQ(m_image->url(), "https://img.example/42.png");

    auto seen = m_peer.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].header("Content-Type"), "multipart/form-data; boundary=S199TVIBDZXNRTWHXHKJFIGZLNJ");
    EXPECT_EQ(seen[0].headerCount("Content-Type"), 1u);
    EXPECT_EQ(seen[0].header("Content-Length"), std::to_string(seen[0].body.size()));
    // Searching backwards from position 0 can match at the very start only, so this reads as
    // "begins with".
    EXPECT_EQ(seen[0].body.rfind("\r\n--S199TVIBDZXNRTWHXHKJFIGZLNJ\r\n", 0), 0u); // opens with a line break
    std::string why;
    auto form = received(0, &why);
    ASSERT_TRUE(form) << why;
    // The line break at the start belongs to the delimiter, so the preamble is still empty.
    EXPECT_EQ(form->preamble, "");
    EXPECT_EQ(form->epilogue, "\r\n");
    ASSERT_EQ(form->parts.size(), 1u);
    const auto& part = form->parts[0];
    EXPECT_EQ(part.name, "Filedata");
    ASSERT_TRUE(part.filename);
    // The name is made up for each upload, so its shape is checked: 16 characters from A to Z and
    // 1 to 9, without a zero.
    EXPECT_TRUE(std::regex_match(*part.filename, std::regex("[A-Z1-9]{16}\\.png"))) << *part.filename;
    EXPECT_EQ(part.contentType, "image/png");
    EXPECT_EQ(part.headers.size(), 2u);
    auto sent = BVImageCodec::decode(Bytes(part.body.begin(), part.body.end()));
    ASSERT_TRUE(sent);
    // The picture is sent as PNG, so every pixel must come back from the body exactly.
    EXPECT_EQ(*sent, picture);

    // The query and its secrets stay out of the log.
    std::string log = BVCommon::logHistory();
    EXPECT_EQ(log.find("SECRETSID"), std::string::npos);
    EXPECT_EQ(log.find("SECRETKEY"), std::string::npos);
    EXPECT_NE(log.find("Sending: "), std::string::npos);
}

TEST_F(ImageUpload, AnswerBodyDecidesTheError)
{
    BVPeer::Answer dropped;
    dropped.drop = true;
    m_peer.answer("/drop", dropped);
    // The root element decides. "ok" brings a new id and URL, "error" passes its code on, and
    // another root counts as success but changes nothing. A body that does not parse, or no
    // answer, gives 1, and id and URL stay as they were.
    struct Case {
        const char* what;
        int32_t status;
        const char* body;
        bool drop;
        int64_t error;
        int32_t id;
        std::optional<std::string> url;
    } cases[] = {
        {"ok", 200, "<ok url=\"u1\" id=\"9\"/>", false, 0, 9, "u1"},
        {"error code", 200, "<error code=\"5\"/>", false, 5, 3, "u0"},
        {"other root", 200, "<done id=\"77\" url=\"x\"/>", false, 0, 3, "u0"},
        {"not xml", 200, "<<garbage", false, 1, 3, "u0"},
        {"empty", 200, "", false, 1, 3, "u0"},
        {"status not looked at", 500, "<ok url=\"u5\" id=\"11\"/>", false, 0, 11, "u5"},
        {"no answer", 0, "", true, 1, 3, "u0"},
    };
    for (const auto& c : cases) {
        // Start each case from id 3 and URL "u0".
        m_peer.answer("/seed", BVPeer::Answer::of(200, "<ok url=\"u0\" id=\"3\"/>"));
        auto image = std::make_shared<BVImage>();
        image->create();
        image->imageSet(std::make_shared<BVTexture>(pattern(4, 4)));
        size_t n = m_caller->count();
        // A real upload sets the starting values, as the URL is something the image takes from an
        // answer. It is also the first of two events in each case, hence n + 1 and n + 2.
        ASSERT_TRUE(image->toHttp(m_peer.httpUrl("/seed"), cb(), false));
        ASSERT_TRUE(answered(n + 1));
        ASSERT_EQ(image->id(), 3);

        m_peer.answer("/up", BVPeer::Answer::of(c.status, c.body));
        ASSERT_TRUE(image->toHttp(m_peer.httpUrl(c.drop ? "/drop" : "/up"), cb(), false)) << c.what;
        ASSERT_TRUE(answered(n + 2)) << c.what;
        EXPECT_EQ(m_caller->errors[n + 1], c.error) << c.what;
        // The name is built from the id after the answer was read: the new one on success, the old
        // 3 otherwise.
        EXPECT_EQ(m_caller->names[n + 1], "/event/image/uploaded/" + std::to_string(c.id)) << c.what;
        EXPECT_EQ(image->id(), c.id) << c.what;
        EXPECT_EQ(image->url(), c.url) << c.what;
        EXPECT_EQ(image->state(), 0) << c.what;
        image->destroy();
    }
}

TEST_F(ImageUpload, SilentServerEndsInFailureAfterTheClientLimit)
{
    auto settings = BVPeerNet::quick();
    // The limit is far below the 5000 ms the test waits, so the failure comes from the client
    // giving up and not from the test's own wait.
    settings.requestTimeoutMs = 300;
    useService(BVPeerNet::service(settings));
    BVPeer::Answer held = BVPeer::Answer::of(200, "<ok url=\"late\" id=\"1\"/>");
    held.hold = true;
    m_peer.answer("/up", held);
    m_image->imageSet(std::make_shared<BVTexture>(pattern(4, 4)));
    ASSERT_TRUE(m_image->toHttp(m_peer.httpUrl("/up"), cb(), false));
    ASSERT_TRUE(answered(1, 5000));
    EXPECT_EQ(m_caller->errors[0], 1);
    EXPECT_EQ(m_image->state(), 0);
    EXPECT_EQ(m_image->id(), 0);
    EXPECT_TRUE(logHas("Request Finished! Request failed!"));
    // The answer is let go after the failure was reported; it must not send a second event.
    m_peer.release();
    idle(1); // the upload that timed out
    EXPECT_EQ(m_caller->count(), 1u);
}

TEST_F(ImageUpload, SecondUploadIsRefusedAndTheFirstKeepsItsCallback)
{
    BVPeer::Answer held = BVPeer::Answer::of(200, "<ok url=\"u\" id=\"8\"/>");
    held.hold = true;
    m_peer.answer("/up", held);
    m_image->imageSet(std::make_shared<BVTexture>(pattern(4, 4)));
    auto second = std::make_shared<Caller>();
    second->create();
    ASSERT_TRUE(m_image->toHttp(m_peer.httpUrl("/up"), cb(), false));
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    // The refusal comes before the callback is stored, so the second receiver hears nothing and
    // the first keeps its place.
    EXPECT_FALSE(m_image->toHttp(m_peer.httpUrl("/up"), cb(second), false));
    EXPECT_EQ(m_image->state(), 2);
    // A download in between has a callback of its own.
    m_peer.answer("/pic.png", BVPeer::Answer::of(200, text(png(pattern(6, 6)))));
    auto loader = std::make_shared<Caller>();
    loader->create();
    m_image->fromHttp(m_peer.httpUrl("/pic.png"), cb(loader));
    ASSERT_TRUE(pumpUntil(m_rt, [&] { return loader->count() == 1; }));
    // The upload is still open, so the id is 0 and the download's event carries it.
    EXPECT_EQ(loader->names[0], "/event/image/downloaded/0");

    m_peer.release();
    ASSERT_TRUE(answered(1));
    idle(2); // one upload, one download
    EXPECT_EQ(m_caller->count(), 1u);
    EXPECT_EQ(m_caller->names[0], "/event/image/uploaded/8");
    EXPECT_EQ(second->count(), 0u);
    EXPECT_EQ(loader->count(), 1u);
    EXPECT_EQ(m_peer.requests().size(), 2u); // one upload, one download

    m_peer.answer("/up", BVPeer::Answer::of(200, "<ok url=\"v\" id=\"9\"/>"));
    // The same receiver is accepted once the first upload has ended, so the refusal lasted just as
    // long as the upload.
    EXPECT_TRUE(m_image->toHttp(m_peer.httpUrl("/up"), cb(second), false));
    ASSERT_TRUE(pumpUntil(m_rt, [&] { return second->count() == 1; }));
    EXPECT_EQ(second->names[0], "/event/image/uploaded/9");
}

TEST_F(ImageUpload, ResizeCropsACentredEvenSquare)
{
    m_peer.answer("/up", BVPeer::Answer::of(200, "<ok url=\"u\" id=\"1\"/>"));
    // The side is the shorter one rounded down to even, and the offset is half of what is left,
    // rounded down. For 101 x 60 that is 60 and (101 - 60) / 2 = 20; for 61 the side is 60 and the
    // offset 0; for 1000 it is (1000 - 2) / 2 = 499.
    struct Case {
        int32_t w, h;
        int32_t side, x0, y0;
    } cases[] = {
        {101, 60, 60, 20, 0},
        {60, 101, 60, 0, 20},
        {61, 101, 60, 0, 20},
        {101, 61, 60, 20, 0},
        {8, 8, 8, 0, 0},
        {2, 1000, 2, 0, 499},
    };
    for (const auto& c : cases) {
        const BVTexture source = pattern(c.w, c.h);
        auto image = std::make_shared<BVImage>();
        image->create();
        image->imageSet(std::make_shared<BVTexture>(source));
        size_t n = m_caller->count();
        ASSERT_TRUE(image->toHttp(m_peer.httpUrl("/up"), cb(), true)) << c.w << "x" << c.h;
        ASSERT_TRUE(answered(n + 1));
        // The expected picture is cut from the untouched source and then compared twice, with the
        // image's own texture and with what the peer received.
        BVTexture want(c.side, c.side);
        for (int32_t y = 0; y < c.side; ++y)
            for (int32_t x = 0; x < c.side; ++x)
                want.setPixel(x, y, source.pixel(c.x0 + x, c.y0 + y));
        EXPECT_EQ(*image->image(), want) << c.w << "x" << c.h; // the crop replaces the texture
        // Each case sends one request and gets one event, so the count noted before the upload is
        // also the index of its request.
        auto form = received(n);
        ASSERT_TRUE(form);
        auto sent = BVImageCodec::decode(Bytes(form->parts[0].body.begin(), form->parts[0].body.end()));
        ASSERT_TRUE(sent);
        EXPECT_EQ(*sent, want) << c.w << "x" << c.h;
        image->destroy();
    }
}

TEST_F(ImageUpload, NothingToSendOrDestroyedIsRefused)
{
    m_peer.answer("/up", BVPeer::Answer::of(200, "<ok url=\"u\" id=\"1\"/>"));
    // No picture, an empty one, and a square crop of a one-pixel-wide picture (side 0).
    m_image->imageSet(nullptr);
    EXPECT_FALSE(m_image->toHttp(m_peer.httpUrl("/up"), cb(), false));
    m_image->imageSet(std::make_shared<BVTexture>());
    EXPECT_FALSE(m_image->toHttp(m_peer.httpUrl("/up"), cb(), false));
    // The shorter side of 1 rounds down to an even 0, which leaves nothing to send.
    m_image->imageSet(std::make_shared<BVTexture>(pattern(1, 50)));
    EXPECT_FALSE(m_image->toHttp(m_peer.httpUrl("/up"), cb(), true));
    EXPECT_EQ(m_image->state(), 0);
    m_image->imageSet(std::make_shared<BVTexture>(pattern(4, 4)));
    m_image->destroy();
    EXPECT_FALSE(m_image->toHttp(m_peer.httpUrl("/up"), cb(), false));
    // No exchange is expected, so this just runs the frames in which a wrongly queued report would
    // appear.
    idle(0);
    EXPECT_TRUE(m_peer.requests().empty());
    EXPECT_EQ(m_caller->count(), 0u);
}

TEST_F(ImageUpload, AddressTheClientRefusesFailsOnTheNextFrame)
{
    m_image->imageSet(std::make_shared<BVTexture>(pattern(4, 4)));
    // The call still answers true. The refusal is reported like any other failure, one frame
    // later, so callers need not handle it separately.
    ASSERT_TRUE(m_image->toHttp("http://example.com/upload", cb(), false));
    EXPECT_EQ(m_caller->count(), 0u);
    m_rt.tick();
    ASSERT_EQ(m_caller->count(), 1u);
    EXPECT_EQ(m_caller->errors[0], 1);
    EXPECT_EQ(m_image->state(), 0);
}

TEST_F(ImageUpload, DestroyDuringUploadReportsNothing)
{
    BVPeer::Answer held = BVPeer::Answer::of(200, "<ok url=\"u\" id=\"8\"/>");
    held.hold = true;
    m_peer.answer("/up", held);
    m_image->imageSet(std::make_shared<BVTexture>(pattern(4, 4)));
    ASSERT_TRUE(m_image->toHttp(m_peer.httpUrl("/up"), cb(), false));
    ASSERT_TRUE(m_peer.waitHeld(1, 5000));
    // The peer already has the whole request, so its answer could still arrive; neither an event
    // nor the id 8 may come of it.
    m_image->destroy();
    m_peer.release();
    idle(1); // the upload, aborted by the destroy
    EXPECT_EQ(m_caller->count(), 0u);
    EXPECT_EQ(m_image->id(), 0);
}

// ---- The peer's form reader (the upload tests stand on its strictness)

TEST(PeerMultipart, RefusesMalformedForms)
{
    const std::string type = "multipart/form-data; boundary=XyZ";
    const std::string part = "Content-Disposition: form-data; name=\"f\"; filename=\"a.png\"\r\n"
                             "Content-Type: image/png\r\n\r\nBODY";
    // A good form comes first, with the type in mixed case and the boundary in quotes, which must
    // both be accepted. It shows that the part used below is valid.
    auto ok = BVPeerMultipart::parse("Multipart/Form-Data; boundary=\"XyZ\"", "--XyZ\r\n" + part + "\r\n--XyZ--");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->parts.size(), 1u);
    EXPECT_EQ(ok->parts[0].name, "f");
    EXPECT_EQ(ok->parts[0].filename, "a.png");
    EXPECT_EQ(ok->parts[0].body, "BODY");

    // The cases vary that good form, mostly in a single place. In the last one the shared part
    // already has a Content-Type, so the added line makes it the second.
    struct Case {
        const char* what;
        std::string type;
        std::string body;
    } cases[] = {
        {"no boundary", "multipart/form-data", "--XyZ\r\n" + part + "\r\n--XyZ--"},
        {"other type", "multipart/mixed; boundary=XyZ", "--XyZ\r\n" + part + "\r\n--XyZ--"},
        {"other boundary", "multipart/form-data; boundary=Other", "--XyZ\r\n" + part + "\r\n--XyZ--"},
        {"no closing delimiter", type, "--XyZ\r\n" + part + "\r\n--XyZ\r\n"},
        {"cut in the body", type, "--XyZ\r\n" + part},
        {"no part", type, "--XyZ--\r\n"},
        {"headers not ended", type, "--XyZ\r\nContent-Disposition: form-data; name=\"f\"\r\n--XyZ--"},
        {"no disposition", type, "--XyZ\r\nContent-Type: image/png\r\n\r\nB\r\n--XyZ--"},
        {"no name", type, "--XyZ\r\nContent-Disposition: form-data; filename=\"a\"\r\n\r\nB\r\n--XyZ--"},
        {"attachment", type, "--XyZ\r\nContent-Disposition: attachment; name=\"f\"\r\n\r\nB\r\n--XyZ--"},
        {"open quote", type, "--XyZ\r\nContent-Disposition: form-data; name=\"f\r\n\r\nB\r\n--XyZ--"},
        {"bare LF", type, "--XyZ\nContent-Disposition: form-data; name=\"f\"\n\nB\n--XyZ--"},
        {"bad header line", type, "--XyZ\r\nno colon here\r\n\r\nB\r\n--XyZ--"},
        {"header twice", type, "--XyZ\r\n" + std::string("Content-Type: a/b\r\n") + part + "\r\n--XyZ--"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(BVPeerMultipart::parse(c.type, c.body, &why)) << c.what;
        // A refusal must also name its reason, because the upload tests print it when a form does
        // not parse.
        EXPECT_FALSE(why.empty()) << c.what;
    }
}
