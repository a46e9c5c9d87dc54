// A person at the script machine in the window presses Spin with the mouse and hears it: SDL's
// disk driver writes what the mixer sends to the device into a file, read back. The machine's
// sources are the desktop's; with its background loop muted, the output after the press holds the
// spin's sound and the reels' stops, and the desk played the shipped clips for them.

#include "game/slots/kit/BVSlotSoundDesk.h"
#include "game/slots/script/BVMSlotModel.h"
#include "game/slots/script/BVWSlot.h"
#include "platform/media/BVAudio.h"
#include "tests/window/BVAudioDriverEnv.h"
#include "tests/window/BVWindowMouse.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if defined(BV_SERVICE_BIN)

namespace BV::Test {
namespace {

// The output's length in bytes and its loudest sample from byte `from` on (signed 16-bit).
int peakFrom(const std::filesystem::path& file, size_t from, size_t* bytes = nullptr)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes)
        *bytes = b.size();
    int peak = 0;
    for (size_t i = from & ~size_t{1}; i + 1 < b.size(); i += 2) {
        const auto s = static_cast<int16_t>(static_cast<uint8_t>(b[i]) | static_cast<uint8_t>(b[i + 1]) << 8);
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

size_t played(const std::vector<std::string>& list, const std::string& prefix)
{
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

TEST(SlotSoundWindow, ASpinByMousePlaysItsSoundAndTheReelsStopsOnTheDesktopsAudio)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVTempDir out;
    const auto file = out.path() / "audio.raw";
    DriverEnv env("disk", file.c_str());
    KeptTableRun r;
    r.edition = "slots";
    int frames = 0, step = 0, waitUntil = 0;
    size_t mark = 0, spinsPlayed = 0, stopsPlayed = 0;
    int peakAfter = 0, peakBefore = 0, mutedAt = -1, clickAt = 0;
    bool desktopSources = false;
    r.before = [&](Platform::BVScene& scene, Platform::BVWindow* window) {
        ++frames;
        if (!window || step > 3 || frames < waitUntil)
            return;
        if (step == 3) {
            peakAfter = peakFrom(file, mark);
            r.player.done = true;
            step = 4;
            return;
        }
        auto machine = scene.root()->componentInChildren<Game::Slots::BVWSlot>(false);
        if (step > 0 && !machine) {
            r.player.failure = "the machine went away";
            step = 3;
        }
        switch (step) {
        case 0: // the machine is up: its loop is muted, so what follows the press is the spin's
            if (machine && machine->m_soundOut.sourceDoubleLoop && mutedAt < 0) {
                const auto& o = machine->m_soundOut;
                auto recording = [](const Platform::BVAudioSourcePtr& src) {
                    return dynamic_cast<Platform::BVRecordingAudioSource*>(src.get()) != nullptr;
                };
                desktopSources = o.source && o.sourceFade && !recording(o.source) && !recording(o.sourceFade);
                o.sourceDoubleLoop->setMute(true);
                mutedAt = frames;
            }
            if (machine && mutedAt >= 0 && frames > mutedAt + 30 && machine->m_btnSpin &&
                machine->m_btnSpin->isInteractable() && machine->m_modelSlot &&
                machine->m_modelSlot->isInfoReceived() && machine->m_sounds) {
                spinsPlayed = played(machine->m_sounds->m_fade.played, "reel_spin") +
                              played(machine->m_sounds->m_main.played, "reel_spin");
                stopsPlayed = played(machine->m_sounds->m_main.played, "reel_stop");
                peakBefore = peakFrom(file, 0, &mark);
                if (!r.player.mouse.click(machine->m_btnSpin->node()))
                    r.player.failure = "Spin takes no click";
                step = 2;
                clickAt = frames;
            } else if (frames > 3000) {
                r.player.failure = "no script machine ready at the slot table";
                step = 3;
            }
            break;
        case 2: { // the reels stopped, and a moment for the device to take the last stop
            const size_t spinsNow = played(machine->m_sounds->m_fade.played, "reel_spin") +
                                    played(machine->m_sounds->m_main.played, "reel_spin");
            const size_t stopsNow = played(machine->m_sounds->m_main.played, "reel_stop");
            if (stopsNow >= stopsPlayed + 5) {
                spinsPlayed = spinsNow - spinsPlayed;
                stopsPlayed = stopsNow - stopsPlayed;
                step = 3;
                waitUntil = frames + 30;
            } else if (frames > clickAt + 1500) {
                r.player.failure = "the reels never stopped: " + std::to_string(spinsNow - spinsPlayed) +
                                   " spin sounds, " + std::to_string(stopsNow - stopsPlayed) + " stops, " +
                                   std::to_string(machine->m_spins) + " spins, reel stops " +
                                   std::to_string(machine->m_reelStopCount);
                step = 3;
            }
            break;
        }
        }
    };
    r.player.afterResult = [](Platform::BVScene&, Host::BVHost&) { return true; };
    r.seconds = 180;
    ASSERT_TRUE(r.run("slots_paradise")) << r.service.text;
    ASSERT_TRUE(r.player.failure.empty()) << r.player.failure;
    EXPECT_TRUE(desktopSources) << "the machine plays through the desktop's audio";
    EXPECT_GE(spinsPlayed, 1u) << "the spin's sound";
    EXPECT_GE(stopsPlayed, 5u) << "a stop for each reel";
    size_t bytes = 0;
    peakFrom(file, 0, &bytes);
    ASSERT_GT(bytes, mark) << "the device wrote nothing after the press (no disk driver?)";
    EXPECT_GT(peakAfter, 1000) << bytes - mark << " bytes after the press, all quiet (before it: " << peakBefore
                               << ")";
}

} // namespace
} // namespace BV::Test

#endif
