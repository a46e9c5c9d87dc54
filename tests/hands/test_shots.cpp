// The card table and the domino table drawn in a window, to be looked at. The pictures go to
// BV_SHOTS_DIR when it is set.
#ifdef BV_HANDS_WINDOW

#include "tests/hands/BVHandsDemo.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace BV::Test {
namespace {

// A fixture run once for each profile name given at the end of the file. The members depend on
// their order: the platform is built from the temporary folder and the profile, the install takes
// the platform, and the scale reads the profile.
struct HandShots : ::testing::WithParamInterface<const char*>, BVHandsFixture {
    BVTempDir tmp;
    // The lookup is dereferenced at once, so the parameter has to be a profile name that byName
    // knows.
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(
        tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install{platform};
    float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;

    HandShots() : BVHandsFixture(1, 1, true)
    {
        // The scene is sized in units, pixels divided by scale: a tablet 2000 px wide gets a scene
        // 1000 units wide, while a phone keeps one unit per pixel.
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        // The felt under the pieces, as the table view draws it.
        auto felt = tableNode->find("Felt");
        Views::Kit::image(felt, Views::Style::Sprite::felt, Views::Style::felt);
        probe.step();
    }
    // The skip and the assertion in here return from this helper only, not from the test that
    // called it, so the tests call it as their last step.
    void shoot(const std::string& name)
    {
        settle();
        Platform::BVWindow window(scene, profile);
        std::string error;
        if (!window.open(name, error))
            GTEST_SKIP() << "no window: " << error;
        const char* env = std::getenv("BV_SHOTS_DIR");
        // An empty variable counts as unset, and the pictures then go to the temporary folder.
        std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
        std::filesystem::create_directories(dir);
        // The profile is part of the name, as in hands-cards-phone-portrait.png, so the runs of
        // one test do not overwrite each other's picture.
        auto file = dir / (name + "-" + GetParam() + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
    }
};

TEST_P(HandShots, ACardTableWithMyHandAFanAndAField)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVHandsDemo demo;
    demo.cards(*this);
    shoot("hands-cards");
}

TEST_P(HandShots, ADominoTableWithTheSnakeAndMyBones)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVHandsDemo demo;
    demo.dominoes(*this);
    shoot("hands-snake");
}

// A test name may not hold a hyphen, so phone-portrait is listed as phone_portrait.
INSTANTIATE_TEST_SUITE_P(Profiles, HandShots, ::testing::Values("phone-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test

#endif
