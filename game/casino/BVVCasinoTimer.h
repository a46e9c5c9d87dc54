#pragma once
// BVVCasinoTimer: what both casino bet timers share: the three scale labels (full, half and
// quarter of the phase's time) and the strip that grows from nothing to its full width as the
// time runs out. The full width is the width of the strip's reference (its track) when there is
// one, else the strip's width when the timer is made; the strip keeps its left edge whatever its
// pivot, and follows its track when the layout changes it. Each table's timer drives it with its own phases and tick.
// Main thread only.

#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace BV::Platform {
class BVLabel;
}

namespace BV::Game::Casino {

class BVVCasinoTimer : public Views::BVVObject {
public:
    explicit BVVCasinoTimer(const char* className) : BVVObject(className) {}

    // From the template.
    Platform::BVNodePtr m_strip;
    // The strip's reference: a rectangle of its full width that draws nothing.
    Platform::BVNodePtr m_placer;
    std::shared_ptr<Platform::BVLabel> m_text1, m_text2, m_text3;

    // One label's text for the full time `full` at the mark `div` (1 full, 2 half, 4 quarter):
    // minutes (and seconds when some remain) above the mark's limit, else seconds.
    static std::string scaleText(int32_t full, int32_t div, const std::string& min, const std::string& sec);
    // The three labels for the full time, with the game's minute and second words.
    void setLabels(int32_t full, const std::string& minKey, const std::string& secKey);
    void clearLabels();
    // The strip's width: `ratio` (clamped to 0..1) of the full width.
    void applyRatio(float ratio);
    // The ratio for `left` of `full` seconds: 0 with the whole time left, 1 at the end.
    static float ratioFor(double left, double full);

    float fullWidth() const;
    float ratio() const { return m_ratio; }
    float stripWidth() const;

protected:
    // Takes the strip's current width as its full width.
    void measureStrip();

private:
    float m_fullWidth = 0.0f;
    float m_ratio = 0.0f;
};

} // namespace BV::Game::Casino
