#pragma once
// BVVSlotBonusWheelJackpot (game 24): two wheels, an inner one of prizes (sector 0 the jackpot
// sector) and an outer one of multiplier and jackpot labels turning the other way. The script
// names both sectors; the inner wheel starts at once, the outer half a second later, both brake
// onto their sectors and the outer one's stop shows the result (a jackpot, its x5 or x3 form, the
// jackpot sector's x5 prize or nothing), throws the fountain and ends the game. A sector outside
// either wheel is logged: the wheels stay, nothing is shown and the game still ends with the
// script's win. A failed spin request moves no wheel and shows no win: it says so in words and
// the player may spin again. BVVSlotBonusWheelJackpotRoridu (game 31) is its variant with larger wheels, a win
// line instead of result objects, a title that follows the coin, its own balance line and an end
// that brings the coin's level back to 1. Main thread only.

#include "game/slots/bonus/BVSlotJackpotWheels.h"
#include "game/slots/bonus/BVVSlotBonusBase.h"

#include "platform/scene/BVControls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVImageGraphic;
class BVLabel;
}

namespace BV::Game::Slots {

class BVVSlotBalance;
class BVVSlotCoinJumpManager;
class BVVSlotJackpotWindow;

class BVVSlotBonusWheelJackpot : public BVVSlotBonusBase, public IBVVSlotBonus {
public:
    enum class StateWheel : int32_t { Wait = 0, Spin = 1 };

    BVVSlotBonusWheelJackpot() : BVVSlotBonusWheelJackpot("BVVSlotBonusWheelJackpot", 24, 12, 12) {}
    // The game's screen, built with the kit under `parent` (hidden).
    static std::shared_ptr<BVVSlotBonusWheelJackpot> build(const Platform::BVNodePtr& parent);

    // Template settings.
    int32_t m_sectorCountIn = 12;
    int32_t m_sectorCountOut = 12;
    int32_t m_pointerAngleMax = -14;
#if defined(BV_DEV_TOOLS)
    // Wanted sectors for trying the game out.
    std::shared_ptr<Platform::BVInputField> m_ifIn, m_ifOut;
    // Opens the game without the machine's announcement.
    void testStart()
    {
        opened();
        initBonus();
    }
#endif
    std::shared_ptr<Platform::BVButton> m_btnSpin;
    std::string m_lampNormal = "slot_lamp", m_lampFlash = "slot_lamp_flash";
    std::vector<std::shared_ptr<Platform::BVImageGraphic>> m_lampsImage;
    std::vector<std::shared_ptr<Platform::BVLabel>> m_pointsText;
    Platform::BVNodePtr m_wheelIn, m_wheelOut, m_pointer, m_holder;
    Platform::BVNodePtr m_mega, m_lite, m_multi3, m_multi5, m_jackpotNoTitle, m_jackpotAnim;
    std::shared_ptr<Platform::BVLabel> m_txtJackpotX5, m_txtJackpotLite, m_txtJackpotMega;
    std::shared_ptr<BVVSlotJackpotWindow> m_jackpotWindow;
    // Says that a spin request failed (shown instead of any result).
    Platform::BVNodePtr m_failure;
    std::shared_ptr<BVVSlotCoinJumpManager> m_coins;

    std::vector<double> m_pointsIn{100, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1};
    std::vector<std::string> m_pointsOut{"mega", "1", "lite", "1", "2", "lite", "1", "lite", "2", "1", "lite", "0"};
    int32_t m_reelIndexIn = 0, m_reelIndexOut = 0;
    bool m_isFlashNow = false;
    int32_t countFlash = 0;
    StateWheel m_stateWheelIn = StateWheel::Wait, m_stateWheelOut = StateWheel::Wait;
    BVSlotJackpotWheel m_in, m_out;
    // The coin count of the last fountain (0 before any or without one).
    int32_t m_lastCoins = 0;
    // Test seam: the frame's milliseconds; the scene's when unset.
    std::function<float()> m_frameMs;

    void bonusDataSet() override;
    void initBonus();
    void onScriptStart(const Common::BVDataPtr& answer);
    void spin();
    void onScriptSpin(const Common::BVDataPtr& answer);
    void spinOut();
    void animWin();
    void showJackpotWindow();
    void coinsFly();
    virtual void hideAnim();
    void flashLamps();
    void bonusExit() override;
    void motionStep(float dtMs);
    // The outer label of the sector the outer wheel was sent to ("" when it has none).
    std::string labelOut() const;

protected:
    BVVSlotBonusWheelJackpot(const char* className, int32_t id, int32_t in, int32_t out);
    void onCreate() override;
    void open() override { initBonus(); }
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

    // Where the variant differs.
    virtual int64_t readWin(const Common::BVDataPtr& info) const;
    virtual void onReplyState(const Common::BVDataPtr&) {}
    virtual void present(JackpotWheelResult r);
    virtual std::string jackpotTitle(JackpotWheelResult r) const;
    virtual void fountain();
    virtual void spinControlOff();
    virtual void outerStopped();

    // The screen both variants share, under `n` (its component `w` already added).
    static void buildScreen(BVVSlotBonusWheelJackpot& w, const Platform::BVNodePtr& n, const std::string& title);
    void jackpotTexts();
    void rotate(const Platform::BVNodePtr& n, float degrees);
    static void activate(const Platform::BVNodePtr& n, bool on);
    // Whether the spin turned towards real sectors (false for a refused index).
    bool m_target = true;

private:
    void stoppedOut();
    void fit();
    // The rectangle the screen was last fitted to.
    float m_fitSide = 0.0f, m_fitHeight = 0.0f;
    bool m_fitWide = false;
};

class BVVSlotBonusWheelJackpotRoridu : public BVVSlotBonusWheelJackpot {
public:
    BVVSlotBonusWheelJackpotRoridu();
    static std::shared_ptr<BVVSlotBonusWheelJackpotRoridu> build(const Platform::BVNodePtr& parent);

    std::string m_spriteBgBonus;
    std::shared_ptr<Platform::BVLabel> m_txtWin, m_txtBalance;
    std::shared_ptr<BVVSlotBalance> m_animBalance;

    void hideAnim() override {}
    void bonusExit() override;

protected:
    void onCreate() override;
    void open() override;
    int64_t readWin(const Common::BVDataPtr& info) const override;
    void onReplyState(const Common::BVDataPtr& info) override;
    void present(JackpotWheelResult r) override;
    std::string jackpotTitle(JackpotWheelResult r) const override;
    void fountain() override;
    void spinControlOff() override;
    void outerStopped() override;

private:
    void balanceMake();
};

} // namespace BV::Game::Slots
