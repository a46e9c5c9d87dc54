#pragma once
// BVVSlotReel: one reel column of a server-family machine: its cell images roll while the game
// server decides, take the spin result's column and come to rest on it, then report the stop.
// The motion is the shared reel core; this view feeds it the bus events of the spin cycle,
// steps it every frame on the engine clock and shows its cells with the machine's pictures.
// Between spins it hides the cell under an animated symbol and tints for the all-ways play.
// Main thread only.

#include "game/slots/kit/BVSlotReelMotion.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "ui/view/BVVObject.h"

#include "platform/scene/BVGraphics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace BV::Slot::Slots {

class BVWSlot;

class BVVSlotReel : public Views::BVVObject {
public:
    explicit BVVSlotReel(const char* className = "BVVSlotReel") : BVVObject(className) {}

    // ---- Asset fields
    int32_t m_id = 1;
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_slots; // the window's cells, top first
    float m_speed = 1800.0f;
    float m_startDelay = 0.08f;
    float m_stoppingDelay = 0.3f;
    float m_preOtkat = 40.0f;
    float m_postOtkat = 60.0f;
    // The rows fill the reel's height on every screen (the kit's machine): cell places and
    // heights scale with it; the motion keeps its own units.
    bool m_fitRows = false;

    // Kept when set, else the nearest machine above; weak: the machine holds its reels.
    std::weak_ptr<BVWSlot> m_slot;
    BVMSlotModelPtr m_model;
    const Game::Slots::BVSlotReelMotion* motion() const { return m_motion.get(); }
    // Row (1-based) of the result column.
    int32_t symbol(int32_t row) const { return m_motion ? m_motion->symbol(row) : 0; }

    void sceneUpdate() override;

protected:
    void onCreate() override;
    void onRetire() override;
    // The picture a cell shows for a motion picture.
    virtual Platform::BVSpritePtr spriteOf(const Game::Slots::BVSlotReelMotion::Picture& p) const;
    // After the cells took the motion's places and pictures.
    virtual void afterShow() {}
    // In the frame the reel came to rest, before it reports the stop.
    virtual void onRested() {}
    // The scale from the motion's units to the cells' (1 unless the rows fit the reel).
    float rowScale() const;
    void show();
    // What the win presentation puts on window row `row` (1-based) until the next spin: a
    // picture in place of the motion's (none: keep it) and a tint (none: the motion's).
    void lookRow(int32_t row, Game::Slots::BVSlotReelMotion::Picture picture, std::optional<bool> tint);

    std::unique_ptr<Game::Slots::BVSlotReelMotion> m_motion;
    float m_cellHeight = 0.0f;

private:
    void onLinesChange(const Common::BVEventPtr&);
    void onSpinStart(const Common::BVEventPtr&);
    void onSpinResult(const Common::BVEventPtr&);
    void onStopping(const Common::BVEventPtr&);
    void onSpinStop(const Common::BVEventPtr&);
    void onAnimActive(const Common::BVEventPtr&);
    void onAnimStart(const Common::BVEventPtr&);
    void onAnimStop(const Common::BVEventPtr&);
    void onAnimPassive(const Common::BVEventPtr&);
    void onReelNormal(const Common::BVEventPtr&);
    void onBonusEnd(const Common::BVEventPtr&);
    void onShowShadow(const Common::BVEventPtr&);
    void onShowExpanding(const Common::BVEventPtr&);
    void growRows(std::vector<int32_t> rows);
    void dropTintOverrides();
    void applyTint();
    std::vector<int32_t> column(const BVMSlotSpinResultPtr& r) const;

    std::set<int32_t> m_hidden; // rows under an animated symbol
    float m_span = 0.0f;        // the window's rows from the first cell's top to the last's bottom
    bool m_tintAll = false;     // the win presentation tints the window
    // What the win presentation put on a window row (1-based) until the next spin: a picture
    // in place of the motion's (none: the motion's) and a tint in place of its material.
    struct RowLook {
        Game::Slots::BVSlotReelMotion::Picture picture;
        std::optional<bool> tint;
    };
    std::map<int32_t, RowLook> m_looks;
};

} // namespace BV::Slot::Slots
