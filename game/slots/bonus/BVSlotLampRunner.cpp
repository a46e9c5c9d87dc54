/*
 * Finds the lit box among the choosable ones, then the next choosable box after it, going back to
 * the start if needed.
 */
#include "game/slots/bonus/BVSlotLampRunner.h"

#include <cstddef>

namespace BV::Game::Slots {

int32_t lampRunnerNext(const std::vector<bool>& choosable, const std::vector<bool>& lit)
{
    const int32_t n = static_cast<int32_t>(choosable.size());
    if (n == 0)
        return -1;
    int32_t p = 0;
    for (int32_t k = 0; k < n; ++k)
        if (choosable[static_cast<size_t>(k)] && k < static_cast<int32_t>(lit.size()) && lit[static_cast<size_t>(k)]) {
            p = k;
            break;
        }
    for (int32_t k = p + 1; k < n; ++k)
        if (choosable[static_cast<size_t>(k)])
            return k;
    // With boxes 1 and 3 choosable and 3 lit, nothing follows 3, so the wrap returns 1.
    if (p > 0)
        for (int32_t k = 0; k < p; ++k)
            if (choosable[static_cast<size_t>(k)])
                return k;
    return -1;
}

} // namespace BV::Game::Slots
