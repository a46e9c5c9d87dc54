#pragma once
// What the card tables' window tests share: the device a picture is drawn for (the profile the
// test's parameter names, a platform over the repository's resources, the scene's size in
// points at the client's scale), the folder the pictures go to, and the profile as a test's name.

#include "tests/support/BVClientScale.h"
#include "tests/support/BVTempDir.h"

#include "platform/device/BVPlatform.h"
#include "platform/scene/BVScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace BV::Test {

struct BVShotDevice {
    // `withPictures`: the repository's resources; an empty folder, enough for the geometry
    // checks, otherwise.
    explicit BVShotDevice(const char* name, bool withPictures = true)
        : BVShotDevice(*Platform::BVDeviceProfile::byName(name), withPictures)
    {
    }
    // A profile of its own (a device's shape in a desktop window).
    explicit BVShotDevice(const Platform::BVDeviceProfile& own, bool withPictures = true)
        : profile(own),
          platform(Platform::BVPlatform::makeForTests(
              tmp / "data", withPictures ? std::filesystem::path(BV_SOURCE_DIR) / "resources" : tmp.makeDir("res"),
              profile))
    {
    }

    BVTempDir tmp;
    Platform::BVDeviceProfile profile;
    std::shared_ptr<Platform::BVPlatform> platform;
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);

    void fit(Platform::BVScene& scene) const
    {
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
    }
};

// BV_SHOTS_DIR when it is set, a folder of `tmp` otherwise; made if it is not there.
inline std::filesystem::path shotsDir(const BVTempDir& tmp)
{
    const char* env = std::getenv("BV_SHOTS_DIR");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
    std::filesystem::create_directories(dir);
    return dir;
}

// The four device profiles a screen is checked on, upright and sideways (as a test's parameters:
// `::testing::ValuesIn(kEveryProfile)`).
inline constexpr const char* kEveryProfile[] = {"phone-portrait", "phone-landscape", "tablet-portrait",
                                                "tablet-landscape"};

// "phone-portrait" as a test's name: "phone_portrait"; for a parameter of either string type.
inline constexpr struct {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        std::string n = info.param;
        for (auto& c : n)
            if (c == '-')
                c = '_';
        return n;
    }
} profileTestName;

} // namespace BV::Test
