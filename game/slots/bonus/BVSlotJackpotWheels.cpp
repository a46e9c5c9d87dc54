/*
 * Moves the bonus wheels and turns their stops into results, pauses, coins and lamp patterns,
 * without drawing anything. A wheel is driven in a fixed order: plan or planRun sets the target
 * sector, the speed and the two end angles, then step runs once a frame until it reports the stop.
 * The sector kept in index is where the next plan starts. The free functions hold no state between
 * calls.
 */
#include "game/slots/bonus/BVSlotJackpotWheels.h"

#include "game/slots/kit/BVES.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace BV::Game::Slots {

namespace {
float frac(float x) { return x - std::floor(x); }
} // namespace

BVSlotJackpotWheel::BVSlotJackpotWheel(int32_t sectors, bool outer, float pointerMax)
    : m_sectors(std::clamp(sectors, 1, 360)), m_outer(outer), m_pointerMax(pointerMax)
{
}

float BVSlotJackpotWheel::restAngle(int32_t k) const
{
    const float s = 360.0f / static_cast<float>(m_sectors);
    if (!m_outer)
        return s * static_cast<float>(k);
    return s * static_cast<float>(((m_sectors - k) % m_sectors + m_sectors) % m_sectors);
}

void BVSlotJackpotWheel::reset()
{
    angle = 0.0f;
    anglePointer = 0.0f;
    v = 0.0f;
    index = 0;
    m_spinning = false;
}

// Travel first completes the turn back to sector 0, then goes on to the target. An outer wheel of
// 12 resting on 3 stands at 270 degrees; for target 5 it travels 7 + 3 = 10 sectors, or 300
// degrees, and 570 less a full turn is 210, the rest angle of 5.
void BVSlotJackpotWheel::plan(int32_t target, float r)
{
    const int32_t n = m_sectors;
    const int32_t from = index;
    index = target;
    if (m_outer)
        travel = ((n - target) % n + n) % n + from;
    else
        travel = target + (from != 0 ? n - from : 0);
    const float s = 360.0f / static_cast<float>(n);
    v0 = r + (m_outer ? 0.15f : 0.25f) + 0.11f * static_cast<float>(travel / n);
    s1 = angle + s * static_cast<float>(travel) + (m_outer ? 720.0f : 360.0f);
    s2 = s1 + 360.0f;
    timeBraking = 0.0f;
    anglePointer = 0.0f;
    m_spinning = true;
}

void BVSlotJackpotWheel::planRun(int32_t target, float evenEnd, float end, float speed)
{
    index = target;
    s1 = evenEnd;
    s2 = end;
    v0 = speed;
    timeBraking = 0.0f;
    anglePointer = 0.0f;
    m_spinning = true;
}

BVSlotJackpotWheel::Frame BVSlotJackpotWheel::step(float dtMs)
{
    Frame f;
    if (!m_spinning)
        return f;
    // The stop is reported on the call after the angle reaches s2. Snapping to the rest angle
    // drops both the overshoot and the full turns, so angles don't grow from spin to spin.
    if (angle >= s2) {
        anglePointer = 0.0f;
        angle = restAngle(index);
        m_spinning = false;
        f.stopped = true;
        return f;
    }
    // The pointer counts whole-degree sectors.
    const float s = static_cast<float>(std::max(1, 360 / m_sectors));
    const float h = static_cast<float>(static_cast<int32_t>(s) / 2);
    // Adding half a sector puts the wrap of the fraction midway between two rest angles: with
    // 30-degree sectors, going from 14 to 16 degrees drops it from 0.97 to 0.03, which counts as
    // an edge.
    const float f0 = frac((angle + h) / s);
    if (angle < s1) {
        angle += dtMs * v0;
        v = v0;
    } else {
        timeBraking += dtMs;
        v -= dtMs * v * v / ((s2 - angle) * 2.0f);
        // A long frame can push the braked speed below zero; the floor of a hundredth of v0 keeps
        // the wheel turning forward until it reaches s2.
        if (v <= v0 / 100.0f)
            v = v0 / 100.0f;
        angle += dtMs * v;
    }
    const float f1 = frac((angle + h) / s);
    f.edge = f0 > f1;
    anglePointer = f.edge ? m_pointerMax : anglePointer * pointerDecay;
    return f;
}

JackpotWheelResult jackpotWheelResult(int32_t inner, const std::string& label)
{
    const bool mega = label == "mega", lite = label == "lite";
    if (inner == 0)
        return mega ? JackpotWheelResult::Mega
               : lite ? JackpotWheelResult::Lite
               : label != "0" ? JackpotWheelResult::JackpotX5
                              : JackpotWheelResult::Plain;
    return mega ? JackpotWheelResult::Multi5 : lite ? JackpotWheelResult::Multi3 : JackpotWheelResult::Plain;
}

double jackpotWheelPause(JackpotWheelResult r)
{
    switch (r) {
    case JackpotWheelResult::Mega:
        return 7.0;
    case JackpotWheelResult::Lite:
    case JackpotWheelResult::Multi5:
    case JackpotWheelResult::Multi3:
        return 6.0;
    default:
        return 5.0;
    }
}

int32_t jackpotWheelCoins(int32_t inner, const std::string& label)
{
    // Tested first, so label "0" gives no coins even on inner sector 0, where other plain labels
    // give 20.
    if (label == "0")
        return 0;
    const bool mega = label == "mega", lite = label == "lite";
    if (inner == 0)
        return mega ? 80 : lite ? 60 : 20;
    return mega ? 50 : lite ? 40 : 30;
}

int32_t jackpotWheelFlashNext(int32_t countFlash) { return countFlash + 1 >= 100001 ? 0 : countFlash + 1; }

std::vector<bool> jackpotWheelLamps(int32_t count, bool outerSpinning, bool innerSpinning, int32_t countFlash,
                                    const std::function<int32_t(int32_t)>& draw)
{
    const size_t n = static_cast<size_t>(std::max(count, 0));
    std::vector<bool> lit(n, false);
    if (outerSpinning) {
        for (int k = 0, draws = innerSpinning ? 3 : 2; draw && count > 0 && k < draws; ++k) {
            const int32_t i = draw(count);
            if (i >= 0 && i < count)
                lit[static_cast<size_t>(i)] = true;
        }
        return lit;
    }
    const int32_t phase = ((countFlash % 5) + 5) % 5;
    for (size_t i = 0; i < n; ++i)
        lit[i] = phase == 0 ? i % 2 == 0 : phase == 1 ? i % 2 == 1 : phase == 3;
    return lit;
}

Wheel3Run wheel3Run(int32_t sectors, int32_t rest, int32_t target, float angle, float durationMs)
{
    const int32_t n = std::max(sectors, 1);
    const int32_t back = rest != 0 ? n - rest : 0;
    const float travel = 360.0f / static_cast<float>(n) * static_cast<float>(back + target);
    Wheel3Run r;
    r.s1 = angle + travel + 360.0f;
    r.s2 = angle + travel + 1080.0f;
    r.v0 = durationMs > 0.0f ? r.s1 / durationMs : r.s1;
    return r;
}

std::vector<int32_t> wheel3Values(const std::string& list)
{
    std::vector<int32_t> out;
    if (list.empty())
        return out;
    size_t at = 0;
    // The bound includes the end, so a trailing comma still yields an entry: "5," gives 5 and 0.
    // Bad entries keep their place too.
    while (at <= list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        std::string item = list.substr(at, comma - at);
        if (item == "j")
            item = "10";
        int32_t v = 0;
        const auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        // The whole item must be used up: "5x" parses as 5 but leaves the x, so it counts as 0.
        if (item.empty() || ec != std::errc() || p != item.data() + item.size()) {
            BVES::Log("wheel sector '" + item + "' is not a whole number; read as 0");
            v = 0;
        }
        out.push_back(v);
        at = comma + 1;
    }
    return out;
}

int64_t wheel3Win(int32_t inner, int32_t middle, int32_t outer, int64_t bet)
{
    // The jackpot replaces the bet passed in: stops 10, 3 and 5 on a bet of 20 give 1 × 3 × 5 ×
    // 1000 = 15000.
    if (inner == kWheel3Jackpot) {
        inner = 1;
        bet = 1000;
    }
    return static_cast<int64_t>(inner) * middle * outer * bet;
}

Wheel3Fountain wheel3Fountain(int32_t middle, int32_t outer, const std::vector<int32_t>& middles,
                              const std::vector<int32_t>& outers)
{
    // Starting from 1 keeps the divisor above zero for empty lists.
    int32_t bMax = 1, cMax = 1;
    for (int32_t v : middles)
        bMax = std::max(bMax, v);
    for (int32_t v : outers)
        cMax = std::max(cMax, v);
    Wheel3Fountain f;
    const double q = static_cast<double>(middle) * outer / (static_cast<double>(bMax) * cMax);
    f.ratio = q > 0.0 ? std::sqrt(q) : 0.0;
    // The highest sectors on both wheels give ratio 1 and 120 coins; a quarter of their product
    // gives ratio 0.5, 60 coins and a force of about 0.9.
    f.coins = std::max(20, static_cast<int32_t>(f.ratio * 100.0 * 1.2));
    f.force = static_cast<float>(std::pow(f.ratio, 0.15));
    return f;
}

} // namespace BV::Game::Slots
