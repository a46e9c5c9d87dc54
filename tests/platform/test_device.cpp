#include "platform/device/BVPlatform.h"

#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <thread>

using namespace BV::Platform;
using BV::Common::BVRuntime;

namespace {

void expectSameScreen(const BVScreen& a, const BVScreen& b)
{
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    EXPECT_EQ(a.safeArea(), b.safeArea());
    EXPECT_EQ(a.cutouts(), b.cutouts());
    EXPECT_EQ(a.currentOrientation(), b.currentOrientation());
}

double diagonalInches(const BVDeviceProfile& p)
{
    return std::sqrt(double(p.widthPx) * p.widthPx + double(p.heightPx) * p.heightPx) / p.dpi;
}

struct Listener : BVPauseListener {
    std::vector<bool> seen;
    void onApplicationPause(bool paused) override { seen.push_back(paused); }
};

} // namespace

TEST(DeviceScreen, TurningToLandscapeTurnsSizeSafeAreaAndCutouts)
{
    BVScreen phone(BVDeviceProfile::phonePortrait());
    phone.setOrientation(BVScreenOrientation::LandscapeLeft);
    expectSameScreen(phone, BVScreen(BVDeviceProfile::phoneLandscape()));
    EXPECT_EQ(phone.cutouts().front().x, 0.0f) << "the camera is on the left in landscape-left";

    phone.setOrientation(BVScreenOrientation::Portrait);
    expectSameScreen(phone, BVScreen(BVDeviceProfile::phonePortrait()));

    // The four turns bring every rectangle back where it was.
    BVScreen spun(BVDeviceProfile::phoneLandscape());
    for (auto o : {BVScreenOrientation::LandscapeRight, BVScreenOrientation::PortraitUpsideDown,
                   BVScreenOrientation::Portrait, BVScreenOrientation::LandscapeLeft})
        spun.setOrientation(o);
    expectSameScreen(spun, BVScreen(BVDeviceProfile::phoneLandscape()));
}

TEST(DeviceScreen, DeviceTurnsOnlyUnderAutoRotationWithinTheFlags)
{
    BVScreen s(BVDeviceProfile::phoneLandscape());
    s.setOrientation(BVScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(s.rotateDevice(BVScreenOrientation::LandscapeRight)) << "a fixed orientation holds";

    s.setOrientation(BVScreenOrientation::AutoRotation);
    s.setAutoRotation({false, false, true, true});
    EXPECT_TRUE(s.rotateDevice(BVScreenOrientation::LandscapeRight));
    EXPECT_EQ(s.width(), 2340);
    EXPECT_FALSE(s.rotateDevice(BVScreenOrientation::Portrait));
    EXPECT_EQ(s.currentOrientation(), BVScreenOrientation::LandscapeRight);
}

TEST(DeviceProfile, BuiltInProfilesClassifyAsTheirKind)
{
    // The root calls a device a pad from a 6.9-inch diagonal.
    for (const char* name : {"phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"}) {
        auto p = BVDeviceProfile::byName(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->name, name);
        EXPECT_TRUE(p->mobile);
        EXPECT_EQ(diagonalInches(*p) >= 6.9, p->kind == BVDeviceKind::Tablet) << name;
    }
    EXPECT_FALSE(BVDeviceProfile::byName("desktop"));
}

TEST(DeviceFacts, HostFactsStillPresentAnAndroidDevice)
{
    auto f = BVDeviceFacts::fromHost();
    EXPECT_EQ(f.platform, "Android");
    EXPECT_EQ(f.osFamily, "Android");
    EXPECT_EQ(f.deviceKind, "Handheld");
    EXPECT_EQ(f.osDescription.find("Windows"), std::string::npos);
    EXPECT_GT(f.processorCount, 0);
    EXPECT_EQ(BVDeviceFacts::fromHost().uniqueDeviceId, f.uniqueDeviceId) << "stable across runs";

    std::ifstream in("/etc/machine-id");
    std::string machineId;
    if (in && std::getline(in, machineId) && machineId.size() >= 16) {
        EXPECT_EQ(f.uniqueDeviceId.size(), 32u);
        EXPECT_EQ(f.uniqueDeviceId.find(machineId.substr(0, 16)), std::string::npos) << "never the raw machine id";
    }
    EXPECT_EQ(BVDeviceFacts().uniqueDeviceId, "") << "profiles leave the identity to the installation";
}

TEST(DeviceLifecycle, PauseAndResumeAreReportedOnceEach)
{
    BVLifecycle life;
    auto l = std::make_shared<Listener>();
    auto gone = std::make_shared<Listener>();
    life.addListener(l);
    life.addListener(gone);
    gone.reset();
    life.pause();
    life.pause();
    life.resume();
    life.resume();
    EXPECT_EQ(l->seen, (std::vector<bool>{true, false}));
    life.removeListener(l.get());
    life.pause();
    EXPECT_EQ(l->seen.size(), 2u);
}

TEST(DevicePlatform, EachClientSeesItsOwnPlatform)
{
    auto p1 = std::make_shared<BVPlatform>();
    auto p2 = std::make_shared<BVPlatform>(BVDeviceProfile::tabletLandscape());
    BVRuntime r1, r2;
    {
        BVRuntime::Scope s(r1);
        BVPlatform::Install i(p1);
        std::thread other([&] {
            BVRuntime::Scope s2(r2);
            BVPlatform::Install i2(p2);
            EXPECT_EQ(BVPlatform::current(), p2);
        });
        other.join();
        EXPECT_EQ(BVPlatform::current(), p1);
        {
            auto p3 = std::make_shared<BVPlatform>();
            BVPlatform::Install nested(p3);
            EXPECT_EQ(BVPlatform::current(), p3);
        }
        EXPECT_EQ(BVPlatform::current(), p1) << "the earlier binding comes back";
    }
    BVRuntime::Scope s(r1);
    EXPECT_EQ(BVPlatform::current(), nullptr);
    EXPECT_EQ(BVPlatform::forRuntime(r2), nullptr);
}
