// Screen transitions on their own: progress, clamping, and a view without a layout.

#include "tests/ui/BVUiFixture.h"

#include "ui/navigation/BVVAnim.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Views;

namespace {
// Drives the transition components directly on a child of a place 600 wide, with no navigator
// involved. A transition gets its length first, then bvStart() puts the view at its starting point
// and bvUpdate() advances it by seconds until it returns true; bvStop() ends it early. The checks
// read the view's position after these calls.
struct TransitionFixture : Test::BVUiFixture {
    Platform::BVNodePtr place = node("Place", nullptr, 600.0f, 400.0f);
    Platform::BVNodePtr view = node("View", place);
};
} // namespace

TEST_F(TransitionFixture, KindsWithoutLayoutMoveTheirOwnViewByOneParentWidth)
{
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing. Their common
        // return type lets one loop run all the kinds.
        std::shared_ptr<BVVAnimMove> (*make)(const Platform::BVNodePtr&);
        // The x offsets at the start, halfway and at the end, for a parent 600 wide.
        float start, mid, end;
    };
    const Case cases[] = {
        {"right to centre", [](const Platform::BVNodePtr& n) -> std::shared_ptr<BVVAnimMove> { return n->addComponent<BVVAnimFromRightToCenter>(); }, 600, 300, 0},
        {"centre to right", [](const Platform::BVNodePtr& n) -> std::shared_ptr<BVVAnimMove> { return n->addComponent<BVVAnimFromCenterToRight>(); }, 0, 300, 600},
        {"left to centre", [](const Platform::BVNodePtr& n) -> std::shared_ptr<BVVAnimMove> { return n->addComponent<BVVAnimFromLeftToCenter>(); }, -600, -300, 0},
        {"centre to left", [](const Platform::BVNodePtr& n) -> std::shared_ptr<BVVAnimMove> { return n->addComponent<BVVAnimFromCenterToLeft>(); }, 0, -300, -600},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        // This position matches no expected value, so it shows that bvStart() sets both axes: x
        // becomes the start and y goes from 9 to 0.
        view->transform().setAnchoredPosition({55.0f, 9.0f});
        auto a = c.make(view);
        a->length = 0.3f;
        a->bvStart();
        EXPECT_EQ(view->transform().anchoredPosition(), (Platform::BVVector2{c.start, 0.0f}));
        // 0.15 of 0.3 s is half the length, so time is left and the result is false.
        EXPECT_FALSE(a->bvUpdate(0.15f));
        EXPECT_NEAR(view->transform().anchoredPosition().x, c.mid, 0.01f);
        EXPECT_TRUE(a->bvUpdate(1.0f)); // a long frame stops exactly at the end
        EXPECT_EQ(view->transform().anchoredPosition().x, c.end);
        // Leaves the view without a transition before the next kind is added to it.
        view->removeComponent(a);
    }
}

TEST_F(TransitionFixture, StopJumpsToTheEndAndNoAnimOnlyLetsTimeRun)
{
    auto a = view->addComponent<BVVAnimFromRightToCenter>();
    a->length = 0.3f;
    a->bvStart();
    a->bvUpdate(0.1f);
    // At 0.1 of 0.3 s the view is still on its way, so x = 0 can only come from the stop.
    a->bvStop();
    EXPECT_EQ(view->transform().anchoredPosition().x, 0.0f);

    view->transform().setAnchoredPosition({12.0f, 3.0f});
    auto still = view->addComponent<BVVAnimNoAnim>();
    still->length = 0.3f;
    still->bvStart();
    // 0.29 s is just short of the length. The next update makes it 0.31 s and reports the end,
    // with the view never moved.
    EXPECT_FALSE(still->bvUpdate(0.29f));
    EXPECT_EQ(view->transform().anchoredPosition(), (Platform::BVVector2{12.0f, 3.0f}));
    EXPECT_TRUE(still->bvUpdate(0.02f));
    EXPECT_EQ(view->transform().anchoredPosition(), (Platform::BVVector2{12.0f, 3.0f}));
}
