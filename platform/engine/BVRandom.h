#pragma once
// BVRandom: the integer random range of one client (lower bound included, upper excluded).
// The product draws from a generator seeded once from the system; tests install a seeded
// source so that a run repeats. Main thread only.

#include <cstdint>
#include <memory>
#include <random>

namespace BV::Platform {

class BVRandom {
public:
    explicit BVRandom(uint64_t seed) : m_engine(seed) {}
    // The client's source: made on first use with a system seed unless one was installed.
    static std::shared_ptr<BVRandom> current();
    static void install(std::shared_ptr<BVRandom> source);

    // min <= value < max; min itself when the range is empty.
    int32_t range(int32_t min, int32_t max);
    // min <= value <= max, for floats.
    float rangeFloat(float min, float max);

private:
    std::mt19937_64 m_engine;
};

} // namespace BV::Platform
