// Seated at a Durak table in the window, the table's sounds come out of the desktop's audio:
// SDL's disk driver writes what the mixer sends to the device into a file, which is read
// back. With the sound switch on the table's clips (its offer, the deal, the bots' chat) are in
// it; switched off it stays silent (while the device still runs).

#include "ui/media/sound/BVVSoundPlayer.h"

#include "tests/window/BVAudioDriverEnv.h"
#include "tests/window/BVWindowMouse.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// The loudest sample in the device's output so far (signed 16-bit, as the mixer asked for).
int peakOf(const std::filesystem::path& file, size_t* bytes = nullptr)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes)
        *bytes = b.size();
    int peak = 0;
    for (size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto s = static_cast<int16_t>(static_cast<uint8_t>(b[i]) | static_cast<uint8_t>(b[i + 1]) << 8);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

TEST(SoundWindow, TheTablesClipsAreMixedIntoTheOutputWithSoundOnAndNotWithItOff)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        BVTempDir out;
        const auto file = out.path() / "audio.raw";
        DriverEnv env("disk", file.c_str());
        TableRun r;
        int framesAtTable = 0;
        bool switched = false;
        r.before = [&](Platform::BVScene& scene, Platform::BVWindow*) {
            if (!on && !switched)
                if (auto player = scene.root()->componentInChildren<Views::BVVSoundPlayer>(true)) {
                    player->soundSwitch(false);
                    switched = true;
                }
        };
        r.player.move = [&](Game::BVVGame&) {
            // Played on for a while after the offer: the deal and the bots' chat sound by then.
            if (r.player.offers > 0 && (++framesAtTable % 30 == 0)) {
                if (on && peakOf(file) > 1000)
                    r.player.done = true;
                if (framesAtTable > (on ? 1800 : 600))
                    r.player.done = true;
            }
            return false;
        };
        r.seconds = 120;
        ASSERT_TRUE(r.run("")) << r.service.text;
        ASSERT_GT(r.player.offers, 0) << "never seated: " << r.player.failure;
        size_t bytes = 0;
        const int peak = peakOf(file, &bytes);
        ASSERT_GT(bytes, 0u) << "the device wrote nothing (no disk driver?)";
        if (on) {
            EXPECT_GT(peak, 1000) << bytes << " bytes written, all quiet";
        } else {
            EXPECT_TRUE(switched);
            EXPECT_EQ(peak, 0) << bytes << " bytes written";
        }
    }
}

} // namespace
} // namespace BV::Test

#endif
