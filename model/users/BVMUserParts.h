/*
 * Helpers for BVMUser's sources: the level table, count and position checks that log and correct
 * bad values, and list search and sorting.
 */
#pragma once
// What BVMUser's source files share inside the model; not part of its interface.

#include "model/users/BVMUser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace BV::Models::BVMUserParts {

inline constexpr std::array<int32_t, 38> kLevels = [] {
    std::array<int32_t, 38> t{0, 30, 200, 500, 1000, 5000, 10000, 20000, 50000, 100000};
    // Steps of 50000 lead from 150000 at level 10 to 1000000 at 27.
    for (int32_t l = 10; l <= 27; ++l)
        t[static_cast<size_t>(l)] = 150000 + (l - 10) * 50000;
    // Steps of 200000 lead from 1200000 at level 28 to 3000000 at 37.
    for (int32_t l = 28; l <= 37; ++l)
        t[static_cast<size_t>(l)] = 1200000 + (l - 28) * 200000;
    return t;
}();

inline int32_t countOrZero(const BVMUser& user, int32_t v, const char* what)
{
    if (v >= 0)
        return v;
    user.logMsg(std::string("negative ") + what + " count read as 0");
    return 0;
}

template <class List, class T>
bool holds(const List& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class List>
size_t clampAt(const BVMUser& user, const List& list, int32_t i)
{
    // An index equal to the size is valid and means append.
    if (i >= 0 && static_cast<size_t>(i) <= list.size())
        return static_cast<size_t>(i);
    user.logMsg("position " + std::to_string(i) + " outside the list");
    return i < 0 ? 0 : list.size();
}

template <class List, class Cmp>
void sortBy(List& list, Cmp cmp)
{
    // Stable, so items that compare equal keep their order.
    std::stable_sort(list.begin(), list.end(), [&cmp](const auto& a, const auto& b) { return cmp(a, b) < 0; });
}

} // namespace BV::Models::BVMUserParts
