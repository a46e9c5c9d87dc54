// The die: a roll is announced at once, lasts about 0.6 s and ends on its face with a second
// event; a face set directly sends nothing; a die taken away mid-roll still ends its roll.
#include "tests/game/board/BVBoardViewsFixture.h"

#include "game/board/views/BVVBoardDice.h"
#include "game/board/views/BVVBoardTemplates.h"

#include "core/BVEvent.h"
#include "core/BVMObject.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

using Game::Board::BVVBoardDice;

// Records the die events with their die ids and times.
class DiceListener : public Common::BVObject {
public:
    // Holds the clock by reference, so the clock must outlive the listener.
    explicit DiceListener(Common::BVManualClock& c)
        : BVObject("DiceListener")
        , clock(c)
    {
    }
    void onStart(const Common::BVEventPtr& e) { record("start", e); }
    void onStop(const Common::BVEventPtr& e) { record("stop", e); }
    void record(const std::string& what, const Common::BVEventPtr& e)
    {
        auto id = e->dataAs<Common::BVMObject>();
        // An event that carries no object is written with "?", so a missing payload fails the
        // comparison instead of dereferencing null.
        heard.push_back(what + " " + (id ? std::to_string(id->id()) : std::string("?")));
        times.push_back(clock.now());
    }
    Common::BVManualClock& clock;
    std::vector<std::string> heard;
    // Grows in step with heard: times[i] is when heard[i] arrived.
    std::vector<int64_t> times;
};

struct BoardDice : BVBoardViewsFixture {
    std::shared_ptr<DiceListener> listener = std::make_shared<DiceListener>(*clock);
    std::shared_ptr<BVVBoardDice> die;

    BoardDice()
    {
        // Both events are signed before the die is built, so nothing it might send from its
        // creation on goes unheard.
        listener->eventSign(BVVBoardDice::eventRollStart, &DiceListener::onStart);
        listener->eventSign(BVVBoardDice::eventRollStop, &DiceListener::onStop);
        auto holder = view->m_gameLayer->addChild("DiePlace");
        Views::Kit::place(holder, {0.5f, 0.5f}, {60.0f, 60.0f});
        // The final 2 is the die's id, the number the tests expect in "start 2" and "stop 2".
        die = BVVBoardDice::dice(Game::Board::BVVBoardTemplates::diceTemplate(), holder, view.get(), {}, 2);
        probe.step();
    }
    float alpha(const std::string& skin) const
    {
        auto g = die->skin(skin);
        // A missing skin gives -1, which matches neither the shown value 1 nor the hidden value 0,
        // so either expectation fails.
        return g ? g->alpha() : -1.0f;
    }
};

TEST_F(BoardDice, ARollIsAnnouncedAndEndsOnItsFaceAboutSixTenthsOfASecondLater)
{
    ASSERT_TRUE(die);
    EXPECT_EQ(die->stateCurrent(), "empty");
    const int64_t start = clock->now();
    die->animationRollTo(5);
    EXPECT_EQ(listener->heard, (std::vector<std::string> {"start 2"}));
    EXPECT_TRUE(die->isRoll());
    // While rolling, the state stays "empty" and the animation skin alone is visible; the face
    // appears with the stop event.
    EXPECT_EQ(die->stateCurrent(), "empty");
    EXPECT_FLOAT_EQ(alpha("dice_anim"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("dice_5"), 0.0f);
    // The loop ends on the second event, and its limit of 200 steps turns a roll that never stops
    // into a failed assertion instead of a hang.
    for (int32_t i = 0; i < 200 && listener->heard.size() < 2; ++i)
        probe.step(1, 16);
    // This has to be an ASSERT, because times[1] is read right after it.
    ASSERT_EQ(listener->heard, (std::vector<std::string> {"start 2", "stop 2"}));
    const int64_t took = listener->times[1] - start;
    // The window is wide because the end can only be noticed on a whole step of 16.
    EXPECT_GE(took, 500);
    EXPECT_LE(took, 900);
    EXPECT_FALSE(die->isRoll());
    EXPECT_EQ(die->stateCurrent(), "dice_5");
    EXPECT_FLOAT_EQ(alpha("dice_5"), 1.0f);
    EXPECT_FLOAT_EQ(alpha("dice_anim"), 0.0f);
}

TEST_F(BoardDice, AFaceSetDirectlyShowsAtOnceAndSendsNothing)
{
    die->rollTo(5);
    EXPECT_EQ(die->stateCurrent(), "dice_5");
    EXPECT_FLOAT_EQ(alpha("dice_5"), 1.0f);
    for (int32_t face = 1; face <= 6; ++face)
        if (face != 5) {
            EXPECT_FLOAT_EQ(alpha("dice_" + std::to_string(face)), 0.0f) << face;
        }
    // A number off the die changes nothing.
    for (int32_t bad : {0, 7, -1}) {
        // Both ways of setting a face are tried with each bad number, and the 5 set earlier must
        // survive in the value and in the state.
        die->rollTo(bad);
        die->animationRollTo(bad);
        EXPECT_EQ(die->m_value, 5) << bad;
        EXPECT_EQ(die->stateCurrent(), "dice_5") << bad;
    }
    // Time runs on before the check so that a delayed event would be caught too.
    probe.step(60, 16);
    EXPECT_TRUE(listener->heard.empty());

    die->Hide();
    EXPECT_EQ(die->stateCurrent(), "empty");
    EXPECT_FLOAT_EQ(alpha("dice_anim"), 0.0f);
    EXPECT_FLOAT_EQ(alpha("dice_5"), 0.0f);

    // The node is taken first because the test still needs it after the die is destroyed; it is
    // checked one step later.
    auto n = die->node();
    die->destroy();
    EXPECT_EQ(die->m_owner, nullptr);
    probe.step();
    EXPECT_TRUE(n->isDestroyed());
}

TEST_F(BoardDice, ADieDestroyedWhileItRollsSendsItsStopOnce)
{
    struct Case {
        bool rolling;
        std::vector<std::string> heard;
    };
    for (const auto& c : {Case{true, {"start 2", "stop 2"}}, Case{false, {}}}) {
        listener->heard.clear();
        // The first case uses the die from the constructor; later ones find it reset and build
        // another with the same id on the same holder.
        if (!die) {
            auto holder = view->m_gameLayer->find("DiePlace");
            die = BVVBoardDice::dice(Game::Board::BVVBoardTemplates::diceTemplate(), holder, view.get(), {}, 2);
            probe.step();
        }
        if (c.rolling)
            die->animationRollTo(3);
        // Three steps of 16 make 48, far short of the 500 a roll takes at least, so the die is
        // still rolling when it is destroyed.
        probe.step(3, 16);
        die->destroy();
        die.reset();
        // Whoever counted the start hears its stop, and no later one.
        probe.step(60, 16);
        EXPECT_EQ(listener->heard, c.heard) << c.rolling;
    }
}

} // namespace
} // namespace BV::Test
