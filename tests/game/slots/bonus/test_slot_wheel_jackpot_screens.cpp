// The two jackpot wheels' screens over the machine on each device profile: the checks of what a
// person meets (targets, texts, contrast) waiting for a spin, at rest with a result shown and
// with the jackpot window open; and, with a display, drawn to be looked at.
#include "tests/game/slots/bonus/BVSlotBonusScreen.h"
#ifdef BV_SLOTS_BONUS_WINDOW
#include "tests/window/BVDeviceShots.h"
#endif

#include "game/slots/script/BVVSlotJackpot.h"
#include "game/slots/bonus/BVVSlotBonusWheelJackpot.h"

#include <gtest/gtest.h>

namespace BV::Test::SlotBonus {
namespace {

using Game::Slots::BVVSlotBonusWheelJackpot;

struct JackpotWheelScreen : BonusOnDevice {
    std::shared_ptr<BVVSlotBonusWheelJackpot> wheel;
    // Game `id` opened, one spin onto the pair and on to its stop.
    void playTo(int32_t id, int32_t in, int32_t out)
    {
        for (auto& g : n->componentsInChildren<BVVSlotBonusWheelJackpot>(true))
            if (g->m_id == id)
                wheel = g;
        ASSERT_TRUE(wheel);
        wheel->m_frameMs = [] { return 20.0f; };
        // Jackpots of many digits in the band.
        w->m_modelSlot->jackpotLiteSet(2500000);
        w->m_modelSlot->jackpotMegaSet(123456700);
        announce(id);
        answer(posted.size() - 1, "<data><info state=\"bonus\"/></data>");
        wheel->spin();
        answer(posted.size() - 1, "<data><info index_in=\"" + std::to_string(in) + "\" index_out=\"" +
                                      std::to_string(out) + "\" step=\"1\" steps=\"1\" win=\"2500000\" state=\"spin\"/></data>");
        for (int i = 0; i < 5000 && (wheel->m_stateWheelOut == BVVSlotBonusWheelJackpot::StateWheel::Spin ||
                                     wheel->pending("spinOut"));
             ++i)
            tick(1);
    }
};

TEST_P(JackpotWheelScreen, PassesTheChecksWaitingAtRestAndWithTheJackpotWindow)
{
    struct Case {
        int32_t id, in, out;
    };
    for (const auto c : {Case{24, 0, 3}, Case{31, 2, 5}, Case{24, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.in) + "/" + std::to_string(c.out));
        posted.clear();
        wheel = nullptr;
        playTo(c.id, c.in, c.out);
        ASSERT_TRUE(wheel->isShow());
        EXPECT_EQ(check(n), "") << "at rest";
        if (c.out == 0) {
            tick(360);
            ASSERT_TRUE(wheel->m_jackpotWindow->isShow());
            EXPECT_EQ(check(n), "") << "the jackpot window";
        }
        tick(700);
        ASSERT_FALSE(wheel->isShow());
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, JackpotWheelScreen, ::testing::ValuesIn(kEveryProfile), profileTestName);

#ifdef BV_SLOTS_BONUS_WINDOW
struct JackpotWheelShots : BVDeviceShots<JackpotWheelScreen> {};

// Drawn to be looked at; the pictures go to BV_SHOTS_DIR when it is set.
TEST_P(JackpotWheelShots, BothWheelsAtRestDrawn)
{
    struct Case {
        int32_t id, in, out;
    };
    for (const auto c : {Case{24, 0, 3}, Case{31, 2, 5}}) {
        posted.clear();
        wheel = nullptr;
        playTo(c.id, c.in, c.out);
        ASSERT_NO_FATAL_FAILURE(shoot("slot_wheel_jackpot_" + std::to_string(c.id)));
        tick(700);
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, JackpotWheelShots, ::testing::ValuesIn(kEveryProfile), profileTestName);

#endif

} // namespace
} // namespace BV::Test::SlotBonus
