#pragma once
// BVVSlotBonusWheel3Jackpot (game 27): the level's jackpot after a completed level of the
// accumulator machine. Three concentric wheels, the inner one of coin values and the middle
// and outer ones of multipliers, some sectors jackpot sectors; one press spins them one after
// another onto the sectors the script chose. The win is inner x middle x outer x the bet, three
// jackpot sectors win the mega jackpot; the end shows the level-complete panel with the win as
// the level's reward. Main thread only.

#include "game/slots/bonus/BVSlotJackpotWheels.h"
#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVTemplate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace BV::Platform {
class BVImageGraphic;
class BVLabel;
}

namespace BV::Game::Slots {

class BVVSlotCoinJumpManager;

class BVVSlotBonusWheel3Jackpot : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    enum class StateWheel : int32_t { Wait = 0, Spin = 1 };
    static constexpr int32_t kId = 27;
    // Milliseconds of even run of the inner, middle and outer wheel.
    static constexpr std::array<float, 3> kRunMs{2200.0f, 3300.0f, 4500.0f};

    BVVSlotBonusWheel3Jackpot() : BVVSlotBonusBase("BVVSlotBonusWheel3Jackpot", kId) {}
    // The game's screen, built with the kit under `parent` (hidden), with `sectors` text places
    // a wheel.
    static std::shared_ptr<BVVSlotBonusWheel3Jackpot> build(const Platform::BVNodePtr& parent, int32_t sectors = 12);
    Platform::BVNodePtr m_holder;

    // Template parts (each optional).
    std::array<Platform::BVNodePtr, 3> m_wheel;
    // Per wheel the marker built onto each jackpot sector (its animator has the state "win").
    std::array<Platform::BVTemplatePtr, 3> m_jackpots;
    Platform::BVNodePtr m_pointer;
    std::array<std::vector<std::shared_ptr<Platform::BVLabel>>, 3> m_texts;
    std::array<Platform::BVColor, 3> m_textColor{};
    std::string m_lampNormal = "slot_lamp", m_lampFlash = "slot_lamp_flash";
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_lampsImage;
    Platform::BVNodePtr m_winObject;
    std::shared_ptr<Platform::BVAnimator> m_winAnimator;
    std::shared_ptr<Platform::BVLabel> m_txtWin;
    std::shared_ptr<Platform::BVButton> m_btnSpin;
    std::shared_ptr<BVVSlotCoinJumpManager> m_coins;
    std::string m_spriteBgBonus;
    std::vector<std::shared_ptr<Platform::BVInputField>> m_inputIndex;

    // State.
    std::array<std::vector<int32_t>, 3> m_points;
    int32_t m_bet = 2000;
    std::array<int32_t, 3> m_sectorCount{0, 0, 0};
    std::array<int32_t, 3> m_reelIndex{0, 0, 0};
    std::array<int32_t, 3> m_lastIndex{0, 0, 0};
    std::array<StateWheel, 3> m_stateWheel{StateWheel::Wait, StateWheel::Wait, StateWheel::Wait};
    std::array<BVSlotJackpotWheel, 3> m_motion{BVSlotJackpotWheel(1, false), BVSlotJackpotWheel(1, false),
                                               BVSlotJackpotWheel(1, false)};
    int32_t m_pointerAngleMax = -14;
    // Markers by (wheel, sector).
    std::map<std::pair<int32_t, int32_t>, std::shared_ptr<Platform::BVAnimator>> m_animatorsJackpot;
    int32_t countFlash = 0;
    Common::BVDataPtr m_levelData;
    // The coin count and force of the last fountain.
    int32_t m_lastCoins = 0;
    float m_lastForce = 0.0f;
    // Whether the spin's sectors were on the wheels.
    bool m_target = true;
    // Test seam: the frame's milliseconds.
    std::function<float()> m_frameMs;

    float angle(int32_t w) const { return m_motion[static_cast<size_t>(w)].angle; }
    float anglePointer() const { return m_motion[2].anglePointer; }
    bool isJackpot() const;
    // The win the text shows (whole units).
    int64_t shownWin() const;

    void spin();
    void flashLamps();
    void motionStep(float dtMs);
    void bonusExit() override;

protected:
    void onCreate() override;
    void onRetire() override;
    void open() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

private:
    void onScriptStart(const Common::BVDataPtr& answer);
    void onScriptSpin(const Common::BVDataPtr& answer);
    void fillWheels();
    void wheelsStart();
    void winShow();
    void rotate(const Platform::BVNodePtr& n, float degrees);
    void fit();
    float m_fitWidth = 0.0f, m_fitHeight = 0.0f;
    std::shared_ptr<Platform::BVLabel> textAt(int32_t w, int32_t k) const;
    int32_t value(int32_t w, int32_t k) const;
    std::array<bool, 3> m_highlighted{false, false, false};
};

} // namespace BV::Game::Slots
