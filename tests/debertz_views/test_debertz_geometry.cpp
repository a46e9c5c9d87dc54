// The Debertz table laid out on each device profile the editions use: the seated table of three,
// from my seat and as a watcher, passes the geometry checks and keeps its card places on the felt,
// clear of the seats.
// The harness and the checks first: they name BV::Common before the card toolkit opens
// BV::Game::Common.
#include "tests/game_views/BVGameViewFixture.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"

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

struct DebertzGeometry : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<const char*> {
    std::shared_ptr<BVMDebertz> deb = std::make_shared<BVMDebertz>();
    std::shared_ptr<BVVDebertz> table;

    DebertzGeometry() : BVOnDevice(GetParam(), true)
    {
        seatTable<Place::BVMDebertzPlaceMy, Place::BVMDebertzPlace>(*this, *deb, {.longNicks = true});
        table = mountTable<BVVDebertz>(*this, deb);
    }
    ~DebertzGeometry() override
    {
        leaveTable(*this, *deb);
    }
};

TEST_P(DebertzGeometry, TheSeatedTableFromBothSides)
{
    for (auto joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        EXPECT_EQ(check(gamePlace), "") << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << joinType;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DebertzGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"));

} // namespace
} // namespace BV::Test
