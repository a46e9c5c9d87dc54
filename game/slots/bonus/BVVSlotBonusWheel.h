#pragma once
// BVVSlotBonusWheel (game 23): a wheel of prize sectors the player spins one or more times.
// The script names each spin's sector; the wheel runs the kit's motion law onto it, kicks its
// pointer at every edge, blinks its lamps and throws a fountain sized by the prize. A sector
// outside the wheel is logged and spun to no sector: the wheel stays, no fountain, and the
// game still ends with the script's win. Main thread only.

#include "game/slots/kit/BVSlotWheelMotion.h"
#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BV::Platform {
class BVImageGraphic;
class BVLabel;
}

namespace BV::Game::Slots {

class BVVSlotCoinJumpManager;

class BVVSlotBonusWheel : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    enum class StateWheel : int32_t { Wait = 0, Spin = 1 };

    BVVSlotBonusWheel() : BVVSlotBonusBase("BVVSlotBonusWheel", 23) {}
    // The wheel's screen, built with the kit under `parent` (hidden): the wheel with its sector
    // texts, the pointer, the lamps, the spin button and the fountain's box.
    static std::shared_ptr<BVVSlotBonusWheel> build(const Platform::BVNodePtr& parent);

    // Template settings.
    int32_t m_sectorCount = 6;
    int32_t m_pointerAngleMax = -14;
    std::shared_ptr<Platform::BVButton> m_btnSpin;
    std::string m_lampNormal = "slot_lamp", m_lampFlash = "slot_lamp_flash";
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_lampsImage;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_pointsText;
    Platform::BVNodePtr m_weel, m_pointer, m_holder;
    std::shared_ptr<BVVSlotCoinJumpManager> m_coins;

    std::vector<double> m_points{1, 5, 8, 12, 15, 20};
    double m_pointMax = 0.0;
    int32_t m_reelIndex = 0;
    bool m_isFlashNow = false;
    StateWheel m_stateWheel = StateWheel::Wait;
    BVSlotWheelMotion m_motion;
    // The coin count of the last fountain (0 before any).
    int32_t m_lastCoins = 0;
    // Test seam: the frame's milliseconds; the scene's when unset.
    std::function<float()> m_frameMs;

    void bonusDataSet() override;
    void initBonus();
    void bonusStart();
    void onScriptStart(const Common::BVDataPtr& answer);
    void spin();
    void onScriptSpin(const Common::BVDataPtr& answer);
    void flashLamps();
    void bonusExit() override;
    // One frame of the motion (the scene runs it while the wheel is shown).
    void motionStep(float dtMs);

protected:
    void onCreate() override;
    void open() override { initBonus(); }
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    void stopped();
    void fit();
    float m_fitSide = 0.0f;
    bool m_fitWide = false;
    void rotate(const Platform::BVNodePtr& n, float degrees);
    // Whether the wheel turns towards a real sector this spin (false for a refused index).
    bool m_target = true;
};

} // namespace BV::Game::Slots
