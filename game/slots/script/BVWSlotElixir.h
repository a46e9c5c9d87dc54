#pragma once
// BVWSlotElixir: the accumulator machine. Beside the spins of every script machine it keeps
// the level bonus's accumulator record, shows the green counter, hints at a higher bet when a
// flask is nearly full on a low bet, and owns the flasks, the level view and the level-complete
// panel. BVVSlotElixirLevel shows the level number and its solved colours; the level-complete
// panel shows a finished level's reward for 6 s; BVVSlotPayTableElixir is its three-page pay
// table. A developer build has a hidden panel, opened by a key chord, that asks the script to
// set the accumulator. Main thread only.

#include "game/slots/script/BVSlotElixirRules.h"
#include "game/slots/script/BVWSlot.h"
#include "ui/view/BVVTimed.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Slots {

class BVVSlotBowlerSystem;
class BVVSlotDiscreteProgress;

class BVVSlotElixirLevel : public Views::BVVObject {
public:
    BVVSlotElixirLevel() : BVVObject("BVVSlotElixirLevel") {}

    std::shared_ptr<BVVSlotDiscreteProgress> m_progress;
    std::shared_ptr<Platform::BVLabel> m_txtLevel;
    int32_t m_level = 0;
    int32_t m_color = 0;
    int32_t m_colors = 0;
    // Whether the last progress was animated.
    bool m_lastAnim = false;

    void setLevel(int32_t level);
    void setProgress(int32_t color, int32_t colors, bool isAnim);

protected:
    void onCreate() override;
    void onRetire() override;

private:
    void onLevelSet(const Common::BVEventPtr& e);
    void onAccumShow(const Common::BVEventPtr& e);
};

class BVVSlotElixirLevelComplete : public Views::BVVTimed {
public:
    BVVSlotElixirLevelComplete() : BVVTimed("BVVSlotElixirLevelComplete") {}
    static constexpr double kShowSeconds = 6.0;

    std::shared_ptr<Platform::BVLabel> m_txtReward, m_txtBonusCount, m_txtNextLevel;

    void hideLevelComplete();

protected:
    void onCreate() override;
    void onRetire() override;

private:
    void onLevelResult(const Common::BVEventPtr& e);
    int32_t m_shows = 0;
};

class BVVSlotPayTableElixir : public Views::BVVObject {
public:
    BVVSlotPayTableElixir() : BVVObject("BVVSlotPayTableElixir") {}
    // The key suffixes of the thirteen texts, in field order.
    static const std::vector<std::string>& textSuffixes();

    std::shared_ptr<BVMSlotModel> m_model;
    std::shared_ptr<Platform::BVLabel> m_txtBc33Comb, m_txtBcBetFill, m_txtBcFill, m_txtBcPlus, m_txtJtBase,
        m_txtJtJackpot, m_txtJtMulti, m_txtJtCrystallIn, m_txtJtCrystallOut, m_txtJtDescription, m_txtWild, m_txtBonus,
        m_txtFreespin;
    // Indexed by symbol id.
    std::vector<std::shared_ptr<Platform::BVLabel>> m_txtCounts, m_txtPays;
    Platform::BVNodePtr m_page1, m_page2, m_page3;
    int32_t m_pageNow = 1;

    void onNext();
    void onPrev();
    void setPage();

protected:
    void onCreate() override;
};

class BVWSlotElixir : public BVWSlot {
public:
    static constexpr const char* templateName = "BVWSlotElixir";
    BVWSlotElixir() = default;
    // The script machine's screen with the level strip (level, solved colours, the flasks and
    // the counter), the level-complete panel and the level's jackpot wheels.
    static Platform::BVTemplatePtr registerTemplate();

    std::shared_ptr<Platform::BVLabel> m_txtGreenSteps;
    std::shared_ptr<Platform::BVAnimator> m_betPlusAnimator;
    std::shared_ptr<BVVSlotBowlerSystem> m_bowlerSystem;
    std::shared_ptr<BVVSlotElixirLevel> m_level;
    std::shared_ptr<BVVSlotElixirLevelComplete> m_levelComplete;
    int32_t m_colors = 0, m_done = 0, m_current = 0, m_percent = 0;
    int32_t m_currentPlus = 0, m_percentPlus = 0;
    std::vector<std::shared_ptr<Platform::BVInputField>> m_inputFields;
    std::shared_ptr<Platform::BVButton> m_testButton;
    bool m_keyDown = false;

    void initTemplate(BVVSlotTemplate* slotTemplate) override;
    void betPlusAnim();
    std::string greenStepsText() const { return elixirGreenStepsText(m_current, m_colors, m_done); }
#if defined(BV_DEV_TOOLS)
    // The chord: both controls and the left shift held, then "e" pressed and let go.
    static constexpr int32_t kChordKey = 'e';
    void testShow();
    void testElixir();
    void checkForKeyPress();
#endif

protected:
    void onRetire() override;
    void onSpinStart(const Common::BVEventPtr& e) override;
    void onAnimPassive(const Common::BVEventPtr& e) override;
    void sceneUpdate() override;

private:
    void onBonusAccumShow(const Common::BVEventPtr& e);
    void onBonusAccumUpdate(const Common::BVEventPtr& e);
    void onGreenGlowStart(const Common::BVEventPtr& e);
    void onGlowStart(const Common::BVEventPtr& e);
    void onBowlerBubblesBigStart(const Common::BVEventPtr& e);
    void counterRefresh();
};

} // namespace BV::Game::Slots
