#pragma once
// Orders of the statistics records: larger first, later first.

#include <cstdint>

namespace BV::Models::Order {

template <class T>
int32_t largerFirst(T a, T b)
{
    return a > b ? -1 : (a < b ? 1 : 0);
}

} // namespace BV::Models::Order
