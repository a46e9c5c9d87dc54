#pragma once
// What a slot machine's frame benchmark stands on: the manual clock, the runtime over the
// repository's resources, the bus, a phone's platform on a data folder of its own and a
// phone-sized headless scene; a frame is 16 ms of the clock, the bus's schedules and the
// scene's frame. frameShare writes the counter of a frame's share of a 16.7 ms frame.
#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVResourceDir.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace BV::Bench {

struct SlotScene {
    // Destroyed after the scene: the bus, then the data folder.
    struct Bus {
        std::shared_ptr<Common::BVEventManager> bus = makeBus();
        ~Bus() { bus->destroy(); }
    };
    struct Folder {
        std::filesystem::path path;
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };

    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    Bus busEnd;
    std::shared_ptr<Common::BVEventManager>& bus = busEnd.bus;
    Folder data;
    std::shared_ptr<Platform::BVPlatform> platform;
    Platform::BVPlatform::Install install;
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene, clock};

    explicit SlotScene(const std::string& folder)
        : data{std::filesystem::temp_directory_path() / folder},
          platform(Platform::BVPlatform::makeForTests(data.path, {}, Platform::BVDeviceProfile::phonePortrait())),
          install(platform)
    {
        runtime.setResources(
            std::make_shared<Platform::BVResourceDir>(std::filesystem::path(BV_SOURCE_DIR) / "resources"));
        scene.setSize(420.0f, 900.0f);
    }
    static std::shared_ptr<Common::BVEventManager> makeBus()
    {
        auto b = std::make_shared<Common::BVEventManager>();
        b->create();
        b->start(1);
        return b;
    }
    void frame()
    {
        probe.advance(16);
        bus->update();
        scene.frame();
    }
    static void frameShare(benchmark::State& state)
    {
        constexpr double kFrameSeconds = 16.7e-3;
        state.counters["frame_percent"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds / 100.0,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
};

} // namespace BV::Bench
