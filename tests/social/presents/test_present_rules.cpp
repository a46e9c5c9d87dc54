// The rules the award, gift and present views share, and the pager's settling rule.

#include "model/users/BVMGift.h"
#include "social/presents/BVPresentRules.h"
#include "social/presents/BVVPager.h"

#include <gtest/gtest.h>

using BV::Social::BVPresentRules;
using BV::Social::BVVPager;

// Checks static functions of BVPresentRules and BVVPager without a client or a service, mostly
// through tables of inputs and wanted results. The first tests fix word forms, how many kinds fit
// a row, icon counts, group membership, locks by status and prices in hundredths. The pager tests
// fix the rounding to a page, the page a settle ends on and the direction of the damped velocity.
// The table loops stream an input or a label into the failure message, which helps to find the
// failing row.
TEST(PresentRules, TotalsTakeThePluralWordOfTheirLastDigits)
{
    struct Case {
        int64_t n;
        const char* form;
    };
    // 11 to 14 take form 3 although they end in 1 to 4, so the last two digits count: 111 ends in
    // 11 and takes form 3, 101 ends in 01 and takes form 1. Zero takes form 3.
    for (auto [n, form] : std::initializer_list<Case>{
             {1, "1"}, {3, "2"}, {11, "3"}, {12, "3"}, {14, "3"}, {21, "1"}, {22, "2"}, {25, "3"}, {0, "3"}, {111, "3"}, {101, "1"}}) {
        EXPECT_EQ(BVPresentRules::awardPlural(n), std::string("profile.total_award") + form) << n;
        EXPECT_EQ(BVPresentRules::giftPlural(n), std::string("profile.total_gift") + form) << n;
    }
}

TEST(PresentRules, KindsFillARowUntilOneWouldPassItsCapacity)
{
    struct Case {
        std::vector<int32_t> counts;
        // `cell` is the most icons one kind draws, `textSize` the slots its number takes once it
        // is cut, and `row` the slots of the whole row.
        int32_t cell, textSize, row;
        size_t want;
    };
    for (const auto& c : std::initializer_list<Case>{
             {{30}, 10, 2, 24, 1},          // 30 is cut to 12 slots and one more
             {{30, 30}, 10, 2, 24, 1},      // 13 + 13 passes 24
             {{3, 5, 2}, 10, 2, 24, 3},     // 4 + 6 + 3
             {{3, 20, 1}, 10, 2, 18, 2},    // 4 + 13 = 17, then 2 more passes 18: the rest left out
             {{3, 20, 1}, 10, 2, 16, 1},    // the second would pass: it and every later one left out
             {{}, 10, 2, 24, 0}}) {
        // Filling stops at the first kind that does not fit, even if a later one would. In the row
        // of 16 the kinds need 4, 13 and 2: 4 + 13 passes 16, so the last is left out although 4 +
        // 2 fits.
        EXPECT_EQ(BVPresentRules::kindsThatFit(c.counts, c.cell, c.textSize, c.row), c.want) << c.row;
    }
}

TEST(PresentRules, AKindAboveItsCapacityDrawsTheCapacityAndShowsItsCount)
{
    struct Case {
        int32_t count, capacity, icons;
        bool shown;
    };
    for (auto [count, capacity, icons, shown] :
         std::initializer_list<Case>{{30, 10, 10, true}, {7, 5, 5, true}, {5, 5, 5, false}, {1, 10, 1, false}, {0, 10, 0, false}}) {
        // The count appears only above the capacity: 5 of 5 draws five icons and no number, 7 of 5
        // draws five and shows 7.
        EXPECT_EQ(BVPresentRules::iconsDrawn(count, capacity), icons) << count;
        EXPECT_EQ(BVPresentRules::countShown(count, capacity), shown) << count;
    }
}

TEST(PresentRules, GroupTableSortsTheFirst223IdsAndNothingAbove)
{
    // The table covers ids 0 to 222. Both ends are among the cases below, and 250 stands for an id
    // beyond it.
    EXPECT_EQ(BV::Models::BVMGift::m_groups().size(), 223u);
    struct Case {
        int32_t id, group;
    };
    for (auto [id, group] : std::initializer_list<Case>{
             {13, 2}, {194, 2}, {5, 3}, {57, 3}, {3, 4}, {178, 4}, {64, 5}, {180, 5}, {119, 6}, {222, 6}, {0, 1}, {1, 1}, {221, 6}, {100, 1}}) {
        EXPECT_TRUE(BVPresentRules::inGroup(id, group)) << id;
        EXPECT_TRUE(BVPresentRules::inGroup(id, 0)) << id;
        // Tests against a group that is surely another one: 2 for members of group 1, otherwise 1.
        EXPECT_FALSE(BVPresentRules::inGroup(id, group == 1 ? 2 : 1)) << id;
    }
    // An id beyond the table belongs to none of the six groups, yet group 0 still takes it.
    for (int32_t group = 1; group <= 6; ++group)
        EXPECT_FALSE(BVPresentRules::inGroup(250, group)) << group;
    EXPECT_TRUE(BVPresentRules::inGroup(250, 0));
}

TEST(PresentRules, TheSendersStatusLocksGroups)
{
    using V = std::vector<std::string>;
    struct Case {
        int32_t status;
        V locked;
    };
    // The locks do not grow with the status number: 3 and 7 lock one group, 5 and 8 lock two,
    // while 2, 9 and 10 lock none. A simple comparison cannot replace the lookup.
    for (const auto& [status, locked] : std::initializer_list<Case>{{0, {"3", "4", "5"}}, {1, {"3", "4", "5"}}, {2, {}},
                                                                    {3, {"5"}}, {7, {"5"}}, {5, {"4", "5"}}, {8, {"4", "5"}},
                                                                    {9, {}}, {10, {}}})
        EXPECT_EQ(BVPresentRules::lockedGroups(status), locked) << status;
    EXPECT_TRUE(BVPresentRules::singlePeriod(6));
    EXPECT_FALSE(BVPresentRules::singlePeriod(1));
}

TEST(PresentRules, PricesAreCountedInHundredthsBeforeTheyAreShown)
{
    // Seven days at 10.00 a day: 70 shown, 7,000 hundredths needed.
    EXPECT_EQ(BVPresentRules::price(7, 1000), 7000);
    EXPECT_EQ(BVPresentRules::whole(BVPresentRules::price(7, 1000)), 70);
    EXPECT_EQ(BVPresentRules::whole(1000), 10);
    EXPECT_EQ(BVPresentRules::days(7, 86400), 7);
    // Three units at 2.50: 7.50 is charged, so 7 is shown (whole units first would show 6).
    EXPECT_EQ(BVPresentRules::whole(BVPresentRules::price(3, 250)), 7);
    // The balance comes first, in hundredths. Exactly the price is enough, one hundredth less is
    // not.
    EXPECT_TRUE(BVPresentRules::affordable(750, 3, 250));
    EXPECT_FALSE(BVPresentRules::affordable(749, 3, 250));
    EXPECT_EQ(BVPresentRules::price(0, 250), 0);
    // The product is 2 to the power of 80, far beyond int64_t. It stops at the largest value,
    // since a wrapped result could look cheap.
    EXPECT_EQ(BVPresentRules::price(int64_t{1} << 40, int64_t{1} << 40), std::numeric_limits<int64_t>::max());
}

TEST(Pager, NearestPageRoundsHalvesToEven)
{
    struct Case {
        float x;
        int32_t page;
    };
    // Pages count downwards as the strip moves left. With pages 300 wide, -150 is -0.5 and goes to
    // 0, -450 is -1.5 and goes to -2, and -750 is -2.5 and goes to -2 as well.
    for (auto [x, page] : std::initializer_list<Case>{
             {0.0f, 0}, {-149.0f, 0}, {-150.0f, 0}, {-151.0f, -1}, {-450.0f, -2}, {-750.0f, -2}, {-300.0f, -1}, {10.0f, 0}})
        EXPECT_EQ(BVVPager::nearestPage(x, 300.0f), page) << x;
    // A width of zero, as before any layout, gives page 0 instead of a division by zero.
    EXPECT_EQ(BVVPager::nearestPage(-500.0f, 0.0f), 0);
}

TEST(Pager, ASettleMovesOnePageAtMostAndStaysInsideTheStrip)
{
    struct Case {
        const char* what;
        int32_t c;
        float velocity;
        int32_t prev, pages, want;
    };
    // Four pages are numbered 0 to -3, and the result stays within one page of `prev`: the long
    // fast drag from -1 ends at -2, not -3. A fling needs a speed above 300, so -300 is none and
    // -301 is one, which the last page then absorbs.
    for (const auto& k : std::initializer_list<Case>{
             {"slow, past the middle", -1, -50.0f, 0, 4, -1},
             {"slow, before the middle", 0, -50.0f, 0, 4, 0},
             {"fast fling before the middle", 0, -400.0f, 0, 4, -1},
             {"fast fling back", -2, 400.0f, -2, 4, -1},
             {"a long drag moves one page only", -3, -50.0f, 0, 4, -1},
             {"a long fast drag too", -3, -400.0f, -1, 4, -2},
             {"exactly the threshold is no fling", 0, -300.0f, 0, 4, 0},
             {"next on the last page", -3, -301.0f, -3, 4, -3},
             {"prev on the first page", 0, 301.0f, 0, 4, 0},
             {"no pages", 0, -400.0f, 0, 0, 0}})
        EXPECT_EQ(BVVPager::target(k.c, k.velocity, 300.0f, k.prev, k.pages), k.want) << k.what;
}

TEST(Pager, SmoothingHeadsForTheGoalAndStopsThere)
{
    // From one page away the step heads towards the goal...
    EXPECT_LT(BVVPager::smoothDampVelocity(0.0f, -300.0f, 0.0f, 0.1f, 0.016f), -1.0f);
    // Only the sign and a margin of 1 are checked, so the smoothing may be tuned without touching
    // this test.
    EXPECT_GT(BVVPager::smoothDampVelocity(-300.0f, 0.0f, 0.0f, 0.1f, 0.016f), 1.0f);
    // ...and on the goal it rests.
    EXPECT_LT(std::fabs(BVVPager::smoothDampVelocity(-300.0f, -300.0f, 0.0f, 0.1f, 0.016f)), 1.0f);
}
