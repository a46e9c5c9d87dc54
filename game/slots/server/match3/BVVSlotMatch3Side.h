#pragma once
// The views beside the machines' match-3 board: the end-of-game popup, the pay table and the
// sound player. Each is a view of the window's tree; the window creates them once. Main thread
// only.

#include "game/slots/server/match3/BVMMatch3Model.h"
#include "game/match3/engine/BVMMatch3Combination.h"
#include "platform/media/BVAudio.h"
#include "ui/view/BVVObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Platform {
class BVLabel;
}

namespace BV::Slot::Match3 {

class BVWMatch3;

// The win or game-over panel, 2.1 s after the last turn's animations end.
class BVVMatch3Popup : public Views::BVVObject {
public:
    using Label = std::shared_ptr<Platform::BVLabel>;
    static constexpr int64_t kShowDelayMs = 2100;
    static constexpr int64_t kWinHideMs = 4500;
    static constexpr int64_t kLoseHideMs = 3500;

    BVVMatch3Popup() : BVVObject("BVVMatch3Popup") {}

    Label m_txt1, m_txt2, m_txt3;
    std::shared_ptr<Views::BVVObject> m_backWin, m_backLose; // optional
    std::weak_ptr<BVWMatch3> m_match3;

    void onAnimTurnEnd(const Common::BVEventPtr& e);
    void onShow(const Common::BVEventPtr& e);
    void onHide(const Common::BVEventPtr& e);
    void winShow();
    void hidePopup();

private:
    void onCreate() override;
    void onRetire() override;
};

// The points of each combination type at the game's point value.
class BVVMatch3PayTable : public Views::BVVObject {
public:
    BVVMatch3PayTable() : BVVObject("BVVMatch3PayTable") {}

    // Entry i: TRIPLET, QUARTET, QUINTET, TL, HOR_LINE, VERT_LINE, BOMB, LIGHTNING.
    std::vector<std::shared_ptr<Platform::BVLabel>> m_combs;

    void initScores(int64_t price);
    // The text of entry i at that point value: price x the type's score, in 32 bits.
    static std::string scoreText(int64_t price, int32_t i);
};

// The match-3 clips: each a one-shot, skipped when the clip is missing or the sound is off.
class BVVMatch3Sounds : public Views::BVVObject {
public:
    BVVMatch3Sounds() : BVVObject("BVVMatch3Sounds") {}

    // The shipped clip of a request: "match3_" + its name (a turn's combination N: "match3_combN").
    static std::string clipFile(const std::string& clip);

    int32_t m_combinations = 4; // the escalating clips of a turn's ordinary combinations
    bool m_on = true;
    // Where the clips are heard.
    Platform::BVAudioSourcePtr source = Platform::makeAudioSource();

    void playSwap() { play("swap"); }
    void playUnswap() { play("unswap"); }
    void playFall() { play("fall"); }
    void playFallLong() { play("fall_long"); }
    void playFallEnd() { play("fall_end"); }
    void playFallAll() { play("fall_all"); }
    void playBonuswin() { play("bonus_win"); }
    void playMulti(int32_t m);
    void playCombination(int32_t n);
    void playOneShot(const std::string& clip) { play(clip); }
    bool isOn() const { return m_on; }
    static std::string soundSwitchValue() { return "slot/sound/switch/value"; }

    // The clip a combination start calls for; empty for none. Advances the turn's counter.
    std::string combinationClip(const Game::Match3::BVMMatch3Combination& comb);
    int32_t currentComb() const { return m_currentComb; }
    // Every clip asked for while the sound was on, in order.
    const std::vector<std::string>& asked() const { return m_asked; }

    void onAnimCombStart(const Common::BVEventPtr& e);
    void onModelSwap(const Common::BVEventPtr& e);
    void onDoublewin(const Common::BVEventPtr& e) { play("double_win"); }
    void onChestScore(const Common::BVEventPtr& e) { play("magic"); }
    void onStepBomb(const Common::BVEventPtr& e) { play("step_to_bomb"); }

private:
    void onCreate() override;
    void onRetire() override;
    void play(const std::string& clip);

    int32_t m_currentComb = 1;
    std::vector<std::string> m_asked;
};

} // namespace BV::Slot::Match3
