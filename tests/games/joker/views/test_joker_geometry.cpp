// The Joker windows and table laid out on each device profile the editions use: what a person
// meets passes the geometry checks, at every seat count the game offers, and my cards are large
// enough to read and press.
#include "tests/games/joker/views/BVJokerViewFixture.h"

#include "tests/support/BVHandCards.h"
#include "tests/support/BVOnDevice.h"
#include "tests/support/BVTableSpots.h"
#include "tests/support/BVTableShots.h"

#include "game/cards/views/BVVCardCollection.h"
#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace BV::Test {
namespace {

using namespace Game::Joker;

struct JokerGeometry : BVOnDevice<BVJokerViewFixture>, ::testing::WithParamInterface<const char*> {
    JokerGeometry() : BVOnDevice(GetParam(), false) { probe.step(); }
};

TEST_P(JokerGeometry, EveryWindow)
{
    struct Open {
        const char* name;
        int32_t state;
        std::function<void()> open;
    };
    const std::vector<Open> opens{
        {"bid", BVMJoker::stateAuction, [&] { table->showBetMake(my(), 0, 9, 4); }},
        {"trump", BVMJoker::stateDeal, [&] { table->showTrump(my()); }},
        {"joker", BVMJoker::stateGame, [&] { table->showJoker(my()); }},
        {"joker later", BVMJoker::stateGame, [&] { table->showJokerAdd(my()); }},
    };
    for (const auto& o : opens) {
        joker->m_state = o.state;
        o.open();
        run(300);
        EXPECT_GT(mgr->modalCount(), 0) << o.name;
        EXPECT_EQ(check(modalPlace), "") << o.name;
        view->modalHideAll();
        mgr->modalHideAll();
        probe.step();
    }
}

// Two presses on the same spot of the bid window's plus: the stepper keeps its buttons where they
// are while it is pressed, so the second lands on the plus again and the bid reads 2.
TEST_P(JokerGeometry, TwoPressesOnThePlusStepTheBidTwice)
{
    joker->m_state = BVMJoker::stateAuction;
    table->showBetMake(my(), 0, 9, -1);
    run(300);
    auto bet = std::dynamic_pointer_cast<Modal::BVVJokerBet>(mgr->modalGet(Modal::BVVJokerBet::ClassName));
    ASSERT_TRUE(bet && bet->m_buttonPlus && bet->m_buttonMinus);
    ASSERT_EQ(bet->m_bet->text(), "0");
    const auto r = Platform::boundsOf(bet->m_buttonPlus->node()->worldCorners());
    const Platform::BVVector2 spot{r.x + r.width / 2, r.y + r.height / 2};
    for (int press = 1; press <= 2; ++press) {
        std::shared_ptr<Platform::BVButton> under;
        for (auto& b : bet->node()->componentsInChildren<Platform::BVButton>(false)) {
            const auto br = Platform::boundsOf(b->node()->worldCorners());
            if (b->node()->activeInHierarchy() && b->isInteractable() && spot.x >= br.x &&
                spot.x <= br.x + br.width && spot.y >= br.y && spot.y <= br.y + br.height)
                under = b;
        }
        ASSERT_TRUE(under == bet->m_buttonPlus) << "press " << press << ": the spot holds "
                                            << (under ? under->node()->name() : "no button");
        ASSERT_TRUE(probe.press(under->node()));
        run(100);
    }
    EXPECT_EQ(bet->m_bet->text(), "2");
    EXPECT_TRUE(bet->m_buttonMinus->node()->activeInHierarchy()) << "the minus keeps its place";
}

TEST_P(JokerGeometry, TheTableInTrickPlay)
{
    seated();
    table->showJokerTip(15);
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, JokerGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

struct JokerSeats : BVOnDevice<BVJokerViewFixture>, ::testing::WithParamInterface<std::tuple<const char*, int32_t>> {
    JokerSeats() : BVOnDevice(std::get<0>(GetParam()), false, std::get<1>(GetParam())) { probe.step(); }
};

TEST_P(JokerSeats, TheTableInTrickPlayAndMyCards)
{
    seated();
    table->showJokerTip(15);
    EXPECT_EQ(check(gamePlace), "");
    EXPECT_EQ(spotsOffTheFelt(gamePlace), "");
    auto hand = std::dynamic_pointer_cast<Game::Cards::Card::BVVCardCollection>(my()->m_hand->view());
    ASSERT_TRUE(hand) << "my cards are on screen";
    EXPECT_EQ(handCardsTooSmall(cardNodes(*hand), scale), "");
}

// A window of any height between a phone held sideways and a tablet held upright (a desktop's):
// my hand stands clear of my seat and the others' whether the table is upright or sideways.
TEST_P(JokerSeats, AtEveryHeightMyHandStandsClearOfTheSeats)
{
    seated();
    for (float high = 540.0f; high <= 1100.0f; high += 40.0f) {
        scene.setSize(1170.0f, high);
        probe.step(2);
        EXPECT_EQ(spotsOffTheFelt(gamePlace), "") << high;
    }
}

INSTANTIATE_TEST_SUITE_P(ProfilesAndSeats, JokerSeats,
                         ::testing::Combine(::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait",
                                                              "tablet-landscape"),
                                            ::testing::Values(2, 3, 4)),
                         [](const auto& info) {
                             return BV::Test::profileTestName(::testing::TestParamInfo<const char*>(std::get<0>(info.param), 0)) +
                                    "_" + std::to_string(std::get<1>(info.param)) + "Seats";
                         });

} // namespace
} // namespace BV::Test
