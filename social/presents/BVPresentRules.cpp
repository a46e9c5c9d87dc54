/*
 * Holds the arithmetic behind the labels, icon rows, group locks and prices of the present views.
 * Each function works from its arguments alone, apart from a gift's group, which comes from the
 * gift model.
 */
#include "social/presents/BVPresentRules.h"

#include "model/users/BVMGift.h"

#include <limits>

namespace BV::Social {

std::string BVPresentRules::pluralKey(const char* stem, int64_t n)
{
    const int64_t a = n < 0 ? -n : n;
    const int64_t tens = a % 100;
    const int64_t last = a % 10;
    const char* form = "3";
    // The teens are tested first: 11 takes form 3 although it ends in 1, while 21 takes form 1 and
    // 22 form 2.
    if (tens >= 11 && tens <= 14)
        form = "3";
    else if (last == 1)
        form = "1";
    else if (last >= 2 && last <= 4)
        form = "2";
    return std::string(stem) + form;
}

size_t BVPresentRules::kindsThatFit(const std::vector<int32_t>& counts, int32_t cellCapacity, int32_t textSize,
                                    int32_t rowCapacity)
{
    int64_t used = 0;
    size_t fit = 0;
    for (int32_t count : counts) {
        const int64_t most = static_cast<int64_t>(cellCapacity) + textSize;
        // With cellCapacity 5, textSize 2 and a row of 12, counts 3, 10 and 1 take 4, 8 and 2
        // slots: the first two fill the row, so 2 is returned.
        const int64_t take = (count < most ? count : most) + 1;
        if (used + take > rowCapacity)
            break;
        used += take;
        ++fit;
    }
    return fit;
}

bool BVPresentRules::inGroup(int32_t giftId, int32_t group)
{
    if (group == 0)
        return true;
    // The range is checked before the group is looked up.
    return giftId >= 0 && giftId < Models::BVMGift::kGroupCount && Models::BVMGift::group(giftId) == group;
}

std::vector<std::string> BVPresentRules::lockedGroups(int32_t status)
{
    // The user model's status classes: ordinary 0 and 1, VIP 3 and 7, club 5 and 8.
    switch (status) {
    case 0:
    case 1:
        return {"3", "4", "5"};
    case 5:
    case 8:
        return {"4", "5"};
    case 3:
    case 7:
        return {"5"};
    default:
        return {};
    }
}

int64_t BVPresentRules::price(int64_t units, int64_t unitPrice)
{
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    if (units <= 0 || unitPrice <= 0)
        return 0;
    // Dividing tests for overflow without causing it; unitPrice is known to be above zero here.
    if (units > most / unitPrice)
        return most;
    return units * unitPrice;
}

} // namespace BV::Social
