#pragma once
// BVVSlotAnims: the win presentation of a server-family machine. A stopped spin becomes a list
// of steps (the shared planner with this family's timings): the info line and the win amount,
// each winning combination in turn with its pay line and cell animations and sound, the win
// sound, the expanding symbol, then the hand-over to a bonus or the passive display that keeps
// every win showing until the next spin. It also writes the free-game, bonus-end and gamble-end
// texts and runs the freeze show. Parts the asset leaves out are skipped. Waits run on the
// engine clock and go with the view. Main thread only.

#include "game/slots/kit/BVSlotWinPlan.h"
#include "game/slots/kit/views/BVVSlotAnimCell.h"
#include "game/slots/server/model/BVMSlotModel.h"
#include "ui/view/BVVObject.h"

#include "platform/engine/BVAnimator.h"
#include "platform/scene/BVControls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BV::Game::Slots {
class BVVSlotLines;
}

namespace BV::Slot::Slots {

class BVWSlot;

class BVVSlotAnims : public Views::BVVObject {
public:
    BVVSlotAnims() : BVVObject("BVVSlotAnims") {}

    // ---- Asset fields
    // One per window cell: entry p - 1 for position p; the double set may have gaps.
    std::vector<std::shared_ptr<Platform::BVAnimator>> m_animators, m_animatorsDouble;
    std::shared_ptr<Platform::BVAnimator> m_lightning;
    std::shared_ptr<Platform::BVLabel> m_txtInfo, m_txtWin;
    Platform::BVNodePtr m_infoBack, m_freespinBorder;
    // The centre label of the match-3 bonus moves (a node with a label below it).
    Platform::BVNodePtr m_centerInfo;
    std::weak_ptr<BVWSlot> m_slot;
    std::vector<int32_t> m_combs;
    bool m_isTransition = true;

    // ---- Run time
    BVMSlotModelPtr m_model;
    std::shared_ptr<Game::Slots::BVVSlotLines> m_lines;
    BVMSlotSpinResultPtr m_result;
    std::vector<int64_t> m_listWin;
    int32_t m_spins = 0;
    int32_t m_bonusSteps = 0;
    int32_t m_indexPassive = 0;
    std::optional<BVMSlotSpinResultComb> m_rCombLast;
    std::shared_ptr<Platform::BVAnimator> m_animatorDouble;
    // The steps of the presentation running now, and the next one.
    std::vector<Game::Slots::BVSlotWinPlan::Step> m_steps;
    size_t m_step = 0;

    void infoSet(const std::string& text);
    void winSet(const std::string& text);
    void winSet();
    void animOff(bool animHandlerClear);
    void showWinActive();
    void showWinLine(int32_t index);
    void showWinPassive();
    void continueWinPassive();
    void showWinLineIfLinesAll();
    void playSoundWin();
    bool isCombinationSoundRepeat() const;
    void showSymbolShadow();
    void showSymbolExpanding(int32_t reelId);
    void showSymbolExpandingLines();
    void showPopupFreespinResult();
    void bonusLoad();
    void bonusMatch3Load();
    void centerInfoShow();
    void freezeOther();
    void freezeEnd();

    // The plan's facts for the current result (the planner's input).
    Game::Slots::BVSlotWinPlan::Spin planFacts() const;

protected:
    void onCreate() override;
    void onRetire() override;

private:
    // Engine timers of this view by name; `count` above 1 (0: endlessly) repeats every `period`.
    void after(const std::string& name, double seconds, std::function<void()> fn, int32_t count = 1,
               double period = 0.0);
    void cancel(const std::string& name);
    std::weak_ptr<void> owner() const;
    std::shared_ptr<BVWSlot> slot() const { return m_slot.lock(); }
    bool isBonusState() const;
    std::shared_ptr<Platform::BVAnimator> animatorAt(int32_t position) const;
    std::shared_ptr<Platform::BVAnimator> doubleAt(int32_t position) const;
    Game::Slots::BVVSlotAnimCell::Cells cells();
    // The reel hides its symbol under a playing cell: the cell's "Symbol" picture shows it.
    void symbolShow(int32_t position);
    std::string pointsWon(int64_t sum) const;
    void clearQueue();
    void runSteps();
    void stopLast();
    void centerInfoHide();
    void onStop(const Common::BVEventPtr& e);
    void onSpinStart(const Common::BVEventPtr& e);
    void onBetLineChange(const Common::BVEventPtr& e);
    void onGameStart(const Common::BVEventPtr& e);
    void onFreeze(const Common::BVEventPtr& e);
    void onMatch3Init(const Common::BVEventPtr& e);
    void onBonusEnd(const Common::BVEventPtr& e);
    void onGambleEnd(const Common::BVEventPtr& e);
    void onBigwinEnd(const Common::BVEventPtr& e);
    void onCellStartRepeat(const Common::BVEventPtr& e);
    void onCellStartOnce(const Common::BVEventPtr& e);
};

} // namespace BV::Slot::Slots
