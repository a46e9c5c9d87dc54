// The amount texts of the slot views: digit groups, zero, signs and the ends of the ranges, and
// the compact form.
#include "game/slots/kit/BVMSlotUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace BV::Test {
namespace {

using Game::Slots::BVMSlotUtil;

// Digits are grouped from the right, so the leftmost group keeps whatever remains: 1234567 gives
// 1, 234 and 567.
TEST(SlotAmounts, WholeNumbersAreGroupedByThreeAndTheLeftGroupTakesTheRest)
{
    struct Case {
        int64_t value;
        // Matters for zero alone: 0 gives "0" with it and an empty text without it, while 123456
        // with it set is grouped as usual.
        bool showZero;
        std::string want;
    };
    for (const auto& c : std::initializer_list<Case>{
             {0, true, "0"},
             {0, false, ""},
             {7, false, "7"},
             {123, false, "123"},
             {1234, false, "1 234"},
             {123456, true, "123 456"},
             {1234567, false, "1 234 567"},
             {123456789, false, "123 456 789"},
             // Beyond the ninth digit the pattern has no more blanks.
             {1000000000, false, "1000 000 000"},
             {-5, false, "-5"},
             {-1234, false, "-1 234"},
             {-1234567, false, "-1 234 567"},
             {std::numeric_limits<int64_t>::max(), false, "9223372036854 775 807"},
             {std::numeric_limits<int64_t>::min(), false, "-9223372036854 775 808"},
         })
        EXPECT_EQ(BVMSlotUtil::points(c.value, c.showZero), c.want) << c.value;
    // The 32-bit argument must give the same pattern as the 64-bit one, with ten digits leaving
    // four in the left group.
    EXPECT_EQ(BVMSlotUtil::points(int32_t{2147483647}, false), "2147 483 647");
}

// Halves go away from zero, so -2.5 gives -3 and not the even -2. Values too large for int64_t,
// infinity included, stop at the ends of its range, and NaN is treated as zero, so showZero
// decides whether it shows.
TEST(SlotAmounts, FractionsRoundAwayFromZeroAndOddValuesStayReadable)
{
    struct Case {
        double value;
        bool showZero;
        std::string want;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& c : std::initializer_list<Case>{
             {1234.5, false, "1 235"},
             {1234.4, false, "1 234"},
             {-2.5, false, "-3"},
             {0.0, false, ""},
             {-0.0, true, "0"},
             // Only zero itself is left out: a fraction shows its rounded digit.
             {0.4, false, "0"},
             {nan, false, ""},
             {nan, true, "0"},
             {1e30, false, "9223372036854 775 807"},
             {-1e30, false, "-9223372036854 775 808"},
             {std::numeric_limits<double>::infinity(), false, "9223372036854 775 807"},
         })
        EXPECT_EQ(BVMSlotUtil::points(c.value, c.showZero), c.want) << c.value;
    EXPECT_EQ(BVMSlotUtil::points(1.5f, false), "2");
}

// The rest is cut off, not rounded: 1500 is still 1K and 999999 is still 999K. Millions are the
// largest unit, so five thousand million reads 5000M, and a negative amount is written out whole.
TEST(SlotAmounts, ShortFormCutsToThousandsAndMillions)
{
    struct Case {
        int64_t value;
        std::string want;
    };
    for (const auto& c : std::initializer_list<Case>{
             {0, "0"},
             {999, "999"},
             {1000, "1K"},
             {1500, "1K"},
             {999999, "999K"},
             {1000000, "1M"},
             {2500000, "2M"},
             {-20000, "-20000"},
             {5000000000LL, "5000M"},
         })
        EXPECT_EQ(BVMSlotUtil::moneyShort(c.value), c.want) << c.value;
    // 12345 / 1000 is 12 in whole numbers, and the 345 is dropped.
    EXPECT_EQ(BVMSlotUtil::moneyShort(int32_t{12345}), "12K");
}

} // namespace
} // namespace BV::Test
