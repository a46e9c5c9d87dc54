#include "social/tops/BVTopsText.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace BV::Social {

std::string topPlaceText(int32_t place)
{
    return place > 0 ? std::to_string(place) + "." : "-";
}

std::string groupedNumber(double value)
{
    if (!std::isfinite(value))
        value = 0;
    const double r = std::round(value);
    constexpr double top = static_cast<double>(std::numeric_limits<int64_t>::max());
    const int64_t n = r >= top ? std::numeric_limits<int64_t>::max()
                      : r <= -top ? -std::numeric_limits<int64_t>::max()
                                  : static_cast<int64_t>(r);
    const std::string sign = n < 0 ? "-" : "";
    const std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() <= 3)
        return " " + sign + digits;
    return sign + digits.substr(0, digits.size() - 3) + " " + digits.substr(digits.size() - 3);
}

std::string countdownText(int64_t ms)
{
    if (ms < 0)
        ms = 0;
    const int64_t minutes = ms / 60000;
    const int64_t seconds = ms / 1000 - minutes * 60;
    auto two = [](int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    return two(minutes) + ":" + two(seconds);
}

} // namespace BV::Social
