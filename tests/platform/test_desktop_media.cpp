// The desktop's camera and gallery: the picker's answer from a folder, the bounds a chosen file
// meets before it is decoded, and the camera's generated picture.
#include "platform/device/BVDesktopMedia.h"
#include "platform/image/BVImageCodec.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"
#include "tests/support/BVTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace BV::Platform;
using BV::Common::BVCommon;
using BV::Common::BVRuntime;
using BV::Test::BVTempDir;

namespace {

std::string bytesOf(const std::vector<uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

std::string png(int32_t w, int32_t h)
{
    BVTexture t(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            t.setPixel(x, y, 0xff000000u | uint32_t(x * 7 + y));
    return bytesOf(*BVImageCodec::encodePng(t));
}

struct DesktopMedia : ::testing::Test {
    BVRuntime runtime;
    BVRuntime::Scope scope{runtime};
    BVTempDir tmp;
    const std::vector<std::string> types{"image/png", "image/jpeg"};

    bool logged(const std::string& text) { return BVCommon::logHistory().find(text) != std::string::npos; }
    std::filesystem::path folder() const { return tmp.path() / "pictures"; }
    // What the picker answers for the folder as it is now.
    std::optional<std::string> pick(const std::vector<std::string>& asked)
    {
        BVDesktopGallery g(folder());
        std::optional<std::string> answer = std::string("<no answer>");
        EXPECT_EQ(g.pickImage("Select an image", asked, [&](std::optional<std::string> p) { answer = std::move(p); }),
                  "Granted");
        EXPECT_EQ(answer, std::string("<no answer>")) << "answered before the frame loop polled";
        EXPECT_TRUE(g.poll());
        EXPECT_FALSE(g.poll()) << "answered twice";
        return answer;
    }
};

TEST_F(DesktopMedia, ThePickerAnswersWithTheFoldersFirstPictureByName)
{
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> asked;
        std::optional<std::string> picked;
    };
    const std::vector<Case> cases{
        {"first by name", {"b.png", "a.JPG", "c.jpeg"}, types, "a.JPG"},
        {"only the types asked", {"b.png", "a.jpg"}, {"image/png"}, "b.png"},
        {"no picture among other files", {"notes.txt", "png", "photo.png.txt"}, types, std::nullopt},
        {"an empty folder", {}, types, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        for (const auto& f : c.files)
            tmp.write("pictures/" + f, "x");
        std::filesystem::create_directories(folder() / "0.png"); // a folder named as a picture is none
        runtime.log().archive.clear();
        auto answer = pick(c.asked);
        if (c.picked)
            EXPECT_EQ(answer, (folder() / *c.picked).string());
        else {
            EXPECT_EQ(answer, std::nullopt);
            EXPECT_TRUE(logged("holds no PNG or JPEG picture"));
        }
    }
    std::filesystem::remove_all(folder());
    EXPECT_EQ(pick(types), std::nullopt) << "a folder that is not there";
}

TEST_F(DesktopMedia, AChosenFileIsBoundedBeforeItIsDecoded)
{
    std::string bigHeader = png(2, 2);
    // The header's sides (IHDR width and height, big-endian) claim 5000 x 3.
    bigHeader[16] = 0, bigHeader[17] = 0, bigHeader[18] = 0x13, bigHeader[19] = 0x88;
    struct Case {
        const char* name;
        std::string bytes;
        const char* logLine;
    };
    const std::vector<Case> cases{
        {"empty", "", "has 0 bytes"},
        {"not a picture", "hello, this is text", "neither a PNG nor a JPEG"},
        {"a JPEG start without a frame", std::string("\xff\xd8\xff\xe0\x00\x02", 6), "neither a PNG nor a JPEG"},
        {"sides beyond the bound", bigHeader, "at most 4096 a side"},
        {"a PNG cut short", png(20, 20).substr(0, 60), "not a picture we read"},
    };
    BVDesktopGallery g(folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tmp.write("pictures/bad.png", c.bytes);
        runtime.log().archive.clear();
        EXPECT_FALSE(g.loadImage((folder() / "bad.png").string(), 1024));
        EXPECT_TRUE(logged(c.logLine)) << BVCommon::logHistory();
        EXPECT_FALSE(logged(folder().string())) << "the path stays out of the log";
    }
    // Larger than the bound: not read at all (the file is sparse; the disk holds nothing).
    {
        std::ofstream(folder() / "huge.jpg").put('x');
        std::filesystem::resize_file(folder() / "huge.jpg", BVDesktopGallery::kMaxFileBytes + 1);
        runtime.log().archive.clear();
        EXPECT_FALSE(g.loadImage((folder() / "huge.jpg").string(), 1024));
        EXPECT_TRUE(logged("at most " + std::to_string(BVDesktopGallery::kMaxFileBytes)));
    }
    runtime.log().archive.clear();
    EXPECT_FALSE(g.loadImage((folder() / "missing.png").string(), 1024));
    EXPECT_TRUE(logged("cannot be read"));
}

TEST_F(DesktopMedia, AGoodPictureLoadsWithinTheSizeAsked)
{
    tmp.write("pictures/wide.png", png(300, 150));
    BVDesktopGallery g(folder());
    struct Case {
        int32_t maxSize, w, h;
    };
    for (const auto& c : {Case{0, 300, 150}, Case{1024, 300, 150}, Case{100, 100, 50}}) {
        SCOPED_TRACE(c.maxSize);
        auto t = g.loadImage((folder() / "wide.png").string(), c.maxSize);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width, c.w);
        EXPECT_EQ(t->height, c.h);
    }
    auto t = g.loadImage((folder() / "wide.png").string(), 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixel(5, 3), 0xff000000u | uint32_t(5 * 7 + 3));
}

TEST_F(DesktopMedia, TheCameraFilmsAGeneratedPictureOnceItPlays)
{
    auto camera = std::make_shared<BVDesktopCamera>();
    ASSERT_EQ(camera->devices(), std::vector<std::string>{BVDesktopCamera::kDevice});
    EXPECT_FALSE(camera->open("Front", 256, 256, 12));
    struct Case {
        int32_t askW, askH, w, h;
    };
    for (const auto& c : {Case{256, 256, 256, 256}, Case{640, 480, 640, 480}, Case{100000, 0, 1024, 16},
                          Case{-5, 20, 16, 20}}) {
        SCOPED_TRACE(std::to_string(c.askW) + "x" + std::to_string(c.askH));
        auto s = camera->open(BVDesktopCamera::kDevice, c.askW, c.askH, 12);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->frame()) << "a frame before play";
        s->play();
        ASSERT_TRUE(s->frame());
        EXPECT_EQ(s->frame()->width, c.w);
        EXPECT_EQ(s->frame()->height, c.h);
        EXPECT_EQ(s->rotationAngle(), 0);
        // A picture, not a blank: its corners differ.
        EXPECT_NE(s->frame()->pixel(0, 0), s->frame()->pixel(c.w - 1, c.h - 1));
        s->stop();
        EXPECT_FALSE(s->frame());
        s->setDevice("Front");
        s->play();
        EXPECT_FALSE(s->isPlaying());
    }
}

} // namespace
