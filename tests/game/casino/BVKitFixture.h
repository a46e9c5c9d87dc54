#pragma once
// A client for the kit's tests (BVKitClient; BVKitFixture as a test fixture): a manual clock on a runtime of its own, a running bus, a
// headless scene and its probe, a data folder, and a seeded random source. Frames go at 20 ms.

#include "tests/support/BVTempDir.h"

#include "platform/device/BVPlatform.h"
#include "platform/engine/BVEngineTime.h"
#include "platform/engine/BVRandom.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSceneProbe.h"

#include "core/BVClock.h"
#include "core/BVEventManager.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace BV::Test {

struct BVKitClient {
    std::shared_ptr<Common::BVManualClock> clock = std::make_shared<Common::BVManualClock>();
    Common::BVRuntime runtime{clock};
    Common::BVRuntime::Scope scope{runtime};
    std::shared_ptr<Common::BVEventManager> bus = makeBus();
    BVTempDir tmp;
    std::shared_ptr<Platform::BVPlatform> platform = makePlatform(Platform::BVDeviceProfile::phonePortrait());
    std::unique_ptr<Platform::BVPlatform::Install> install = std::make_unique<Platform::BVPlatform::Install>(platform);
    Platform::BVScene scene;
    Platform::BVSceneProbe probe{scene, clock};

    BVKitClient()
    {
        scene.setSize(800.0f, 600.0f);
        Platform::BVRandom::install(std::make_shared<Platform::BVRandom>(76));
    }
    ~BVKitClient() { bus->destroy(); }

    static std::shared_ptr<Common::BVEventManager> makeBus()
    {
        auto b = std::make_shared<Common::BVEventManager>();
        b->create();
        b->start(1);
        return b;
    }
    std::shared_ptr<Platform::BVPlatform> makePlatform(const Platform::BVDeviceProfile& profile)
    {
        return Platform::BVPlatform::makeForTests(tmp / "data", {}, profile);
    }
    // Another device for the rest of the test.
    void presentAs(const Platform::BVDeviceProfile& profile)
    {
        install.reset();
        platform = makePlatform(profile);
        install = std::make_unique<Platform::BVPlatform::Install>(platform);
    }
    Platform::BVEngineTime& time() { return *Platform::BVEngineTime::current(); }
    void frames(int32_t n = 1) { probe.step(n, 20); }
    Platform::BVNodePtr node(const std::string& name, Platform::BVNodePtr parent = nullptr)
    {
        auto n = (parent ? parent : scene.root())->addChild(name);
        n->transform().setSizeDelta({100.0f, 60.0f});
        return n;
    }
    // The log entries written since the fixture began that contain `text`.
    std::vector<std::string> logged(const std::string& text)
    {
        std::vector<std::string> out;
        std::lock_guard lock(runtime.log().lock);
        for (const auto& e : runtime.log().archive)
            if (e.find(text) != std::string::npos)
                out.push_back(e);
        return out;
    }
};

struct BVKitFixture : ::testing::Test, BVKitClient {};

} // namespace BV::Test
