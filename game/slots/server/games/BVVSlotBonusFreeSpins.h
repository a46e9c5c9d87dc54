#pragma once
// The free-spin and multiplier bonus (game 9): the server decides the free spins (step 1) and
// their multiplier (step 2); the machine plays the spins after the bonus, so the end record
// carries win 0. The box game lets the player pick a box, then a multiplier; the roulettes
// answer both picks themselves and turn two wheels onto the server's values, the outer one the
// free spins, the inner one the multiplier. Main thread only.

#include "game/slots/server/games/BVSlotServerBonusKit.h"
#include "game/slots/server/games/BVSlotServerWheels.h"
#include "game/slots/server/games/BVVSlotGameBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVAnimator;
class BVLabel;
class BVNode;
} // namespace BV::Platform
namespace BV::Game::Slots {
class BVGameButton;
}

namespace BV::Slot::Bonus {

using GameButton = std::shared_ptr<Game::Slots::BVGameButton>;

// The box game: boxes for the free spins, then multipliers revealed by their intro clip.
class BVVSlotBonusFreespinAndMulti : public BVVSlotBonusGame {
public:
    BVVSlotBonusFreespinAndMulti();
    // Three boxes and three multipliers under a headline, built with the kit (hidden).
    static std::shared_ptr<BVVSlotBonusFreespinAndMulti> build(const Platform::BVNodePtr& parent);

    std::shared_ptr<Platform::BVLabel> m_headText;
    std::vector<GameButton> m_boxes, m_multipliers;
    // Play "anim_intro_multy" when the multiplier step begins; their clip calls multyShow.
    std::vector<std::shared_ptr<Platform::BVAnimator>> m_multipliersAnimators;
    Platform::BVNodePtr m_multipliersPreviousBlockAnim;

    std::vector<GameButton> m_buttons;
    std::string m_handle;
    int32_t m_stepBonus = 0;
    bool m_isFeespin = false, m_isMulty = false;
    int32_t m_pos = 0;
    int32_t m_winFreespins = 0, m_winMulty = 0;

    void selectBox(int32_t pos);
    void selectMulty(int32_t pos);
    void multyShow();
    void introMulty();
    void gameEnd();
    void flash();
    // "slots." + handle + suffix, localised.
    std::string text(const std::string& suffix) const;
    // The text a box or multiplier shows (1-based; "" when there is none).
    std::string boxText(int32_t pos) const;
    std::string multyText(int32_t pos) const;

protected:
    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void history(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;

private:
    void boxesEnable(bool b);
    void multipliersEnable(bool b);
    void showBox(int32_t pos);
    void bindClicks();
    bool m_bound = false;
};

// The roulette: two wheels that the player spins and stops (or that stop by themselves after
// 10 s) onto the server's free spins and multiplier.
class BVVSlotBonusFreespinAndMultiOnRoulette : public BVVSlotBonusGame {
public:
    BVVSlotBonusFreespinAndMultiOnRoulette();
    // The two wheels with their values, the pointer, the line and Spin and Stop, built with the
    // kit (hidden); the wheels' values from `T`'s tables.
    template <class T>
    static std::shared_ptr<T> build(const Platform::BVNodePtr& parent)
    {
        auto s = bonusScreen(parent, "BonusFreespinRoulette");
        auto r = s.root->addComponent<T>();
        buildOn(s, r);
        return r;
    }

    Platform::BVNodePtr m_reel, m_reelMin;
    GameButton m_btnSpin, m_btnStop;
    std::shared_ptr<Platform::BVLabel> m_info;
    Platform::BVNodePtr m_bgBonus;

    std::vector<int32_t> m_symbols, m_symbols_in;
    int32_t m_winFreespins = 0, m_winMulty = 0, m_pos = 0, m_stepBonus = 0;
    int32_t m_send_step = 0;
    int32_t m_valueOnReelOut = 0, m_valueOnReelIn = 0;
    int32_t m_symbolReelIndex = 0, m_symbolReelIndex_in = 0;
    int32_t speed = 2, speed_in = 2;
    bool m_isSpin = false, m_isSpinMin = false;
    BVSlotClickRhythm m_rhythm;
    // Test seam: the frame's milliseconds; the scene's when unset.
    std::function<float()> m_frameMs;

    void clickSpin();
    void clickStop();
    void spin();
    void gameEnd();
    void motionStep(float dtMs);
    const BVSlotTwinWheels& wheels() const { return m_wheels; }
    float angle() const { return m_wheels.outer.angleWheel; }
    float angleIn() const { return m_wheels.inner.angleWheel; }
    // The wheel clicks heard so far (the sound desk plays them when it has the clip).
    int32_t clicks() const { return m_clicks; }

protected:
    explicit BVVSlotBonusFreespinAndMultiOnRoulette(const char* className, BVSlotTwinWheels::Kind kind);
    // The localised line texts.
    virtual std::string text(const std::string& suffix) const;
    virtual void loopStart();
    virtual void loopStop();
    virtual void spinSound() {}

    void idle() override;
    void open() override;
    void offer(const BVDataPtr& bonus) override;
    void make(const BVDataPtr& bonus) override;
    void leaving() override;
    void sceneUpdate() override;
    bool scenePerFrame() const override { return true; }

    std::string m_handle;

private:
    static void buildOn(const BonusScreen& s, const std::shared_ptr<BVVSlotBonusFreespinAndMultiOnRoulette>& r);
    void turnWheels();
    void fit();
    BVSlotTwinWheels m_wheels;
    int32_t m_clicks = 0;
    BonusFit m_fit;
};

// The roulette on other wheel tables, its texts under the machine's own handle, its own loops.
class BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical : public BVVSlotBonusFreespinAndMultiOnRoulette {
public:
    BVVSlotBonusFreespinAndMultiOnRouletteAsymmetrical();

protected:
    std::string text(const std::string& suffix) const override;
    void loopStart() override;
    void loopStop() override;
    void spinSound() override;
};

} // namespace BV::Slot::Bonus
