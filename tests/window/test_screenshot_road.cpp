// The screenshots of the host's road, as a person takes them: the host walks from the entry
// screen into the first room against the local game service with --screenshot; every screen
// instance of the road leaves one picture, and each picture shows its own screen, not the one
// before it.

#include "tests/support/BVTempDir.h"
#include "tests/window/BVChildProcess.h"
#include "tests/window/BVWindowFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#if defined(BV_HOST_BIN) && defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// The files the host said it wrote, in order ("host: screenshot DIR/NAME.png").
std::vector<std::filesystem::path> shotsOf(const std::string& output)
{
    std::vector<std::filesystem::path> out;
    const std::string mark = "host: screenshot ";
    for (size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
        size_t from = at + mark.size();
        size_t end = output.find('\n', from);
        out.emplace_back(output.substr(from, end == std::string::npos ? std::string::npos : end - from));
    }
    return out;
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface load(const std::filesystem::path& file)
{
    Surface raw(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!raw)
        return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// The share of pixels that differ between two pictures of one size (1 when the sizes differ).
double differing(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h)
        return 1.0;
    size_t diff = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = static_cast<const uint32_t*>(a->pixels) + y * (a->pitch / 4);
        auto* rb = static_cast<const uint32_t*>(b->pixels) + y * (b->pitch / 4);
        for (int x = 0; x < a->w; ++x)
            diff += ra[x] != rb[x] ? 1 : 0;
    }
    return static_cast<double>(diff) / (static_cast<double>(a->w) * a->h);
}

} // namespace

TEST(ScreenShotRoad, EveryScreenOfTheRoadIsShotOnceAndShowsItself)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVTempDir data, keys, shots;
    Child service =
        Child::start({BV_SERVICE_BIN, "--port", "0", "--data", data.path().string(), "--ping", "30"}, false);
    ASSERT_TRUE(service.waitFor("listening ", 30)) << service.text;
    Child host = Child::start({BV_HOST_BIN, "durak", "--data", data.path().string(), "--keys", keys.path().string(),
                               "--resources", std::string(BV_SOURCE_DIR) + "/resources", "--walk",
                               "--screenshot", shots.path().string()},
                              true);
    const bool arrived = host.waitFor("BVSRoom.png", 120);
    host.stop();
    service.stop();
    if (!arrived && host.text.find("running without a window") != std::string::npos)
        GTEST_SKIP() << "the host could not open a window:\n" << host.text;
    ASSERT_TRUE(arrived) << host.text;

    // One file per screen instance, each said once; the second category screen of the road
    // has a file of its own.
    auto said = shotsOf(host.text);
    std::vector<std::string> names;
    for (const auto& f : said)
        names.push_back(f.filename().string());
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << host.text;
    std::set<std::string> onDisk;
    for (const auto& e : std::filesystem::directory_iterator(shots.path()))
        onDisk.insert(e.path().filename().string());
    EXPECT_EQ(onDisk, unique);
    const std::vector<std::string> road = {"BVSEnter.png", "BVSLogonGooglePlay.png", "BVSLobby.png",
                                           "BVSCategory.png", "BVSCategory-2.png", "BVSRoom.png"};
    auto at = names.begin();
    for (const auto& want : road) {
        at = std::find(at, names.end(), want);
        ASSERT_NE(at, names.end()) << want << " in order among the shots:\n" << host.text;
    }

    // Each picture differs from the one before it: a shot taken before the new screen was drawn
    // is the picture of the screen before. (Today's screens share most of their pixels, so any
    // difference counts.)
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG) << IMG_GetError();
    Surface previous(nullptr, SDL_FreeSurface);
    for (const auto& f : said) {
        Surface now = load(shots.path() / f.filename());
        ASSERT_TRUE(now) << f << ": " << IMG_GetError();
        if (previous) {
            const double share = differing(previous.get(), now.get());
            EXPECT_GT(share, 0.0) << f.filename() << " is the picture of the screen before it";
            std::printf("  %s: %.3f %% of the pixels differ from the shot before\n", f.filename().c_str(),
                        share * 100.0);
        }
        previous = std::move(now);
    }
    IMG_Quit();
}

} // namespace BV::Test

#endif
