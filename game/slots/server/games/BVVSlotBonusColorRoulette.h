#pragma once
// The colour roulette bonus's rules: three lights flash through the orders of the three
// colours until the player stops them, then one wheel of 12 sectors (a colour and a value
// each) turns freely until the game server's result is in and the stop is asked for, brakes
// over its last turn and rests on the result's sector; the coffins of the colours that did
// not win close. No views: the bonus's view turns its wheel and colours its lights by it.
// Angles are degrees, times milliseconds. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace BV::Slot::Bonus {

class BVSlotColorRoulette {
public:
    static constexpr int32_t kSectors = 12;
    static constexpr int32_t kSectorAngle = 30;
    // The orders of the three colours, as sent with a spin.
    static const std::array<const char*, 6> kCombinations;
    // Each sector's colour number and value, sector 0 first.
    static const std::array<int32_t, kSectors> kColors;
    static const std::array<int32_t, kSectors> kSymbols;

    // The first sector with this colour and value; 0 when none holds them.
    static int32_t sectorFor(int32_t color, int32_t value);
    // The colour numbers of order `index` (0 to 5); empty outside.
    static std::vector<int32_t> combination(int32_t index);
    static std::vector<int32_t> combination(const std::string& order);
    // For each coffin (one per colour position of the chosen order): whether it closes, that is
    // its colour is not the winning one.
    static std::vector<bool> coffinsClosing(const std::vector<int32_t>& combs, int32_t color);
    // The three values of a spin offer's "turn.cells"; missing ones are "0".
    static std::array<std::string, 3> cells(const std::string& text);

    // Lights. `draw(n)` gives a uniform integer in 0 .. n-1.
    std::function<int32_t(int32_t)> draw;
    int32_t m_LightSelect = 0;
    int32_t m_LightSpeed = 20;
    int32_t m_LightSpeedCount = 0;
    bool m_isLight = false;
    // One frame of flashing; true when a new order is shown (every m_LightSpeed + 2 frames).
    bool lightFrame();

    // Wheel.
    float angle = 0.0f;
    float v0 = 0.0f, a = 0.0f, v = 0.0f;
    float t1 = 0.0f, t2 = 0.0f;
    float timeBraking = 0.0f;
    int32_t m_symbolReelIndex = 0;
    // 2 turns freely, 1 brakes at T1.
    int32_t speed = 2;
    bool isSpin() const { return m_isSpin; }

    // A new bonus: lights and wheel at rest, the wheel on sector `rest`.
    void reset(int32_t rest);
    // The result is in: the wheel turns towards `sector`.
    void spin(int32_t sector);
    // The stop asked for: braking from T1. A wheel already turning jumps to T1; one still
    // waiting for its result keeps its angle and brakes when it gets there.
    void clickStop();
    // One frame of `dtMs`; true when the wheel came to rest on its sector in this frame.
    bool wheelFrame(float dtMs);

private:
    bool m_isSpin = false;
};

} // namespace BV::Slot::Bonus
