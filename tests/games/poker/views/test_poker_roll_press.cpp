// The raise slider answers every press: its steps are drawn disabled where they would not move
// the amount, from the moment a range is offered, and a press on its band takes the amount on
// the grid nearest the pressed point.
#include "tests/games/poker/views/BVPokerViewsFixture.h"

#include "games/poker/views/BVVPokerRoll.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using namespace Game::Poker;

struct RollPress : PokerViews {
    BVVPokerRoll& roll() const { return *table->m_roll; }
    RollPress()
    {
        table->m_roll->node()->setActive(true);
        probe.step();
    }
    // A press on the band at `t` of the knob's way across (0 the left end, 1 the right).
    void pressAt(float t)
    {
        const auto r = roll().m_slider->node()->worldRect();
        const float knob = roll().m_knob->worldRect().width;
        roll().onTrackPress(r.x + knob / 2.0f + t * (r.width - knob));
    }
};

TEST_F(RollPress, TheStepsThatWouldNotMoveTheAmountAreDrawnDisabled)
{
    struct Case {
        const char* what;
        std::function<void()> press;
        bool dec, inc;
    };
    const Case cases[] = {
        {"offered", [] {}, false, true},
        {"one up", [&] { roll().onInc(); }, true, true},
        {"at the highest", [&] { roll().onMax(); }, true, false},
        {"one down", [&] { roll().onDec(); }, true, true},
        {"at the lowest", [&] { roll().onMin(); }, false, true},
    };
    roll().adjust(200, 1050, 100);
    for (auto& c : cases) {
        c.press();
        EXPECT_EQ(roll().m_dec->interactable(), c.dec) << c.what;
        EXPECT_EQ(roll().m_inc->interactable(), c.inc) << c.what;
    }
    // Offered again after a move: the step down is off at once.
    roll().onMax();
    roll().adjust(300, 900, 100);
    EXPECT_FALSE(roll().m_dec->interactable());
    EXPECT_TRUE(roll().m_inc->interactable());
}

TEST_F(RollPress, APressOnTheBandTakesTheNearestAmountOnTheGrid)
{
    roll().adjust(200, 1000, 100);
    struct Case {
        float at;
        int64_t want;
    };
    for (auto [at, want] : {Case{0.5f, 600}, Case{1.0f, 1000}, Case{0.0f, 200}, Case{0.27f, 400}, Case{2.0f, 1000},
                            Case{-1.0f, 200}}) {
        pressAt(at);
        EXPECT_EQ(roll().position(), want) << at;
    }
    EXPECT_EQ(roll().m_slider->value(), 200.0f) << "the knob follows the amount";
    // One amount only: the band is drawn disabled and a press leaves it.
    roll().adjust(500, 500, 100);
    EXPECT_FALSE(roll().m_slider->interactable());
    pressAt(1.0f);
    EXPECT_EQ(roll().position(), 500);
}

} // namespace
} // namespace BV::Test
