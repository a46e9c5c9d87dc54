#pragma once
// BVVSlotReel: one reel column of a script-family machine on screen. It drives the reel motion
// core from the slot events (spin start, result, stopping, stop, line changes), steps it every
// frame with the frame's duration, copies the images' places, shown flags and pictures onto its
// row nodes, and announces its rest with "/event/slot/reel/stop". The rows read the result
// through its top-first accessor. It follows the win display: the lines-all tint, the tint
// and show of the active and passive phases, a row hidden under its cell's animation, the big
// win, plain rows at bonus, gamble and match-3 starts, and the shadow and expanding displays.
// Main thread only.

#include "game/slots/kit/BVSlotReelMotion.h"

#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVObject.h"

#include <memory>
#include <string>
#include <cstddef>
#include <vector>

namespace BV::Game::Slots {

class BVWSlot;
class BVMSlotModel;

class BVVSlotReel : public Views::BVVObject {
public:
    BVVSlotReel() : BVVObject("BVVSlotReel") {}
    explicit BVVSlotReel(const char* typeName) : BVVObject(typeName) {}

    int32_t m_id = 1;
    BVSlotReelMotion::Settings m_settings;
    // The row nodes, top row first; the reel adds two spares at creation.
    std::vector<Platform::BVNodePtr> m_slots;
    // The motion runs on rows this far apart; drawn, the rows share the reel's height.
    float m_pitch = 100.0f;
    std::weak_ptr<BVWSlot> m_slot;

    const BVSlotReelMotion* motion() const { return m_motion.get(); }
    // The symbol each row shows now (0: none), top row first.
    std::vector<int32_t> shown() const;
    // The row's picture of a symbol: the kit's "slot_paradise_NAME"; a missing one is logged
    // once and the row shows the name instead.
    Platform::BVSpritePtr pictureOf(int32_t symbol) const;
    // The kit's picture of the symbol named `name`; none when the kit has none.
    static Platform::BVSpritePtr pictureNamed(const std::string& name);
    // A picture filling the row node, under its name label.
    static std::shared_ptr<Platform::BVImageGraphic> addPicture(const Platform::BVNodePtr& row);

protected:
    void onCreate() override;
    void onRetire() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }
    // The stop request reached this reel: the plain reel waits its stagger.
    virtual void stopRequested(bool quick);
    // Once a frame after the step, with the state before it.
    virtual void afterStep(BVSlotReelMotion::State before, float seconds);
    // The rows' places in the motion and the two spare row nodes.
    virtual void createRows();
    // A spin starts, before the motion's start.
    virtual void beforeSpinStart() {}
    // Row node `i` at its image's place; `scale` from motion units to the reel's.
    virtual void place(size_t i, const BVSlotReelMotion::Image& image, float scale);
    // The sprite a row shows for a motion picture.
    virtual Platform::BVSpritePtr pictureFor(const BVSlotReelMotion::Picture& p) const;
    // Whether row node `i` may take a new sprite this frame (not while it cross-fades).
    virtual bool takesSprite(size_t) const { return true; }
    void draw();
    std::shared_ptr<BVMSlotModel> model() const;
    // The list index of window cell `cell` on this reel (-1: another reel's).
    int32_t indexOfCell(int32_t cell) const;
    void linesAllTint();
    std::unique_ptr<BVSlotReelMotion> m_motion;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_labels;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_backs;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_pictures;

private:
    BVSlotReelMotion::Machine machineOf();
    void onSpinStart(const Common::BVEventPtr& e);
    void onSpinResult(const Common::BVEventPtr& e);
    void onStopping(const Common::BVEventPtr& e);
    void onSpinStop(const Common::BVEventPtr& e);
    void onLinesChange(const Common::BVEventPtr& e);
    void onAnimActive(const Common::BVEventPtr& e);
    void onAnimPassive(const Common::BVEventPtr& e);
    void onAnimStart(const Common::BVEventPtr& e);
    void onAnimStop(const Common::BVEventPtr& e);
    void onAnimBigwin(const Common::BVEventPtr& e);
    void onReelNormal(const Common::BVEventPtr& e);
    void onShowShadow(const Common::BVEventPtr& e);
    void onShowExpanding(const Common::BVEventPtr& e);
    void onBonusEnd(const Common::BVEventPtr& e);
    // The rows the active and passive phases address: every visible row on the corner
    // profile, the first three otherwise.
    int32_t winRows() const;
    // One step of the expanding display: the rows still to turn, the wait before the next.
    void expandingStep();

    // Rows under a playing cell animation. The animation is a glow over the cell without a
    // picture of its own, so the row's picture stays drawn beneath it.
    std::vector<bool> m_covered;
    float m_expandingIn = -1.0f;          // seconds to the expanding display's next row (below 0: none)
    std::vector<int32_t> m_expandingRows; // rows (list indices) the expanding display turns next
};

} // namespace BV::Game::Slots
