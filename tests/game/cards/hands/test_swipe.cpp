// The swipe recogniser: the distance and time thresholds, the direction rules, one swipe per
// gesture, the restart a target asks for, and a recogniser without a target.
#include "tests/game/cards/hands/BVHandsFixture.h"

#include "game/cards/hands/BVVSvipeGestureRecognizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace BV::Test {
namespace {

using Game::Cards::BVVSvipeGestureRecognizer;

// Counts the swipes it is told.
class SwipeTarget : public Game::BVVActiveObject {
public:
    SwipeTarget() : BVVActiveObject("SwipeTarget") {}
    std::vector<std::string> seen;
    void swipeUp() override { seen.push_back("up"); }
    void swipeDown() override { seen.push_back("down"); }
    void swipeLeft() override { seen.push_back("left"); }
    void swipeRight() override { seen.push_back("right"); }
};

struct SwipeTest : BVUiFixture {
    std::shared_ptr<SwipeTarget> target = scene.root()->addChild("Target")->addComponent<SwipeTarget>();
    std::shared_ptr<BVVSvipeGestureRecognizer> rec = std::make_shared<BVVSvipeGestureRecognizer>();
    SwipeTest()
    {
        rec->m_target = target.get();
        device(true);
    }
    static void device(bool phone)
    {
        Views::BVVDevice d;
        d.type = phone ? Views::BVVDevice::Type::Phone : Views::BVVDevice::Type::Pad;
        Views::BVVDevice::setCurrent(d);
    }
};

TEST_F(SwipeTest, DistanceAndTimeDecideAndTheLongerTravelNamesTheDirection)
{
    struct Case {
        bool phone;
        float dx, dy;
        int64_t ms;
        int32_t code;
    };
    // 1800 = 60 * 60 / 2 on a phone, 2700 elsewhere; the time limit is 399 ms inclusive.
    const float at1800 = std::sqrt(1800.0f);
    for (auto c : std::initializer_list<Case>{{true, 30, 30, 10, 2},           // 1800 exactly, a tie: vertical, up
                                              {true, 42.4f, 0, 10, 0},          // 1797.8: short of it
                                              {true, at1800 + 0.01f, 0, 10, 4}, // right
                                              {true, -45, 10, 10, 3},           // left
                                              {true, 10, -45, 10, 1},           // down (y falls)
                                              {false, 0, 51.9f, 10, 0},         // 2693.6: short elsewhere
                                              {false, 0, 52.0f, 10, 2},         // 2704
                                              {true, 0, 60, 399, 2},
                                              {true, 0, 60, 400, 0}}) {
        device(c.phone);
        rec->touchesBegan({500, 500});
        clock->advance(c.ms);
        EXPECT_EQ(rec->isSwipe({500 + c.dx, 500 + c.dy}), c.code) << c.dx << "," << c.dy << " after " << c.ms;
        rec->touchesEnded({500, 500});
    }
}

TEST_F(SwipeTest, AGestureSwipesOnceAndItsEndAfterASwipeCallsNothing)
{
    rec->touchesBegan({100, 100});
    clock->advance(20);
    rec->touchesMoved({100, 160});
    rec->touchesMoved({100, 260});
    rec->touchesMoved({300, 260});
    rec->touchesEnded({300, 260});
    EXPECT_EQ(target->seen, (std::vector<std::string>{"up"}));
    // A gesture that did not fire in its moves may fire at its end.
    rec->touchesBegan({100, 100});
    rec->touchesMoved({110, 100});
    rec->touchesEnded({30, 100});
    EXPECT_EQ(target->seen, (std::vector<std::string>{"up", "left"}));
    // After an end every point fails the time test until a new begin.
    EXPECT_EQ(rec->isSwipe({100, 400}), 0);
}

TEST_F(SwipeTest, ARestartAskedLateReopensTheGestureAtTheNextMove)
{
    rec->touchesBegan({100, 100});
    clock->advance(800);
    rec->m_newSwipe = true;
    // Classified against the old start first (too late), then the gesture starts here.
    rec->touchesMoved({100, 200});
    EXPECT_TRUE(target->seen.empty());
    EXPECT_FALSE(rec->m_newSwipe);
    clock->advance(30);
    rec->touchesMoved({100, 100});
    EXPECT_EQ(target->seen, (std::vector<std::string>{"down"}));
    // Asked within 700 ms, the request is dropped.
    rec->touchesEnded({100, 100});
    rec->touchesBegan({100, 100});
    clock->advance(500);
    rec->m_newSwipe = true;
    rec->touchesMoved({100, 110});
    EXPECT_EQ(rec->startTouchPosition1.y, 100.0f);
    EXPECT_FALSE(rec->m_newSwipe);
}

TEST_F(SwipeTest, WithoutATargetASwipeStillBlocksTheRestOfTheGesture)
{
    rec->m_target = nullptr;
    rec->touchesBegan({0, 0});
    rec->touchesMoved({0, 70});
    EXPECT_TRUE(rec->m_localSwipeActive);
    rec->m_target = target.get();
    rec->touchesMoved({0, 140});
    EXPECT_TRUE(target->seen.empty());
}

} // namespace
} // namespace BV::Test
