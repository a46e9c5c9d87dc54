// The Debertz table laid out on each device profile the editions use: the seated table of three,
// from my seat and as a watcher, passes the geometry checks and keeps its card places on the felt,
// clear of the seats.
// The harness and the checks first: they name BV::Common before the card toolkit opens
// BV::Game::Common.
#include "tests/game_views/BVGameViewFixture.h"
#include "tests/support/BVClientScale.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVTempDir.h"

#include "tests/support/BVCardTableViews.h"

#include "games/debertz/views/BVVDebertz.h"
#include "games/debertz/views/BVVDebertzPlace.h"
#include "games/debertz/BVMDebertz.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Debertz;

struct DebertzGeometry : BVGameViewFixture, ::testing::WithParamInterface<const char*> {
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", std::filesystem::path(BV_SOURCE_DIR) / "resources", profile);
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);
    std::shared_ptr<BVMDebertz> deb = std::make_shared<BVMDebertz>();
    std::shared_ptr<BVVDebertz> table;

    DebertzGeometry()
    {
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        seatTable<Place::BVMDebertzPlaceMy, Place::BVMDebertzPlace>(*this, *deb, {.longNicks = true});
        table = mountTable<BVVDebertz>(*this, deb);
    }
    ~DebertzGeometry() override
    {
        leaveTable(*this, *deb);
    }
    std::string check(const Platform::BVNodePtr& at)
    {
        probe.step(2);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(at));
    }
};

TEST_P(DebertzGeometry, TheSeatedTableFromBothSides)
{
    for (auto joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        controller->m_joinType = joinType;
        controller->m_myPlace = joinType == Game::BVAGame::playerType ? 1 : 0;
        if (joinType == Game::BVAGame::playerType)
            table->enterAsPlayer();
        else
            table->enterAsWatcher();
        probe.step();
        EXPECT_EQ(check(gamePlace), "") << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << joinType;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DebertzGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"));

} // namespace
} // namespace BV::Test
