// The Debertz table laid out on each device profile the editions use: the seated table of three,
// from my seat and as a watcher, passes the geometry checks and keeps its card places on the felt,
// clear of the seats; at every seat count the game offers, with my cards dealt, too, and my cards
// are large enough to read and press.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVHandCards.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"

#include "tests/support/BVCardTableViews.h"
#include "tests/support/BVTableShots.h"

#include "games/debertz/views/BVVDebertz.h"
#include "games/debertz/views/BVVDebertzPlace.h"
#include "games/debertz/BVMDebertz.h"

#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVResourceDir.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <tuple>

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
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

// A table of `seats` on a profile, with the kit's card pictures.
struct DebertzSeats : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<std::tuple<const char*, int32_t>> {
    std::shared_ptr<BVMDebertz> deb = std::make_shared<BVMDebertz>();
    std::shared_ptr<BVVDebertz> table;
    Platform::BVNodePtr storage;

    DebertzSeats() : BVOnDevice(std::get<0>(GetParam()), true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        storage = Game::Cards::Card::BVVCardSpriteStorage::standard();
        Game::Cards::Card::BVVCardSet::install();
        seatTable<Place::BVMDebertzPlaceMy, Place::BVMDebertzPlace>(
            *this, *deb, {.seats = std::get<1>(GetParam()), .longNicks = true});
        table = mountTable<BVVDebertz>(*this, deb);
    }
    ~DebertzSeats() override
    {
        leaveTable(*this, *deb);
    }
};

TEST_P(DebertzSeats, MyDealtTableFromBothSides)
{
    enterAs(Game::BVAGame::playerType, 1);
    deb->m_state = BVMDebertz::stateDrawing;
    deb->m_deck->clean();
    deb->m_deck->fill(20);
    deb->m_deck->cardsUse("5,7,9")->move(deb->m_deck, deb->seatMy()->m_hand);
    run(1500);
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(deb->seatMy()->m_hand->view());
    ASSERT_TRUE(hand) << "my cards are on screen";
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
    EXPECT_EQ(handCardsTooSmall(cardNodes(*hand), scale), "");
    enterAs(Game::BVAGame::watcherType, 0);
    EXPECT_EQ(check(gamePlace), "") << "watching";
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << "watching";
}

// A window of any height between a phone held sideways and a tablet held upright (a desktop's):
// my hand stands clear of my seat and the others' whether the table is upright or sideways.
TEST_P(DebertzSeats, AtEveryHeightMyHandStandsClearOfTheSeats)
{
    enterAs(Game::BVAGame::playerType, 1);
    deb->m_state = BVMDebertz::stateDrawing;
    deb->m_deck->clean();
    deb->m_deck->fill(20);
    deb->m_deck->cardsUse("5,7,9")->move(deb->m_deck, deb->seatMy()->m_hand);
    run(1500);
    for (float high = 540.0f; high <= 1100.0f; high += 40.0f) {
        scene.setSize(1170.0f, high);
        probe.step(2);
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << high;
    }
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndSeats, DebertzSeats,
                         ::testing::Combine(::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait",
                                                              "tablet-landscape"),
                                            ::testing::Values(2, 3)),
                         [](const auto& info) {
                             return BV::Test::profileTestName(::testing::TestParamInfo<const char*>(std::get<0>(info.param), 0)) +
                                    "_" + std::to_string(std::get<1>(info.param)) + "Seats";
                         });

} // namespace
} // namespace BV::Test
