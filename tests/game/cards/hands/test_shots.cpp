// The card table and the domino table drawn in a window, to be looked at, and read back: each
// piece shows over the felt where the layout put it. The pictures go to BV_SHOTS_DIR when it
// is set.
#ifdef BV_HANDS_WINDOW

#include "tests/game/cards/hands/BVHandsDemo.h"
#include "tests/support/BVShotPixels.h"
#include "tests/support/BVTempDir.h"
#include "tests/window/BVWindowFixture.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <vector>

namespace BV::Test {
namespace {

struct HandShots : ::testing::WithParamInterface<std::tuple<const char*, const char*>>, BVHandsFixture {
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(std::get<0>(GetParam()));
    std::shared_ptr<Platform::BVPlatform> platform = Platform::BVPlatform::makeForTests(
        tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install{platform};
    float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;

    HandShots() : BVHandsFixture(1, 1, true)
    {
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        // The felt under the pieces, as the table view draws it.
        auto felt = tableNode->find("Felt");
        Views::Kit::image(felt, Views::Style::Sprite::felt, Views::Style::felt);
        probe.step();
    }
    // Draws the table into `name`'s picture and checks what it shows: a picture, not one
    // colour, mostly the felt, and each piece drawn over the felt where the layout put it.
    void shoot(const std::string& name, const std::vector<Platform::BVNodePtr>& pieces)
    {
        settle();
        Platform::BVWindow window(scene, profile);
        std::string error;
        if (!window.open(name, error))
            GTEST_SKIP() << "no window: " << error;
        const char* env = std::getenv("BV_SHOTS_DIR");
        std::filesystem::path dir = env && *env ? std::filesystem::path(env) : tmp.makeDir("shots");
        std::filesystem::create_directories(dir);
        auto file = dir / (name + "-" + std::get<0>(GetParam()) + ".png");
        ASSERT_TRUE(window.draw(file, &error)) << error;
        auto shot = BVShotPixels::read(file, window);
        ASSERT_TRUE(shot) << file;
        EXPECT_GT(shot->colours(), 16u) << "a blank picture";
        EXPECT_GT(shot->commonestShare(), 0.4f) << "the felt does not show";
        ASSERT_FALSE(pieces.empty());
        for (const auto& n : pieces)
            EXPECT_GT(shot->drawnShare(n->worldRect(), shot->commonest()), 0.9f) << n->path() << " is not drawn there";
    }
};

// Each table, laid out as the geometry tests lay it, with the pieces to find in its picture.
TEST_P(HandShots, TheTableShowsItsPieces)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no display (DISPLAY unset): the window tests run under xvfb-run";
    BVHandsDemo demo;
    std::vector<Platform::BVNodePtr> pieces;
    auto add = [&](const auto& views) {
        for (const auto& v : views)
            pieces.push_back(v->node());
    };
    const std::string table = std::get<1>(GetParam());
    if (table == "cards") {
        demo.cards(*this);
        add(demo.hand->livePieces());
        add(demo.fan->livePieces());
        add(demo.field->livePieces());
    } else {
        demo.dominoes(*this);
        add(demo.boneHand->livePieces());
        add(demo.snake->livePieces());
    }
    shoot(table == "cards" ? "hands-cards" : "hands-snake", pieces);
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndTables, HandShots,
                         ::testing::Combine(::testing::Values("phone-portrait", "tablet-landscape"),
                                            ::testing::Values("cards", "snake")),
                         [](const auto& info) {
                             std::string n = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test

#endif
