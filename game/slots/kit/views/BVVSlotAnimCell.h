#pragma once
// The cell animators of the script machine's win presentation. Each window position has an
// animator object over its reel cell: inactive unless it shows a winning cell. BVVSlotAnimCell
// carries the cell's position and reports each (re)start of its animation; BVVSlotAnimRepeat
// lets a cell mirror another cell's picture frame by frame; BVVSlotCellPulse draws the playing
// animation as a scale and glow pulse (the machines carry no drawn clips). animSlot chooses the
// animation of one cell. Main thread only.

#include "game/slots/script/BVMSlotModel.h"
#include "ui/view/BVVObject.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVComponent.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVVSlotAnimCell : public Views::BVVObject {
public:
    // The default state of a cell animator, and the clip call that reports a (re)start.
    static constexpr const char* stateIdle = "idle";
    static constexpr const char* clipStart = "animStartBubble";

    BVVSlotAnimCell() : BVVObject("BVVSlotAnimCell") {}

    // The cell's window position (from 1).
    int32_t m_coord = 0;
    // Sends "/event/slot/anim/start" with the position; the cell's clips call it.
    void animStartBubble();

    // A state name from a number: two digits, a leading zero up to 9.
    static std::string twoDigits(int32_t n);
    // Starts one cell animation. Nothing for a missing or disabled animator, one on an inactive
    // object, or one without states. A combination in `combs` plays "comb_NN"; otherwise with
    // `isTransition` the parameter "id" takes the symbol and the animator's transitions choose;
    // without it the state named by the symbol's two digits and `ending` plays from its start.
    // True when something was started.
    static bool animSlot(const std::shared_ptr<Platform::BVAnimator>& animator, int32_t symbol, int32_t combId,
                         const std::string& ending, const std::vector<int32_t>& combs, bool isTransition);
    // A machine's cells as the win presentation plays them.
    struct Cells {
        std::function<std::shared_ptr<Platform::BVAnimator>(int32_t position)> animator;
        std::function<int32_t(int32_t position)> symbol;
        std::function<bool(int32_t position)> wild;
        // A cell started ("/event/slot/anim/start" with its position), or was stopped
        // ("/event/slot/anim/stop").
        std::function<void(int32_t position)> started, stopped;
        std::vector<int32_t> combs;
        bool isTransition = true;
    };
    // The lead cell of a combination: the last (or, `fromStart`, the first) cell that is not
    // wild; the first cell when all are.
    static int32_t leadCell(const Cells& cells, const BVMSlotSpinResultComb& rc, bool fromStart);
    // Starts the cells of `rc`: the lead and the wild cells play their own animation (with
    // `ending`), the others mirror the lead's picture (or play their own without a mirror).
    // `winLabel` set writes it on the middle cell and empties the others' labels.
    static void animCells(const Cells& cells, const BVMSlotSpinResultComb& rc, bool fromStart,
                          const std::string& ending = "", const std::string* winLabel = nullptr);
    // Stops the cells of `last` (none: nothing), each reported.
    static void stopCells(const Cells& cells, const std::optional<BVMSlotSpinResultComb>& last);
    // One step of an all-ways machine's passive cycle: combination `index` of `combs` (the
    // index then moves on, round to the first) on its cells, its win × `multiplier` on the
    // middle one; the same cells in the same order as `last` keep running. `last` becomes it.
    static void cycleStep(const Cells& cells, std::optional<BVMSlotSpinResultComb>& last, int32_t& index,
                          const std::vector<BVMSlotSpinResultComb>& combs, int32_t multiplier);
    // Stops a cell: back to the idle state with no symbol, the object inactive and its label empty.
    static void stop(const std::shared_ptr<Platform::BVAnimator>& animator);

    // ---- Double (two-cell) symbols and the freeze's lightning
    // Takes a double animator into use: its object active, the animator enabled.
    static void doubleTake(const std::shared_ptr<Platform::BVAnimator>& a);
    // The freeze's start on double position p: the lightning laid over `cell` (the cell animator
    // at p) and shown; when `remembered` is empty the double animator at p (`atP`, may be empty)
    // becomes it, taken into use with "id" = `symbol`. Nothing without a lightning.
    static void freezeStart(const std::shared_ptr<Platform::BVAnimator>& lightning,
                            const std::shared_ptr<Platform::BVAnimator>& cell,
                            std::shared_ptr<Platform::BVAnimator>& remembered,
                            const std::shared_ptr<Platform::BVAnimator>& atP, int32_t symbol);
    // The freeze's end: the double animator back to idle and inactive, the lightning inactive.
    static void freezeRest(const std::shared_ptr<Platform::BVAnimator>& doubleAnimator,
                           const std::shared_ptr<Platform::BVAnimator>& lightning);
    // The lightning for the template: a bolt picture, inactive as built.
    static Platform::BVNodePtr buildLightning(const Platform::BVNodePtr& parent, const std::string& name);
    static constexpr const char* stateFlash = "flash";

    // A cell animator's object for the template: the glow, the win label, the animator with an
    // idle state and one looping state per symbol id up to `symbols` (plus the "c" variants),
    // reached by "id", each reporting its start; the cell, repeat and pulse components.
    static Platform::BVNodePtr build(const Platform::BVNodePtr& parent, const std::string& name, int32_t symbols);

protected:
    void onCreate() override;
    void onRetire() override;

private:
    std::weak_ptr<Platform::BVAnimator> m_animator;
    int64_t m_clipKey = 0;
};

class BVVSlotAnimRepeat : public Platform::BVComponent {
public:
    BVVSlotAnimRepeat() : BVComponent("BVVSlotAnimRepeat") {}

    std::shared_ptr<Platform::BVImageGraphic> m_donor;
    std::shared_ptr<Platform::BVImageGraphic> m_image;
    std::shared_ptr<Platform::BVAnimator> m_animator;
    bool m_isDonor = false;

    // Mirrors `donor` from now on; its own animator rests.
    void donorSet(const std::shared_ptr<Platform::BVImageGraphic>& donor);
    // Back to its own animation.
    void donorUnset();

    void sceneAwake() override;
    void sceneDisable() override;
    void sceneLateUpdate() override;
};

class BVVSlotCellPulse : public Platform::BVComponent {
public:
    BVVSlotCellPulse() : BVComponent("BVVSlotCellPulse") {}
    // Scale at the top of a pulse, and the glow's alpha at rest and at the top.
    static constexpr float scaleTop = 1.08f;
    static constexpr float glowRest = 0.2f;
    static constexpr float glowTop = 0.45f;

    std::shared_ptr<Platform::BVImageGraphic> m_image;
    std::shared_ptr<Platform::BVAnimator> m_animator;

    // The pulse at a fraction of its clip (0..1).
    static float scaleAt(float t);
    static float glowAt(float t);

    void sceneAwake() override;
    void sceneLateUpdate() override;
};

} // namespace BV::Game::Slots
