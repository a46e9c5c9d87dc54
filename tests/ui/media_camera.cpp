#include "tests/ui/BVMediaFixture.h"
#include "tests/ui/BVModalsFixture.h"

#include "ui/media/camera/BVCameraCapture.h"
#include "ui/media/camera/BVMedia.h"
#include "ui/media/camera/BVVModalCamera.h"

#include "platform/image/BVImageCodec.h"
#include "platform/media/BVCamera.h"
#include "platform/media/BVMediaServices.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace BV::Views;
using BV::Platform::BVRecordingCamera;
using BV::Platform::BVRecordingGallery;
using BV::Platform::BVTexture;

namespace {

// Every pixel tells where it came from: x in the high half, y in the low half.
BVTexture pattern(int32_t w, int32_t h)
{
    BVTexture t(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            t.setPixel(x, y, 0xff000000u | (uint32_t(x) << 12) | uint32_t(y));
    return t;
}

// The value pattern() stores at (x, y); the two must pack alike. Each coordinate has 12 bits, so
// it must stay below 4096. For example at(80, 0) is 0xff050000, since 80 is 0x50 and moves up by
// 12 bits.
uint32_t at(int32_t x, int32_t y)
{
    return 0xff000000u | (uint32_t(x) << 12) | uint32_t(y);
}

struct Camera : BV::Test::BVModalsFixture {
    std::shared_ptr<BVRecordingCamera> camera = std::make_shared<BVRecordingCamera>();
    std::shared_ptr<BVRecordingGallery> gallery = std::make_shared<BVRecordingGallery>();
    std::shared_ptr<BV::Test::BVMediaListener> listener = std::make_shared<BV::Test::BVMediaListener>();
    std::vector<std::string> consoleLines;
    std::vector<bool> sleepSwitches;

    Camera()
    {
        auto& services = BV::Platform::BVMediaServices::current();
        services.camera = camera;
        services.gallery = gallery;
        auto& host = BVMediaHost::current();
        host.console = [this](const std::string& s) { consoleLines.push_back(s); };
        host.sleepEnabled = [this](bool on) { sleepSwitches.push_back(on); };
        for (auto* e : {BVMedia::eventCameraOpen, BVMedia::eventCameraTake, BVMedia::eventCameraClose})
            listener->listen(e);
        // The base constructor has already created the storage, so create() is run again after the
        // camera template is added.
        storage->modals.push_back(BVVModalCamera::makeTemplate());
        storage->create();
    }
    // Adds n cameras named cam0, cam1 and so on, each with its own 640 x 480 pattern.
    void cameras(int n, int32_t rotation = 0)
    {
        for (int i = 0; i < n; ++i)
            camera->cameras.push_back({"cam" + std::to_string(i), std::make_shared<BVTexture>(pattern(640, 480)), rotation});
    }
    std::shared_ptr<BVVModalCamera> open()
    {
        // The window opens through the manager, so a frame is run before it is looked up. The
        // result is null if no such window is open.
        BVMedia::takePhoto();
        probe.step();
        return std::dynamic_pointer_cast<BVVModalCamera>(mgr->modalGet("BVVModalCamera"));
    }
    // False also when a parent is hidden. The window must be open and the child must exist, as the
    // found node is used unchecked.
    bool active(const char* child) { return probe.find("ModalPlace/BVVModalCamera/" + std::string(child))->activeInHierarchy(); }
};

} // namespace

// The side is the shorter one, 480, and the crop starts at (640 - 480) / 2 = 80, so source columns
// 80 to 559 are kept.
TEST(CameraCapture, CentredSquareTurnedUpright)
{
    BVTexture frame = pattern(640, 480);
    // 640 x 480: the 480 square from x = 80, y = 0.
    BVTexture straight = BVCameraCapture::capture(frame, 0);
    ASSERT_EQ(straight.width, 480);
    ASSERT_EQ(straight.height, 480);
    EXPECT_EQ(straight.pixel(0, 0), at(80, 0));
    EXPECT_EQ(straight.pixel(479, 479), at(559, 479));

    struct Case {
        int32_t rotation;
        // Where the source square's corners (bottom-left, bottom-right) land.
        std::pair<int32_t, int32_t> bottomLeft, bottomRight;
    };
    // For 180 the bottom-left corner lands at the opposite corner (479, 479); a vertical flip
    // would put it at (0, 479). A rotation of 360 must act like 0.
    for (auto c : std::initializer_list<Case>{
             {90, {0, 479}, {0, 0}},      // turned by 270: the bottom row is the rightmost column
             {180, {479, 479}, {0, 479}}, // a half turn, not a flip
             {270, {479, 0}, {479, 479}},
             {360, {0, 0}, {479, 0}},
         }) {
        BVTexture t = BVCameraCapture::capture(frame, c.rotation);
        EXPECT_EQ(t.pixel(c.bottomLeft.first, c.bottomLeft.second), at(80, 0)) << c.rotation;
        EXPECT_EQ(t.pixel(c.bottomRight.first, c.bottomRight.second), at(559, 0)) << c.rotation;
    }
    // Rotation 90: the photo's bottom row is the source square's rightmost column, bottom to top.
    BVTexture r90 = BVCameraCapture::capture(frame, 90);
    // Samples both ends, a neighbour and the middle: x = 240 must show source pixel (559, 240),
    // which catches shifts that corners alone could miss.
    for (int32_t x : {0, 1, 240, 479})
        EXPECT_EQ(r90.pixel(x, 0), at(559, x));
    // The turn undoes the camera's rotation: 360 - 90 = 270, while 0 stays 0 and does not become
    // 360.
    EXPECT_EQ(BVCameraCapture::turnOf(90), 270);
    EXPECT_EQ(BVCameraCapture::turnOf(270), 90);
    EXPECT_EQ(BVCameraCapture::turnOf(0), 0);
}

// The event is sent on Accept, not on Take, so a shot that was thrown away with Again leaves no
// trace.
TEST_F(Camera, OneCameraTakeAndAcceptSendsOnlyTheTake)
{
    cameras(1, 90);
    auto modal = open();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(listener->count(BVMedia::eventCameraOpen), 1u);
    EXPECT_FALSE(active("Change"));
    EXPECT_TRUE(active("Take"));
    EXPECT_FALSE(active("Accept"));
    // The ratio comes from the frame as the camera delivers it, 640 by 480, even though the live
    // view is turned by 270.
    EXPECT_FLOAT_EQ(modal->cameraFitter->aspectRatio, 640.0f / 480.0f);
    EXPECT_FLOAT_EQ(probe.find("ModalPlace/BVVModalCamera/Live")->transform().rotation(), 270.0f);

    ASSERT_TRUE(probe.press("ModalPlace/BVVModalCamera/Take"));
    probe.step();
    EXPECT_TRUE(active("Accept"));
    EXPECT_TRUE(active("Again"));
    EXPECT_FALSE(active("Take"));
    ASSERT_TRUE(probe.press("ModalPlace/BVVModalCamera/Again"));
    // Checked without a frame in between: the buttons switch within the click itself.
    EXPECT_FALSE(active("Change")); // still one camera
    EXPECT_TRUE(active("Take"));
    ASSERT_TRUE(probe.press("ModalPlace/BVVModalCamera/Take"));
    probe.step();
    ASSERT_TRUE(probe.press("ModalPlace/BVVModalCamera/Accept"));
    probe.step();

    ASSERT_EQ(listener->count(BVMedia::eventCameraTake), 1u);
    // Accepting closes the window without a close event, so a listener gets either a take or a
    // close, not both.
    EXPECT_EQ(listener->count(BVMedia::eventCameraClose), 0u);
    auto picture = std::dynamic_pointer_cast<BVMediaPicture>(listener->last(BVMedia::eventCameraTake)->data);
    ASSERT_TRUE(picture && picture->texture);
    EXPECT_EQ(picture->texture->width, 480);
    // The photo is turned as in the capture test: for rotation 90 its first pixel is source pixel
    // (559, 0).
    EXPECT_EQ(picture->texture->pixel(0, 0), at(559, 0));
    EXPECT_FALSE(mgr->isModal("BVVModalCamera"));
    EXPECT_FALSE(camera->streams.front()->isPlaying());
}

TEST_F(Camera, ThreeSwitchesReturnToTheFirstCamera)
{
    cameras(3);
    auto modal = open();
    ASSERT_TRUE(active("Change"));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(probe.press("ModalPlace/BVVModalCamera/Change"));
        probe.step(2);
        // The number wraps: after presses 1, 2 and 3 the current camera is 1, 2 and 0.
        EXPECT_EQ(modal->currentCameraNumber, i % 3);
        EXPECT_EQ(modal->webcamTexture->device(), "cam" + std::to_string(i % 3));
        EXPECT_TRUE(modal->webcamTexture->isPlaying());
    }
}

// Two cases share one outcome: no camera at all, and one that refuses to open. The window still
// appears, with camera number -1 and a Take button that cannot be pressed, and leaving it sends
// one close event.
TEST_F(Camera, MissingOrRefusingCameraLeavesOnlyClose)
{
    for (bool refuses : {false, true}) {
        camera->cameras.clear();
        if (refuses)
            camera->cameras.push_back({"cam0", std::make_shared<BVTexture>(pattern(4, 4)), 0, true});
        // The window is opened twice in this test, so events of the first pass must not count in
        // the second.
        listener->got.clear();
        auto modal = open();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->currentCameraNumber, -1) << refuses;
        EXPECT_FALSE(modal->takePhotoButton->interactable()) << refuses;
        EXPECT_FALSE(active("Change")) << refuses;
        ASSERT_TRUE(probe.press("ModalPlace/BVVModalCamera/Close"));
        probe.step();
        EXPECT_EQ(listener->count(BVMedia::eventCameraClose), 1u) << refuses;
        EXPECT_EQ(listener->count(BVMedia::eventCameraTake), 0u) << refuses;
        EXPECT_FALSE(mgr->isModal("BVVModalCamera"));
    }
    EXPECT_TRUE(logged("camera cam0 refused to open"));
}

TEST_F(Camera, GalleryOffersThePictureTypesTheCodecsRead)
{
    auto jpg = BV::Platform::BVImageCodec::encodeJpg(pattern(64, 32));
    ASSERT_TRUE(jpg);
    gallery->files["/sdcard/DCIM/secret-name.jpg"] = *jpg;
    BVMedia::uploadPhoto(nullptr, 0);
    EXPECT_EQ(gallery->lastMimeTypes, (std::vector<std::string>{"image/png", "image/jpeg"}));
    // Sleep is switched off while the gallery is open and on again once it has answered.
    EXPECT_EQ(sleepSwitches, (std::vector<bool>{false}));
    ASSERT_TRUE(gallery->answer("/sdcard/DCIM/secret-name.jpg"));
    ASSERT_EQ(listener->count(BVMedia::eventCameraTake), 1u);
    auto picture = std::dynamic_pointer_cast<BVMediaPicture>(listener->last(BVMedia::eventCameraTake)->data);
    ASSERT_TRUE(picture && picture->texture);
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(picture->texture->width, 64);
    EXPECT_EQ(sleepSwitches, (std::vector<bool>{false, true}));
    // The path goes to the console, never to the log that support uploads.
    EXPECT_NE(std::find(consoleLines.begin(), consoleLines.end(), "Image path: /sdcard/DCIM/secret-name.jpg"),
              consoleLines.end());
    EXPECT_FALSE(logged("secret-name"));
}

// A cancelled pick, a file that does not decode and a path without a file all end alike: one close
// event, no take, and sleep switched back on.
TEST_F(Camera, CancelledOrUnreadableGalleryPickCloses)
{
    gallery->files["/broken.png"] = {'n', 'o', 't'};
    for (std::optional<std::string> path : {std::optional<std::string>(), std::optional<std::string>("/broken.png"),
                                            std::optional<std::string>("/missing.png")}) {
        listener->got.clear();
        sleepSwitches.clear();
        BVMedia::PickImage(1024);
        ASSERT_TRUE(gallery->answer(path));
        EXPECT_EQ(listener->count(BVMedia::eventCameraClose), 1u) << path.value_or("cancel");
        EXPECT_EQ(listener->count(BVMedia::eventCameraTake), 0u);
        EXPECT_EQ(sleepSwitches, (std::vector<bool>{false, true}));
    }
}

// The longer side is brought down to the limit and the other follows: 300 x 150 with a limit of
// 100 becomes 100 x 50.
TEST_F(Camera, GalleryPictureIsCappedToTheMaximumSide)
{
    auto png = BV::Platform::BVImageCodec::encodePng(pattern(300, 150));
    gallery->files["/p.png"] = *png;
    BVMedia::PickImage(100);
    ASSERT_TRUE(gallery->answer("/p.png"));
    auto picture = std::dynamic_pointer_cast<BVMediaPicture>(listener->last(BVMedia::eventCameraTake)->data);
    ASSERT_TRUE(picture && picture->texture);
    EXPECT_EQ(picture->texture->width, 100);
    EXPECT_EQ(picture->texture->height, 50);
}
