/*
 * Computes what the flasks, hint and pay table should show, from plain values and without stored
 * state, so the functions can be called in whatever order suits the view. The record's counters
 * become a fill fraction, the step functions split a change of fill over the drops of a clip, and
 * the fill reached picks the glow and the boil-over.
 */
#include "game/slots/script/BVSlotElixirRules.h"

namespace BV::Game::Slots {

BVSlotAccumRecord BVSlotAccumRecord::from(const Common::BVDataPtr& d)
{
    BVSlotAccumRecord r;
    if (!d)
        return r;
    r.id = d->attrInt("id");
    r.colors = d->attrInt("colors");
    r.done = d->attrInt("done");
    r.current = d->attrInt("current");
    r.percent = d->attrInt("percent");
    return r;
}

std::string elixirGreenStepsText(int32_t current, int32_t colors, int32_t done)
{
    return std::to_string(current) + " / " + std::to_string(colors - done);
}

float elixirGreenFill(int32_t v, int32_t colors, int32_t done)
{
    const int32_t open = colors - done;
    // No open colour (or a record that claims more solved than there are): full or empty, never
    // a division by zero.
    if (open <= 0)
        return v > 0 ? 1.0f : 0.0f;
    // Not capped: 5 over 4 open colours gives 1.25, which later tests against 1 still take as
    // full.
    return static_cast<float>(v) / static_cast<float>(open);
}

bool elixirBetPlusHint(const BVSlotElixirHintInput& in)
{
    if (in.coinId > 4 || !in.scriptSpin)
        return false;
    const float fill = elixirGreenFill(in.current, in.colors, in.done);
    const int32_t p = in.percent;
    // The fuller the green flask, the higher the percent may already be. A fill of 0.75 at 25
    // percent misses the first pair (25 is not below 20) but passes the second. 0.66f sits just
    // under two thirds, so 2 of 3 colours count.
    if (in.currentPlus >= 1 && ((fill >= 0.66f && p < 20) || (fill >= 0.75f && p < 30) ||
                                (fill >= 0.85f && p < 50) || (fill >= 0.99f && p < 85)))
        return true;
    return in.percentPlus >= 1 && ((fill >= 0.8f && p < 50) || (fill >= 0.99f && p < 85));
}

BVSlotFillRun elixirGreenStep(int32_t step, float from, float to)
{
    const float third = (to - from) / 3.0f;
    // From 0.2 to 0.8 the steps end near 0.4, 0.6 and 0.8. Each begins where the one before ended,
    // so the fill doesn't jump.
    switch (step) {
    case 1:
        return {from, from + third, false};
    case 2:
        return {from + third, from + 2.0f * third, false};
    case 3:
        return {from + 2.0f * third, to, true};
    default:
        return {from, to, true};
    }
}

BVSlotFillRun elixirRedStep(int32_t step, int32_t n, bool first, float from, float to)
{
    if (step == 0)
        return {from, to, true};
    if (n == 2) {
        const float half = (to - from) / 2.0f;
        switch (step) {
        case 1:
            return {from, from + half, false};
        case 2:
            // With two combinations, drop 2 depends on first. From 0.2 to 0.6 it runs 0.4 to 0.6
            // and glows if first is set, else 0.2 to 0.4, leaving the second half to drop 3.
            return first ? BVSlotFillRun{from + half, to, true} : BVSlotFillRun{from, from + half, false};
        case 3:
            return {from + half, to, true};
        default:
            return {to, to, true};
        }
    }
    // Three: the green flask's thirds, past the third drop the end itself.
    if (n == 3)
        return step >= 1 && step <= 3 ? elixirGreenStep(step, from, to) : BVSlotFillRun{to, to, true};
    return {from, to, true};
}

std::string elixirGlowState(float end)
{
    if (end < 0.4f)
        return "glow_small";
    return end <= 0.7f ? "glow_norm" : "glow_big";
}

std::string elixirGreenBoil(float greenEnd, bool scriptBonus, bool spinning, int32_t current, int32_t currentPrev,
                            float percentNorm)
{
    if (greenEnd >= 1.0f && scriptBonus && !spinning)
        return "bubbles_big";
    // Order matters: a full green flask that just grew is tested after the big boil-over, and a
    // full red one with green unchanged comes last.
    if (greenEnd >= 1.0f && currentPrev < current)
        return "bubbles_norm_green";
    if (percentNorm >= 1.0f && current == currentPrev)
        return "bubbles_small_green";
    return "";
}

std::string elixirRedBoil(float percentNorm, float percentNormPrev, bool scriptBonus, bool spinning)
{
    if (percentNorm < 1.0f)
        return "";
    if (scriptBonus && !spinning)
        return "bubbles_big";
    return percentNormPrev < 1.0f ? "bubbles_norm_red" : "bubbles_small_red";
}

// Pages out of range are pulled in first: next turns -2 into 1, and prev turns 9 into 3.
int32_t elixirPageNext(int32_t page) { return page >= 3 ? 1 : (page < 0 ? 0 : page) + 1; }
int32_t elixirPagePrev(int32_t page) { return page <= 1 ? 3 : (page > 4 ? 4 : page) - 1; }

std::pair<std::string, std::string> elixirPayColumns(const std::vector<int32_t>& paysByCount)
{
    std::pair<std::string, std::string> out;
    // Testing before decrementing lets the unsigned k reach 0 without wrapping inside the body.
    // Pays {0, 5, 20} give "3-", "2-" beside "20", "5".
    for (size_t k = paysByCount.size(); k-- > 0;)
        if (paysByCount[k] > 0) {
            out.first += std::to_string(k + 1) + "-\n";
            out.second += std::to_string(paysByCount[k]) + "\n";
        }
    return out;
}

} // namespace BV::Game::Slots
