#pragma once
// The pictures of a screen fixture put on a device profile (BVOnDevice, its profile the test's
// parameter), to be looked at: the pictures go to BV_SHOTS_DIR when it is set.

#include "tests/support/BVTableShots.h"
#include "tests/window/BVWindowFixture.h"

#include <memory>
#include <string>

namespace BV::Test {

template <class Screen>
struct BVDeviceShots : Screen {
    // The scene three frames on, drawn in a window of its own as NAME-PROFILE.png; the test is
    // skipped where no window can be had.
    void shoot(const std::string& name)
    {
        const auto dir = shotsDir(this->BVShotDevice::tmp);
        std::unique_ptr<Platform::BVWindow> window;
        openShotWindow(window, this->scene, this->profile, "slots");
        if (!window)
            return;
        this->probe.step(3);
        auto file = dir / (name + "-" + this->GetParam() + ".png");
        ASSERT_TRUE(drawnTo(*window, file));
    }
};

} // namespace BV::Test
