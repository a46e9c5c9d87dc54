#pragma once
// BVVSlotReelCorners: the reel of script-family machines whose templates lay the rows out by
// rectangle anchors and that show double-height symbols. It runs the plain reel's motion and
// events, and adds: the rows' rectangles recorded at creation and put back whenever a row was
// stretched; a double symbol at rest stretched over the row below and drawn on top, rolling
// stretched in the next spin until it leaves the window; shadow pictures for every other
// symbol while the machine has an expanding symbol; longer stop waits after jackpot and bonus
// symbols to the left (fixed rules on roridu and z3ivazuru); the later reels' speed-up; the
// freeze of a double symbol. Its win display tints and shows every row and logs nothing.
// Main thread only.

#include "game/slots/script/BVVSlotReel.h"

#include "platform/scene/BVGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVVSlotReelCorners : public BVVSlotReel {
public:
    BVVSlotReelCorners() : BVVSlotReel("BVVSlotReelCorners") {}

    // A row's rectangle in the reel: anchors as fractions of the reel, offsets in units.
    struct RectSlot {
        Platform::BVVector2 offsetMin, offsetMax, anchorMin, anchorMax;
    };

    // Turns a built machine's plain reels into corner reels whose rows stand on rectangle
    // anchors (one row a band of the reel's height), with the same settings.
    static void takeOver(BVWSlot& machine);

    const std::vector<RectSlot>& rects() const { return m_rects; }
    // The list index of the stretched row (-1: none).
    int32_t indexSymbolDouble() const { return m_motion ? m_motion->indexDouble() : -1; }
    bool isSymbolsDouble() const { return m_isSymbolsDouble; }
    // Row `row` (1-based, top first) of the current result heads a double symbol.
    bool isDoubleRow(int32_t row) const;
    Platform::BVSpritePtr spriteDouble(int32_t symbol) const;

protected:
    void onCreate() override;
    void onRetire() override;
    void createRows() override;
    void beforeSpinStart() override;
    void stopRequested(bool quick) override;
    void afterStep(BVSlotReelMotion::State before, float seconds) override;
    void place(size_t i, const BVSlotReelMotion::Image& image, float scale) override;
    Platform::BVSpritePtr pictureFor(const BVSlotReelMotion::Picture& p) const override;
    bool takesSprite(size_t i) const override;

private:
    void onSpeedIncrease(const Common::BVEventPtr& e);
    void onSpinStartCorners(const Common::BVEventPtr& e);
    void onFreeze(const Common::BVEventPtr& e);
    void onFreezeOther(const Common::BVEventPtr& e);
    void toShadowHideSlots();
    // Geometry from rows 0 and 1 unless a row is stretched.
    void boundSet();
    // The centre of a rectangle in the reel, in units from the reel's middle.
    float yOf(const RectSlot& r) const;
    // The rest place of list index `i` in the motion.
    float restY(size_t i) const;
    // Cross-fades row node `i` to `sprite` when its picture can fade.
    void fadeTo(size_t i, const Platform::BVSpritePtr& sprite);
    std::string handle() const;
    bool bonusOnReel2() const;

    std::vector<RectSlot> m_rects;
    std::vector<bool> m_onTop; // the row node was last drawn stretched (and on top)
    bool m_isSymbolsDouble = false;
    // Seconds until the bonus-stopping sound, the speed-up and the freeze's shadows (below 0: none).
    float m_soundIn = -1.0f;
    float m_speedIn = -1.0f;
    float m_shadowIn = -1.0f;
};

} // namespace BV::Game::Slots
