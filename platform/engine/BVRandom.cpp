/*
 * Draws uniform random numbers from the client's one generator, which is made on first use or
 * installed beforehand.
 */
#include "platform/engine/BVRandom.h"

#include "core/BVRuntime.h"

namespace BV::Platform {

std::shared_ptr<BVRandom> BVRandom::current()
{
    return Common::BVRuntime::current().slotOr<BVRandom>([] {
        std::random_device device;
        return std::make_shared<BVRandom>((uint64_t{device()} << 32) ^ device());
    });
}

void BVRandom::install(std::shared_ptr<BVRandom> source)
{
    Common::BVRuntime::current().slotSet<BVRandom>(std::move(source));
}

int32_t BVRandom::range(int32_t min, int32_t max)
{
    if (max <= min)
        return min;
    // The distribution includes both ends, hence the minus one: range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(min, int64_t{max} - 1);
    return static_cast<int32_t>(d(m_engine));
}

float BVRandom::rangeFloat(float min, float max)
{
    // Negated so that a NaN bound also returns min.
    if (!(max > min))
        return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(m_engine);
}

} // namespace BV::Platform
