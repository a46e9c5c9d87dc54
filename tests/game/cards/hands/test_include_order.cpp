// The card and bone toolkit before the game framework and the game views: the toolkit's own
// namespace hides nothing of BV::Common, which the framework's types name as Common inside
// BV::Game, so this unit compiles whatever the order of its includes.
#include "game/cards/BVMBoneDeck.h"
#include "game/cards/BVMCardDeck.h"
#include "game/framework/BVMGame.h"
#include "game/framework/BVMGamePlace.h"
#include "game/views/BVVGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

TEST(CardToolkit, IncludedBeforeTheFrameworkHidesNoneOfItsNames)
{
    static_assert(std::is_same_v<BV::Game::BVDataPtr, std::shared_ptr<BV::Common::BVData>>);
    static_assert(std::is_same_v<BV::Game::BVErrorPtr, std::shared_ptr<BV::Common::BVError>>);
    EXPECT_FALSE(BV::Game::isError(nullptr));
}
