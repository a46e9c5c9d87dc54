#pragma once
// BVVSlotLines: the pay lines over a machine's reel window and the numbered caps at the ends of
// the lines played. Three kinds of line each keep a group of their own, so that one kind clears
// alone: normal (the line under a cap pointed at), active (the one combination shown now) and
// passive (every winning line together). A group sits at the window's lower-left corner scaled
// to one reel by one row, so that a line's points, given in cells, land on the window.
// BVVSlotCapOver is one cap's pointer behaviour. The view owns its groups and caps and drops
// them when retired; main thread only.

#include "platform/scene/BVControls.h"
#include "platform/scene/BVGeometry.h"
#include "platform/scene/BVTemplate.h"
#include "ui/view/BVVTimed.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVMSlotModel;
struct BVMSlotLines;
class BVWSlot;

class BVVSlotLines : public Views::BVVTimed {
public:
    BVVSlotLines() : BVVTimed("BVVSlotLines") {}

    static constexpr const char* groupNormal = "linesgroupnormal";
    static constexpr const char* groupActive = "linesgroupactive";
    static constexpr const char* groupPassive = "linesgrouppassive";
    static constexpr const char* groupCaps = "caps";

    // ---- Drawing
    void showLineNormal(int32_t id);
    void showLineActive(int32_t id);
    void showLinePassive(int32_t id);
    void deleteLinesNormal();
    void deleteLinesActive();
    void deleteLinesPassive();
    void deleteCaps();
    // The three line groups go; the caps stay.
    void clear();
    void setActiveLines(bool b);
    // The caps of the current line group, placed anew.
    void showCaps();
    void showLine(const Platform::BVNodePtr& parent, int32_t id, Platform::BVColor glow, int32_t thickness);
    // A rect's offsets turned into anchors, so that it keeps its share of its parent.
    static void AnchorsToCorners(const Platform::BVNodePtr& rect);

    // What the view reads of its machine. A script machine (m_slot) fills it when created;
    // a machine of another family sets it beforehand.
    struct Source {
        std::function<const BVMSlotLines*()> lines;
        // The line ids of the current line group.
        std::function<std::vector<int32_t>()> group;
        std::function<int32_t()> reels;
        // The reels spin or stop: a cap pointed at draws nothing.
        std::function<bool()> busy;
        // Arms (true) or disarms the bot spins.
        std::function<void(bool)> bot;
        // The lines data's cap line 0 puts the caps in two columns beside the reels.
        bool capColumns = false;
    };
    Source m_source;

    // ---- Set in the template
    Platform::BVTemplatePtr m_capLeft, m_capRight;
    std::weak_ptr<BVWSlot> m_slot;

    Platform::BVNodePtr m_parentCaps, m_parentNormal, m_parentActive, m_parentPassive;
    std::shared_ptr<BVMSlotModel> m_model;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    const BVMSlotLines* lines() const;
    int32_t reels() const;
    Platform::BVNodePtr parentCreate(const char* name, Platform::BVNodePtr& group);
    static void deleteGroup(Platform::BVNodePtr& group);
    void onSpinStart(const Common::BVEventPtr&);
    void onBigwin(const Common::BVEventPtr&);
    void onBigwinEnd(const Common::BVEventPtr&);
    void onMatch3Init(const Common::BVEventPtr&);
};

// A cap: pointing at it draws its line; in developer-tools builds, holding one cap and then
// another arms or disarms the machine's bot spins.
class BVVSlotCapOver : public Platform::BVComponent, public Platform::BVPointerHandler {
public:
    BVVSlotCapOver() : BVComponent("BVVSlotCapOver") {}

    void idSet(int32_t id) { m_id = id; }
    void onPointerEnter(const Platform::BVPointerEvent&) override;
    void onPointerExit(const Platform::BVPointerEvent&) override;
    void onPointerDown(const Platform::BVPointerEvent&) override;
    void onPointerUp(const Platform::BVPointerEvent&) override;
    void sceneStart() override;

#if defined(BV_DEV_TOOLS)
    // The caps of lines 1 and 2, released after a hold of this many seconds, arm and disarm.
    static constexpr double botHoldMin = 3.0;
    static constexpr double botHoldMax = 6.0;
#endif

    std::weak_ptr<BVVSlotLines> m_lines;
    std::weak_ptr<BVWSlot> m_slot;
    int32_t m_id = 0;
    // Seconds of the clock at the last press.
    double m_time = 0.0;
    // Its place along the depth axis: the lines' own depth, one unit further for each line.
    float m_depth = 0.0f;

private:
    void findLines();
};

} // namespace BV::Game::Slots
