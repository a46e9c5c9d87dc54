#pragma once
// The accumulator machine's flasks, the relay of its clip events and the level bonus's mascot.
// BVVSlotBowlerSystem keeps the level bonus's accumulator record and fills a green flask (the
// counter over the open colours) and a red one (the percentage) in up to three steps as the
// drops land, glows at a fill's end and boils over when a flask is full; a spin's start jumps
// both to the current fills. BVVSlotElixirAnimEvents turns the template's clip events into
// flask steps, slot events and named sounds. BVVSlotBonusWitch fills the bonus's bottle and
// picks the witch's mood. Main thread only.

#include "game/slots/script/BVSlotElixirRules.h"
#include "ui/view/BVVTimed.h"

#include "platform/engine/BVAnimator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Game::Slots {

class BVMSlotModel;
class BVWSlot;

// A flask's drawn fill: the fill node's width follows the animator's "progress" state, its
// normalized time being the fill.
class BVVSlotFlaskFill : public Platform::BVComponent {
public:
    BVVSlotFlaskFill() : BVComponent("BVVSlotFlaskFill") {}
    std::shared_ptr<Platform::BVAnimator> m_animator;
    Platform::BVNodePtr m_fill;
    float m_shown = 0.0f;
    void sceneUpdate() override;
};

class BVVSlotBowlerSystem : public Views::BVVTimed {
public:
    BVVSlotBowlerSystem() : BVVTimed("BVVSlotBowlerSystem") {}

    std::weak_ptr<BVWSlot> m_slot;
    std::shared_ptr<BVMSlotModel> m_model;
    std::shared_ptr<Platform::BVAnimator> m_animatorGreenProgress, m_animatorRedProgress;
    std::shared_ptr<Platform::BVAnimator> m_animatorGreenUp, m_animatorRedUp;
    std::shared_ptr<Platform::BVAnimator> m_animatorGreenBubbles, m_animatorRedBubbles;
    std::shared_ptr<Platform::BVAnimator> m_animatorGreenBubblesIn, m_animatorRedBubblesIn;
    std::shared_ptr<Platform::BVAnimator> m_animatorGreenDrop, m_animatorRedDrop;
    std::shared_ptr<Platform::BVAnimator> m_animatorBubbles;

    float m_animGreenEnd = 0.0f, m_animRedEnd = 0.0f;
    bool m_isAnimProgressGreen = false, m_isAnimProgressRed = false;
    bool m_isAnimProgressGreenWithUp = false, m_isAnimProgressRedWithUp = false;
    int32_t m_posAnim = 0;
    int32_t m_colors = 0, m_done = 0, m_current = 0;
    int32_t m_currentPrev = -1;
    float m_percentNorm = 0.0f, m_percentNormPrev = -1.0f;
    bool m_isSpin = false;
    // Test seam: the named sounds played; the machine's sounds otherwise.
    std::function<void(const std::string&)> m_sound;

    float greenFill(int32_t v) const { return elixirGreenFill(v, m_colors, m_done); }

    void greenDropStart(int32_t reel);
    void progressGreenStep(int32_t step);
    void greenGlowEnd();
    void redDropStart();
    void progressRedStep(int32_t step);
    void redGlowEnd();
    void bubbles();
    void progressGreen(float begin, float end, bool isUp);
    void progressRed(float begin, float end, bool isUp);
    void progressGreen(float v) { progressGreen(v, v, false); }
    void progressRed(float v) { progressRed(v, v, false); }
    // Both flasks straight to the current fills, without glow.
    void progressOnSpinStart();
    // One frame of the fills' watch.
    void watch();

protected:
    void onCreate() override;
    void onRetire() override;
    void sceneUpdate() override { watch(); }
    bool scenePerFrame() const override { return true; }

private:
    void onAnimStart(const Common::BVEventPtr& e);
    void onAccumShow(const Common::BVEventPtr& e);
    void onAccumUpdate(const Common::BVEventPtr& e);
    void onSpinStart(const Common::BVEventPtr& e);
    void onSpinStop(const Common::BVEventPtr& e);
    bool record(const Common::BVEventPtr& e);
    void sound(const std::string& name);
    bool scriptBonus() const;
    void watchOne(const std::shared_ptr<Platform::BVAnimator>& a, const std::shared_ptr<Platform::BVAnimator>& up,
                  float end, bool& running, bool glow);
};

class BVVSlotBonusWitch;

class BVVSlotElixirAnimEvents : public Views::BVVObject {
public:
    BVVSlotElixirAnimEvents() : BVVObject("BVVSlotElixirAnimEvents") {}

    std::shared_ptr<BVVSlotBowlerSystem> m_bowlerSystem;
    // The level bonus's end.
    std::function<void()> m_bonusExit;
    std::function<void(const std::string&)> m_sounds;
    std::shared_ptr<BVVSlotBonusWitch> m_bonusWitch;

    // A clip event by its function name; false for a name it does not know.
    bool clipEvent(const std::string& function);

    void greenDropStart(int32_t reel);
    void greenDropEnd(int32_t step);
    void greenGlowStart();
    void greenGlowEnd();
    void redDropStart();
    void redDropEnd(int32_t step);
    void redGlowStart();
    void redGlowEnd();
    void elixirProgress() {}
    void bowlerBubblesBigStart();
    void bonusLoad();
    void bonusExit();
    void bonusBubblesWinLevel() { sound("bonus_bubbles_win_level"); }
    void bonusBubblesWin() { sound("bonus_bubbles_win"); }
    void bonusBubblesLose() { sound("bonus_bubbles_lose"); }

private:
    void sound(const std::string& name);
};

class BVVSlotBonusWitch : public Views::BVVTimed {
public:
    BVVSlotBonusWitch() : BVVTimed("BVVSlotBonusWitch") {}

    std::shared_ptr<Platform::BVAnimator> m_animatorWitch, m_animatorProgress, m_animatorBubbles,
        m_animatorBottleFinal;
    std::function<void(const std::string&)> m_sounds;
    bool m_isAnimProgress = false;
    float m_animProgressBegin = 0.0f, m_animProgressEnd = 0.0f;
    // Test seam: a uniform integer in 1 .. n; the engine's random otherwise.
    std::function<int32_t(int32_t)> m_random;

    void progressSet(float norm);
    void progressAnim(float begin, float end, float delay);
    void progressAfterDelay();
    void watch();

protected:
    void onCreate() override;
    void onAwake() override { m_isAnimProgress = false; }
    void sceneUpdate() override { watch(); }
    bool scenePerFrame() const override { return true; }

private:
    void sound(const std::string& name);
    int32_t random(int32_t n);
};

} // namespace BV::Game::Slots
