#pragma once
// BVTestRandom: the bots' draws in seeded games, from a generator and a shuffle and weighted
// pick of our own, so a seed gives the same games with every standard library (std::shuffle
// and the std:: distributions draw differently from one library to the next).
//
// The generator is SplitMix64: a 64-bit counter stepped by the golden-ratio constant and
// mixed by two multiply-xorshift rounds. Its output for a seed is fixed by the formula below.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace BV::Test {

class BVTestRandom {
public:
    explicit BVTestRandom(uint64_t seed) : m_state(seed) {}

    uint64_t next()
    {
        uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n) for n > 0. The draws below 2^64 mod n are drawn again: what is left
    // is a whole number of runs of n, so no remainder comes up more often than another.
    uint64_t below(uint64_t n)
    {
        const uint64_t skip = (0 - n) % n;
        uint64_t v = next();
        while (v < skip)
            v = next();
        return v % n;
    }

    // Fisher-Yates from the back: each place takes one of the elements not placed yet.
    template <class It>
    void shuffle(It first, It last)
    {
        const auto n = static_cast<uint64_t>(std::distance(first, last));
        for (uint64_t i = n; i > 1; --i) {
            const uint64_t j = below(i);
            using std::swap;
            swap(*(first + static_cast<std::ptrdiff_t>(i - 1)), *(first + static_cast<std::ptrdiff_t>(j)));
        }
    }

    // An index drawn with the given whole weights (at least one above zero).
    size_t pick(const std::vector<uint32_t>& weights)
    {
        uint64_t total = 0;
        for (uint32_t w : weights)
            total += w;
        uint64_t r = below(total);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i])
                return i;
            r -= weights[i];
        }
        return weights.size() - 1;
    }

private:
    uint64_t m_state;
};

} // namespace BV::Test
