#pragma once
// BVPresentRules: the plain rules the award, gift and present views share: the totals with
// their plural words, how many kinds of a statistic fit in one row of icons, the present group
// filter and the groups a sender's status locks, and the prices, all counted in hundredths of
// game money so that what a label shows is what the purchase charges.

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Social {

class BVPresentRules {
public:
    // "profile.total_award1" / "2" / "3" (or the gift words) for a total.
    static std::string pluralKey(const char* stem, int64_t n);
    static std::string awardPlural(int64_t n) { return pluralKey("profile.total_award", n); }
    static std::string giftPlural(int64_t n) { return pluralKey("profile.total_gift", n); }

    // How many of the kinds (their counts, in order) a row of `rowCapacity` slots takes: each
    // takes min(count, cellCapacity + textSize) + 1 slots, and the first that would pass the
    // row's capacity ends the row.
    static size_t kindsThatFit(const std::vector<int32_t>& counts, int32_t cellCapacity, int32_t textSize,
                               int32_t rowCapacity);
    // The icons a kind cell draws for a count, and whether its count text shows.
    static int32_t iconsDrawn(int32_t count, int32_t capacity) { return count > capacity ? capacity : count; }
    static bool countShown(int32_t count, int32_t capacity) { return count > capacity; }

    // A catalogue gift passes the group filter (0: every gift; ids outside the table have no group).
    static bool inGroup(int32_t giftId, int32_t group);
    // The present groups the sender's status locks, as the option values.
    static std::vector<std::string> lockedGroups(int32_t status);
    // Group 6 sells one period only.
    static bool singlePeriod(int32_t group) { return group == 6; }

    // Price in hundredths of `units` units, clamped to the 64-bit range.
    static int64_t price(int64_t units, int64_t unitPrice);
    // Whole game money of a price in hundredths (rounded down).
    static int64_t whole(int64_t hundredths) { return hundredths / 100; }
    // The balance pays the price.
    static bool affordable(int64_t balance, int64_t units, int64_t unitPrice) { return balance >= price(units, unitPrice); }
    // Whole days of `units` units of `unitSeconds` seconds.
    static int64_t days(int64_t units, int64_t unitSeconds) { return units * unitSeconds / 86400; }
};

} // namespace BV::Social
