#pragma once
// Small ordered records of the match-3 engine: the swap, a previewed outcome (Variant) and a
// colour's count on the board (ColorCount).

#include <cstdint>
#include <string>

namespace BV::Game::Match3 {

struct Swap {
    int32_t fx = 0, fy = 0, sx = 0, sy = 0;
    bool operator==(const Swap&) const = default;
};

// Sorts by score ascending, then by start position ascending.
struct Variant {
    int32_t index = 0;
    int32_t score = 0;
    bool operator<(const Variant& o) const { return score != o.score ? score < o.score : index < o.index; }
    bool operator==(const Variant&) const = default;
    std::string ToString() const { return "score:" + std::to_string(score) + " index:" + std::to_string(index); }
};

// Sorts by count descending, then by colour descending.
struct ColorCount {
    int32_t count = 0;
    int32_t color = 0;
    bool operator<(const ColorCount& o) const { return count != o.count ? count > o.count : color > o.color; }
    bool operator==(const ColorCount&) const = default;
};

} // namespace BV::Game::Match3
