// The Triplets bonus's screen over the machine on each device profile: the checks of what a
// person meets (targets, texts, contrast) at the rules, while the field scrolls and at the
// result; and, with a display, drawn to be looked at.
#include "tests/game/slots/bonus/BVSlotBonusScreen.h"
#ifdef BV_SLOTS_BONUS_WINDOW
#include "tests/window/BVDeviceShots.h"
#endif

#include "game/slots/bonus/triplets/BVWTriplets.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVNode.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::Triplets::BVWTriplets;

struct TripletsScreen : BonusOnDevice {
    std::shared_ptr<BVWTriplets> t;
    TripletsScreen()
    {
        t = n->componentInChildren<BVWTriplets>(true);
    }
    void rules() { send(BVES::eBonusStart, Game::Slots::slotBox<int32_t>(21)); }
    // Started, the board landed and `seconds` played, with one triplet made.
    void playFor(int32_t seconds)
    {
        rules();
        t->m_btnStart->press();
        answer(0, "");
        // Colours set on the model's board for the look.
        for (int32_t y = 0; y < 18; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                t->m_game->board()->setCell(x, y, (x * 3 + y * 7) % 10 + 1);
                t->m_field->cellAt(x, y)->setCell(t->m_game->getCell(x, y));
            }
        for (int i = 0; i < seconds * 50; ++i)
            tick(1);
    }
};

TEST_P(TripletsScreen, PassesTheChecksAtTheRulesInPlayAndAtTheResult)
{
    rules();
    ASSERT_TRUE(t->isShow());
    EXPECT_EQ(check(n), "") << "the rules";
    close();
    open();
    t = n->componentInChildren<BVWTriplets>(true);
    playFor(12);
    EXPECT_EQ(check(n), "") << "in play";
    for (int i = 0; i < 8 * 50 && posted.size() < 2; ++i)
        tick(1);
    ASSERT_EQ(posted.size(), 2u);
    answer(1, "");
    tick(2);
    EXPECT_EQ(check(n), "") << "the result";
}

INSTANTIATE_TEST_SUITE_P(Profiles, TripletsScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_BONUS_WINDOW
// Named to join the suite's display group with the wheel's shots.
struct TripletsSlotBonusShots : BVDeviceShots<TripletsScreen> {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(TripletsSlotBonusShots, TheRulesAndThePlayDrawn)
{
    rules();
    ASSERT_NO_FATAL_FAILURE(shoot("slot_triplets_rules"));
    close();
    open();
    t = n->componentInChildren<BVWTriplets>(true);
    playFor(10);
    shoot("slot_triplets_play");
}

INSTANTIATE_TEST_SUITE_P(Profiles, TripletsSlotBonusShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

#endif

} // namespace
} // namespace BV::Test::SlotBonus
