#include "game/slots/kit/BVMSlotUtil.h"

#include <cmath>
#include <limits>

namespace BV::Game::Slots {

namespace {
std::string grouped(int64_t value)
{
    const bool negative = value < 0;
    // The magnitude as unsigned, so that the lowest value has one too.
    const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string d = std::to_string(magnitude);
    std::string out;
    const size_t n = d.size();
    if (n <= 3)
        out = d;
    else if (n <= 6)
        out = d.substr(0, n - 3) + " " + d.substr(n - 3);
    else
        out = d.substr(0, n - 6) + " " + d.substr(n - 6, 3) + " " + d.substr(n - 3);
    return negative ? "-" + out : out;
}
} // namespace

std::string BVMSlotUtil::points(int64_t value, bool showZero)
{
    if (value == 0)
        return showZero ? "0" : "";
    return grouped(value);
}

std::string BVMSlotUtil::points(double value, bool showZero)
{
    if (std::isnan(value) || value == 0.0)
        return showZero ? "0" : "";
    const double r = std::round(value);
    int64_t whole = 0;
    if (r >= 9223372036854775807.0)
        whole = std::numeric_limits<int64_t>::max();
    else if (r <= -9223372036854775808.0)
        whole = std::numeric_limits<int64_t>::min();
    else
        whole = static_cast<int64_t>(r);
    // A fraction that rounds to nothing still shows its digit: only zero itself is left out.
    return grouped(whole);
}

std::string BVMSlotUtil::moneyShort(int64_t num)
{
    if (num > 999999)
        return std::to_string(num / 1000000) + "M";
    if (num < 1000)
        return std::to_string(num);
    return std::to_string(num / 1000) + "K";
}

} // namespace BV::Game::Slots
