// The controller in the game registry under "preference", and the table it sits at.
#include "tests/games/preference/BVPrefFixture.h"

#include "game/framework/BVGames.h"
#include "ui/templates/BVVPrefabStorage.h"
#include "ui/templates/BVVGameStorage.h"

namespace BV::Test::Pref {
namespace {

TEST_F(PrefTest, TheRegistryMakesAPreferenceController)
{
    auto storage = std::make_shared<Views::BVVGameStorage>();
    auto d = std::make_shared<Views::BVGame>();
    d->gameName = "preference";
    d->m_gameAdapterName = BVAPref::kClassName;
    storage->games.push_back(d);
    storage->create();
    Views::BVVGameStorage::setInstance(storage);
    BVAPref::registerController();
    auto a = Game::BVGames::createGame("preference");
    auto b = Game::BVGames::createGame("preference");
    Views::BVVGameStorage::setInstance(nullptr);
    ASSERT_TRUE(std::dynamic_pointer_cast<BVAPref>(a));
    EXPECT_NE(a, b);
}

// Game id 5 is renumbered: the seats follow the order of the table's users (the two seated
// players, then the user who joined), and the own seat is the own seat model.
TEST_F(PrefTest, SeatsFollowTheOrderOfTheUsers)
{
    ASSERT_TRUE(begin());
    EXPECT_EQ(game->gameId(), 5);
    ASSERT_EQ(model()->placeCount(), 3);
    EXPECT_EQ(seatOf(kLeft)->id(), 1);
    EXPECT_EQ(seatOf(kRight)->id(), 2);
    EXPECT_EQ(seatOf(BVPackPeer::kUser)->id(), 3);
    EXPECT_EQ(my(), seatOf(BVPackPeer::kUser));
    EXPECT_FALSE(dynamic_cast<BVMPrefPlaceMy*>(seatOf(kLeft)));
    // The collections carry their ids: seat id × 1000 + 1 and + 2 for a seat's hand and tricks.
    EXPECT_EQ(my()->m_hand->id(), 3001);
    EXPECT_EQ(my()->m_trick->id(), 3002);
    EXPECT_EQ(model()->m_roundField->id(), 10001);
    EXPECT_EQ(model()->m_deck->id(), 10002);
    // The own hand shows its cards, the others' hide them.
    EXPECT_FALSE(my()->m_hand->m_nullify);
    EXPECT_TRUE(seatOf(kLeft)->m_hand->m_nullify);
    // The table's options came with the table.
    auto convention = std::dynamic_pointer_cast<Convention::BVMPrefConvention>(game->m_convention);
    ASSERT_TRUE(convention);
    EXPECT_TRUE(convention->m_exitWithout3);
    EXPECT_EQ(convention->m_chipPrice, 20);
}

} // namespace
} // namespace BV::Test::Pref
