#pragma once
// The accumulator machine's rules without views: the accumulator record of the level bonus,
// the green counter's text, the bet-plus hint's choice, the flasks' fill steps, glows and
// boil-overs, and the pay table's page turns and count columns. Main thread only.

#include "core/BVData.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Slots {

// One accumulator record; an absent attribute reads 0.
struct BVSlotAccumRecord {
    int32_t id = 0, colors = 0, done = 0, current = 0, percent = 0;
    static BVSlotAccumRecord from(const Common::BVDataPtr& d);
};

// "current / open colours".
std::string elixirGreenStepsText(int32_t current, int32_t colors, int32_t done);
// The green fill of `v`: v over the open colours; with none open a positive value is full.
float elixirGreenFill(int32_t v, int32_t colors, int32_t done);

struct BVSlotElixirHintInput {
    int32_t coinId = 1;
    bool scriptSpin = true;
    int32_t colors = 0, done = 0, current = 0, percent = 0;
    int32_t currentPlus = 0, percentPlus = 0;
};
// Whether the bet-plus hint shows.
bool elixirBetPlusHint(const BVSlotElixirHintInput& in);

// One flask fill: from `begin` to `end`, glowing at its end when `glow`.
struct BVSlotFillRun {
    float begin = 0.0f, end = 0.0f;
    bool glow = false;
    bool operator==(const BVSlotFillRun&) const = default;
};
// The green fill of drop `step` (1 to 3) from the fill `from` to `to`.
BVSlotFillRun elixirGreenStep(int32_t step, float from, float to);
// The red fill of drop `step` with `n` winning "percent" combinations; `first`: the result holds
// the machine's "percent" combination of lowest id.
BVSlotFillRun elixirRedStep(int32_t step, int32_t n, bool first, float from, float to);
// The glow at the end of a fill to `end`.
std::string elixirGlowState(float end);
// The boil-over after the green or red glow ("" for none).
std::string elixirGreenBoil(float greenEnd, bool scriptBonus, bool spinning, int32_t current, int32_t currentPrev,
                            float percentNorm);
std::string elixirRedBoil(float percentNorm, float percentNormPrev, bool scriptBonus, bool spinning);

// Pay-table pages 1 to 3, wrapping both ways.
int32_t elixirPageNext(int32_t page);
int32_t elixirPagePrev(int32_t page);
// The counts and pays columns of a symbol from its pays by count (entry k for count k + 1):
// from the highest count down to 1, those paying above 0.
std::pair<std::string, std::string> elixirPayColumns(const std::vector<int32_t>& paysByCount);

} // namespace BV::Game::Slots
