// The Devatka table laid out on each device profile the editions use: the seated table of four,
// from my seat with my cards dealt and as a watcher, passes the geometry checks; at every seat
// count the game offers, my dealt cards are large enough to read and press too.
#include "tests/game/views/BVGameViewFixture.h"
#include "tests/support/BVCardTableViews.h"

#include "tests/support/BVHandCards.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVTableShots.h"

#include "games/devatka/BVMDevatka.h"
#include "games/devatka/BVMDevatkaConvention.h"
#include "games/devatka/views/BVVDevatka.h"
#include "games/devatka/views/BVVDevatkaPlace.h"

#include "game/cards/views/BVVCardCollection.h"
#include "game/cards/views/BVVCardSet.h"
#include "game/cards/views/BVVCardSpriteStorage.h"
#include "game/framework/BVMGameUser.h"
#include "model/tables/BVMPlace.h"
#include "model/users/BVMUser.h"
#include "platform/device/BVPlatform.h"
#include "platform/files/BVResourceDir.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <tuple>

namespace BV::Test {
namespace {

using namespace Game::Devatka;
namespace Card = Game::Cards::Card;

// Mounts the Devatka table with real resources on a simulated device and runs layout checks that
// return a text of the problems found, empty when there are none. Both fixtures build the table in
// the same order: resources, card sprites, options, seats, model setup, then the view. The tests
// enter the table, deal six cards from a filled stock, let the scene run and only then measure.
// The first fixture varies the device alone and looks from a player's and a watcher's side; the
// second varies device and seat count and also measures card size and the gap between stock and
// field.
struct DevatkaGeometry : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<const char*> {
    std::shared_ptr<BVMDevatka> dev = std::make_shared<BVMDevatka>();
    std::shared_ptr<BVVDevatka> table;
    Platform::BVNodePtr cardStorage;

    DevatkaGeometry() : BVOnDevice(GetParam(), true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        cardStorage = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
        dev->m_convention = std::make_shared<Convention::BVMDevatkaConvention>("devatka");
        seatTable<BVMDevatkaPlaceMy, BVMDevatkaPlace>(*this, *dev, {.seats = 4, .gameTime = 60, .longNicks = true});
        dev->setup();
        table = mountTable<BVVDevatka>(*this, dev, false);
    }
    // Leaving happens in the destructor's body, while the model, the view and the base fixture
    // still exist.
    ~DevatkaGeometry() override
    {
        leaveTable(*this, *dev);
    }
};

TEST_P(DevatkaGeometry, TheSeatedTableFromBothSides)
{
    adapter->gameRun = adapter->roundRun = true;
    // Both sides are checked on one table, and the model is not reset in between. The player comes
    // first, at seat 1, and the watcher enters with 0.
    for (auto joinType : {Game::BVAGame::playerType, Game::BVAGame::watcherType}) {
        enterAs(joinType, joinType == Game::BVAGame::playerType ? 1 : 0);
        if (joinType == Game::BVAGame::playerType) {
            // Dealt from the stock, as a round's deal comes.
            dev->m_deck->clean();
            // The stock is emptied and refilled to 36 so that the six ids named next can be taken
            // from it.
            dev->m_deck->fill(36);
            dev->m_deck->cardsUse("33,34,35,36,46,47")->move(dev->m_deck, dev->seatMy()->m_hand);
            // Gives the dealt cards time to get their views and come to rest; the piece count and
            // the layout checks read the scene as it stands.
            run(1500);
            auto hand = std::dynamic_pointer_cast<Card::BVVCardCollection>(dev->seatMy()->m_hand->view());
            ASSERT_TRUE(hand) << "my cards are on screen";
            EXPECT_EQ(hand->livePieces().size(), 6u);
        }
        probe.step();
        // The join type is added to the message because both passes share this line.
        EXPECT_EQ(check(gamePlace), "") << joinType;
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << joinType;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, DevatkaGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

// A table of `seats` on a profile, from my seat with six cards dealt.
struct DevatkaSeats : BVOnDevice<BVGameViewFixture>, ::testing::WithParamInterface<std::tuple<const char*, int32_t>> {
    std::shared_ptr<BVMDevatka> dev = std::make_shared<BVMDevatka>();
    std::shared_ptr<BVVDevatka> table;
    Platform::BVNodePtr cardStorage;

    DevatkaSeats() : BVOnDevice(std::get<0>(GetParam()), true)
    {
        runtime.setResources(std::make_shared<Platform::BVResourceDir>(std::string(BV_SOURCE_DIR) + "/resources"));
        cardStorage = Card::BVVCardSpriteStorage::standard();
        Card::BVVCardSet::install();
        auto options = std::make_shared<Convention::BVMDevatkaConvention>("devatka");
        // The seat count goes into the options and into seatTable alike, so the model's rules and
        // its seated users agree.
        options->m_placeCount = std::get<1>(GetParam());
        dev->m_convention = options;
        seatTable<BVMDevatkaPlaceMy, BVMDevatkaPlace>(
            *this, *dev, {.seats = std::get<1>(GetParam()), .gameTime = 60, .longNicks = true});
        dev->setup();
        table = mountTable<BVVDevatka>(*this, dev, false);
    }
    // As in the other fixture, the table is left before any member is destroyed.
    ~DevatkaSeats() override
    {
        leaveTable(*this, *dev);
    }
};

TEST_P(DevatkaSeats, MyDealtTablePassesTheChecksAndMyCardsCanBeRead)
{
    adapter->gameRun = adapter->roundRun = true;
    enterAs(Game::BVAGame::playerType, 1);
    dev->m_deck->clean();
    dev->m_deck->fill(36);
    dev->m_deck->cardsUse("33,34,35,36,46,47")->move(dev->m_deck, dev->seatMy()->m_hand);
    run(1500);
    auto hand = std::dynamic_pointer_cast<Card::BVVCardCollection>(dev->seatMy()->m_hand->view());
    ASSERT_TRUE(hand) << "my cards are on screen";
    probe.step();
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
    // Sizes are judged with the device's scale, since the same layout size can be readable on one
    // profile and too small on another.
    EXPECT_EQ(handCardsTooSmall(cardNodes(*hand), scale), "");
    // Upright the stock, which holds cards while they are played, stands clear of the field's
    // columns.
    const auto area = table->node()->find("SafeArea");
    ASSERT_TRUE(area);
    // A safe area wider than it is high ends the test here, so the stock and field are compared
    // only on upright or square areas.
    if (area->localRect().width > area->localRect().height)
        return;
    auto deck = area->find("Table/GameLayer/Deck");
    auto field = area->find("Table/GameLayer/Field");
    ASSERT_TRUE(deck && field);
    // The two nodes are compared by the bounds of their world corners, which puts both in one
    // coordinate space.
    const auto d = Platform::boundsOf(deck->worldCorners()), f = Platform::boundsOf(field->worldCorners());
    EXPECT_FALSE(TableSpots::overlap(d, f)) << "the stock " << TableSpots::text(d) << " on the field "
                                            << TableSpots::text(f);
}

// Four profiles with two seat counts each give eight tests.
INSTANTIATE_TEST_SUITE_P(ProfilesAndSeats, DevatkaSeats,
                         ::testing::Combine(::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait",
                                                              "tablet-landscape"),
                                            ::testing::Values(3, 4)),
                         [](const auto& info) {
                             // profileTestName expects the parameter info of a plain profile name,
                             // so the tuple's first element is wrapped in one with index 0. The
                             // seat count is appended to keep names unique, giving endings such as
                             // "_3Seats" and "_4Seats".
                             return BV::Test::profileTestName(::testing::TestParamInfo<const char*>(std::get<0>(info.param), 0)) +
                                    "_" + std::to_string(std::get<1>(info.param)) + "Seats";
                         });

} // namespace
} // namespace BV::Test
