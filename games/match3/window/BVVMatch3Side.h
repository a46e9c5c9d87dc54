#pragma once
// The side views of the match-3 window: the message popup, the balance with its win clip, the
// pay table, the rules panel, the sound player with its stored switch, the title animations,
// the flying score labels and the booster switches. Each reacts to the match-3 bus events
// and goes with the window. Main thread only.

#include "game/match3/engine/BVMMatch3Combination.h"
#include "games/match3/window/BVVMatch3Timed.h"

#include "platform/media/BVAudio.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BV::Game::Match3 {

class BVWMatch3;
class BVMMatch3Model;
class IBVAMatch3;

class BVVMatch3Popup : public BVVMatch3Timed {
public:
    BVVMatch3Popup() : BVVMatch3Timed("BVVMatch3Popup") {}
    std::shared_ptr<Platform::BVLabel> m_txt;

    void showMessage(const std::string& text, double seconds);
    void notMoney();
    void betRating(int32_t rating);
    void hidePopup();
    std::string text() const { return m_txt ? m_txt->text() : ""; }
    bool isShown() const;
};

class BVVMatch3Balance : public BVVMatch3Timed {
public:
    BVVMatch3Balance() : BVVMatch3Timed("BVVMatch3Balance") {}
    void onCreate() override;
    void onRetire() override;
    void balancePlus();
    // The clip the animation player played last ("big", "small"), for the look and the tests.
    const std::string& lastClip() const { return m_lastClip; }
    int64_t prevBalance() const { return m_prevBalance; }
    int64_t nextBalance() const { return m_nextBalance; }

private:
    void onBalanceNoAnim(const Common::BVEventPtr& e);
    void onBalancePlus(const Common::BVEventPtr& e);
    void show();
    BVWMatch3* m_match3 = nullptr;
    std::shared_ptr<Platform::BVLabel> m_tfBalance;
    std::shared_ptr<Views::BVVObject> m_txtBalanceObj;
    int64_t m_prevBalance = 0;
    int64_t m_nextBalance = 0;
    std::string m_lastClip;
};

class BVVMatch3PayTable : public Views::BVVObject {
public:
    BVVMatch3PayTable() : BVVObject("BVVMatch3PayTable") {}
    std::vector<std::shared_ptr<Platform::BVLabel>> m_combs;
    // The scores the rows multiply; the window's model's table.
    const BVMMatch3Scoring* m_scoring = nullptr;
    void initScores(float price);
};

class BVVMatch3Rules : public Views::BVVObject {
public:
    BVVMatch3Rules() : BVVObject("BVVMatch3Rules") {}
    std::shared_ptr<Platform::BVLabel> m_txt;
    std::string m_handle;
    void onCreate() override;
};

class BVVMatch3Sounds : public Views::BVVObject {
public:
    static constexpr const char* kSwitchFile = "match3/sound/switch/value";
    static constexpr const char* kClipPrefix = "match3_";

    BVVMatch3Sounds() : BVVObject("BVVMatch3Sounds") {}
    // The sound switch (optional).
    std::shared_ptr<Platform::BVToggle> m_toggleSound;
    // The combination clips, in order; the rest are named clips.
    std::vector<std::string> m_combinations{"comb1", "comb2", "comb3", "comb4", "comb5"};
    // What the source played, in order (the audio platform plays clips by these names).
    std::vector<std::string> played;
    // Where they are heard: the clip "match3_" + name.
    Platform::BVAudioSourcePtr source = Platform::makeAudioSource();

    void onCreate() override;
    void onRetire() override;
    static std::string soundSwitchValue() { return kSwitchFile; }
    void soundSwitch();
    bool isOn() const;
    void playOneShot(const std::string& clip);
    void stop() {}
    void playMulti(int32_t multi);
    void playCombination(int32_t n);
    void playWin(int32_t i) { playOneShot("win" + std::to_string(i)); }
    int32_t currentComb() const { return m_currentComb; }

    void playGameWin() { playOneShot("game_win"); }
    void playLightning() { playOneShot("lightning"); }
    void playExplosion() { playOneShot("explosion"); }
    void playLine() { playOneShot("line"); }
    void playMagic() { playOneShot("magic"); }
    void playStepToBomb() { playOneShot("step_to_bomb"); }
    void playAmazing() { playOneShot("amazing"); }
    void playBetAdd() { playOneShot("bet_add"); }
    void playGameOver() { playOneShot("game_over"); }
    void playGameStart() { playOneShot("game_start"); }
    void playChestisdown() { playOneShot("chest_is_down"); }
    void playExcellent() { playOneShot("excellent"); }
    void playFall() { playOneShot("fall"); }
    void playFallEnd() { playOneShot("fall_end"); }
    void playFallLong() { playOneShot("fall_long"); }
    void playFallAll() { playOneShot("fall_all"); }
    void playFantastic() { playOneShot("fantastic"); }
    void playSwap() { playOneShot("swap"); }
    void playUnswap() { playOneShot("unswap"); }
    void playRatingPlus() { playOneShot("rating"); }

private:
    void onAnimCombStart(const Common::BVEventPtr& e);
    void onModelSwap(const Common::BVEventPtr&) { m_currentComb = 1; }
    void onAnimGamewin(const Common::BVEventPtr&) { playGameWin(); }
    void onAnimChestScore(const Common::BVEventPtr&) { playMagic(); }
    void onAnimInsteadStepsBomb(const Common::BVEventPtr&) { playStepToBomb(); }
    int32_t m_currentComb = 1;
    BVWMatch3* m_match3 = nullptr;
};

class BVVMatch3Title : public BVVMatch3Timed {
public:
    BVVMatch3Title() : BVVMatch3Timed("BVVMatch3Title") {}
    std::vector<Platform::BVNodePtr> m_titles;
    Platform::BVNodePtr m_shadow, m_gamewin, m_gameover, m_youwin, m_bigwin, m_megawin, m_totalclear, m_chestisdown;

    void onCreate() override;
    void onRetire() override;
    void anim(int32_t index);
    void titleShow();
    // The title on screen now (none between animations).
    Platform::BVNodePtr current() const { return m_current.lock(); }

private:
    void onAnimProgressMulti(const Common::BVEventPtr& e);
    void onAnimGamewin(const Common::BVEventPtr& e);
    void onAnimTotalClear(const Common::BVEventPtr& e);
    void onAnimChestTitle(const Common::BVEventPtr& e);
    void onAnimTurnEnd(const Common::BVEventPtr& e);
    // Grows the title, holds it, shrinks and hides it, then sends `endEvent` (when not empty).
    void play(const Platform::BVNodePtr& title, double hold, double shadowHold, double shrink,
              const std::string& endEvent);
    void hideAll();
    BVWMatch3* m_match3 = nullptr;
    std::weak_ptr<Platform::BVNode> m_current;
    int32_t m_run = 0;
};

class BVVMatch3Score : public BVVMatch3Timed {
public:
    BVVMatch3Score() : BVVMatch3Timed("BVVMatch3Score") {}
    std::shared_ptr<Platform::BVLabel> m_txt;
    void onCreate() override;
    void onRetire() override;
    static Platform::BVColor colorConvert(const std::string& text);
    void chestScoreDel();
    // The flying labels now on screen.
    std::vector<Platform::BVNodePtr> labels() const;
    Platform::BVNodePtr chestScore() const { return m_chestScore; }

private:
    void onAnimCombStart(const Common::BVEventPtr& e);
    void onAnimChestScore(const Common::BVEventPtr& e);
    void onAnimTurnEnd(const Common::BVEventPtr& e);
    Platform::BVNodePtr makeLabel(const std::string& text, float x, float y, int32_t color);
    BVWMatch3* m_match3 = nullptr;
    Platform::BVNodePtr m_chestScore;
    std::vector<std::weak_ptr<Platform::BVNode>> m_labels;
    int32_t m_next = 0;
};

class BVVMatch3Boosters : public Views::BVVObject {
public:
    BVVMatch3Boosters() : BVVObject("BVVMatch3Boosters") {}
    // Cell delete, line, bomb, lightning, any swap, steps.
    std::array<std::shared_ptr<Platform::BVToggle>, 6> m_toggles;
    std::array<std::shared_ptr<Platform::BVImageGraphic>, 6> m_images;
    void onStart() override;
    int32_t toggleOn() const;
    void onToggleChanged(bool value);
    void boosterUse(int32_t id);
    bool isEnabled(int32_t id) const;

private:
    void look(int32_t index, int32_t count);
    BVWMatch3* m_match3 = nullptr;
};

} // namespace BV::Game::Match3
